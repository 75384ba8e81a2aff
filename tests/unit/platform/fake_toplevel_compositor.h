// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A compositor for the wlroots focus route's tests: a Wayland server of the test's own
// (libwayland-server, on a thread of its own, at a socket in a private runtime folder) that
// offers the foreign-toplevel manager or not, and sends what a test scripts: windows with
// their app_id, state arrays (of any bytes), done, closed, the manager's finished, a
// protocol error, or every client dropped. The route under test connects to it through
// WAYLAND_DISPLAY like to any compositor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quelvard::test {

class FakeToplevelCompositor {
public:
    explicit FakeToplevelCompositor(bool offerManager);
    ~FakeToplevelCompositor();
    FakeToplevelCompositor(const FakeToplevelCompositor&) = delete;
    FakeToplevelCompositor& operator=(const FakeToplevelCompositor&) = delete;

    // Sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY of this process to the compositor's socket.
    void Export() const;

    // Each call runs on the compositor's thread, is sent at once, and returns after that.
    // A window opened before a client binds the manager is announced at the bind.
    int Open(const std::string& appId, bool activated);  // the window's number
    void AppId(int window, const std::string& appId);
    void States(int window, const std::vector<std::uint32_t>& states);
    void StateBytes(int window, const std::string& bytes);
    void Done(int window);
    void Close(int window);
    void Finish();
    void ProtocolError(int window);
    void DropClients();
    // Several of the above as one burst (one flush to the client).
    void Burst(const std::function<void()>& steps);

private:
    struct Server;
    std::unique_ptr<Server> server_;
};

}  // namespace quelvard::test
