// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/kde/kwin_focus_route.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/file_read.h"
#include "platform/kde/kwin_focus_script.h"

namespace quelvard {
namespace {

constexpr const char* kKWinName = "org.kde.KWin";
constexpr const char* kScriptingPath = "/Scripting";
constexpr const char* kScriptingInterface = "org.kde.kwin.Scripting";
constexpr const char* kScriptInterface = "org.kde.kwin.Script";
constexpr std::size_t kMaxTemplateBytes = 64 * 1024;

// The error name, followed by ": message" only when the message is non-empty.
std::string ErrorText(const DbusMessage& reply) {
    const std::string message = reply.ErrorMessage();
    return reply.ErrorName() + (message.empty() ? std::string() : ": " + message);
}

// The folder the script's copy goes into must be the user's alone: KWin runs what it reads.
std::string PrivateFolderProblem(const std::filesystem::path& folder) {
    // Returns empty when the folder is usable, and the reason otherwise. lstat does not follow
    // links, so a link to a folder counts as not a folder.
    struct stat st {};
    if (!folder.is_absolute()) return "the runtime folder is not an absolute path";
    if (::lstat(folder.c_str(), &st) != 0) return "the runtime folder " + folder.string() + " does not exist";
    if (!S_ISDIR(st.st_mode)) return "the runtime folder " + folder.string() + " is not a folder";
    // 077 covers the group and other bits: mode 0700 passes, while 0750 fails.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        return "the runtime folder " + folder.string() + " is not private to this user";
    }
    return {};
}

}  // namespace

KWinFocusRoute::KWinFocusRoute(EventPump& pump, std::filesystem::path scriptTemplate, std::string busAddress,
                               std::filesystem::path runtimeDir)
    : pump_(pump),
      template_(std::move(scriptTemplate)),
      busAddress_(std::move(busAddress)),
      runtimeDir_(std::move(runtimeDir)) {
    // Gives each route in a process its own plugin name: pid 4242 yields quelvard-focus-4242-1,
    // then quelvard-focus-4242-2.
    static int routes = 0;
    plugin_ = "quelvard-focus-" + std::to_string(::getpid()) + "-" + std::to_string(++routes);
}

// Cleared first, so a Fail task already posted to the pump finds it false and does nothing.
KWinFocusRoute::~KWinFocusRoute() {
    *alive_ = false;
    Stop();
}

bool KWinFocusRoute::Start(std::function<void(const FocusedApp&)> onFocus,
                           std::function<void(const std::string&)> onLost, std::string& error) {
    // A repeated Start tears down the previous one first.
    Stop();
    auto bus = std::make_unique<DbusClient>(pump_);
    std::string why;
    if (!bus->Open(busAddress_, [this](const std::string& reason) { Fail("the session bus went away (" + reason + ")"); },
                   why)) {
        error = why;
        return false;
    }
    // KWin restarting (another owner) has lost our script as well as leaving the bus does.
    if (!bus->WatchNameOwner(
            kKWinName,
            [this](const std::string& owner) {
                // Any owner other than the one recorded at Start, including none, ends the route
                // through Fail.
                if (owner != kwinOwner_) Fail(owner.empty() ? "KWin left the session bus" : "KWin was replaced");
            },
            why)) {
        error = why;
        return false;
    }
    if (bus->Owner(kKWinName).empty()) {
        error = "KWin is not on the session bus (nobody owns org.kde.KWin): this is not a Plasma session, or KWin "
                "does not run";
        return false;
    }
    // Recorded before the script is written, because the owner watch compares against it.
    kwinOwner_ = bus->Owner(kKWinName);
    bus_ = std::move(bus);
    // Stop takes apart what was set up so far, the bus included.
    if (!WriteScript(error)) {
        Stop();
        return false;
    }
    // The script calls this method on our own connection, whose unique name FillKWinFocusScript
    // wrote into it.
    method_ = bus_->ExportMethod(
        kKWinFocusPath, kKWinFocusInterface, kKWinFocusMethod,
        [this](const DbusMessage& call, DbusArgs&, std::string& errorName, std::string& errorMessage) {
            return OnFocusCall(call, errorName, errorMessage);
        },
        why);
    if (!method_) {
        error = why;
        Stop();
        return false;
    }
    // Set last: until then Fail returns at once, so a failure inside Start reaches the caller only
    // through error.
    onFocus_ = std::move(onFocus);
    onLost_ = std::move(onLost);
    // Loading is asynchronous; Start returns true before KWin has loaded or run the script, and
    // later failures go to onLost.
    Load(false);
    return true;
}

bool KWinFocusRoute::WriteScript(std::string& error) {
    // Reads at most kMaxTemplateBytes (64 KiB); a larger file is incomplete and is refused below.
    const FileRead read = ReadRegularFile(template_, kMaxTemplateBytes);
    if (!read.Ok()) {
        error = "cannot read the KWin focus script " + template_.string() + ": " +
                (read.State == FileRead::Status::Missing ? std::string("it is missing") : read.Reason);
        return false;
    }
    if (!read.Complete) {
        error = "the KWin focus script " + template_.string() + " is too large";
        return false;
    }
    std::string script;
    if (!FillKWinFocusScript(read.Bytes, bus_->UniqueName(), script, error)) {
        error = template_.string() + ": " + error;
        return false;
    }
    // A given runtimeDir takes the place of XDG_RUNTIME_DIR.
    std::filesystem::path folder = runtimeDir_;
    if (folder.empty()) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            error = "XDG_RUNTIME_DIR is not set: there is no private folder for the KWin focus script";
            return false;
        }
        folder = runtime;
    }
    if (std::string problem = PrivateFolderProblem(folder); !problem.empty()) {
        error = problem;
        return false;
    }
    // Named after the plugin, so each route writes its own copy.
    const std::filesystem::path target = folder / (PluginName() + ".js");
    try {
        ReplaceFileContents(target, script);
    } catch (const FileWriteError& e) {
        error = e.what();
        return false;
    }
    // Recorded only on success, so RemoveScript deletes only a file that this route wrote.
    script_ = target;
    return true;
}

void KWinFocusRoute::Load(bool again) {
    std::string error;
    // Tells Stop to ask KWin to unload this plugin name.
    loadAsked_ = true;
    pending_ = bus_->Call(
        kKWinName, kScriptingPath, kScriptingInterface, "loadScript", {script_.string(), PluginName()},
        [this, again](const DbusMessage& reply) {
            if (reply.IsError()) {
                Fail("KWin did not load the focus script (" + ErrorText(reply) + ")");
                return;
            }
            const DbusArgs args = reply.Args();
            // Only a single int32 argument counts as a script id.
            const auto* id = args.size() == 1 ? std::get_if<std::int32_t>(&args[0]) : nullptr;
            if (id == nullptr) {
                Fail("KWin answered loadScript with something else than a script id");
                return;
            }
            // A non-negative id means the script loaded; it is run with the Plasma 6 object path
            // tried first.
            if (*id >= 0) {
                Run(*id, true);
                return;
            }
            // A script of this plugin name is loaded already: left by an earlier process of
            // the same id that ended without unloading it. Unloaded, then loaded once more.
            if (again) {
                Fail("KWin refused to load the focus script");
                return;
            }
            std::string error;
            // Whatever the unload answers, the second Load passes again = true, so a second
            // negative id fails instead of looping.
            pending_ = bus_->Call(
                kKWinName, kScriptingPath, kScriptingInterface, "unloadScript", {PluginName()},
                [this](const DbusMessage&) { Load(true); }, error);
            if (!pending_) Fail(error);
        },
        error);
    if (!pending_) Fail(error);
}

void KWinFocusRoute::Run(int id, bool plasma6) {
    // Id 3 gives /Scripting/Script3 first and /3 on the retry.
    const std::string path = plasma6 ? "/Scripting/Script" + std::to_string(id) : "/" + std::to_string(id);
    std::string error;
    pending_ = bus_->Call(
        kKWinName, path, kScriptInterface, "run", {},
        [this, id, plasma6](const DbusMessage& reply) {
            // Nothing to do on success: the focus arrives through the exported method.
            if (!reply.IsError()) return;
            // Plasma 5.27 has no /Scripting/Script<id>: its script is /<id>.
            if (plasma6) {
                Run(id, false);
            } else {
                Fail("KWin did not run the focus script (" + ErrorText(reply) + ")");
            }
        },
        error);
    if (!pending_) Fail(error);
}

bool KWinFocusRoute::OnFocusCall(const DbusMessage& call, std::string& errorName, std::string& errorMessage) {
    // Only KWin itself tells: any other client of the bus could call this method.
    if (failing_ || call.Sender().empty() || call.Sender() != bus_->Owner(kKWinName)) {
        errorName = "org.freedesktop.DBus.Error.AccessDenied";
        errorMessage = "only KWin tells the focus";
        return false;
    }
    const DbusArgs args = call.Args();
    std::vector<std::string> texts;
    // Collects the leading text arguments; a non-text argument stops the loop, and the size check
    // below then rejects the call.
    for (const DbusArg& arg : args) {
        const auto* text = std::get_if<std::string>(&arg);
        if (text == nullptr) break;
        texts.push_back(*text);
    }
    FocusedApp app;
    if (texts.size() != args.size() || !FocusedAppFromKWin(texts, app)) {
        errorName = "org.freedesktop.DBus.Error.InvalidArgs";
        errorMessage = "Focus takes four texts";
        return false;
    }
    // KWin has read the script once it runs: the copy has served.
    RemoveScript();
    // The same app as last time is answered but not passed on; the first call after Start is
    // always reported.
    if (reported_ && app == last_) return true;
    reported_ = true;
    last_ = app;
    if (onFocus_) onFocus_(app);
    return true;
}

void KWinFocusRoute::Fail(const std::string& reason) {
    // Called from the bus's own callbacks: the connection is taken apart from the loop.
    if (failing_ || !onLost_) return;
    // Set once, so repeated failures post a single task and the first reason wins.
    failing_ = true;
    std::weak_ptr<bool> alive = alive_;
    // Deferred to the pump because Stop destroys the bus whose callback may be running now.
    pump_.Post([this, alive, reason] {
        // Returns when the route was destroyed, or when a Stop or Start meanwhile cleared
        // failing_.
        if (alive.expired() || !*alive.lock() || !failing_) return;
        // Moved out before Stop clears it and called afterwards, so the callback may start the
        // route again.
        auto onLost = std::move(onLost_);
        Stop();
        if (onLost) onLost(reason);
    });
}

void KWinFocusRoute::Stop() {
    // The unload is sent only when a load was asked and the connection is still open.
    if (bus_ && bus_->IsOpen() && loadAsked_) {
        // Sent at once; the answer is not waited for.
        std::string error;
        bus_->Call(kKWinName, kScriptingPath, kScriptingInterface, "unloadScript", {PluginName()},
                   [](const DbusMessage&) {}, error);
    }
    // The slots are released before the connection they came from.
    method_.reset();
    pending_.reset();
    bus_.reset();
    RemoveScript();
    onFocus_ = nullptr;
    onLost_ = nullptr;
    loadAsked_ = false;
    failing_ = false;
    reported_ = false;
    last_ = FocusedApp{};
}

void KWinFocusRoute::RemoveScript() {
    // An empty path means nothing was written or the copy is already gone; ec swallows removal
    // errors.
    if (script_.empty()) return;
    std::error_code ec;
    std::filesystem::remove(script_, ec);
    script_.clear();
}

}  // namespace quelvard
