// The preview window on a 1024 x 768 screen without a window manager: nothing maximizes it,
// so the geometry it gives itself is what the dealer sees.

#include "platform/report/preview.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <QScreen>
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

} // namespace
} // namespace rpt::test
