// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's pictures while it is hidden: they go once the window hides and no
// modal loop runs, come back before it shows (drawn as before), and skin files that no
// longer decode keep the window hidden until they are mended.

#include <QDialog>
#include <QTimer>

#include "platform/qt/modal_guard.h"
#include "skin/picture_error.h"
#include "tray_application_fixture.h"

namespace quelvard {
namespace {

namespace fs = std::filesystem;

// The application's own window, built as a start builds it (into the tray: nothing is
// decoded before the first showing), on a desktop with a tray.
class HiddenPicturesTest : public TrayApplicationTest {
protected:
    HiddenPicturesTest() {
        EXPECT_TRUE(app->Start());
        app->Connect();
        trays->Set(true);  // closing hides into it
    }

    // Runs the loop until nothing more is due now.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    QImage FrameShown() { return form.FrameView().Shown().copy(); }

    MainForm& form = app->Form();
    MainWindow& window = app->Window();
};

TEST_F(HiddenPicturesTest, PicturesGoWhileHiddenAndComeBackDrawnAsBefore) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    window.MainSkin()->RedrawAll();  // every control as its state says
    const QImage before = FrameShown();
    form.close();  // hides into the tray
    Settle();
    EXPECT_TRUE(window.SkinPicturesReleased());
    EXPECT_EQ(window.MainSkin()->NormalImage(), nullptr);
    EXPECT_TRUE(form.FrameView().Shown().isNull());  // the view holds no released memory

    form.show();
    EXPECT_FALSE(window.SkinPicturesReleased());
    EXPECT_TRUE(form.isVisible());
    const QImage after = FrameShown();
    EXPECT_EQ(after, before);
}

TEST_F(HiddenPicturesTest, OnlyThePageInFrontHoldsItsPictures) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const int page : {kAdvPage, kDpiPage, kButtonPage}) {
        window.ShowPage(page);
        for (int other = 0; other < kPageCount; ++other)
            EXPECT_EQ(window.PageSkin(other)->PicturesReleased(), other != page) << page << " " << other;
    }
    form.close();
    Settle();
    form.show();  // the frame and the page in front come back
    EXPECT_FALSE(window.PageSkin(kButtonPage)->PicturesReleased());
    EXPECT_TRUE(window.PageSkin(kAdvPage)->PicturesReleased());
    EXPECT_FALSE(window.MainSkin()->PicturesReleased());
}

TEST_F(HiddenPicturesTest, NothingGoesWhileAModalRunsItGoesOnceItEnds) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QDialog dialog;  // a modal of the application's, as its boxes and dialogs announce themselves
    bool releasedInside = true;
    QTimer::singleShot(0, [&] {
        form.close();
        QTimer::singleShot(300, Qt::PreciseTimer, [&] {
            releasedInside = window.SkinPicturesReleased();
            dialog.reject();
        });
    });
    {
        const ModalScope modal;
        dialog.exec();
    }
    EXPECT_FALSE(releasedInside);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window.SkinPicturesReleased(); }, 30000));
}

TEST_F(HiddenPicturesTest, SkinFilesThatNoLongerDecodeKeepTheWindowHiddenUntilMended) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.close();
    Settle();
    ASSERT_TRUE(window.SkinPicturesReleased());
    const fs::path over = fs::path(skinCopy) / "button_control_over.bmp";
    ASSERT_TRUE(fs::exists(over)) << over;
    const fs::path kept = over.string() + ".kept";
    fs::rename(over, kept);
    test::WriteFile(over, "not a picture");

    form.show();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("button_control"), std::string::npos) << failures[0];
    EXPECT_TRUE(window.SkinPicturesReleased());
    EXPECT_EQ(window.MainSkin()->NormalImage(), nullptr);  // nothing half restored

    fs::rename(kept, over);
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(window.SkinPicturesReleased());
    EXPECT_FALSE(app->StartFailed());  // it had been shown before
    EXPECT_FALSE(form.ExitRequested());
}

TEST_F(HiddenPicturesTest, PicturesThatDoNotDecodeAtTheFirstShowingAreAStartThatFailed) {
    const fs::path over = fs::path(skinCopy) / "config_over.bmp";
    fs::remove(over);
    test::WriteFile(over, "not a picture");
    form.show();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("config"), std::string::npos) << failures[0];
    EXPECT_TRUE(app->StartFailed());
    EXPECT_TRUE(form.ExitRequested());  // the application ends
    EXPECT_EQ(app->Exec(), 0);          // without running its loop
}

TEST_F(HiddenPicturesTest, AWindowBuiltHiddenDecodesNothingUntilItsFirstShowingAndThenDrawsAsEver) {
    // The reference: the window built again with its pictures decoded at once.
    window.SetPicturesWhenShown(false);
    ASSERT_TRUE(window.BuildMainWindow());
    EXPECT_FALSE(window.SkinPicturesReleased());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    window.MainSkin()->RedrawAll();
    const QImage drawnAtBuild = FrameShown();
    form.close();
    Settle();

    // Built again into the tray, as a start does; an Over picture damaged meanwhile is
    // found at the showing, not before.
    const fs::path over = fs::path(skinCopy) / "config_over.bmp";
    const fs::path kept = over.string() + ".kept";
    fs::rename(over, kept);
    test::WriteFile(over, "not a picture");
    window.SetPicturesWhenShown(true);
    ASSERT_TRUE(window.BuildMainWindow());
    EXPECT_TRUE(window.MainSkin()->PicturesReleased());
    for (int page = 0; page < kPageCount; ++page) EXPECT_TRUE(window.PageSkin(page)->PicturesReleased()) << page;
    EXPECT_EQ(window.MainSkin()->NormalImage(), nullptr);
    EXPECT_EQ(window.MainSkin()->SurfaceWidth(), drawnAtBuild.width());
    EXPECT_EQ(window.MainSkin()->SurfaceHeight(), drawnAtBuild.height());

    form.show();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("config"), std::string::npos) << failures[0];

    fs::remove(over);
    fs::rename(kept, over);
    form.show();
    ASSERT_TRUE(form.isVisible());
    window.MainSkin()->RedrawAll();
    EXPECT_EQ(FrameShown(), drawnAtBuild);
}

}  // namespace
}  // namespace quelvard
