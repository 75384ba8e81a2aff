// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11_focus_route.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace quelvard {
namespace {

template <typename T>
struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Interns the atom by name, creating it if the server has none yet (the 0 is only_if_exists), and
// waits for the reply. A failed request gives XCB_ATOM_NONE, which Start treats as fatal only for
// _NET_ACTIVE_WINDOW.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

// Holds the private xcb connection with the root window and atoms resolved once by Start.
// Destroying it disconnects, so a Start that fails part way closes its connection when the local
// unique_ptr goes.
struct X11FocusRoute::Connection {
    xcb_connection_t* C = nullptr;
    xcb_window_t Root = XCB_WINDOW_NONE;
    xcb_atom_t ActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t WmPid = XCB_ATOM_NONE;
    bool Resources = false;  // the X-Resource extension, 1.2 or later (client ids)

    ~Connection() {
        if (C != nullptr) xcb_disconnect(C);
    }

    // Waits for one 32-bit item of the root's _NET_ACTIVE_WINDOW of type WINDOW. A missing
    // property, another format or fewer than 4 bytes all mean no window, the same as a manager
    // naming none.
    xcb_window_t Active() const {
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            C, xcb_get_property(C, 0, Root, ActiveWindow, XCB_ATOM_WINDOW, 0, 1), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // WM_CLASS: the instance name, then the class, each ended by a NUL.
    std::vector<std::string> AppIds(xcb_window_t window) const {
        // The length is counted in 32-bit units, so up to 1024 bytes of WM_CLASS are read.
        Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            C, xcb_get_property(C, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
        std::vector<std::string> ids;
        if (!reply || reply->format != 8) return ids;
        const char* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        std::vector<std::string> parts;
        // Splits at each NUL. For example, "xterm\0XTerm\0" (12 bytes) gives "xterm" and "XTerm",
        // and the loop ends with start at 12. A last part without a NUL runs to the end of the
        // data.
        for (int start = 0; start < length;) {
            const void* end = std::memchr(data + start, '\0', static_cast<std::size_t>(length - start));
            const int stop = end == nullptr ? length : static_cast<int>(static_cast<const char*>(end) - data);
            parts.emplace_back(data + start, static_cast<std::size_t>(stop - start));
            start = stop + 1;
        }
        // The class first: it names the application; the instance may be a name given at start.
        if (parts.size() >= 2 && !parts[1].empty()) ids.push_back(parts[1]);
        // The instance is added only when it differs from the class. "xterm","XTerm" gives
        // ["XTerm","xterm"], while "foo","foo" gives just ["foo"]; the comparison is
        // case-sensitive.
        if (!parts.empty() && !parts[0].empty() && (ids.empty() || parts[0] != ids[0])) ids.push_back(parts[0]);
        return ids;
    }

    // Asks the server, through X-Resource, for the local pid of the client owning the window. When
    // the extension is missing or gives no pid value, it reads _NET_WM_PID as a 32-bit CARDINAL.
    // It returns nothing when both fail.
    std::optional<std::int64_t> Pid(xcb_window_t window) const {
        if (Resources) {
            xcb_res_client_id_spec_t query{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
            Reply<xcb_res_query_client_ids_reply_t> reply(
                xcb_res_query_client_ids_reply(C, xcb_res_query_client_ids(C, 1, &query), nullptr));
            if (reply) {
                // The first value that carries the pid mask and has at least one number wins.
                for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0;
                     xcb_res_client_id_value_next(&it)) {
                    if ((it.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
                        xcb_res_client_id_value_value_length(it.data) >= 1) {
                        return *xcb_res_client_id_value_value(it.data);
                    }
                }
            }
        }
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(C, xcb_get_property(C, 0, window, WmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= 4) {
            return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        }
        return std::nullopt;
    }
};

// Opens nothing; the connection is made in each Start.
X11FocusRoute::X11FocusRoute(EventPump& pump, std::string display) : pump_(pump), display_(std::move(display)) {}

// Stop removes the descriptor watch before the connection closes.
X11FocusRoute::~X11FocusRoute() { Stop(); }

bool X11FocusRoute::Start(std::function<void(const FocusedApp&)> onFocus,
                          std::function<void(const std::string&)> onLost, std::string& error) {
    // Stops any earlier connection, so a second Start replaces it. A Start that then fails leaves
    // the route with no connection and no watch.
    Stop();
    auto x = std::make_unique<Connection>();
    int screenNumber = 0;
    // xcb_connect always returns a connection object, and failure is only seen through
    // xcb_connection_has_error. It also writes the screen number taken from the display name.
    x->C = xcb_connect(display_.empty() ? nullptr : display_.c_str(), &screenNumber);
    if (xcb_connection_has_error(x->C) != 0) {
        error = "cannot open the X display" + (display_.empty() ? std::string() : " " + display_);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x->C));
    // Steps to the screen chosen by the display name. For example, ":0.1" gives screen 1; a number
    // past the last screen leaves rem at 0.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) {
        error = "the X display has no screen " + std::to_string(screenNumber);
        return false;
    }
    x->Root = screens.data->root;
    x->ActiveWindow = Atom(x->C, "_NET_ACTIVE_WINDOW");
    x->WmPid = Atom(x->C, "_NET_WM_PID");
    const xcb_query_extension_reply_t* res = xcb_get_extension_data(x->C, &xcb_res_id);
    if (res != nullptr && res->present != 0) {
        Reply<xcb_res_query_version_reply_t> version(xcb_res_query_version_reply(
            x->C, xcb_res_query_version(x->C, XCB_RES_MAJOR_VERSION, XCB_RES_MINOR_VERSION), nullptr));
        // X-Resource client ids need server version 1.2 or later: 1.2 and 2.0 pass, 1.1 does not.
        x->Resources = version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
    }
    // Property changes of the root window: _NET_ACTIVE_WINDOW among them. Added to what
    // the root already selects for this connection (nothing: the connection is ours).
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // A checked request, so a refused event mask is found here rather than arriving later as an
    // error.
    Reply<xcb_generic_error_t> failed(
        xcb_request_check(x->C, xcb_change_window_attributes_checked(x->C, x->Root, XCB_CW_EVENT_MASK, &mask)));
    // Only _NET_ACTIVE_WINDOW is required; without _NET_WM_PID, Pid still has X-Resource.
    if (failed || x->ActiveWindow == XCB_ATOM_NONE) {
        error = "cannot watch the X root window's properties";
        return false;
    }
    // State is stored only after every check has passed, so the failure returns above leave the
    // route's members unchanged.
    x_ = std::move(x);
    onFocus_ = std::move(onFocus);
    onLost_ = std::move(onLost);
    // Cleared so the first Report always reaches onFocus, even when it names no window and
    // lastWindow_ is also none.
    reported_ = false;
    // The current focus is reported at once, before any PropertyNotify arrives.
    watch_ = pump_.WatchReadable(xcb_get_file_descriptor(x_->C), [this] { Readable(); });
    ReportActive();
    return true;
}

// Removes the watch first, so the event loop no longer watches the descriptor of a closed
// connection. lastWindow_ and reported_ keep their values until the next Start.
void X11FocusRoute::Stop() {
    watch_.reset();
    x_.reset();
}

void X11FocusRoute::Readable() {
    // The replies read while reporting may queue further events behind them: they are taken
    // in the same turn, since the descriptor is not readable again for those.
    bool changed = false;
    bool gone = false;
    for (;;) {
        // Until a change is seen, events are read from the socket. After that, only already-queued
        // events are taken, so a burst of PropertyNotify events in one read leads to one report.
        // Once the report is done, reading from the socket resumes.
        Reply<xcb_generic_event_t> event((changed || gone) ? xcb_poll_for_queued_event(x_->C)
                                                           : xcb_poll_for_event(x_->C));
        // An empty poll with nothing pending ends the turn. xcb_poll_for_event also returns
        // nothing when the connection has failed, which is checked after the loop.
        if (!event) {
            if (!changed && !gone) break;
            // A window manager may leave the property naming a window that is gone (the
            // last one closed): that is no focus either.
            if (changed) {
                // A property change takes precedence over the window going: the property is read
                // again. A destroyed window with no change reports no focus.
                ReportActive();
            } else {
                Report(XCB_WINDOW_NONE);
            }
            changed = gone = false;
            // The onFocus callback may have stopped the route, which leaves no connection to poll.
            if (!x_) return;
            continue;
        }
        // The high bit marks events sent with SendEvent; masking it gives the core type. Error
        // responses (type 0) match neither branch and are dropped.
        const std::uint8_t type = event->response_type & 0x7F;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (p->window == x_->Root && p->atom == x_->ActiveWindow) changed = true;
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            // DestroyNotify arrives only for the window Report selected StructureNotify on.
            if (d->window == lastWindow_ && lastWindow_ != XCB_WINDOW_NONE) gone = true;
        }
    }
    // The route is stopped before onLost is told, so it holds no connection or watch when the
    // callback runs.
    if (xcb_connection_has_error(x_->C) != 0) {
        Stop();
        if (onLost_) onLost_("the connection to the X display was lost");
    }
}

void X11FocusRoute::ReportActive() { Report(x_->Active()); }

void X11FocusRoute::Report(std::uint32_t window) {
    // A window manager sets the property again with the same window (a click inside it):
    // that is no change of focus.
    if (reported_ && window == lastWindow_) return;
    reported_ = true;
    // Told when the focused window goes (structure events of that window only; nothing
    // else of it is asked for).
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT, structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Clears this connection's event mask on the previous window and selects StructureNotify on
    // the new one. The requests are unchecked: if the old window has gone, the error arrives as a
    // type-0 response that Readable ignores.
    if (lastWindow_ != XCB_WINDOW_NONE) xcb_change_window_attributes(x_->C, lastWindow_, XCB_CW_EVENT_MASK, &none);
    if (window != XCB_WINDOW_NONE) xcb_change_window_attributes(x_->C, window, XCB_CW_EVENT_MASK, &structure);
    lastWindow_ = window;
    // With no window, the FocusedApp carries no ids and no pid.
    FocusedApp app;
    if (window != XCB_WINDOW_NONE) {
        app.AppIds = x_->AppIds(window);
        app.Pid = x_->Pid(window);
    }
    // A connection error during the queries leaves the ids and pid unreliable, so nothing is
    // reported.
    if (xcb_connection_has_error(x_->C) != 0) return;  // Readable says so
    if (onFocus_) onFocus_(app);
}

}  // namespace quelvard
