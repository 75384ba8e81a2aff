// SPDX-License-Identifier: GPL-3.0-or-later
#include "switching/profile_switcher.h"

namespace quelvard {

ProfileSwitcher::ProfileSwitcher(EventPump& pump, RuleLookup rules, WriteRequest write, int defaultProfile)
    : pump_(pump), rules_(std::move(rules)), write_(std::move(write)), defaultProfile_(defaultProfile) {
    settle_ = pump_.CreateTimer([this] { Settled(); }, true);
}

ProfileSwitcher::~ProfileSwitcher() = default;

void ProfileSwitcher::Focus(const std::vector<std::string>& appIds, bool own) {
    // No focus, or our own window or menu: the settled application stays; a pending one
    // did not keep the focus for the settle time.
    if (own || appIds.empty()) {
        settle_->Stop();
        return;
    }
    latest_ = appIds;
    // While the window is shown or switching is off, only the latest focus is kept.
    if (windowShown_ || !enabled_) return;
    if (appIds == settled_) {
        settle_->Stop();
        Evaluate();
        return;
    }
    settle_->Start(kSettleMs);
}

void ProfileSwitcher::Settled() {
    if (!latest_.empty()) settled_ = latest_;
    Changed();
    Evaluate();
}

void ProfileSwitcher::MainWindowShown(bool shown) {
    if (shown == windowShown_) return;
    windowShown_ = shown;
    Changed();
    if (shown) {
        settle_->Stop();
        Evaluate();
    } else if (enabled_) {
        // Where the focus went meanwhile (or goes now) waits the settle time as any change.
        settle_->Start(kSettleMs);
    }
}

void ProfileSwitcher::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
    settle_->Stop();
    // Turned on: the application focused now (the switch was turned from our menu, which
    // leaves the application under it as the latest) is wanted at once.
    if (enabled && !latest_.empty()) settled_ = latest_;
    Evaluate();
}

void ProfileSwitcher::SetDefaultProfile(int profile) {
    if (profile == defaultProfile_) return;
    defaultProfile_ = profile;
    Changed();
    Evaluate();
}

void ProfileSwitcher::RulesChanged() {
    Changed();
    Evaluate();
}

void ProfileSwitcher::MouseArrived() {
    connected_ = true;
    // The application writes its own profile at an arrival; the switcher follows it.
    awaitingOwnerWrite_ = true;
    settle_->Stop();
    if (!latest_.empty()) settled_ = latest_;
    Changed();
    SetHeld(std::nullopt);
}

void ProfileSwitcher::MouseUnplugged() {
    connected_ = false;
    awaitingOwnerWrite_ = false;
    settle_->Stop();
    SetHeld(std::nullopt);
}

void ProfileSwitcher::MouseWritten(int profile, bool written) {
    awaitingOwnerWrite_ = false;
    Changed();
    if (written) {
        SetHeld(HeldProfile{profile, {}});
    } else {
        // The mouse did not take it: that profile is not written again until something changes.
        failed_ = profile;
        SetHeld(std::nullopt);
    }
    Evaluate();
}

void ProfileSwitcher::WriteEnded(SwitchWriteResult result) {
    if (!writing_) return;
    writing_ = false;
    switch (result) {
    case SwitchWriteResult::Written:
        SetHeld(inFlight_);
        break;
    case SwitchWriteResult::Failed:
        failed_ = inFlight_.Profile;
        SetHeld(std::nullopt);
        break;
    case SwitchWriteResult::Refused:
        // Another write runs: its end (MouseWritten) brings the switcher back.
        awaitingOwnerWrite_ = true;
        break;
    }
    // A write that ended inside its request is followed up when the request returns.
    if (!inWriteCall_) Evaluate();
}

HeldProfile ProfileSwitcher::Wanted() const {
    if (enabled_ && !windowShown_) {
        for (const std::string& id : settled_) {
            const std::optional<int> profile = rules_ ? rules_(id) : std::nullopt;
            if (profile && *profile >= 0) return HeldProfile{*profile, id};
        }
    }
    return HeldProfile{defaultProfile_, {}};
}

void ProfileSwitcher::Evaluate() {
    // Inside a write's request (its loop runs while it waits) nothing starts: the request
    // goes on below once it returns.
    while (connected_ && !awaitingOwnerWrite_ && !writing_ && !inWriteCall_) {
        const HeldProfile want = Wanted();
        if (held_ && held_->Profile == want.Profile) {
            // The mouse holds it already; only the application that chose it may differ.
            SetHeld(want);
            return;
        }
        if (failed_ && *failed_ == want.Profile) return;
        writing_ = true;
        inFlight_ = want;
        inWriteCall_ = true;
        write_(want.Profile);
        inWriteCall_ = false;
    }
}

void ProfileSwitcher::SetHeld(std::optional<HeldProfile> held) {
    if (held == held_) return;
    held_ = std::move(held);
    if (heldObserver_) heldObserver_();
}

}  // namespace quelvard
