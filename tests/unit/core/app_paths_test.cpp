// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_paths.h"

#include <map>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard {
namespace {

// The map is copied into the lambda, so the lookup stays valid after the caller's map is gone. A
// name missing from the map reads as unset (nullopt), which differs from a name set to an empty
// value.
AppPaths::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// A user database that holds user 1000 with the home folder /home/db.
UserHomeEntry DatabaseHome() { return UserHomeEntry{1000, "/home/db", ""}; }

// A skins folder beside the executable makes the layout portable. Every file then sits in the
// executable's folder, and XDG_CONFIG_HOME is not consulted.
TEST(AppPaths, SkinsBesideTheExecutableMeanPortable) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "skins");
    AppPaths p = AppPaths::ForExecutable(dir.path(), Env({{"XDG_CONFIG_HOME", "/x"}}), DatabaseHome);
    EXPECT_TRUE(p.IsPortable());
    EXPECT_EQ(p.ConfigIni(), dir / "config.ini");
    EXPECT_EQ(p.ConfigDir(), dir / "config");
    EXPECT_EQ(p.ConfigSetIni(), dir / "config-set.ini");
    EXPECT_EQ(p.SkinDir(), dir / "skins");
}

// Without skins beside it, the executable in usr/bin finds its read-only data under
// usr/share/quelvard-mouse. Its writable settings go in the quelvard-mouse folder of the settings
// home.
TEST(AppPaths, InstalledLayoutSplitsWritableAndReadOnlyFiles) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "usr" / "bin");
    const auto bin = dir / "usr" / "bin";
    AppPaths p = AppPaths::ForExecutable(bin, Env({{"XDG_CONFIG_HOME", "/home/u/.cfg"}, {"HOME", "/home/u"}}), DatabaseHome);
    EXPECT_FALSE(p.IsPortable());
    EXPECT_EQ(p.ConfigIni(), std::filesystem::path("/home/u/.cfg/quelvard-mouse/config.ini"));
    EXPECT_EQ(p.ConfigDir(), std::filesystem::path("/home/u/.cfg/quelvard-mouse/config"));
    EXPECT_EQ(p.SkinDir(), dir / "usr" / "share" / "quelvard-mouse" / "skins");
    EXPECT_EQ(p.ConfigSetIni(), dir / "usr" / "share" / "quelvard-mouse" / "config-set.ini");
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
    AppPaths q = AppPaths::ForExecutable(bin, Env({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/u"}}), DatabaseHome);
    // With XDG_CONFIG_HOME ignored, the settings fall back to HOME's .config.
    EXPECT_EQ(q.ConfigIni(), std::filesystem::path("/home/u/.config/quelvard-mouse/config.ini"));
}

// The installed layout's folder for the settings: XDG_CONFIG_HOME when absolute, else
// HOME's .config when HOME is absolute, else the user database's home, else no folder at
// all (never a shared one such as the temporary directory).
TEST(AppPaths, TheSettingsFolderComesFromXdgConfigHomeHomeOrTheUserDatabase) {
    // unset stands for a variable absent from the environment, unlike "", which is set but empty.
    // noEntry is a user whose database lookup found no entry and reported no error.
    const std::optional<std::string> unset;
    const UserHomeEntry noEntry{1234, std::nullopt, ""};
    struct Case {
        const char* name;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        UserHomeEntry database;
        std::string folder;  // the writable folder, or empty for a refusal
        std::string error;   // what the refusal says
    };
    // In the "HOME relative" case XDG_CONFIG_HOME is relative as well, so both are skipped and the
    // database decides. Each refusal names why HOME failed and then why the database failed.
    const Case cases[] = {
        {"absolute XDG_CONFIG_HOME first", "/cfg", "/home/env", DatabaseHome(), "/cfg/quelvard-mouse", ""},
        {"XDG_CONFIG_HOME without any home", "/cfg", unset, noEntry, "/cfg/quelvard-mouse", ""},
        {"HOME before the user database", unset, "/home/env", DatabaseHome(), "/home/env/.config/quelvard-mouse", ""},
        {"relative XDG_CONFIG_HOME is ignored", "cfg", "/home/env", DatabaseHome(),
         "/home/env/.config/quelvard-mouse", ""},
        {"empty XDG_CONFIG_HOME is ignored", "", "/home/env", DatabaseHome(), "/home/env/.config/quelvard-mouse", ""},
        {"HOME unset: the user database", unset, unset, DatabaseHome(), "/home/db/.config/quelvard-mouse", ""},
        {"HOME empty: the user database", unset, "", DatabaseHome(), "/home/db/.config/quelvard-mouse", ""},
        {"HOME relative: the user database", "rel", "home", DatabaseHome(), "/home/db/.config/quelvard-mouse", ""},
        {"no HOME and no entry", unset, unset, noEntry, "",
         "no home folder: HOME is not set and user ID 1234 has no entry in the user database"},
        {"empty HOME and no entry", unset, "", noEntry, "",
         "no home folder: HOME is empty and user ID 1234 has no entry in the user database"},
        {"relative HOME and no entry", "cfg", "home", noEntry, "",
         "no home folder: HOME (\"home\") is not an absolute path and user ID 1234 has no entry in the user "
         "database"},
        {"an entry without a home folder", unset, unset, UserHomeEntry{7, "", ""}, "",
         "no home folder: HOME is not set and user ID 7's entry in the user database has no home folder"},
        {"an entry with a relative home folder", unset, unset, UserHomeEntry{7, "home/u", ""}, "",
         "no home folder: HOME is not set and user ID 7's home folder in the user database (\"home/u\") is not an "
         "absolute path"},
        {"a user database that cannot be read", unset, unset,
         UserHomeEntry{7, std::nullopt, "Input/output error"}, "",
         "no home folder: HOME is not set and the user database could not be read for user ID 7 (Input/output "
         "error)"},
    };
    test::TempDir dir;
    std::filesystem::create_directories(dir / "usr" / "bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> vars;
        if (c.xdg) vars["XDG_CONFIG_HOME"] = *c.xdg;
        if (c.home) vars["HOME"] = *c.home;
        // Captures the case by reference; it is only used within this iteration.
        auto database = [&c] { return c.database; };
        // An empty expected folder means the case expects a refusal. ForExecutable must throw
        // NoHomeFolderError with exactly the case's message.
        if (c.folder.empty()) {
            try {
                static_cast<void>(AppPaths::ForExecutable(dir / "usr" / "bin", Env(vars), database));
                ADD_FAILURE() << "no NoHomeFolderError";
            } catch (const NoHomeFolderError& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
            continue;
        }
        const AppPaths p = AppPaths::ForExecutable(dir / "usr" / "bin", Env(vars), database);
        // WritableDir is the folder that ConfigIni lives in.
        EXPECT_EQ(p.WritableDir(), std::filesystem::path(c.folder));
        EXPECT_EQ(p.ConfigIni(), std::filesystem::path(c.folder) / "config.ini");
    }
}

// A portable folder needs no home: it holds its own settings.
TEST(AppPaths, APortableFolderNeedsNoHome) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "skins");
    // Even with no environment and no database entry, the portable layout throws nothing, and its
    // writable folder is the executable's own folder.
    const AppPaths p = AppPaths::ForExecutable(dir.path(), Env({}), [] { return UserHomeEntry{1234, std::nullopt, ""}; });
    EXPECT_TRUE(p.IsPortable());
    EXPECT_EQ(p.WritableDir(), dir.path());
}

// RelativeName turns backslashes into separators and drops a leading one, so "\abs\x.bmp" becomes
// the relative path abs/x.bmp. DataFile joins the converted name under the portable root.
TEST(AppPaths, BackslashesInDataNamesSeparateFolders) {
    EXPECT_EQ(RelativeName("MouseImage\\MouseImage0.jpg"), std::filesystem::path("MouseImage/MouseImage0.jpg"));
    EXPECT_EQ(RelativeName("\\abs\\x.bmp"), std::filesystem::path("abs/x.bmp"));
    EXPECT_EQ(AppPaths::Portable("/a").DataFile("skins\\b.bmp"), std::filesystem::path("/a/skins/b.bmp"));
}

}  // namespace
}  // namespace quelvard
