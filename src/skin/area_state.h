// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hover / press / click state machine of one hit area, one step per mouse update.
//
// Inputs: inside = the window is in the foreground, the control is live and the point hits
// the area; button = the primary button is down; foreground. Flags: O = Over, D = Down,
// P = Pressed, C = Clicked (set only, consumed by the click step).
//
//   inside  button  before (O D P)      after (O D P)   C    changed
//   yes     up      - - -   idle        O - -  hover     -    yes
//   yes     up      O - -   hover       O - -            -    no
//   yes     down    - - -   idle        O D P  pressed   -    yes
//   yes     down    O - -   hover       O D P  pressed   -    yes
//   yes     down    O D P   pressed     O D P            -    no
//   yes     up      O D P   pressed     O - -  hover     set  yes   <- the click
//   yes     down    - - P   held out    O D P  pressed   -    yes   (re-entered)
//   yes     up      - - P   held out    O - P            -    yes   (a lost release)
//   yes     up      - D -   checked     O D -            -    yes   (Down of a checked toggle)
//   yes     down    O D -   checked     O D -            -    no    (no press on it)
//   no      down    O D P   pressed     - - P  held out  -    yes   (fg: the press stays)
//   no      up      O D P   pressed     - - -  idle      -    yes   (released outside: no click)
//   no      up      O - -   hover       - - -  idle      -    yes
//   no      down    - - P   held out    - - P            -    no
//   no      any     - - P   (not fg)    - - -  idle      -    no    (the press is dropped)
//   no      any     - - -   idle        - - -            -    no
//
// A click therefore needs the button to go down over the area and come up over it; leaving
// and re-entering in between is allowed.

#include "skin/hit_area.h"

namespace quelvard {

// One step; returns whether the look (Over or Down) changed.
bool StepAreaState(THitArea& area, bool inside, bool buttonDown, bool foreground);

}  // namespace quelvard
