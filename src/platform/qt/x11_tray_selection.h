// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an XEmbed system tray runs on the X server the application is connected to: a
// tray owns the selection _NET_SYSTEM_TRAY_S<screen> (the freedesktop.org system tray
// protocol). The server tells every change of that selection's owner (a tray that starts,
// one that ends or crashes, a panel restarted) through the XFixes extension, so no one
// asks it again: waiting for a tray costs nothing.
//
// Written against xcb directly because Qt tells a tray's arrival only to its own tray
// icon, and only once one exists.

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>
#include <memory>

namespace quelvard {

class X11TraySelection final : public QAbstractNativeEventFilter {
public:
    // Watches the selection; `changed` is called on the user-interface thread whenever a
    // tray starts or ends. Null where the application does not run on X11 or the server
    // lacks XFixes (then nothing is known of XEmbed trays).
    static std::unique_ptr<X11TraySelection> Watch(std::function<void(bool owned)> changed);
    ~X11TraySelection() override;

    // A tray owns the selection now.
    bool Owned() const { return owned_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    X11TraySelection(std::uint32_t selection, std::uint8_t notifyEvent, bool owned,
                     std::function<void(bool)> changed);

    std::uint32_t selection_;
    std::uint8_t notifyEvent_;
    bool owned_;
    std::function<void(bool)> changed_;
};

}  // namespace quelvard
