// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The focus route of a chosen kind, built on the caller's event loop: the one place that
// knows every route's class, for the application and the command line alike.

#include <filesystem>
#include <memory>

#include "platform/event_pump.h"
#include "platform/focus_route.h"
#include "platform/focus_route_choice.h"

namespace quelvard {

// Nothing for FocusRouteKind::None. dataDir: the application's read-only data folder
// (AppPaths::DataDir), where the KWin route finds its script (kwin/quelvard-focus.js).
std::unique_ptr<FocusRoute> MakeFocusRoute(FocusRouteKind kind, EventPump& pump,
                                           const std::filesystem::path& dataDir = {});

}  // namespace quelvard
