// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_kwin.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard::test {
namespace {

// The name the script's copy calls back: the text of `var service = "...";`.
std::string ServiceOf(const std::string& script) {
    // Returns an empty string when the marker or its closing quote is missing.
    const std::string start = "var service = \"";
    const std::size_t at = script.find(start);
    if (at == std::string::npos) return {};
    const std::size_t end = script.find('"', at + start.size());
    // The length runs from the end of the marker up to the closing quote.
    return end == std::string::npos ? std::string() : script.substr(at + start.size(), end - at - start.size());
}

}  // namespace

FakeKWin::FakeKWin(EventPump& pump, const std::string& address, Plasma plasma) : bus_(pump), plasma_(plasma) {
    std::string error;
    // A failed Open or RequestName only records a test failure; construction still goes on.
    EXPECT_TRUE(bus_.Open(address, nullptr, error)) << error;
    EXPECT_TRUE(bus_.RequestName("org.kde.KWin", error)) << error;
    slots_.push_back(bus_.ExportMethod(
        "/Scripting", "org.kde.kwin.Scripting", "loadScript",
        [this](const DbusMessage& call, DbusArgs& reply, std::string&, std::string&) {
            const DbusArgs args = call.Args();
            Load load;
            // Arguments of any count other than two leave Path and Plugin empty. std::get throws
            // std::bad_variant_access if an argument is not a string.
            if (args.size() == 2) {
                load.Path = std::get<std::string>(args[0]);
                load.Plugin = std::get<std::string>(args[1]);
            }
            // The file is read at the time of the call, so a later change to it does not show in
            // Text.
            load.Text = ReadFile(load.Path);
            // Every call is recorded, including a refused duplicate.
            loads_.push_back(load);
            // A plugin already loaded, whether by PreLoad or an earlier load, gets -1 and no new
            // object.
            if (loaded_.count(load.Plugin) != 0) {
                reply = {std::int32_t{-1}};
                return true;
            }
            // next_ is shared with PreLoad, so ids never repeat. For example, after one PreLoad,
            // the first load gets id 1.
            const int id = next_++;
            loaded_[load.Plugin] = id;
            const std::string path = plasma_ == Plasma::Six ? "/Scripting/Script" + std::to_string(id)
                                                            : "/" + std::to_string(id);
            std::string error;
            // The handler adds a slot while running. Text is captured by value, so run sees the
            // file as it was at load time.
            slots_.push_back(bus_.ExportMethod(
                path, "org.kde.kwin.Script", "run",
                [this, path, text = load.Text](const DbusMessage&, DbusArgs&, std::string&, std::string&) {
                    runs_.push_back(path);
                    // callers_ gets one entry per run, so a script run twice is called back twice
                    // by each Activate.
                    callers_.push_back(ServiceOf(text));
                    CallBack(callers_.back());
                    return true;
                },
                error));
            reply = {std::int32_t{id}};
            return true;
        },
        error));
    slots_.push_back(bus_.ExportMethod(
        "/Scripting", "org.kde.kwin.Scripting", "unloadScript",
        [this](const DbusMessage& call, DbusArgs& reply, std::string&, std::string&) {
            const DbusArgs args = call.Args();
            // A call without exactly one argument unloads the empty name.
            const std::string plugin = args.size() == 1 ? std::get<std::string>(args[0]) : std::string();
            unloads_.push_back(plugin);
            // The reply is true only if the plugin was loaded. Erasing it lets a later loadScript
            // of the same plugin succeed with a fresh id.
            reply = {loaded_.erase(plugin) != 0};
            return true;
        },
        error));
}

void FakeKWin::Activate(const FakeWindow& window) {
    active_ = window;
    // Sends a fresh Focus call to every recorded caller, each carrying the new window.
    for (const std::string& caller : callers_) CallBack(caller);
}

void FakeKWin::CallBack(const std::string& service) {
    std::string error;
    // Fire and forget, as KWin's callDBus: the slot goes, the call stays on its way.
    slots_.push_back(bus_.Call(
        service, "/example/quelvard/mouse/FocusWatch", "example.quelvard.mouse.FocusWatch", "Focus",
        {active_.ResourceClass, active_.ResourceName, active_.DesktopFileName, active_.Pid},
        [this](const DbusMessage&) { ++answered_; }, error));
    // A failed call leaves a null slot, and error holds the reason.
    EXPECT_TRUE(slots_.back()) << error;
}

}  // namespace quelvard::test
