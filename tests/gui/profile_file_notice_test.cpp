// SPDX-License-Identifier: GPL-3.0-or-later
// Load and Save Profile on the offscreen platform, from the frame's buttons to the skinned
// notice: a refused file is named with the reason, and the box's one line holds the whole
// reason however long the path is, as Qt measures it.

#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/utf_text.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace quelvard {
namespace {

struct ChosenFiles : ProfileFileDialogs {
    std::optional<std::filesystem::path> importChoice, exportChoice;
    std::optional<std::filesystem::path> ChooseImportFile() override { return importChoice; }
    std::optional<std::filesystem::path> ChooseExportFile() override { return exportChoice; }
};

class ProfileFileNoticeTest : public ShellTest {
protected:
    ProfileFileNoticeTest()
        : messageWindow(&form), messages(kSkins, texts, messageWindow, &painter, [this] { return form.WindowRect(); }),
          window(MainWindowContext{kSkins, config, store, texts, form, messages, dialogs, menus, urls, colors,
                                   [](bool) { return true; }, [] { return true; }, nullptr, {}},
                 form.Surfaces(&painter)) {
        EXPECT_TRUE(window.BuildMainWindow());
        window.ShowMainWindow(true, false);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    ~ProfileFileNoticeTest() override { window.DestroySkins(); }

    struct Notice {
        std::u16string message, line;
        bool wrapped = false;
        int width = 0, room = 0;  // the line's width as one line, and its control's
    };
    // Clicks the frame's control; the notice it opens is read and confirmed.
    std::optional<Notice> NoticeAfterClicking(const char* control) {
        std::optional<Notice> notice;
        // Looks for the box until it shows (the click's own events may run the first look
        // before it); goes with this call, so no look is left for a later box.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            TSkin* skin = messages.MessageSkin();
            if (skin == nullptr || notice.has_value()) return;
            const TSkinButton* second = skin->FindControl("Caption Message1");
            const TextStyle style{second->FontSize, false, second->TextColor};
            notice = Notice{skin->FindControl("Caption Message")->Caption, second->Caption, second->WordWrap,
                            painter.MeasureText(second->Caption, second->TextRect,
                                                TextFormat{TextAlign::Centre, true, false, false}, style)
                                .Width(),
                            second->TextRect.Width()};
            skin->Act("BUTTON_OK1", SkinAction::Press);
        });
        reader.start(10);
        ClickView(&form.FrameView(), Centre(window.MainSkin()->FindControl(control)->Area.Rect));
        return notice;
    }

    ChosenFiles dialogs;
    NoMenus menus;
    NoUrls urls;
    NoColors colors;
    QtMessageWindow messageWindow;
    SkinnedMessageBox messages;
    MainWindow window;
};

std::string Bytes(const TProfile& p) { return std::string(reinterpret_cast<const char*>(&p), sizeof p); }

TEST_F(ProfileFileNoticeTest, ARefusedLoadIsNamedWithTheReason) {
    const std::filesystem::path folder = dir.path() / "f.pro", fifo = dir.path() / "p.pro", shortFile = dir.path() / "s.pro",
                                badSum = dir.path() / "c.pro";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::WriteFile(shortFile, std::string(100, 'x'));
    std::string bytes = Bytes(store.Current());
    bytes[200] ^= 0x11;
    ASSERT_EQ(bytes.size(), 2289u);
    test::WriteFile(badSum, bytes);
    // Deep folders with Chinese names: far wider than the box.
    std::filesystem::path deep = dir.path();
    for (int i = 0; i < 8; ++i) deep /= "配置文件夹-" + std::to_string(i);
    std::filesystem::create_directories(deep);
    test::WriteFile(deep / "鼠标.pro", bytes);

    const std::string before = Bytes(store.Current());
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder, "it is a folder, not a file"},    {fifo, "it is a FIFO, not a file"},
        {shortFile, "not a valid profile file"},   {badSum, "not a valid profile file"},
        {deep / "鼠标.pro", "not a valid profile file"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.string());
        dialogs.importChoice = file;
        const std::optional<Notice> notice = NoticeAfterClicking("Load");
        ASSERT_TRUE(notice.has_value()) << "no notice";
        EXPECT_EQ(Utf16ToUtf8(notice->message), "Load Profile");
        const std::string whole = file.string() + ": " + why;
        const std::string shown = Utf16ToUtf8(notice->line);
        // The whole line, or the path shortened in its middle: the file name and the
        // reason whole, on one line that fits.
        EXPECT_TRUE(shown.ends_with("/" + file.filename().string() + ": " + why)) << shown;
        EXPECT_FALSE(notice->wrapped);
        EXPECT_LE(notice->width, notice->room) << shown;
        if (shown != whole) {
            EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
        }
        EXPECT_EQ(Bytes(store.Current()), before);
    }
}

TEST_F(ProfileFileNoticeTest, AFailedSaveShowsTheWholeReasonHoweverLongThePath) {
    std::filesystem::path missing = dir.path();
    for (int i = 0; i < 12; ++i) missing /= "a-folder-that-is-not-there-" + std::to_string(i);
    struct Case {
        std::filesystem::path target;
        std::string reason;
    };
    const Case cases[] = {
        {dir.path() / "x.pro", ""},  // written: no notice
        {missing / "test.pro", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        dialogs.exportChoice = c.target;
        const std::optional<Notice> notice = NoticeAfterClicking("Save");
        if (c.reason.empty()) {
            EXPECT_FALSE(notice.has_value());
            continue;
        }
        ASSERT_TRUE(notice.has_value()) << "no notice";
        const std::string shown = Utf16ToUtf8(notice->line);
        EXPECT_TRUE(shown.starts_with("Unable to write to " + dir.path().string().substr(0, 4))) << shown;
        EXPECT_TRUE(shown.ends_with("\u2026/test.pro: " + c.reason) || shown.ends_with("/test.pro: " + c.reason)) << shown;
        EXPECT_NE(shown.find("\u2026"), std::string::npos) << shown;
        EXPECT_FALSE(notice->wrapped);
        EXPECT_LE(notice->width, notice->room) << shown;
    }
}

}  // namespace
}  // namespace quelvard
