// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on a screen with a device pixel ratio other than 1. The offscreen platform
// honours QT_SCALE_FACTOR, which must be set before the application object exists: this
// program's main sets it to 2 unless the environment names another factor.
//
// At 2: the window has twice the pixels, each picture pixel becomes a 2 x 2 block (no blur),
// text is drawn at the screen's resolution (its edges are not 2 x 2 blocks), a click at a
// control's logical centre reaches that control, and the window's shape is in logical
// pixels (the toolkit scales it). At 0.5, 1, 1.25, 1.5, 2 and 3 (one child process each,
// this program again): every live control of the frame and of each page is pressed by a
// press at its centre (at the point nearest its centre that the engine's own hit test gives
// to it), and nothing crashes.

#include <QApplication>
#include <QPixmap>
#include <QRegion>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/qt/text_runs.h"
#include "shell_fixture.h"
#include "support/process.h"
#include "ui/main_window/control_names.h"

namespace quelvard {
namespace {

// The factor the environment asked for (the platform's answer must be the same).
double AskedFactor() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

class HighDpiTest : public ShellWindowTest {
protected:
    void SetUp() override {
        texts.ApplyLanguageCaptions(window.Captions(&menus), config.DpiIndicator);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        window.MainSkin()->RedrawAll();
    }
    SkinView& PageView(int page) {
        return *dynamic_cast<SkinView*>(form.Surfaces(&painter).Pages[static_cast<std::size_t>(page)]);
    }
    // Where the text of a run lies, with a margin (text is not clipped to its rectangle).
    static QRect InkBox(const TextRun& run) {
        const QFontMetrics metrics(run.font);
        QRect box = run.rect;
        if (!run.format.wordWrap) box |= metrics.boundingRect(run.rect, Qt::TextSingleLine | Qt::AlignLeft, run.text);
        box.setHeight(std::max(box.height(), metrics.height()));
        return box.adjusted(-3, -3, 3, 3);
    }
};

// What a view shows, at the screen's pixels.
QImage Grab(QWidget& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool BlockIsOneColour(const QImage& image, int x, int y, QRgb colour) {
    return image.pixel(x, y) == colour && image.pixel(x + 1, y) == colour && image.pixel(x, y + 1) == colour &&
           image.pixel(x + 1, y + 1) == colour;
}

TEST_F(HighDpiTest, TheWindowHasTwiceThePixelsAndPicturesAreDoubledWithoutBlur) {
    ASSERT_EQ(form.devicePixelRatioF(), 2.0);
    EXPECT_EQ(form.grab().size(), 2 * form.size());
    SkinView& frame = form.FrameView();
    const QImage buffer = frame.Shown();
    ASSERT_EQ(buffer.size(), frame.size());
    const QImage shot = Grab(frame);
    ASSERT_EQ(shot.size(), 2 * buffer.size());
    const std::vector<TextRun>& runs = SharedTextRuns().Of(buffer.constBits());
    ASSERT_FALSE(runs.empty());  // the frame's captions are kept beside the buffer
    QRegion text;
    for (const TextRun& run : runs) text += InkBox(run);
    int compared = 0, blurred = 0;
    for (int y = 0; y < buffer.height(); ++y) {
        for (int x = 0; x < buffer.width(); ++x) {
            if (text.contains(QPoint(x, y))) continue;
            ++compared;
            if (!BlockIsOneColour(shot, 2 * x, 2 * y, buffer.pixel(x, y))) ++blurred;
        }
    }
    EXPECT_GT(compared, buffer.width() * buffer.height() / 2);
    EXPECT_EQ(blurred, 0) << "of " << compared << " picture pixels";
}

TEST_F(HighDpiTest, TextIsDrawnAtTheScreensResolution) {
    SkinView& frame = form.FrameView();
    const QImage buffer = frame.Shown();
    const QImage shot = Grab(frame);
    int inked = 0, fine = 0;
    for (const TextRun& run : SharedTextRuns().Of(buffer.constBits())) {
        const QRect box = InkBox(run) & buffer.rect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (BlockIsOneColour(shot, 2 * x, 2 * y, buffer.pixel(x, y))) continue;  // no ink here
                ++inked;
                const QRgb c = shot.pixel(2 * x, 2 * y);
                if (!BlockIsOneColour(shot, 2 * x, 2 * y, c)) ++fine;
            }
        }
    }
    // Text scaled up from the buffer would be all 2 x 2 blocks (fine == 0); glyphs drawn at
    // the screen's pixels have edges inside the blocks almost everywhere.
    ASSERT_GT(inked, 200);
    EXPECT_GT(fine, inked / 2) << fine << " of " << inked << " inked blocks are finer than a block";
}

TEST_F(HighDpiTest, AClickAtAControlsLogicalCentreReachesIt) {
    const TSkinButton* tab = window.MainSkin()->FindControl(kPageTabs[kDpiPage]);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(window.CurrentPage(), kDpiPage);
    ClickView(&form.FrameView(), Centre(tab->Area.Rect));
    EXPECT_EQ(window.CurrentPage(), kDpiPage);
    const TSkinButton* swatch = window.PageSkin(kDpiPage)->FindControl("DPIColor1");
    ASSERT_NE(swatch, nullptr);
    QTest::mousePress(&PageView(kDpiPage), Qt::LeftButton, {}, Centre(swatch->Area.Rect));
    EXPECT_EQ(window.PageSkin(kDpiPage)->CapturedControl(), swatch);
    QTest::mouseRelease(&PageView(kDpiPage), Qt::LeftButton, {}, QPoint(-20, -20));  // off it: no click
}

TEST_F(HighDpiTest, TheWindowsShapeIsInLogicalPixels) {
    const QRegion mask = form.mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_EQ(mask.boundingRect(), form.rect());
    // The rounded corners are cut, the inside is not.
    for (const QPoint corner : {QPoint(0, 0), QPoint(form.width() - 1, 0), QPoint(0, form.height() - 1),
                                QPoint(form.width() - 1, form.height() - 1)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(mask.contains(form.rect().center()));
    EXPECT_TRUE(mask.contains(QPoint(form.width() / 2, 0)));
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->mask(), mask);
}

// The point of c nearest its centre where the engine's own hit test gives the press to c
// (the first live control that takes a point takes the press); nullopt when there is none.
std::optional<QPoint> PressPoint(const TSkin& skin, const TSkinButton& c) {
    const TRect& r = c.Area.Rect;
    const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const int d = (x - centre.x()) * (x - centre.x()) + (y - centre.y()) * (y - centre.y());
            if (best && d >= bestDistance) continue;
            const TSkinButton* first = nullptr;
            for (const auto& other : skin.Controls()) {
                if (other->Live && other->Enabled && HitTest(other->Area, x, y, nullptr)) {
                    first = other.get();
                    break;
                }
            }
            if (first == &c) {
                best = QPoint(x, y);
                bestDistance = d;
            }
        }
    }
    return best;
}

// Presses every live, enabled control of the skin on view at its press point; returns the
// names of those the press did not reach.
std::vector<std::string> UnreachedControls(TSkin& skin, SkinView& view) {
    std::vector<std::string> unreached;
    for (const auto& control : skin.Controls()) {
        const TSkinButton& c = *control;
        if (!c.Live || !c.Enabled || c.Area.Rect.IsEmpty()) continue;
        const std::optional<QPoint> p = PressPoint(skin, c);
        if (!p) {
            unreached.push_back(c.Name + " (covered by other controls)");
            continue;
        }
        QCursor::setPos(view.mapToGlobal(*p));
        QTest::mouseMove(&view, *p);
        QTest::mousePress(&view, Qt::LeftButton, {}, *p);
        if (skin.CapturedControl() != &c) unreached.push_back(c.Name);
        // Released off every control: nothing is clicked.
        QTest::mouseMove(&view, QPoint(-30, -30));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(-30, -30));
    }
    return unreached;
}

TEST_F(HighDpiTest, EveryControlIsReachedByAPressAtItsCentre) {
    ASSERT_EQ(form.devicePixelRatioF(), AskedFactor());
    static_cast<void>(form.grab());  // painted once at this factor
    std::vector<std::string> unreached = UnreachedControls(*window.MainSkin(), form.FrameView());
    for (int page = 0; page < kPageCount; ++page) {
        window.ShowPage(page);
        static_cast<void>(form.grab());
        for (const std::string& name : UnreachedControls(*window.PageSkin(page), PageView(page)))
            unreached.push_back(std::string(kPageTabs[static_cast<std::size_t>(page)]) + ": " + name);
    }
    std::string list;
    for (const std::string& name : unreached) list += " [" + name + "]";
    EXPECT_TRUE(unreached.empty()) << "at " << AskedFactor() << ":" << list;
}

TEST(HighDpiFactors, EveryControlIsReachedAndNothingCrashesAtEachFactor) {
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (const char* factor : {"0.5", "1", "1.25", "1.5", "2", "3"}) {
        const test::ProcessResult run =
            test::RunProcess(self, {"--gtest_filter=HighDpiTest.EveryControlIsReachedByAPressAtItsCentre"},
                             {{{"QT_SCALE_FACTOR", factor}, {"QT_QPA_PLATFORM", "offscreen"}}, ""});
        EXPECT_EQ(run.code, 0) << "at " << factor << ":\n" << run.out << run.err;
        EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << "at " << factor << ":\n" << run.out;
    }
}

}  // namespace
}  // namespace quelvard

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
