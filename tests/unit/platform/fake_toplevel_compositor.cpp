// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit/platform/fake_toplevel_compositor.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-server.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "foreign_toplevel_v1_server.h"

namespace quelvard::test {

// Server holds all the compositor state. It is touched on the compositor thread, and the test
// thread hands its steps over through Do.
struct FakeToplevelCompositor::Server {
    struct Window {
        std::string AppId;
        // Holds the raw bytes of the state array exactly as they are sent, which may be a length
        // that is not a multiple of four.
        std::string StateBytes;
        // Null until announced, after the client destroys the handle, and whenever the manager
        // goes.
        wl_resource* Handle = nullptr;  // for the bound manager
        bool Closed = false;
    };

    // The temporary directory serves as XDG_RUNTIME_DIR, so it holds the display's socket.
    std::string Runtime;
    wl_display* Display = nullptr;
    wl_event_loop* Loop = nullptr;
    // An eventfd whose readability wakes the compositor's loop to run Pending.
    int Wake = -1;
    wl_event_source* WakeSource = nullptr;
    std::thread Thread;
    std::mutex Mutex;
    std::condition_variable Ran;
    // Set by Do and cleared by Woken, both under Mutex. Do's wait ends when it is empty again.
    std::function<void()> Pending;  // the step the test waits for
    bool Quit = false;
    // True while a step runs on the compositor thread, so that a nested Do runs its step directly
    // instead of waiting on itself.
    bool InBurst = false;
    // Only one bound manager is kept, and a later Bind replaces it.
    wl_resource* Manager = nullptr;
    std::vector<Window> Windows;

    // Native-endian bytes of the 32-bit values, as wl_array carries them. For example, {2} becomes
    // four bytes.
    static std::string Bytes(const std::vector<std::uint32_t>& states) {
        return std::string(reinterpret_cast<const char*>(states.data()), states.size() * sizeof(std::uint32_t));
    }

    void SendState(Window& w) {
        wl_array array;
        wl_array_init(&array);
        // An empty state sends an empty array.
        if (!w.StateBytes.empty()) std::memcpy(wl_array_add(&array, w.StateBytes.size()), w.StateBytes.data(), w.StateBytes.size());
        zwlr_foreign_toplevel_handle_v1_send_state(w.Handle, &array);
        wl_array_release(&array);
    }

    void Announce(Window& w) {
        // Without a bound manager, or once closed, the window is not announced. A later Bind
        // announces it if it is still open.
        if (Manager == nullptr || w.Closed) return;
        // Only the eighth request, destroy, is implemented; the other requests have null handlers.
        static const struct zwlr_foreign_toplevel_handle_v1_interface kHandle = {
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
            [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
            nullptr, nullptr};
        // Id 0 makes a server-created object on the manager's client, at the manager's version.
        w.Handle = wl_resource_create(wl_resource_get_client(Manager), &zwlr_foreign_toplevel_handle_v1_interface,
                                      wl_resource_get_version(Manager), 0);
        // The client's destroy (after closed) forgets the window's handle.
        wl_resource_set_implementation(w.Handle, &kHandle, this, [](wl_resource* r) {
            for (Window& window : static_cast<Server*>(wl_resource_get_user_data(r))->Windows) {
                if (window.Handle == r) window.Handle = nullptr;
            }
        });
        // The toplevel event comes first, then its title, app_id and state, and done closes that
        // batch.
        zwlr_foreign_toplevel_manager_v1_send_toplevel(Manager, w.Handle);
        zwlr_foreign_toplevel_handle_v1_send_title(w.Handle, "A TITLE NEVER READ");
        zwlr_foreign_toplevel_handle_v1_send_app_id(w.Handle, w.AppId.c_str());
        SendState(w);
        zwlr_foreign_toplevel_handle_v1_send_done(w.Handle);
    }

    // Binding creates the manager and then announces every window already open.
    static void Bind(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        auto* self = static_cast<Server*>(data);
        static const struct zwlr_foreign_toplevel_manager_v1_interface kManager = {
            [](wl_client*, wl_resource* r) {
                zwlr_foreign_toplevel_manager_v1_send_finished(r);
                wl_resource_destroy(r);
            }};
        self->Manager = wl_resource_create(client, &zwlr_foreign_toplevel_manager_v1_interface,
                                           static_cast<int>(version), id);
        // When the manager goes, every window's handle is forgotten, because the handles belong to
        // its client.
        wl_resource_set_implementation(self->Manager, &kManager, self, [](wl_resource* r) {
            auto* s = static_cast<Server*>(wl_resource_get_user_data(r));
            s->Manager = nullptr;
            for (Window& w : s->Windows) w.Handle = nullptr;
        });
        for (Window& w : self->Windows) self->Announce(w);
    }

    // Runs step on the compositor's thread and waits until it ran and its events went out.
    void Do(std::function<void()> step) {
        // Inside a step, the compositor thread runs the nested step itself; waiting here would
        // never end.
        if (InBurst) {
            step();
            return;
        }
        std::unique_lock lock(Mutex);
        // Pending is set while holding Mutex. The wait below releases the lock, and only then can
        // Woken take it.
        Pending = std::move(step);
        const std::uint64_t one = 1;
        // Failing to wake the loop throws, rather than waiting for ever.
        if (::write(Wake, &one, sizeof one) != sizeof one) throw std::runtime_error("cannot wake the compositor");
        Ran.wait(lock, [this] { return !Pending; });
    }

    static int Woken(int fd, std::uint32_t, void* data) {
        auto* self = static_cast<Server*>(data);
        std::uint64_t count = 0;
        // Reading resets the eventfd counter, so the descriptor stops being readable.
        if (::read(fd, &count, sizeof count) < 0) return 0;
        std::lock_guard lock(self->Mutex);
        if (self->Pending) {
            self->InBurst = true;
            self->Pending();
            self->InBurst = false;
            // The events are flushed before Pending is cleared, so they have gone out by the time
            // Do returns.
            wl_display_flush_clients(self->Display);
            self->Pending = nullptr;
            self->Ran.notify_all();
        }
        return 0;
    }
};

FakeToplevelCompositor::FakeToplevelCompositor(bool offerManager) : server_(std::make_unique<Server>()) {
    Server& s = *server_;
    // mkdtemp replaces the XXXXXX in place, so the array must be writable.
    char folder[] = "/tmp/quelvard-compositor.XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    s.Runtime = folder;
    s.Display = wl_display_create();
    s.Loop = wl_display_get_event_loop(s.Display);
    ::setenv("XDG_RUNTIME_DIR", s.Runtime.c_str(), 1);
    if (wl_display_add_socket(s.Display, "quelvard-test-0") != 0) throw std::runtime_error("wl_display_add_socket");
    // Without the manager global, a client finds no foreign-toplevel manager to bind.
    if (offerManager) {
        wl_global_create(s.Display, &zwlr_foreign_toplevel_manager_v1_interface, 3, &s, &Server::Bind);
    }
    // Non-blocking, so a read in Woken with nothing pending fails instead of hanging.
    s.Wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    s.WakeSource = wl_event_loop_add_fd(s.Loop, s.Wake, WL_EVENT_READABLE, &Server::Woken, &s);
    // Each dispatch blocks with no timeout and then flushes. Quit is checked only after a
    // dispatch, so stopping goes through Do, which wakes the loop.
    s.Thread = std::thread([&s] {
        while (!s.Quit) {
            wl_event_loop_dispatch(s.Loop, -1);
            wl_display_flush_clients(s.Display);
        }
    });
}

// The thread is joined before the display is destroyed, because the loop still uses it until Quit
// is seen.
FakeToplevelCompositor::~FakeToplevelCompositor() {
    Server& s = *server_;
    s.Do([&s] { s.Quit = true; });
    s.Thread.join();
    wl_event_source_remove(s.WakeSource);
    wl_display_destroy_clients(s.Display);
    wl_display_destroy(s.Display);
    ::close(s.Wake);
    // Removes the socket, its lock file and the directory that mkdtemp made.
    std::string socket = s.Runtime + "/quelvard-test-0";
    ::unlink(socket.c_str());
    ::unlink((socket + ".lock").c_str());
    ::rmdir(s.Runtime.c_str());
}

// Points this process's Wayland clients at this compositor's socket.
void FakeToplevelCompositor::Export() const {
    ::setenv("XDG_RUNTIME_DIR", server_->Runtime.c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", "quelvard-test-0", 1);
}

// Returns the window's index, which the other methods take. An activated window starts with one
// state value of 2.
int FakeToplevelCompositor::Open(const std::string& appId, bool activated) {
    Server& s = *server_;
    int number = 0;
    s.Do([&] {
        s.Windows.push_back({appId, activated ? Server::Bytes({2}) : std::string(), nullptr, false});
        number = static_cast<int>(s.Windows.size()) - 1;
        s.Announce(s.Windows.back());
    });
    return number;
}

void FakeToplevelCompositor::AppId(int window, const std::string& appId) {
    Server& s = *server_;
    s.Do([&] {
        Server::Window& w = s.Windows.at(static_cast<std::size_t>(window));
        w.AppId = appId;
        // Sends no done, so the change stays pending until Done is called.
        if (w.Handle != nullptr) zwlr_foreign_toplevel_handle_v1_send_app_id(w.Handle, appId.c_str());
    });
}

void FakeToplevelCompositor::States(int window, const std::vector<std::uint32_t>& states) {
    // Packs the values into bytes; StateBytes also accepts raw bytes directly.
    StateBytes(window, Server::Bytes(states));
}

void FakeToplevelCompositor::StateBytes(int window, const std::string& bytes) {
    Server& s = *server_;
    s.Do([&] {
        Server::Window& w = s.Windows.at(static_cast<std::size_t>(window));
        w.StateBytes = bytes;
        if (w.Handle != nullptr) s.SendState(w);
    });
}

void FakeToplevelCompositor::Done(int window) {
    Server& s = *server_;
    s.Do([&] {
        Server::Window& w = s.Windows.at(static_cast<std::size_t>(window));
        if (w.Handle != nullptr) zwlr_foreign_toplevel_handle_v1_send_done(w.Handle);
    });
}

void FakeToplevelCompositor::Close(int window) {
    Server& s = *server_;
    s.Do([&] {
        Server::Window& w = s.Windows.at(static_cast<std::size_t>(window));
        // Closed stops a later Bind from announcing the window. The handle stays until the client
        // destroys it.
        w.Closed = true;
        if (w.Handle != nullptr) zwlr_foreign_toplevel_handle_v1_send_closed(w.Handle);
    });
}

void FakeToplevelCompositor::Finish() {
    Server& s = *server_;
    s.Do([&] {
        // A manager that is already gone makes this step a no-op.
        if (s.Manager == nullptr) return;
        zwlr_foreign_toplevel_manager_v1_send_finished(s.Manager);
        // The manager's destroy callback clears Manager and every window's handle.
        wl_resource_destroy(s.Manager);
    });
}

void FakeToplevelCompositor::ProtocolError(int window) {
    Server& s = *server_;
    s.Do([&] {
        Server::Window& w = s.Windows.at(static_cast<std::size_t>(window));
        // Posting error code 0 on the window's handle fails that client's connection.
        if (w.Handle != nullptr) wl_resource_post_error(w.Handle, 0, "a test's protocol error");
    });
}

void FakeToplevelCompositor::DropClients() {
    Server& s = *server_;
    s.Do([&] { wl_display_destroy_clients(s.Display); });
}

// All steps run in one Do. Because InBurst is set, each nested call runs at once and all the
// events are flushed together at the end.
void FakeToplevelCompositor::Burst(const std::function<void()>& steps) {
    Server& s = *server_;
    s.Do([&] { steps(); });
}

}  // namespace quelvard::test
