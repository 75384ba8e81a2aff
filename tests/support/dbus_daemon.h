// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A D-Bus bus of the test's own: dbus-daemon on a socket in a fresh folder, reading only
// its own configuration (no service starts on demand, any client may own any name). Stop
// ends it as a session ending does, Kill as a crash, and Start brings it back at the same
// address. QUELVARD_DBUS_DAEMON names the daemon's program.

#include <signal.h>

#include <memory>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard::test {

class DbusDaemon {
public:
    DbusDaemon() {
        WriteFile(dir_ / "bus.conf",
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig>\n"
                  "  <type>session</type>\n"
                  "  <listen>unix:path=" + (dir_ / "bus").string() + "</listen>\n"
                  "  <auth>EXTERNAL</auth>\n"
                  "  <policy context=\"default\">\n"
                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                  "    <allow eavesdrop=\"true\"/>\n"
                  "    <allow own=\"*\"/>\n"
                  "  </policy>\n"
                  "</busconfig>\n");
        Start();
    }
    ~DbusDaemon() { Stop(); }
    DbusDaemon(const DbusDaemon&) = delete;
    DbusDaemon& operator=(const DbusDaemon&) = delete;

    std::string Address() const { return "unix:path=" + (dir_ / "bus").string(); }
    // An address where no bus listens.
    std::string NoBusAddress() const { return "unix:path=" + (dir_ / "no-bus").string(); }
    const TempDir& Dir() const { return dir_; }

    // Starts the bus again after Stop or Kill: a new bus at the same address, as a restarted
    // session bus.
    void Start() {
        if (daemon_) return;
        daemon_ = std::make_unique<ChildProcess>(
            QUELVARD_DBUS_DAEMON,
            std::vector<std::string>{"--config-file=" + (dir_ / "bus.conf").string(), "--print-address", "--nofork"});
        const auto address = daemon_->ReadLine();
        if (!address || address->rfind(Address(), 0) != 0) ADD_FAILURE() << "the test's bus did not start";
    }
    void Stop() { End(SIGTERM); }
    // The bus vanishes without a word to its clients (no NameOwnerChanged as it closes them).
    void Kill() { End(SIGKILL); }

private:
    void End(int signal) {
        if (!daemon_) return;
        daemon_->Signal(signal);
        daemon_->Wait();
        daemon_.reset();
    }

    TempDir dir_;
    std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace quelvard::test
