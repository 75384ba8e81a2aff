// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own (dbus-daemon on a socket in a fresh folder) and the fake
// notification service on it. The bus reads only its own configuration: no service is
// started on demand, so "no service" stays so on a desktop that installs a real one.
// Stop and Start again give a new bus at the same address, as a restarted session bus.

#include <signal.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard::test {

class PrivateSessionBus {
public:
    PrivateSessionBus() {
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

    // What DBUS_SESSION_BUS_ADDRESS is set to for the bus's clients.
    std::string Address() const { return "unix:path=" + (dir_ / "bus").string(); }
    // An address where no bus listens.
    std::string NoBusAddress() const { return "unix:path=" + (dir_ / "no-bus").string(); }
    const TempDir& Dir() const { return dir_; }

    void Start() {
        daemon_ = std::make_unique<ChildProcess>(
            QUELVARD_DBUS_DAEMON,
            std::vector<std::string>{"--config-file=" + (dir_ / "bus.conf").string(), "--print-address", "--nofork"});
        const auto address = daemon_->ReadLine();
        if (!address || address->rfind(Address(), 0) != 0) ADD_FAILURE() << "the test's session bus did not start";
    }
    // The bus ends first, under the service, as a session ending does.
    void Stop() {
        if (daemon_) {
            daemon_->Signal(SIGTERM);
            daemon_->Wait();
        }
        daemon_.reset();
        service_.reset();
    }

    // The fake notification service on this bus, recording into Record(); extra: its
    // options (--delay-ms MS, --error NAME). It is up when this returns.
    void StartService(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--record", Record().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        service_ = std::make_unique<ChildProcess>(QUELVARD_FAKE_NOTIFICATION_SERVICE, args,
                                                  ProcessOptions{{{"DBUS_SESSION_BUS_ADDRESS", Address()},
                                                                  {"QT_QPA_PLATFORM", std::nullopt}},
                                                                 {}});
        if (service_->ReadLine() != "ready") ADD_FAILURE() << "the fake notification service did not start";
    }
    std::filesystem::path Record() const { return dir_ / "notices.txt"; }
    // The Notify calls recorded so far, one line each.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(Record()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    TempDir dir_;
    std::unique_ptr<ChildProcess> daemon_;
    std::unique_ptr<ChildProcess> service_;
};

}  // namespace quelvard::test
