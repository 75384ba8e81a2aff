// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_paths.h"

#include <map>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace quelvard {
namespace {

AppPaths::Environment Env(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(AppPaths, SkinsBesideTheExecutableMeanPortable) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "skins");
    AppPaths p = AppPaths::ForExecutable(dir.path(), Env({{"XDG_CONFIG_HOME", "/x"}}));
    EXPECT_TRUE(p.IsPortable());
    EXPECT_EQ(p.ConfigIni(), dir / "config.ini");
    EXPECT_EQ(p.ConfigDir(), dir / "config");
    EXPECT_EQ(p.ConfigSetIni(), dir / "config-set.ini");
    EXPECT_EQ(p.SkinDir(), dir / "skins");
}

TEST(AppPaths, InstalledLayoutSplitsWritableAndReadOnlyFiles) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "usr" / "bin");
    const auto bin = dir / "usr" / "bin";
    AppPaths p = AppPaths::ForExecutable(bin, Env({{"XDG_CONFIG_HOME", "/home/u/.cfg"}, {"HOME", "/home/u"}}));
    EXPECT_FALSE(p.IsPortable());
    EXPECT_EQ(p.ConfigIni(), std::filesystem::path("/home/u/.cfg/quelvard-mouse/config.ini"));
    EXPECT_EQ(p.ConfigDir(), std::filesystem::path("/home/u/.cfg/quelvard-mouse/config"));
    EXPECT_EQ(p.SkinDir(), dir / "usr" / "share" / "quelvard-mouse" / "skins");
    EXPECT_EQ(p.ConfigSetIni(), dir / "usr" / "share" / "quelvard-mouse" / "config-set.ini");
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
    AppPaths q = AppPaths::ForExecutable(bin, Env({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/u"}}));
    EXPECT_EQ(q.ConfigIni(), std::filesystem::path("/home/u/.config/quelvard-mouse/config.ini"));
}

TEST(AppPaths, BackslashesInDataNamesSeparateFolders) {
    EXPECT_EQ(RelativeName("MouseImage\\MouseImage0.jpg"), std::filesystem::path("MouseImage/MouseImage0.jpg"));
    EXPECT_EQ(RelativeName("\\abs\\x.bmp"), std::filesystem::path("abs/x.bmp"));
    EXPECT_EQ(AppPaths::Portable("/a").DataFile("skins\\b.bmp"), std::filesystem::path("/a/skins/b.bmp"));
}

}  // namespace
}  // namespace quelvard
