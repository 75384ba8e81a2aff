// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wayland/wlroots_focus_route.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "foreign_toplevel_v1_client.h"
#include "platform/wayland/toplevel_focus.h"

namespace quelvard {
namespace {

// The newest version of the manager this program knows (its handles have the same).
constexpr std::uint32_t kManagerVersion = 3;
constexpr const char* kManagerInterface = "zwlr_foreign_toplevel_manager_v1";

// The proxy's address serves as the key. Closed forgets the key before the proxy is destroyed, so
// a later proxy at that address starts fresh.
ToplevelFocus::Handle KeyOf(zwlr_foreign_toplevel_handle_v1* handle) {
    return static_cast<ToplevelFocus::Handle>(reinterpret_cast<std::uintptr_t>(handle));
}

// What went wrong on a connection that failed, for the user.
std::string FailureOf(wl_display* display) {
    // The error is an errno value; EPROTO means the compositor sent a protocol error.
    const int error = wl_display_get_error(display);
    if (error == EPROTO) return "the Wayland compositor ended the connection for a protocol error";
    return std::string("the connection to the Wayland compositor was lost (") + std::strerror(error) + ")";
}

}  // namespace

struct WlrootsFocusRoute::Connection {
    wl_display* Display = nullptr;
    wl_registry* Registry = nullptr;
    std::uint32_t ManagerName = 0;  // the manager's global, 0 while none is offered
    std::uint32_t ManagerOffered = 0;  // the version offered
    zwlr_foreign_toplevel_manager_v1* Manager = nullptr;
    // Set by Finish when the compositor ends the manager.
    bool Finished = false;
    // The handle proxies not yet closed, owned here and destroyed with the connection.
    std::unordered_set<zwlr_foreign_toplevel_handle_v1*> Handles;
    ToplevelFocus Focus;

    ~Connection() {
        // Handles go before the manager. The flush below sends the stop and destroy requests
        // before the disconnect.
        for (auto* handle : Handles) zwlr_foreign_toplevel_handle_v1_destroy(handle);
        if (Manager != nullptr) {
            zwlr_foreign_toplevel_manager_v1_stop(Manager);
            zwlr_foreign_toplevel_manager_v1_destroy(Manager);
        }
        if (Registry != nullptr) wl_registry_destroy(Registry);
        if (Display != nullptr) {
            wl_display_flush(Display);
            wl_display_disconnect(Display);
        }
    }

    // Waits for the compositor's answer to everything sent so far, at most timeoutMs,
    // dispatching the events that come before it. An empty result when it came.
    std::string Roundtrip(int timeoutMs) {
        // The callback is destroyed before returning, so its listener never writes to this local
        // afterwards.
        bool answered = false;
        static const wl_callback_listener kAnswered = {
            [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
        wl_callback* callback = wl_display_sync(Display);
        wl_callback_add_listener(callback, &kAnswered, &answered);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::string failure;
        while (!answered && failure.empty()) {
            // A nonzero result means events are already queued: they are dispatched, and the loop
            // tries again.
            if (wl_display_prepare_read(Display) != 0) {
                if (wl_display_dispatch_pending(Display) < 0) failure = FailureOf(Display);
                continue;
            }
            // The sync request must be sent before waiting. EAGAIN means a full buffer, and the
            // loop tries again.
            if (wl_display_flush(Display) < 0 && errno != EAGAIN) {
                wl_display_cancel_read(Display);
                failure = FailureOf(Display);
                break;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd watched{wl_display_get_fd(Display), POLLIN, 0};
            // Once the deadline has passed, this counts as a timeout without polling.
            const int ready = left.count() > 0 ? ::poll(&watched, 1, static_cast<int>(left.count())) : 0;
            if (ready <= 0) {
                wl_display_cancel_read(Display);
                if (ready == 0) {
                    // Shown in whole seconds, truncated: 2500 ms reads "2 s".
                    failure = "the Wayland compositor did not answer within " + std::to_string(timeoutMs / 1000) + " s";
                } else if (errno != EINTR) {
                    failure = std::string("waiting for the Wayland compositor failed: ") + std::strerror(errno);
                }
                continue;
            }
            // The sync callback fires during this dispatch and sets answered.
            if (wl_display_read_events(Display) != 0 || wl_display_dispatch_pending(Display) < 0) {
                failure = FailureOf(Display);
            }
        }
        wl_callback_destroy(callback);
        return failure;
    }

    static void Global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version) {
        auto* self = static_cast<Connection*>(data);
        // Only the first manager global offered is remembered.
        if (interface != nullptr && std::strcmp(interface, kManagerInterface) == 0 && self->ManagerName == 0) {
            self->ManagerName = name;
            self->ManagerOffered = version;
        }
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {
        // The manager's global withdrawn: the bound manager says finished if it ends.
    }

    static void Toplevel(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
        auto* self = static_cast<Connection*>(data);
        // Entries follow the order of the handle's events. Title, outputs and parent are received
        // but ignored.
        static const zwlr_foreign_toplevel_handle_v1_listener kHandle = {
            [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},  // title: never read
            [](void* d, zwlr_foreign_toplevel_handle_v1* h, const char* appId) {
                // A null app_id counts as empty.
                static_cast<Connection*>(d)->Focus.AppIdChanged(KeyOf(h), appId != nullptr ? appId : "");
            },
            [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},  // output_enter
            [](void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {},  // output_leave
            [](void* d, zwlr_foreign_toplevel_handle_v1* h, wl_array* states) {
                static_cast<Connection*>(d)->Focus.StateChanged(
                    KeyOf(h), states != nullptr && StatesSayActivated(states->data, states->size));
            },
            [](void* d, zwlr_foreign_toplevel_handle_v1* h) { static_cast<Connection*>(d)->Focus.Done(KeyOf(h)); },
            [](void* d, zwlr_foreign_toplevel_handle_v1* h) {
                // The handle is forgotten before its proxy is destroyed. The destroy request goes
                // out at the next flush.
                auto* c = static_cast<Connection*>(d);
                c->Focus.Closed(KeyOf(h));
                c->Handles.erase(h);
                zwlr_foreign_toplevel_handle_v1_destroy(h);
            },
            [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},  // parent
        };
        // Added before any of this handle's events can be dispatched, which happens only after
        // this callback returns.
        self->Handles.insert(handle);
        self->Focus.Added(KeyOf(handle));
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kHandle, self);
    }

    static void Finish(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
        auto* self = static_cast<Connection*>(data);
        self->Finished = true;
        // Manager is cleared so that the destructor neither stops nor destroys it again.
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        self->Manager = nullptr;
    }
};

WlrootsFocusRoute::WlrootsFocusRoute(EventPump& pump) : pump_(pump) {}

// Stop drops the fd watch before the connection closes.
WlrootsFocusRoute::~WlrootsFocusRoute() { Stop(); }

bool WlrootsFocusRoute::Start(std::function<void(const FocusedApp&)> onFocus,
                              std::function<void(const std::string&)> onLost, std::string& error) {
    // Starting again first drops any earlier connection and watch.
    Stop();
    auto w = std::make_unique<Connection>();
    // Passing nullptr makes libwayland pick the display from WAYLAND_DISPLAY, or its default.
    w->Display = wl_display_connect(nullptr);
    if (w->Display == nullptr) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        error = std::string("cannot connect to the Wayland compositor") +
                (name != nullptr && *name != '\0' ? std::string(" at WAYLAND_DISPLAY ") + name : std::string());
        return false;
    }
    static const wl_registry_listener kRegistry = {&Connection::Global, &Connection::GlobalRemove};
    w->Registry = wl_display_get_registry(w->Display);
    wl_registry_add_listener(w->Registry, &kRegistry, w.get());
    // This first roundtrip collects the globals, so ManagerName is known afterwards.
    if (error = w->Roundtrip(kAnswerTimeoutMs); !error.empty()) return false;
    if (w->ManagerName == 0) {
        error = std::string("this compositor does not offer ") + kManagerInterface +
                " (the focused window's application is known on wlroots compositors: sway, labwc, Hyprland, wayfire)";
        return false;
    }
    w->Manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
        wl_registry_bind(w->Registry, w->ManagerName, &zwlr_foreign_toplevel_manager_v1_interface,
                         std::min(w->ManagerOffered, kManagerVersion)));
    static const zwlr_foreign_toplevel_manager_v1_listener kManager = {&Connection::Toplevel, &Connection::Finish};
    zwlr_foreign_toplevel_manager_v1_add_listener(w->Manager, &kManager, w.get());
    // The windows there are, each with its properties and done, come before this answer.
    if (error = w->Roundtrip(kAnswerTimeoutMs); !error.empty()) return false;
    // The manager may have finished during the second roundtrip.
    if (w->Finished) {
        error = "the compositor ended its foreign-toplevel manager at once";
        return false;
    }
    // The connection is kept only once every check has passed. On an earlier return, w's
    // destructor closes it.
    w_ = std::move(w);
    onFocus_ = std::move(onFocus);
    onLost_ = std::move(onLost);
    // The watch callback uses w_, which is set just above. Stop resets the watch before w_.
    watch_ = pump_.WatchReadable(wl_display_get_fd(w_->Display), [this] { Readable(); });
    // The first TakeChange always yields, so onFocus runs once at start even with no window
    // focused.
    Report();
    return true;
}

void WlrootsFocusRoute::Stop() {
    // The watch goes first so that no readiness callback can reach a destroyed connection.
    watch_.reset();
    w_.reset();
}

void WlrootsFocusRoute::Readable() {
    wl_display* display = w_->Display;
    // Called when the descriptor is readable: one read of what is there (it does not block),
    // then every event queued. Events queued already (prepare_read refuses) are dispatched
    // first; the descriptor stays readable for the rest.
    if (wl_display_prepare_read(display) == 0 && wl_display_read_events(display) != 0) {
        Lose(FailureOf(display));
        return;
    }
    if (wl_display_dispatch_pending(display) < 0) {
        Lose(FailureOf(display));
        return;
    }
    // The handles' destroy requests go out; a full buffer leaves them for the next turn.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        Lose(FailureOf(display));
        return;
    }
    // Checked after dispatch, because finished arrives as an event.
    if (w_->Finished) {
        Lose("the compositor ended its foreign-toplevel manager");
        return;
    }
    Report();
}

void WlrootsFocusRoute::Lose(const std::string& why) {
    // onLost_ runs after the connection is gone, so it may call Start again.
    Stop();
    if (onLost_) onLost_(why);
}

void WlrootsFocusRoute::Report() {
    // Once per turn of the loop: a change of focus that the compositor sends as one burst
    // (the old window deactivated, the new one activated) is one report.
    if (auto change = w_->Focus.TakeChange(); change && onFocus_) onFocus_(*change);
}

}  // namespace quelvard
