/*
 * Builds, once in its constructor, a letter-size portrait report with a titled page header and one
 * stretching memo, and prints a message through it to the screen preview, one memo line for each
 * line of the message.
 */
#include "reports/report_import.h"

#include "platform/report/units.h"

#include <QRegularExpression>

using namespace rpt;

TReportImport *ReportImport = nullptr;

TReportImport::TReportImport() : rb2020("rb2020")
{
    rb2020.setPaperSize(Paper::letter());
    rb2020.setOrientation(Orientation::Portrait);
    rb2020.setMargins(QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35)));
    rb2020.setDevice(DeviceType::Screen);
    const double width = rb2020.printableWidth();
    Band *header = rb2020.addBand(BandKind::PageHeader, "HeaderBand", 40);
    auto *title = header->add<Label>("lblTitle", QRectF(0, 0, width, 16), "IMPORT ERROR REPORT");
    title->setFontSize(12);
    title->setBold(true);
    title->setAlignment(Qt::AlignHCenter);
    header->add<Line>("lnTitle", QRectF(0, 18, width, 1));
    header->add<SystemVariable>("sysPrinted", QRectF(0, 22, 200, 12), SystemField::PrintDateTime);
    header->add<SystemVariable>("sysPage", QRectF(width - 120, 22, 120, 12), SystemField::PageNofM)
        ->setAlignment(Qt::AlignRight);
    Band *detail = rb2020.addBand(BandKind::Detail, "DetailBand", 0);
    detail->setPrintHeight(PrintHeight::Dynamic);
    // Starts at zero height; the dynamic detail band and the stretching memo grow to fit the
    // lines.
    memoPad = detail->add<Memo>("memoPad", QRectF(0, 0, width, 0));
    memoPad->setStretch(true);
}

void TReportImport::pPrint2020Report(const std::string &InMessage)
{
    memoPad->clear();
    // Any of CRLF, CR or LF ends a line: "a\r\nb\nc" gives three lines.
    memoPad->setLines(QString::fromStdString(InMessage).split(QRegularExpression("\r\n|\r|\n")));
    rb2020.setDevice(DeviceType::Screen);
    rb2020.print();
}
