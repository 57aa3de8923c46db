// A 50-page report: generated to a PDF file, and generated without a device. Prints
// "ratio report_nodevice <no-device pass / PDF pass>".

#include "platform/report/pageset.h"
#include "platform/report/painter.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <string>

namespace {

// 50 pages of 48 lines gives 2400; with RoomId i / 24 + 1 the rows fall into 100 rooms of 24
// lines.
constexpr int kRecords = 2400; // 50 pages of 48 lines

struct PartList
{
    PartList()
    {
        // Row i gets RoomId i/24+1, PartId i+1, a name B9 to B48, Qty 1 to 3, ListPrice 123.45
        // times 1 to 17 and FEAmt 0 to 50 in steps of 12.5; for i = 25 that is room 2, part 26,
        // "B34 Base cabinet", qty 2, 1111.05 and 0.
        for (int i = 0; i < kRecords; ++i)
            parts.appendRow({i / 24 + 1, i + 1, QStringLiteral("B%1 Base cabinet").arg(i % 40 + 9),
                             i % 3 + 1, 123.45 * (i % 17 + 1), (i % 5) * 12.5});
        report.setPipeline(&parts);
        // A fixed print time keeps the footer the same on every run.
        report.setPrintDateTime(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        rpt::Band *header = report.addBand(rpt::BandKind::PageHeader, "Header", 24);
        header->add<rpt::Label>("lblHeader", QRectF(0, 0, 300, 14), "PART LIST")->setBold(true);
        header
            ->add<rpt::SystemVariable>("sysPage", QRectF(420, 0, 150, 12),
                                       rpt::SystemField::PageNofM)
            ->setAlignment(Qt::AlignRight);
        // Grouping on RoomId prints a room header each time the room changes, every 24 rows.
        rpt::Group *room = report.addGroup("RoomId", "Room");
        room->header()->setHeight(14);
        room->header()->add<rpt::DBText>("RoomId", QRectF(0, 0, 100, 12), &parts, "RoomId");
        rpt::Band *line = report.addBand(rpt::BandKind::Detail, "Line", 14);
        auto *bar = line->add<rpt::Shape>("GreenBar", QRectF(0, 0, 576, 14));
        bar->setBrushColor(Qt::lightGray);
        bar->setPenStyle(rpt::PenStyle::Clear);
        // Flipping the bar before each detail line shades every other line; the visibility is kept
        // on the shape between lines.
        line->onBeforePrint([this, bar] { bar->setVisible(!bar->isVisible()); });
        line->add<rpt::DBText>("PartId", QRectF(0, 1, 40, 12), &parts, "PartId");
        line->add<rpt::DBText>("PartName", QRectF(45, 1, 200, 12), &parts, "PartName");
        line->add<rpt::DBText>("Qty", QRectF(250, 1, 30, 12), &parts, "Qty");
        auto *list =
            line->add<rpt::DBText>("ListPrice", QRectF(290, 1, 90, 12), &parts, "ListPrice");
        list->setDisplayFormat("#,0.00");
        list->setAlignment(Qt::AlignRight);
        auto *fe = line->add<rpt::DBText>("FEAmt", QRectF(390, 1, 60, 12), &parts, "FEAmt");
        fe->setDisplayFormat("#,0");
        // FEAmt is zero on every fifth row, where i % 5 == 0, so those rows print blank.
        fe->setBlankWhenZero(true);
        line->add<rpt::Line>("rule", QRectF(460, 0, 0, 14), Qt::Vertical);
        rpt::Band *footer = report.addBand(rpt::BandKind::PageFooter, "Footer", 18);
        footer->add<rpt::SystemVariable>("sysPrinted", QRectF(0, 4, 200, 12),
                                         rpt::SystemField::PrintDateTime);
    }

    // Declared before report, so the pipeline is built before the report and outlives it; the
    // report keeps a pointer to it.
    rpt::MemoryPipeline parts{"P", {"RoomId", "PartId", "PartName", "Qty", "ListPrice", "FEAmt"}};
    rpt::Report report{"PartList"};
};

QString g_pdfPath;

void BM_ReportToPdf(benchmark::State &state)
{
    // The report is built once, outside the timing; each iteration generates a fresh page set and
    // writes it to the same file.
    PartList list;
    int pages = 0;
    for (auto _ : state) {
        const auto set = list.report.generate();
        rpt::writePdf(*set, g_pdfPath);
        pages = set->pageCount();
    }
    // The page count of the last iteration is reported beside the time.
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

void BM_ReportNoDevice(benchmark::State &state)
{
    PartList list;
    // With no device, print returns the page set without writing it anywhere.
    list.report.setDevice(rpt::DeviceType::None);
    int pages = 0;
    for (auto _ : state)
        pages = list.report.print()->pageCount();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportNoDevice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Offscreen is chosen only when no platform is set, so a caller can still pick one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The PDF goes next to the executable.
    g_pdfPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() +
                QStringLiteral("/bench_report.pdf");
    bench::runWithRatios(argc, argv, {{"report_nodevice", "BM_ReportNoDevice", "BM_ReportToPdf"}});
    return 0;
}
