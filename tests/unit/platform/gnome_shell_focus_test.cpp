// SPDX-License-Identifier: GPL-3.0-or-later
// What the GNOME Shell extension tells, read as application ids; which variant a shell's
// version runs, against the shell versions that each variant's metadata.json lists; and the
// reason given when the extension answers nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "platform/gnome_shell/gnome_shell_focus.h"

namespace quelvard::gnome_shell {
namespace {

using Ids = std::vector<std::string>;

// Table tests drive three free functions of the gnome_shell module with no shell or D-Bus running.
// FocusedAppOf turns one ShellFocus record into an ordered, de-duplicated id list and an optional
// pid. ExtensionUuidFor maps a version string to one of two uuids. ExtensionNotRunningReason
// builds the user's message from that uuid, the version, the extension's state and a call error.
// The metadata test ties ExtensionUuidFor to the shipped extension files, so moving the version
// cut-off without editing both metadata.json files fails here.
TEST(GnomeShellFocus, TheExtensionsFieldsAsApplicationIdsMostSpecificFirst) {
    // One byte past kMaxIdBytes and exactly kMaxIdBytes, to pin which side of the bound is
    // dropped.
    const std::string longId(kMaxIdBytes + 1, 'x');
    const std::string longestId(kMaxIdBytes, 'y');
    struct Row {
        const char* Name;
        ShellFocus Focus;
        Ids AppIds;
        // Rows whose pid is 0 expect std::nullopt, so zero reads as no process, while 4294967295
        // is still kept.
        std::optional<std::int64_t> Pid;
    };
    // Going by the row names, each ShellFocus lists class, instance, sandbox id, .desktop id and
    // pid. The expected lists put the sandbox id first, then the .desktop id without its suffix,
    // then class, then instance. A later id that equals an earlier one, ignoring ASCII case, is
    // dropped, so Steam, steam and STEAM.desktop give only STEAM.
    const Row rows[] = {
        {"nothing focused", {}, {}, std::nullopt},
        {"an X11 client through XWayland: class, then instance", {"Xmessage", "alpha", "", "", 42}, {"Xmessage", "alpha"}, 42},
        {"a Wayland client: its app_id is class and instance", {"org.example.Tool", "org.example.Tool", "", "", 7},
         {"org.example.Tool"}, 7},
        {"a .desktop id first, without its suffix", {"Gnome-calculator", "gnome-calculator", "", "org.gnome.Calculator.desktop", 9},
         {"org.gnome.Calculator", "Gnome-calculator"}, 9},
        {"a Flatpak: the sandbox's id first, the same .desktop id once",
         {"firefox", "firefox", "org.mozilla.firefox", "org.mozilla.firefox.desktop", 1234},
         {"org.mozilla.firefox", "firefox"}, 1234},
        {"ids differing only in ASCII case are one", {"Steam", "steam", "", "STEAM.desktop", 5}, {"STEAM"}, 5},
        {"a .desktop id that is only the suffix is kept as it is", {"", "", "", ".desktop", 0}, {".desktop"}, std::nullopt},
        {"a window that names nothing has its pid only", {"", "", "", "", 77}, {}, 77},
        {"an id over the bound is left out, one at the bound kept", {longId, longestId, "", "", 3}, {longestId}, 3},
        {"bytes that are not text are kept as they came", {"caf\xC3\xA9\x01", "", "", "", 0}, {"caf\xC3\xA9\x01"},
         std::nullopt},
        {"the largest pid", {"a", "", "", "", 4294967295u}, {"a"}, 4294967295},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const FocusedApp app = FocusedAppOf(row.Focus);
        EXPECT_EQ(app.AppIds, row.AppIds);
        EXPECT_EQ(app.Pid, row.Pid);
    }
}

TEST(GnomeShellFocus, TheVariantAShellVersionRuns) {
    // A leading number below 45 gets the legacy uuid, even the bare "4". From 45 up, an empty
    // string, text with no number, and a number too large for an integer all fall to the module
    // uuid.
    const std::pair<const char*, const char*> rows[] = {
        {"42.0", kLegacyUuid}, {"43.9", kLegacyUuid}, {"44.beta", kLegacyUuid}, {"45.0", kModuleUuid},
        {"46.rc", kModuleUuid}, {"50", kModuleUuid}, {"100.1", kModuleUuid}, {"", kModuleUuid},
        {"unknown", kModuleUuid}, {"4", kLegacyUuid}, {"99999999999999999999", kModuleUuid},
    };
    for (const auto& [version, uuid] : rows) {
        EXPECT_EQ(ExtensionUuidFor(version), uuid) << version;
    }
}

// The uuid each variant's metadata.json gives is the one the route names for every shell
// version that variant lists, so a user is told to enable the variant that runs.
TEST(GnomeShellFocus, TheNamedVariantIsTheOneWhoseMetadataListsTheShell) {
    for (const std::string variant : {"legacy", "esm"}) {
        SCOPED_TRACE(variant);
        std::ifstream file(std::string(QUELVARD_EXTENSION_DIR) + "/" + variant + "/metadata.json");
        ASSERT_TRUE(file) << "metadata.json of " << variant << " cannot be read";
        // parse throws on malformed JSON and at() throws on a missing key, so a broken file ends
        // the test with an error instead of passing.
        const nlohmann::json metadata = nlohmann::json::parse(file);
        const std::string uuid = metadata.at("uuid");
        EXPECT_TRUE(uuid == kLegacyUuid || uuid == kModuleUuid) << uuid;
        // An empty list would let the loop below check nothing.
        ASSERT_FALSE(metadata.at("shell-version").empty());
        for (const std::string version : metadata.at("shell-version")) {
            EXPECT_EQ(ExtensionUuidFor(version), uuid) << "GNOME " << version;
            // A point release must pick the same variant as the listed version, so only the major
            // number may decide.
            EXPECT_EQ(ExtensionUuidFor(version + ".1"), uuid) << "GNOME " << version << ".1";
        }
    }
}

TEST(GnomeShellFocus, TheReasonSaysWhatTheUserDoes) {
    struct Row {
        const char* Name;
        std::string Version;
        ExtensionInfo Info;
        std::string CallError;
        std::vector<std::string> Has;
    };
    const std::string legacy = kLegacyUuid, module = kModuleUuid;
    const Row rows[] = {
        {"disabled on GNOME 43",
         "43.9",
         {kDisabled, ""},
         "",
         {"the GNOME Shell extension " + legacy + " is not enabled: gnome-extensions enable " + legacy +
          ", then log in again"}},
        {"disabled on GNOME 46", "46.2", {kDisabled, ""}, "", {"gnome-extensions enable " + module + ", then log in again"}},
        {"a state this route does not know", "43.9", {6, ""}, "", {"is not enabled: gnome-extensions enable " + legacy}},
        {"not installed", "43.9", {std::nullopt, ""}, "", {legacy + " is not installed", "GNOME Shell 43.9", "enable " + legacy}},
        {"failed, with the shell's error", "43.9", {kError, "TypeError: x is null"}, "",
         {legacy + " failed in GNOME Shell 43.9: TypeError: x is null"}},
        {"out of date", "51.0", {kOutOfDate, ""}, "", {module + " does not run on GNOME Shell 51.0"}},
        {"enabled yet not answering", "43.9", {kEnabled, ""}, "org.freedesktop.DBus.Error.UnknownMethod: no",
         {"is enabled but does not answer (org.freedesktop.DBus.Error.UnknownMethod: no)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // The uuid comes from the version, as the route derives it. The expected text therefore
        // names the legacy variant for 43.9 and the module variant for 46.2 and 51.0.
        const std::string uuid = ExtensionUuidFor(row.Version);
        const std::string reason = ExtensionNotRunningReason(uuid, row.Version, row.Info, row.CallError);
        // Each expected piece must appear somewhere in the reason; order and extra text are not
        // checked. The unknown state 6 is expected to read like disabled.
        for (const std::string& part : row.Has) EXPECT_NE(reason.find(part), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace quelvard::gnome_shell
