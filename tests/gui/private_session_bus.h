// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own (dbus-daemon on a socket in a fresh folder) and the fake
// notification service on it. The bus reads only its own configuration: no service is
// started on demand, so "no service" stays so on a desktop that installs a real one.
// Stop and Start again give a new bus at the same address, as a restarted session bus.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/dbus_daemon.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace quelvard::test {

class PrivateSessionBus {
public:
    // What DBUS_SESSION_BUS_ADDRESS is set to for the bus's clients.
    std::string Address() const { return bus_.Address(); }
    // An address where no bus listens.
    std::string NoBusAddress() const { return bus_.NoBusAddress(); }
    const TempDir& Dir() const { return bus_.Dir(); }

    void Start() { bus_.Start(); }
    // The bus ends first, under the service, as a session ending does.
    void Stop() {
        bus_.Stop();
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
    std::filesystem::path Record() const { return bus_.Dir() / "notices.txt"; }
    // The Notify calls recorded so far, one line each.
    std::vector<std::string> Calls() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(Record()));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    DbusDaemon bus_;
    std::unique_ptr<ChildProcess> service_;
};

}  // namespace quelvard::test
