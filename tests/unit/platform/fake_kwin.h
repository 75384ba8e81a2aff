// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fake KWin on a test's bus, as far as the KWin focus route sees it: it owns
// org.kde.KWin and answers /Scripting's loadScript and unloadScript; a loaded script's
// object (/Scripting/Script<id> as Plasma 6 has it, or /<id> as Plasma 5.27) answers run.
// Running a script "runs" it as KWin would run ours: the script's copy is read at once,
// the bus name its caller filled in is taken from it, and that name is called back
// (Focus) with the active window, now and at each Activate.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbus/dbus_client.h"

namespace quelvard::test {

struct FakeWindow {
    std::string ResourceClass, ResourceName, DesktopFileName, Pid;  // as the script sends them
};

class FakeKWin {
public:
    enum class Plasma { Five, Six };
    struct Load {
        std::string Path, Plugin, Text;  // Text: the file as it was when loadScript came
    };

    FakeKWin(EventPump& pump, const std::string& address, Plasma plasma);
    void Close() { bus_.Close(); }

    void SetActive(const FakeWindow& window) { active_ = window; }
    // The active window changes: each running script calls its caller back.
    void Activate(const FakeWindow& window);
    // A plugin of this name is loaded already (loadScript answers -1 for it).
    void PreLoad(const std::string& plugin) { loaded_[plugin] = next_++; }

    const std::vector<Load>& Loads() const { return loads_; }
    const std::vector<std::string>& Runs() const { return runs_; }  // object paths run
    const std::vector<std::string>& Unloads() const { return unloads_; }
    int FocusCallsAnswered() const { return answered_; }

private:
    void CallBack(const std::string& service);

    DbusClient bus_;
    Plasma plasma_;
    FakeWindow active_;
    int next_ = 0;
    int answered_ = 0;
    std::map<std::string, int> loaded_;
    std::vector<Load> loads_;
    std::vector<std::string> runs_, unloads_, callers_;
    std::vector<std::unique_ptr<DbusSlot>> slots_;
};

}  // namespace quelvard::test
