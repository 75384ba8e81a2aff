// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/x11_tray_selection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <string>

#include "platform/qt/guarded_call.h"

namespace quelvard {
namespace {

// The screen the connection was opened for, as xcb_connect read it from DISPLAY.
int ScreenOfDisplay() {
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) return 0;
    std::free(host);
    return screen;
}

xcb_window_t RootOf(xcb_connection_t* connection, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; it.rem > 0; ++i, xcb_screen_next(&it))
        if (i == screen) return it.data->root;
    return XCB_WINDOW_NONE;
}

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

std::unique_ptr<X11TraySelection> X11TraySelection::Watch(std::function<void(bool)> changed) {
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return nullptr;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present) return nullptr;
    // A client says which version it speaks before its first XFixes request.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
    const int screen = ScreenOfDisplay();
    const xcb_window_t root = RootOf(connection, screen);
    const xcb_atom_t selection = Atom(connection, "_NET_SYSTEM_TRAY_S" + std::to_string(screen));
    if (root == XCB_WINDOW_NONE || selection == XCB_ATOM_NONE) return nullptr;
    // Asked for first, then read: a tray that starts in between is told by the event.
    xcb_xfixes_select_selection_input(connection, root, selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner != nullptr && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    std::unique_ptr<X11TraySelection> watch(new X11TraySelection(
        selection, static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY), owned,
        std::move(changed)));
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
    return watch;
}

X11TraySelection::X11TraySelection(std::uint32_t selection, std::uint8_t notifyEvent, bool owned,
                                   std::function<void(bool)> changed)
    : selection_(selection), notifyEvent_(notifyEvent), owned_(owned), changed_(std::move(changed)) {}

X11TraySelection::~X11TraySelection() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11TraySelection::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != notifyEvent_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    const bool owned = notify->owner != XCB_WINDOW_NONE;
    // A new owner after an old one (a tray replaced at once) is a change too: its icons
    // must be docked again, which Qt's tray icon does by itself.
    owned_ = owned;
    GuardedCall([&] { changed_(owned); });
    return false;  // Qt's own clipboard sees the events of its selections as before
}

}  // namespace quelvard
