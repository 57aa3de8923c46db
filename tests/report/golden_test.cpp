// The pass without a device, compared with a checked-in dump of its pages.

#include "platform/report/pageset.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <QImage>

namespace rpt::test {
namespace {

TEST(GoldenTest, NoDevicePassMatchesTheReferenceDump)
{
    ensureApplication();
    SampleQuote q({3, 0, 2});
    // A title bar, a dashed rule and a picture, and formats with literal text.
    auto *bar = q.title->add<Shape>("shpTitle", QRectF(0, 0, 320, 18));
    bar->setBrushColor(Qt::black);
    q.title->sendToBack(bar);
    q.lblTitle->setFontColor(Qt::white);
    auto *rule = q.title->add<Line>("lnDash", QRectF(0, 34, 540, 0));
    rule->setPenStyle(PenStyle::Dash);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    q.title->add<Image>("imgLogo", QRectF(330, 0, 40, 30))->setPicture(picture);
    auto *mult = q.title->add<Variable>("varCustMultiplier", QRectF(380, 20, 150, 12),
                                        "Customer Price  ( 0.000 )");
    mult->setValue(1.25);
    q.memNotes->setLines({"Notes:", "Measurements to be confirmed on site before the order is "
                                    "placed with the factory, as agreed with the customer."});
    q.report.setDevice(DeviceType::None);
    expectMatchesGolden("sample_quote.txt", q.report.print()->dump());
}

} // namespace
} // namespace rpt::test
