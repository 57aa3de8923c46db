// The preview window on a 1024 x 768 screen without a window manager: nothing maximizes it,
// so the geometry it gives itself is what the dealer sees.

#include "platform/report/preview.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace rpt::test {
namespace {

// Opened from another window too, the preview is a window of its own covering nine tenths of
// the screen each way, centred: 922 x 691 from (511, 383) less half of 921 x 690.
TEST(PreviewWindowTest, WithoutAWindowManagerItCoversMostOfTheScreenCentred)
{
    ensureApplication();
    SampleQuote q({3});
    QWidget owner;
    PreviewWindow window(q.report.generate(), nullptr, &owner);
    ASSERT_EQ(window.screen()->availableGeometry(), QRect(0, 0, 1024, 768));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        seen = window.isVisible();
        EXPECT_TRUE(window.isWindow());
        EXPECT_TRUE(window.isMaximized());
        EXPECT_EQ(window.geometry(), QRect(51, 38, 922, 691));
        window.findChild<QToolButton *>("close")->click();
    });
    window.exec();
    EXPECT_TRUE(seen);
}

// Fitted to its width, a page just too tall for the view once shown wide but short enough
// once the scroll bar narrows it: the layout settles (it used to swing the bar on and off for
// ever, the window frozen), with the page beside the bar.
TEST(PreviewWindowTest, APageFittedToTheWidthSettlesWhereTheScrollBarWouldSwing)
{
    ensureApplication();
    SampleQuote q({3});
    PreviewWidget viewer(q.report.generate());
    ASSERT_EQ(viewer.zoomMode(), ZoomMode::PageWidth);
    viewer.resize(600, 400);
    viewer.show();
    QCoreApplication::processEvents();
    // Letter paper, 612 x 792 points, 10 pixels around it; the frame is what the widget adds
    // to its view. The height lies between the page's height at the full width and at the
    // width beside the bar.
    const int frame =
        viewer.width() - viewer.viewport()->width() -
        (viewer.verticalScrollBar()->isVisible() ? viewer.verticalScrollBar()->width() : 0);
    const int bar = viewer.verticalScrollBar()->sizeHint().width();
    const int wide = 600 - frame - 20;
    const int tall = int(792.0 * wide / 612) + 20;
    const int narrow = int(792.0 * (wide - bar) / 612) + 20;
    ASSERT_LT(narrow + 2, tall);
    viewer.resize(600, (narrow + tall) / 2 + frame);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    const double settled = viewer.zoomPercent();
    const bool barShown = viewer.verticalScrollBar()->isVisible();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(viewer.zoomPercent(), settled);
    EXPECT_EQ(viewer.verticalScrollBar()->isVisible(), barShown);
    EXPECT_LE(viewer.widget()->width(), viewer.viewport()->width());
}

} // namespace
} // namespace rpt::test
