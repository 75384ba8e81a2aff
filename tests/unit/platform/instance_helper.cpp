// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the application in the tests of the instance channel: it starts as the
// application does and prints what happens, one line each.
//   quelvard_instance_helper [--ignore-exit] [--listen-delay MS] [--] [parameters...]
// Running instance: "locked <pid>" once it holds the lock, "primary <pid>" once it listens,
// then "show" for each show request and "exit" for an exit request (on which it ends,
// unless --ignore-exit, which prints "exit ignored" and keeps running). --listen-delay
// makes it busy that long between taking the lock and listening, like a slow start.
// Later start: the hand-over's result ("show sent", "exited", "killed", "still running",
// "unreachable"); "Destroy" with nothing running prints "nothing running".
// Errors go to standard error with exit code 2.
#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <exception>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/instance_handover.h"
#include "platform/qt/qt_instance_channel.h"

namespace {

using namespace quelvard;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

const char* ResultText(HandOverResult result) {
    switch (result) {
    case HandOverResult::ShowSent: return "show sent";
    case HandOverResult::Exited: return "exited";
    case HandOverResult::Killed: return "killed";
    case HandOverResult::StillRunning: return "still running";
    case HandOverResult::Unreachable: return "unreachable";
    }
    return "?";
}

class Printer final : public InstanceChannelListener {
public:
    explicit Printer(bool ignoreExit) : ignoreExit_(ignoreExit) {}
    void OnShowRequested() override { Say("show"); }
    void OnExitRequested() override {
        if (ignoreExit_) {
            Say("exit ignored");
            return;
        }
        Say("exit");
        QCoreApplication::quit();
    }

private:
    bool ignoreExit_;
};

int Run(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool ignoreExit = false;
    int listenDelayMs = 0;
    std::vector<std::string> parameters;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--ignore-exit") {
            ignoreExit = true;
        } else if (word == "--listen-delay" && i + 1 < argc) {
            listenDelayMs = std::stoi(argv[++i]);
        } else if (word == "--") {
            ++i;
            break;
        } else {
            break;
        }
    }
    for (; i < argc; ++i) parameters.emplace_back(argv[i]);
    const StartMode mode = ParseStartMode(parameters);

    QtInstanceChannel channel;
    if (!channel.TakeLock()) {
        Say(ResultText(HandOverToRunningInstance(channel, mode)));
        return 0;
    }
    if (mode == StartMode::Destroy) {
        Say("nothing running");
        return 0;
    }
    const std::string pid = std::to_string(::getpid());
    Say("locked " + pid);
    if (listenDelayMs > 0) QThread::msleep(static_cast<unsigned long>(listenDelayMs));
    Printer printer(ignoreExit);
    channel.SetListener(&printer);
    channel.Listen();
    Say("primary " + pid);
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    }
}
