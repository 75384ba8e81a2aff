// SPDX-License-Identifier: GPL-3.0-or-later
// A SkinView with a small fixture skin, driven by synthetic mouse events on the offscreen
// platform: hover, press and click a button, drag a slider's thumb, step a spin box, drag
// the window by its background, the hover timer ending a hover when the cursor leaves, the
// click that activates the window, and skins destroyed and rebuilt on the same view.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/guarded_call.h"
#include "platform/qt/modal_guard.h"
#include "platform/qt/qt_text_painter.h"
#include "platform/qt/guarded_call.h"
#include "platform/qt/skin_view.h"
#include "skin/skin.h"
#include "support/skin_fixture.h"

namespace quelvard {
namespace {

using testing::kDown;
using testing::kNormal;
using testing::kOver;

class SkinViewTest : public testing::SkinSurfaceTest {
protected:
    void SetUp() override {
        folder.WriteSkin("s.ini", 160, 80, {"Button,10,10,30,20", "Slider,50,10,60,10", "Spin,10,40,40,20"},
                         false);
        // The thumb: its transparent colour is its pixel (0, height / 2).
        TBitmap thumb(8, 10, PixelFromRgb(0, 255, 0));
        for (int y = 0; y < 10; ++y) thumb.SetPixel(0, y, PixelFromRgb(255, 0, 255));
        folder.WriteBitmap("scroll_arrow_down.bmp", thumb);

        window_ = std::make_unique<QWidget>();
        window_->resize(160, 80);
        window_->move(100, 100);
        view_ = new SkinView(window_.get());
        BuildOnView();
        QCursor::setPos(0, 0);  // outside the window: a test's first move is a move
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        skin.reset();
        window_.reset();
    }

    // The skin built on the view and set up as an owner does.
    void BuildOnView() {
        Build(view_, &painter_);
        skin->SetSlider("Slider", 0, 10, 0, false);
        skin->SetSpin("Spin", 0, 5, 2, true, u"");
        skin->RedrawAll();
    }

    // Another window, made the active one.
    std::unique_ptr<QWidget> ActivateAnotherWindow() {
        auto other = std::make_unique<QWidget>();
        other->move(400, 400);
        other->show();
        other->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(other.get()));
        return other;
    }

    // Synthetic events, with the cursor kept where the event says (the hover timer reads it).
    void Move(QPoint p) {
        QCursor::setPos(view_->mapToGlobal(p));
        QTest::mouseMove(view_, p);
    }
    void Press(QPoint p) {
        Move(p);
        QTest::mousePress(view_, Qt::LeftButton, {}, p);
    }
    void Release(QPoint p) {
        Move(p);
        QTest::mouseRelease(view_, Qt::LeftButton, {}, p);
    }
    void Click(QPoint p) {
        Press(p);
        Release(p);
    }
    QRgb Shown(int x, int y) const { return view_->Shown().pixel(x, y) | 0xFF000000; }

    QtTextPainter painter_;
    std::unique_ptr<QWidget> window_;
    SkinView* view_ = nullptr;  // owned by window_
};

TEST_F(SkinViewTest, ShowsTheBackBufferWithoutACopy) {
    ASSERT_FALSE(view_->Shown().isNull());
    EXPECT_EQ(view_->Shown().constBits(), reinterpret_cast<const uchar*>(skin->BackBuffer()->Row(0)));
    EXPECT_EQ(view_->geometry(), QRect(0, 0, 160, 80));
    EXPECT_EQ(Shown(20, 20), kNormal);
}

TEST_F(SkinViewTest, ReleasedBufferIsNoLongerShown) {
    view_->ReleaseBuffer();
    EXPECT_TRUE(view_->Shown().isNull());
    view_->repaint();  // paints without touching the skin's memory
    skin->RedrawAll();
    EXPECT_EQ(view_->Shown().constBits(), reinterpret_cast<const uchar*>(skin->BackBuffer()->Row(0)));
}

TEST_F(SkinViewTest, BringingTheImageToFrontRaisesTheViewOverItsSiblings) {
    auto* sibling = new QWidget(window_.get());
    sibling->setGeometry(0, 0, 160, 80);
    sibling->show();
    ASSERT_EQ(window_->childAt(20, 20), sibling);
    skin->BringImageToFront();
    EXPECT_EQ(window_->childAt(20, 20), view_);
}

TEST_F(SkinViewTest, DestroyingTheSkinReleasesItsBuffer) {
    skin.reset();
    EXPECT_TRUE(view_->Shown().isNull());
    view_->repaint();
}

TEST_F(SkinViewTest, HoverPressAndClickFireTheOwnerOnce) {
    Move({20, 20});
    EXPECT_TRUE(skin->FindControl("Button")->Area.Over);
    EXPECT_EQ(Shown(20, 20), kOver);
    EXPECT_TRUE(view_->HoverTimerActive());

    Press({20, 20});
    EXPECT_EQ(Shown(20, 20), kDown);
    EXPECT_TRUE(events.empty());
    Release({20, 20});
    EXPECT_EQ(events, std::vector<std::string>{"Button"});
}

TEST_F(SkinViewTest, AFailureInTheOwnersHandlerIsReportedAndTheViewTakesInputOn) {
    std::vector<std::string> reported;
    SetFailureReporter([&](const std::string& message) { reported.push_back(message); });
    skin->OnControlEvent = [](TSkin&, TSkinButton&) { throw std::runtime_error("the disk is full"); };
    Click({20, 20});
    SetFailureReporter({});
    EXPECT_EQ(reported, std::vector<std::string>{"the disk is full"});

    skin->OnControlEvent = [this](TSkin&, TSkinButton& c) { events.push_back(c.Name); };
    Move({100, 60});
    Click({20, 20});
    EXPECT_EQ(events, std::vector<std::string>{"Button"});
}

TEST_F(SkinViewTest, ReleasingOutsideTheButtonIsNoClick) {
    Press({20, 20});
    Move({140, 70});
    EXPECT_EQ(Shown(20, 20), kNormal);
    Release({140, 70});
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinViewTest, DraggingTheSliderThumbChangesItsValueAndFires) {
    const TSkinButton* slider = skin->FindControl("Slider");
    ASSERT_EQ(slider->SliderValue, 0);
    const TRect thumb = slider->ThumbArea.Rect;
    const QPoint grip((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    Press(grip);
    Move({80, 15});
    Move({104, 15});
    Release({104, 15});
    EXPECT_EQ(slider->SliderValue, 9);  // (104 - 50) * 11 / 60 bins
    ASSERT_FALSE(events.empty());
    for (const std::string& name : events) EXPECT_EQ(name, "Slider");
    // The thumb is placed by the final value; the track left of it shows the fill.
    EXPECT_GT(slider->ThumbArea.Rect.left, thumb.left);
    EXPECT_EQ(Shown(51, 12), kDown);
}

TEST_F(SkinViewTest, SpinArrowsStepTheValueWithinItsRange) {
    const TSkinButton* spin = skin->FindControl("Spin");
    Click({45, 42});  // up arrow: the upper half of the right 15 pixels
    EXPECT_EQ(spin->SpinValue, 3);
    Click({45, 57});  // down arrow
    Click({45, 57});
    EXPECT_EQ(spin->SpinValue, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Spin", "Spin", "Spin"}));
    EXPECT_EQ(spin->Caption, u"1");
}

TEST_F(SkinViewTest, PressingTheBackgroundDragsTheWindow) {
    const QPoint start = window_->pos();
    Press({140, 70});
    EXPECT_TRUE(skin->Dragging());
    // The window follows the cursor: 30 right and 20 down.
    QTest::mouseMove(view_, {170, 90});
    EXPECT_EQ(window_->pos(), start + QPoint(30, 20));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, view_->mapFromGlobal(QCursor::pos()));
    EXPECT_FALSE(skin->Dragging());
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinViewTest, HoverEndsSoonAfterTheCursorLeavesTheWindow) {
    Move({20, 20});
    ASSERT_EQ(Shown(20, 20), kOver);
    QCursor::setPos(window_->mapToGlobal(QPoint(400, 400)));  // no event reaches the view
    QTRY_COMPARE_WITH_TIMEOUT(Shown(20, 20), kNormal, 1000);
    EXPECT_FALSE(view_->HoverTimerActive());
}

// A menu of ours opened from a control (after its click) covers the cursor: the control
// keeps its lit look while the menu is open, and loses it once the menu has closed.
TEST_F(SkinViewTest, UnderAMenuOfOursTheHoveredControlStaysLitUntilItCloses) {
    Move({20, 20});
    ASSERT_EQ(Shown(20, 20), kOver);
    QMenu menu;
    menu.addAction(QStringLiteral("an item"));
    {
        const ModalScope modal;  // as every menu of ours is opened
        menu.popup(window_->mapToGlobal(QPoint(300, 300)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == &menu; }, 5000));
        QCursor::setPos(menu.mapToGlobal(menu.rect().center()));
        // Ten of the hover timer's ticks (100 ms each) pass under the menu.
        QTest::qWait(1000);
        EXPECT_EQ(Shown(20, 20), kOver);
        menu.close();
    }
    QTRY_COMPARE_WITH_TIMEOUT(Shown(20, 20), kNormal, 5000);
}

TEST_F(SkinViewTest, AnInactiveWindowShowsNoHover) {
    const auto other = ActivateAnotherWindow();
    Move({20, 20});
    Move({22, 22});
    EXPECT_FALSE(skin->FindControl("Button")->Area.Over);
    EXPECT_EQ(Shown(20, 20), kNormal);
    EXPECT_FALSE(view_->HoverTimerActive());
}

TEST_F(SkinViewTest, TheClickThatBringsTheWindowToTheFrontCounts) {
    const auto other = ActivateAnotherWindow();
    ASSERT_FALSE(window_->isActiveWindow());
    Click({20, 20});
    EXPECT_EQ(events, std::vector<std::string>{"Button"});
    QTRY_VERIFY_WITH_TIMEOUT(window_->isActiveWindow(), 5000);
}

TEST_F(SkinViewTest, APressIntoAnInactiveWindowDragsIt) {
    const auto other = ActivateAnotherWindow();
    const QPoint start = window_->pos();
    Press({140, 70});
    EXPECT_TRUE(skin->Dragging());
    QTest::mouseMove(view_, {150, 75});
    EXPECT_EQ(window_->pos(), start + QPoint(10, 5));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, view_->mapFromGlobal(QCursor::pos()));
    EXPECT_FALSE(skin->Dragging());
}

TEST_F(SkinViewTest, APressHeldWhileAnotherWindowIsActivatedIsNoClick) {
    auto other = ActivateAnotherWindow();
    Press({20, 20});  // activates this window
    QTRY_VERIFY_WITH_TIMEOUT(window_->isActiveWindow(), 5000);
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    Release({20, 20});
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinViewTest, ADestroyedSkinGetsNoMoreInput) {
    ASSERT_TRUE(view_->HasInput());
    Move({20, 20});
    ASSERT_TRUE(view_->HoverTimerActive());
    skin.reset();  // as the window's DestroySkins does; the view stays
    EXPECT_FALSE(view_->HasInput());
    EXPECT_FALSE(view_->HoverTimerActive());
    Click({20, 20});
    Move({60, 15});
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinViewTest, RebuiltSkinsTakeTheInputOver) {
    skin.reset();
    BuildOnView();
    Click({20, 20});
    EXPECT_EQ(events, std::vector<std::string>{"Button"});
    Move({25, 25});
    ASSERT_TRUE(view_->HoverTimerActive());
    Build(view_, &painter_);  // built before the old one is destroyed, as a unique_ptr assignment does
    EXPECT_FALSE(view_->HoverTimerActive());
    // The old skin's destruction leaves the new one's surface alone.
    EXPECT_EQ(view_->Shown().constBits(), reinterpret_cast<const uchar*>(skin->BackBuffer()->Row(0)));
    ASSERT_TRUE(view_->HasInput());
    Click({20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"Button", "Button"}));
}

TEST_F(SkinViewTest, ANewSurfaceShowsItsPictureBeforeItsFirstRedraw) {
    skin.reset();
    ASSERT_TRUE(view_->Shown().isNull());
    Build(view_, &painter_);  // no RedrawAll
    ASSERT_FALSE(view_->Shown().isNull());
    const QImage painted = view_->grab().toImage();
    EXPECT_EQ(painted.pixel(20, 20) | 0xFF000000, kNormal);
    EXPECT_EQ(painted.pixel(150, 70) | 0xFF000000, kNormal);
}

TEST_F(SkinViewTest, TheMaskShapesTheTopLevelWindow) {
    view_->SetWindowRegion({{0, 0, 10, 1}, {2, 1, 8, 2}}, false);
    EXPECT_EQ(window_->mask(), QRegion(0, 0, 10, 1) + QRegion(2, 1, 6, 1));
    view_->SetWindowRegion({}, true);
    EXPECT_TRUE(window_->mask().isEmpty());
}

}  // namespace
}  // namespace quelvard
