// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer of the user-interface thread's event loop (EventPump::CreateTimer makes them).

namespace quelvard {

class Timer {
public:
    virtual ~Timer() = default;

    // (Re)starts the timer: the full interval counts from now.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    // The interval of the last Start, 0 before the first.
    virtual int Interval() const = 0;
};

}  // namespace quelvard
