// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt side of the main window over the generated default skin set, for the GUI tests:
// the main form with the frame and the four pages, recording nothing but what a test
// asks for.

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/qt/qt_text_painter.h"
#include "support/temp_dir.h"
#include "ui/dialogs/skinned_message_box.h"
#include "ui/main_window/main_window.h"
#include "ui/shell/main_form.h"
#include "ui/shell/qt_menus.h"
#include "ui/shell/qt_message_window.h"

namespace quelvard {

inline const std::string kSkins = QUELVARD_SKIN_DIR;  // ends with a separator

class EnglishLocale : public SystemLocale {
public:
    int UserDefaultLangId() const override { return 0x0409; }
};

struct NoDialogs : ProfileFileDialogs {
    std::optional<std::filesystem::path> ChooseImportFile() override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseExportFile() override { return std::nullopt; }
};
struct NoMenus : ControlMenus {
    void ShowControlMenu(PopupMenuId, TSkin&, TSkinButton&) override {}
    std::optional<MenuItem> ShowFunctionMenu(TSkin&, TSkinButton&, int) override { return std::nullopt; }
};
struct NoUrls : UrlOpener {
    bool OpenUrl(const std::string&) override { return false; }
};
struct NoColors : ColorChooser {
    std::optional<TColor> ChooseColor(TColor) override { return std::nullopt; }
};

// A left click on a surface's view at p, in the view's coordinates.
inline void ClickView(QWidget* view, QPoint p) {
    QCursor::setPos(view->mapToGlobal(p));
    QTest::mouseMove(view, p);
    QTest::mousePress(view, Qt::LeftButton, {}, p);
    QTest::mouseRelease(view, Qt::LeftButton, {}, p);
}

inline QPoint Centre(const TRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : paths(AppPaths::Portable(dir.path())), texts(0, locale, paths), store(paths) {
        EXPECT_TRUE(store.LoadProfiles(-1).Ok());
        form.move(100, 100);
    }

    test::TempDir dir;
    AppPaths paths;
    EnglishLocale locale;
    Localisation texts;
    Configuration config;
    ProfileStore store;
    QtTextPainter painter;
    MainForm form;
};

class ShellWindowTest : public ShellTest {
protected:
    // Every profile write succeeds; the mouse is there while `connected` is true.
    ShellWindowTest() : ShellWindowTest([](bool) { return true; }, [this] { return connected; }) {}
    // Profile writes and the connection come from these (called only once built).
    ShellWindowTest(std::function<bool(bool)> syncProfileToDevice, std::function<bool()> isMouseConnected)
        : menus(&form), messageWindow(&form),
          messages(kSkins, texts, messageWindow, &painter, [this] { return form.WindowRect(); }),
          window(MainWindowContext{kSkins, config, store, texts, form, messages, dialogs, menus, urls, colors,
                                   std::move(syncProfileToDevice), std::move(isMouseConnected), nullptr, {}},
                 form.Surfaces(&painter)) {
        EXPECT_TRUE(window.BuildMainWindow());
    }
    ~ShellWindowTest() override { window.DestroySkins(); }

    NoDialogs dialogs;
    NoUrls urls;
    NoColors colors;
    QtMenus menus;
    QtMessageWindow messageWindow;
    SkinnedMessageBox messages;
    bool connected = false;
    MainWindow window;
};

}  // namespace quelvard
