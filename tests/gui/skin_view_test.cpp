// A SkinView with a small fixture skin, driven by synthetic mouse events on the offscreen
// platform: hover, press and click a button, drag a slider's thumb, step a spin box, drag
// the window by its background, and the hover timer ending a hover when the cursor leaves.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_text_painter.h"
#include "platform/qt/skin_view.h"
#include "skin/skin.h"

namespace quelvard {
namespace {

// Each state picture is one flat colour, so a pixel tells which state a control shows.
constexpr QRgb kNormal = 0xFF101010, kOver = 0xFF0000C8, kDown = 0xFFC80000;

void WritePicture(const QString& path, int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
}

class SkinViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString d = dir_.path() + "/";
        WritePicture(d + "n.bmp", 160, 80, kNormal);
        WritePicture(d + "o.bmp", 160, 80, kOver);
        WritePicture(d + "d.bmp", 160, 80, kDown);
        // The thumb: its transparent colour is its pixel (0, height / 2).
        QImage thumb(8, 10, QImage::Format_RGB888);
        thumb.fill(0xFF00FF00);
        for (int y = 0; y < 10; ++y) thumb.setPixel(0, y, 0xFFFF00FF);
        ASSERT_TRUE(thumb.save(d + "scroll_arrow_down.bmp", "BMP"));
        QFile ini(d + "test.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SCREEN]\r\nNormal=n.bmp\r\nOver=o.bmp\r\nDown=d.bmp\r\n"
                  "[BUTTONPOS]\r\n"
                  "a=Button,10,10,30,20\r\n"
                  "b=Slider,50,10,60,10\r\n"
                  "c=Spin,10,40,40,20\r\n");
        ini.close();

        window_ = std::make_unique<QWidget>();
        window_->resize(160, 80);
        window_->move(100, 100);
        view_ = new SkinView(window_.get());
        skin_ = std::make_unique<TSkin>(d.toStdString(), "test.ini", 0, 0, view_, &painter_,
                                        [this](TSkin&, TSkinButton& c) { fired_.push_back(c.Name); });
        skin_->SetSlider("Slider", 0, 10, 0, false);
        skin_->SetSpin("Spin", 0, 5, 2, true, u"");
        skin_->RedrawAll();
        view_->SetInput({[this](int x, int y) { skin_->MouseEvent(x, y); }, [this] { skin_->HoverTimerTick(); }});
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    void TearDown() override {
        skin_.reset();
        window_.reset();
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

    QTemporaryDir dir_;
    QtTextPainter painter_;
    std::unique_ptr<QWidget> window_;
    SkinView* view_ = nullptr;  // owned by window_
    std::unique_ptr<TSkin> skin_;
    std::vector<std::string> fired_;
};

TEST_F(SkinViewTest, ShowsTheBackBufferWithoutACopy) {
    ASSERT_FALSE(view_->Shown().isNull());
    EXPECT_EQ(view_->Shown().constBits(), reinterpret_cast<const uchar*>(skin_->BackBuffer()->Row(0)));
    EXPECT_EQ(view_->geometry(), QRect(0, 0, 160, 80));
    EXPECT_EQ(Shown(20, 20), kNormal);
}

TEST_F(SkinViewTest, ReleasedBufferIsNoLongerShown) {
    view_->ReleaseBuffer();
    EXPECT_TRUE(view_->Shown().isNull());
    view_->repaint();  // paints without touching the skin's memory
    skin_->RedrawAll();
    EXPECT_EQ(view_->Shown().constBits(), reinterpret_cast<const uchar*>(skin_->BackBuffer()->Row(0)));
}

TEST_F(SkinViewTest, BringingTheImageToFrontRaisesTheViewOverItsSiblings) {
    auto* sibling = new QWidget(window_.get());
    sibling->setGeometry(0, 0, 160, 80);
    sibling->show();
    ASSERT_EQ(window_->childAt(20, 20), sibling);
    skin_->BringImageToFront();
    EXPECT_EQ(window_->childAt(20, 20), view_);
}

TEST_F(SkinViewTest, DestroyingTheSkinReleasesItsBuffer) {
    skin_.reset();
    EXPECT_TRUE(view_->Shown().isNull());
    view_->repaint();
}

TEST_F(SkinViewTest, HoverPressAndClickFireTheOwnerOnce) {
    Move({20, 20});
    EXPECT_TRUE(skin_->FindControl("Button")->Area.Over);
    EXPECT_EQ(Shown(20, 20), kOver);
    EXPECT_TRUE(view_->HoverTimerActive());

    Press({20, 20});
    EXPECT_EQ(Shown(20, 20), kDown);
    EXPECT_TRUE(fired_.empty());
    Release({20, 20});
    EXPECT_EQ(fired_, std::vector<std::string>{"Button"});
}

TEST_F(SkinViewTest, ReleasingOutsideTheButtonIsNoClick) {
    Press({20, 20});
    Move({140, 70});
    EXPECT_EQ(Shown(20, 20), kNormal);
    Release({140, 70});
    EXPECT_TRUE(fired_.empty());
}

TEST_F(SkinViewTest, DraggingTheSliderThumbChangesItsValueAndFires) {
    const TSkinButton* slider = skin_->FindControl("Slider");
    ASSERT_EQ(slider->SliderValue, 0);
    const TRect thumb = slider->ThumbArea.Rect;
    const QPoint grip((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    Press(grip);
    Move({80, 15});
    Move({104, 15});
    Release({104, 15});
    EXPECT_EQ(slider->SliderValue, 9);  // (104 - 50) * 11 / 60 bins
    ASSERT_FALSE(fired_.empty());
    for (const std::string& name : fired_) EXPECT_EQ(name, "Slider");
    // The thumb is placed by the final value; the track left of it shows the fill.
    EXPECT_GT(slider->ThumbArea.Rect.left, thumb.left);
    EXPECT_EQ(Shown(51, 12), kDown);
}

TEST_F(SkinViewTest, SpinArrowsStepTheValueWithinItsRange) {
    const TSkinButton* spin = skin_->FindControl("Spin");
    Click({45, 42});  // up arrow: the upper half of the right 15 pixels
    EXPECT_EQ(spin->SpinValue, 3);
    Click({45, 57});  // down arrow
    Click({45, 57});
    EXPECT_EQ(spin->SpinValue, 1);
    EXPECT_EQ(fired_, (std::vector<std::string>{"Spin", "Spin", "Spin"}));
    EXPECT_EQ(spin->Caption, u"1");
}

TEST_F(SkinViewTest, PressingTheBackgroundDragsTheWindow) {
    const QPoint start = window_->pos();
    Press({140, 70});
    EXPECT_TRUE(skin_->Dragging());
    // The window follows the cursor: 30 right and 20 down.
    QTest::mouseMove(view_, {170, 90});
    EXPECT_EQ(window_->pos(), start + QPoint(30, 20));
    QTest::mouseRelease(view_, Qt::LeftButton, {}, view_->mapFromGlobal(QCursor::pos()));
    EXPECT_FALSE(skin_->Dragging());
    EXPECT_TRUE(fired_.empty());
}

TEST_F(SkinViewTest, HoverEndsSoonAfterTheCursorLeavesTheWindow) {
    Move({20, 20});
    ASSERT_EQ(Shown(20, 20), kOver);
    QCursor::setPos(window_->mapToGlobal(QPoint(400, 400)));  // no event reaches the view
    QTRY_COMPARE_WITH_TIMEOUT(Shown(20, 20), kNormal, 1000);
    EXPECT_FALSE(view_->HoverTimerActive());
}

TEST_F(SkinViewTest, AnInactiveWindowTakesNoInput) {
    auto other = std::make_unique<QWidget>();
    other->move(400, 400);
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    Click({20, 20});
    EXPECT_FALSE(skin_->FindControl("Button")->Area.Over);
    EXPECT_TRUE(fired_.empty());
}

TEST_F(SkinViewTest, TheMaskShapesTheTopLevelWindow) {
    view_->SetWindowRegion({{0, 0, 10, 1}, {2, 1, 8, 2}}, false);
    EXPECT_EQ(window_->mask(), QRegion(0, 0, 10, 1) + QRegion(2, 1, 6, 1));
    view_->SetWindowRegion({}, true);
    EXPECT_TRUE(window_->mask().isEmpty());
}

}  // namespace
}  // namespace quelvard
