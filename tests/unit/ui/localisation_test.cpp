// SPDX-License-Identifier: GPL-3.0-or-later
// The language at run time: texts by index, the language menu's action and its write.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "caption_fixture.h"
#include "core/configuration.h"
#include "platform/atomic_file.h"
#include "ui/i18n/localisation.h"

namespace quelvard {
namespace {

using namespace quelvard::testing;

// Returns whatever `id` holds when asked. `id` is public so a test can change the user's language
// before a `Localisation` is built or before `SelectLanguageList` asks again.
class FixedLocale : public SystemLocale {
public:
    explicit FixedLocale(int id) : id(id) {}
    int UserDefaultLangId() const override { return id; }
    int id;
};

// Each test gets a fresh temporary folder as the portable application folder, so `config.ini`
// lives in `dir` and starts absent. `w` holds the window skins whose captions `SetLanguage`
// rewrites.
class LocalisationTest : public ::testing::Test {
protected:
    Localisation Make(int languageNumber) {
        return Localisation(languageNumber, locale, AppPaths::Portable(dir.path()));
    }
    std::string ConfigText() const { return test::ReadFile(dir / "config.ini"); }
    // The default of -100 is not any language number, including the -1 that means none stored. A
    // missing key is therefore told apart from a stored value.
    int StoredLanguage() const { return ReadIntKey(dir / "config.ini", "Language", -100, false); }

    test::TempDir dir;
    FixedLocale locale{0x0409};
    MainWindowSkins w;
};

// The table runs from 0 to 139: 139 still has text and 140 is empty. Indices below 0 or above 139,
// including both ends of the int range, give an empty text.
TEST_F(LocalisationTest, LocalTextOutsideTheTableIsEmpty) {
    const Localisation l = Make(0);
    struct Row {
        int index;
        std::u16string text;
    };
    for (const Row& row :
         std::vector<Row>{{-1, u""},
                          {140, u""},
                          {-2147483647 - 1, u""},
                          {2147483647, u""},
                          {0, u"LB"},
                          {3, u" Click"},
                          {117, u"VERSION: "},
                          {139, u"Number of times (range 0 to 20, 0 represents a simple keypress)"}})
        EXPECT_EQ(Utf16ToUtf8(l.LocalText(row.index)), Utf16ToUtf8(row.text)) << row.index;
}

// With no stored number (-1) the locale 0x0C04 selects the traditional table. A stored 1 selects
// the simplified table whatever the locale says.
TEST_F(LocalisationTest, TextsComeFromTheCurrentTable) {
    locale.id = 0x0C04;
    const Localisation l = Make(-1);
    EXPECT_EQ(l.CurrentLanguage(), TextLanguage::TraditionalChinese);
    EXPECT_EQ(Utf16ToUtf8(l.LocalText(7)), "巨集");
    EXPECT_EQ(Utf16ToUtf8(l.LocalText(136)), "點擊");
    EXPECT_EQ(Utf16ToUtf8(Make(1).LocalText(136)), "点击");
    EXPECT_EQ(Utf16ToUtf8(Make(1).LocalText(13)), "左键");
}

// `SelectLanguageList` reads the locale again: 0x0804 first gave simplified, and after the change
// to 0x0409 it gives English. The number stays -1, so nothing is stored.
TEST_F(LocalisationTest, SelectLanguageListAsksTheUsersLanguageAgainButKeepsTheNumber) {
    locale.id = 0x0804;
    Localisation l = Make(-1);
    EXPECT_EQ(l.CurrentLanguage(), TextLanguage::SimplifiedChinese);
    locale.id = 0x0409;
    l.SelectLanguageList();
    EXPECT_EQ(l.CurrentLanguage(), TextLanguage::English);
    EXPECT_EQ(l.LanguageNumber(), -1);
}

// 3076 is 0x0C04 written in decimal. Building the object writes no `config.ini`; only the choice
// of 0 stores a number, and it also rewrites the frame's captions and the menu captions in
// English.
TEST_F(LocalisationTest, HongKongUserWithoutStoredLanguageThenChoosingEnglish) {
    locale.id = 3076;
    Localisation l = Make(-1);
    EXPECT_EQ(l.CurrentLanguage(), TextLanguage::TraditionalChinese);
    EXPECT_EQ(l.LanguageNumber(), -1);
    EXPECT_FALSE(std::filesystem::exists(dir / "config.ini"));

    EXPECT_TRUE(l.SetLanguage(0, w.Targets(), 0));
    EXPECT_EQ(l.LanguageNumber(), 0);
    EXPECT_EQ(l.CurrentLanguage(), TextLanguage::English);
    EXPECT_EQ(StoredLanguage(), 0);
    EXPECT_EQ(CaptionOf(*w.frame, "Language"), "English");
    EXPECT_EQ(CaptionOf(*w.frame, "Profile1"), "PROFILE 1");
    EXPECT_EQ(w.menus.captions["MouseBtnLeft"], "Click");
}

// A stored 2 chosen again makes `SetLanguage` return false and do nothing. The marker caption
// stays, no menu caption is set, nothing is drawn and no file appears.
TEST_F(LocalisationTest, ChoosingTheCurrentLanguageSetsAndWritesNothing) {
    Localisation l = Make(2);
    l.ApplyLanguageCaptions(w.Targets(), 0);
    w.frame->SetControlCaption("Language", u"marker");
    w.menus.calls = 0;
    w.framePainter.drawn.clear();

    EXPECT_FALSE(l.SetLanguage(2, w.Targets(), 0));
    EXPECT_EQ(CaptionOf(*w.frame, "Language"), "marker");
    EXPECT_EQ(w.menus.calls, 0);
    EXPECT_TRUE(w.framePainter.drawn.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "config.ini"));
}

// The simplified table is shown through the locale, but the stored number is -1. Choosing 1
// therefore still counts as a change: it applies the captions, sets 58 menu captions in this
// fixture and writes 1.
TEST_F(LocalisationTest, ChoosingTheShownTableWhileNoneIsStoredSetsAndWrites) {
    locale.id = 0x0804;
    Localisation l = Make(-1);
    l.ApplyLanguageCaptions(w.Targets(), 0);
    w.frame->SetControlCaption("Language", u"marker");
    w.menus.calls = 0;

    EXPECT_TRUE(l.SetLanguage(1, w.Targets(), 0));
    EXPECT_EQ(CaptionOf(*w.frame, "Language"), "中文(简体)");
    EXPECT_EQ(w.menus.calls, 58);
    EXPECT_EQ(StoredLanguage(), 1);
}

// The rewrite keeps the comment line, the other keys and the CRLF line ends, and changes only the
// Language value. Captions on the DPI window follow the new language too.
TEST_F(LocalisationTest, TheWriteChangesOnlyTheLanguageLine) {
    test::WriteFile(dir / "config.ini",
                    "; shipped\r\n[Setting]\r\nVID=1A2B\r\nLanguage=0\r\nDPI Indicator=1\r\n");
    Localisation l = Make(ReadIntKey(dir / "config.ini", "Language", -1, false));
    EXPECT_TRUE(l.SetLanguage(2, w.Targets(), 1));
    EXPECT_EQ(ConfigText(), "; shipped\r\n[Setting]\r\nVID=1A2B\r\nLanguage=2\r\nDPI Indicator=1\r\n");
    EXPECT_EQ(CaptionOf(*w.dpi, "DPIColorMode4"), "DPI4");
}

// There are two ways to make the write of `config.ini` fail. In both, the exception must reach the
// caller and the language must stay as it was.
TEST_F(LocalisationTest, AFailedWriteIsReportedAndTheLanguageStays) {
    struct Row {
        const char* what;
        std::function<void(const std::filesystem::path& dir)> breakIt;
        bool otherErrorAllowed;  // the folder in the way already fails the read (an error naming it)
    };
    const std::vector<Row> rows = {
        {"a folder named config.ini",
         [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "config.ini"); }, true},
        {"the folder is gone", [](const std::filesystem::path& d) { std::filesystem::remove_all(d); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TempDir appDir;
        MainWindowSkins windows;
        // The object is built before the `app` folder exists, so only the later `SetLanguage`
        // meets the broken folder.
        Localisation l(0, locale, AppPaths::Portable(appDir.path() / "app"));
        std::filesystem::create_directory(appDir.path() / "app");
        row.breakIt(appDir.path() / "app");

        // Reported as the configuration's writes report it: by an exception that reaches the
        // caller (a FileWriteError naming the file when the write itself fails).
        try {
            l.SetLanguage(1, windows.Targets(), 0);
            // Reaching this line means `SetLanguage` returned normally, which counts as an
            // unreported failure.
            ADD_FAILURE() << "the failed write was not reported";
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.File(), appDir.path() / "app" / "config.ini");
        } catch (const std::exception& e) {
            // Any exception other than `FileWriteError` is accepted only for the folder-in-the-way
            // case, and its message must still name `config.ini`.
            EXPECT_TRUE(row.otherErrorAllowed) << e.what();
            EXPECT_NE(std::string(e.what()).find("config.ini"), std::string::npos) << e.what();
        }
        // Abandoned: captions, number and texts as before the choice.
        EXPECT_NE(CaptionOf(*windows.frame, "Language"), "中文(简体)");
        // After a failure the number and the current table keep their values from before the
        // choice.
        EXPECT_EQ(l.LanguageNumber(), 0);
        EXPECT_EQ(l.CurrentLanguage(), TextLanguage::English);
    }
}

}  // namespace
}  // namespace quelvard
