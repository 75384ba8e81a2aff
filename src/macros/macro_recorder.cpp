// SPDX-License-Identifier: GPL-3.0-or-later
#include "macros/macro_recorder.h"

#include "macros/key_table.h"
#include "macros/macro_event_item.h"

namespace quelvard {

MacroRecorder::MacroRecorder(KeyboardHook& hook, RecorderHost& host, RecorderEventList& list)
    : hook_(hook), host_(host), list_(list) {
    hook_.SetActivationHandler([this](bool active) { ApplicationActivated(active); });
}

MacroRecorder::~MacroRecorder() {
    hook_.SetActivationHandler({});
    hook_.Remove();
}

void MacroRecorder::InstallKeyHook(bool on) {
    if (on && !hook_.Installed()) {
        // A hook that cannot be installed leaves the key field empty and records nothing.
        static_cast<void>(hook_.Install([this](unsigned key, unsigned flags) { return HandleHookedKey(key, flags); }));
    } else if (!on && hook_.Installed()) {
        hook_.Remove();
    }
}

void MacroRecorder::SetKeyHook(bool wanted, bool remember) {
    lastVirtualKey_ = 0;
    lastKeyState_ = 0;
    if (remember) hookWanted_ = wanted;
    InstallKeyHook(wanted);
}

void MacroRecorder::ApplicationActivated(bool active) { SetKeyHook(active && hookWanted_, false); }

void MacroRecorder::SetRecording(bool on, bool act) {
    recording_ = on;
    host_.ShowRecording(on);
    if (!act) return;
    if (on) {
        host_.RecordingStarted(InsertIndex < 0);
        SetKeyHook(true, true);
    } else {
        SetKeyHook(false, true);
        host_.RecordingStopped();
    }
}

bool MacroRecorder::HandleHookedKey(unsigned virtualKey, unsigned flags) {
    const bool active = host_.DialogActive();
    const bool capturing = host_.KeyFieldCapturing();
    // Asked once the key was handled: the key that ends a recording at the event limit is
    // recorded and then passed on, as every key is once nothing is recorded.
    const auto swallow = [&] { return active && (capturing || recording_); };
    const unsigned state = flags & (kKeyExtended | kKeyReleased);
    // A held key's auto-repeat repeats the last event: not a new one.
    if (virtualKey == lastVirtualKey_ && state == lastKeyState_) return swallow();
    lastVirtualKey_ = virtualKey;
    lastKeyState_ = state;
    const bool press = (flags & kKeyReleased) == 0;
    const KeyNameCode key = KeyNameAndCode(virtualKey, (flags & kKeyExtended) != 0);
    if (key.Code == 0) return swallow();  // swallowed while capturing or recording, not recorded
    if (capturing) {
        if (press) host_.SetKeyField(key.Name, key.Code);
        return swallow();
    }
    if (!recording_) return swallow();

    const int count = list_.Count();
    const bool append = InsertIndex < 0 || InsertIndex >= count;
    const int index = append ? count : InsertIndex;
    list_.Insert(index, key.Name, key.Code + (press ? kEventPressData : 0), press ? kKeyPressPicture : kKeyReleasePicture);
    if (InsertIndex < 0) list_.ScrollToEnd();
    if (InsertIndex >= 0) {
        list_.SelectAndFocus(index);
        ++InsertIndex;
        // The new row is brought towards the middle of the list.
        int d = list_.ItemTop(index) - list_.TopItemTop();
        const int half = list_.Height() / 2;
        d = d >= 0 ? d - half : d + half;
        if (d != 0) list_.ScrollBy(d);
    }
    if (list_.Count() >= (host_.DelayOn() ? kMacroEventLimitWithDelays : kMacroEventLimit)) SetRecording(false, true);
    return swallow();
}

}  // namespace quelvard
