// Devices replaying one generation: PDF file, printer (to PDF), preview viewers.

#include "platform/report/error.h"
#include "platform/report/pageset.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/printer.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace rpt::test {
namespace {

class DevicesTest : public testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }

    static QString freshPath(const QString &name)
    {
        const QString path = outputPath(name);
        QFile::remove(path);
        return path;
    }
};

// Prints the quote with rooms of three and two parts straight to a PDF file in landscape, then
// reads the text back out of the file. Parts are numbered across rooms, so room 1 holds Part 1 to
// Part 3 and totals 610.00, and room 2 holds Part 4 and Part 5 and totals 920.00.
TEST_F(DevicesTest, PdfTextHoldsTheReportLines)
{
    SampleQuote q({3, 2});
    // Landscape swaps letter's 612 x 792 pt, so the page-size check at the end expects 792 x 612.
    q.report.setOrientation(Orientation::Landscape);
    q.memNotes->setLines({"Delivery in six weeks", "Prices include crating"});
    const QString path = freshPath("devices_quote.pdf");
    q.report.setDevice(DeviceType::PdfFile);
    q.report.setPdfFileName(path);
    q.report.print();

    // The lines are found by substring search in the extracted text, so each expected string only
    // has to appear somewhere on the page.
    const QString text = pdfText(path);
    for (const char *expected : {"QUOTE # 1001", "Page 1 of 1", "3/15/2024 2:30:00 PM", "Room 1",
                                 "Room 2", "Part 1", "Part 5", "AddOn 2", "ROOM TOTAL", "610.00",
                                 "920.00", "Delivery in six weeks", "Prices include crating"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " missing from\n"
                                                            << text.toStdString();
    // Lines keep their order on the page.
    EXPECT_LT(text.indexOf("Part 3"), text.indexOf("610.00"));
    // Room 1's total must come before room 2's heading, and room 1's last part must come before
    // that total.
    EXPECT_LT(text.indexOf("610.00"), text.indexOf("Room 2"));
    // The whole quote fits on one page, which agrees with the "Page 1 of 1" footer text checked
    // above.
    EXPECT_EQ(pdfPageCount(path), 1);
    EXPECT_TRUE(pdfInfo(path).contains(QRegularExpression("Page size:\\s+792 x 612 pts")));
}

// A folder that does not exist and an empty file name both make print() throw ReportError rather
// than return without a file.
TEST_F(DevicesTest, PdfThatCannotBeWrittenRaises)
{
    SampleQuote q({1});
    q.report.setDevice(DeviceType::PdfFile);
    q.report.setPdfFileName(outputPath("no-such-folder/x/report.pdf"));
    EXPECT_THROW(q.report.print(), ReportError);
    q.report.setPdfFileName({});
    EXPECT_THROW(q.report.print(), ReportError);
}

// Three rooms of 30 parts need at least two pages. The dialog runner stands in the place of the
// interactive dialog: it gets the QPrinter, records the file name it was offered, asks for two
// copies and returns true to accept.
TEST_F(DevicesTest, PrinterPrintsTheCopiesTheDialogAsksForToPdf)
{
    SampleQuote q({30, 30, 30});
    const auto pages = q.report.generate();
    ASSERT_GE(pages->pageCount(), 2);

    PrinterDevice printer;
    const QString path = freshPath("devices_printer.pdf");
    printer.setOutputFileName(path);
    QString offeredFile;
    printer.setDialogRunner([&](QPrinter &p) {
        offeredFile = p.outputFileName();
        p.setCopyCount(2);
        return true;
    });
    EXPECT_TRUE(printer.print(*pages));
    EXPECT_EQ(offeredFile, path); // the dialog starts on the PDF file
    // With two copies the PDF holds every page twice, so its page count is twice the page set's.
    EXPECT_EQ(pdfPageCount(path), 2 * pages->pageCount());
    // The footer of the last page carries the same number twice, for example "Page 3 of 3".
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Page %1 of %1").arg(pages->pageCount())));

    // A runner that returns false acts as a cancelled dialog: print() returns false and no file is
    // created at the output name.
    const QString cancelled = freshPath("devices_cancelled.pdf");
    printer.setOutputFileName(cancelled);
    printer.setDialogRunner([](QPrinter &) { return false; });
    EXPECT_FALSE(printer.print(*pages));
    EXPECT_FALSE(QFile::exists(cancelled));
}

// The runner first checks that the dialog is offered the full range 1 to pageCount, then chooses
// pages 2 to 3. Only those pages reach the PDF, and they keep their "of N" totals.
TEST_F(DevicesTest, PrinterPrintsThePageRangeTheDialogChooses)
{
    SampleQuote q({30, 30, 30});
    const auto pages = q.report.generate();
    ASSERT_GE(pages->pageCount(), 3);
    const QString path = freshPath("devices_range.pdf");
    PrinterDevice printer;
    printer.setOutputFileName(path);
    printer.setDialogRunner([&](QPrinter &p) {
        EXPECT_EQ(p.fromPage(), 1);
        EXPECT_EQ(p.toPage(), pages->pageCount());
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    });
    EXPECT_TRUE(printer.print(*pages));
    EXPECT_EQ(pdfPageCount(path), 2);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 2 of %1").arg(pages->pageCount())));
    EXPECT_FALSE(text.contains(QStringLiteral("Page 1 of %1").arg(pages->pageCount())));
    // No temporary file is left beside the output once the print has finished.
    EXPECT_EQ(partialFilesOf(path), QStringList());
}

// The writer callback writes part of the file and then throws. The exception must reach the caller
// while the file already at the path keeps its earlier contents, and no partial file may remain
// beside it.
TEST_F(DevicesTest, PdfThatFailsHalfwayKeepsTheEarlierFile)
{
    const QString path = freshPath("devices_kept.pdf");
    {
        // The scope closes the QFile, so "earlier" is on disk before the failing write starts.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    EXPECT_THROW(writeFileInPlace(path,
                                  [](const QString &, QIODevice &file) {
                                      file.write("half");
                                      throw ReportError("disk full");
                                  }),
                 ReportError);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
    EXPECT_EQ(partialFilesOf(path), QStringList());
}

// Beside a PDF the dealer chose, another account may have planted links at the names a
// writer could use: none is written through, and the file written is the dealer's alone.
TEST_F(DevicesTest, APdfIsWrittenThroughNoPlantedLinkAndIsTheDealersAlone)
{
    // The victim file holds "keep". If any write went through a link, that text would change.
    const QString path = freshPath("devices_planted.pdf");
    const QString victim = freshPath("devices_victim.txt");
    {
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("keep");
    }
    // QFile::link makes each candidate temporary name (.part, .tmp and ~) a symbolic link to the
    // victim before printing.
    for (const QString &name : {path + ".part", path + ".tmp", path + "~"}) {
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(victim, name));
    }
    ::umask(077); // as each program sets it at start (os::Env::closeNewFiles)
    SampleQuote q({1});
    q.report.setDevice(DeviceType::PdfFile);
    q.report.setPdfFileName(path);
    q.report.print();
    ::umask(022);
    EXPECT_TRUE(pdfText(path).contains(QLatin1String("QUOTE # 1001")));
    // Masking out the user and owner read and write bits must leave nothing, so the PDF has no
    // group, other or execute permission.
    EXPECT_EQ(QFile(path).permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::ReadOnly));
    EXPECT_EQ(v.readAll(), QByteArray("keep"));
    EXPECT_EQ(partialFilesOf(path), QStringList());
}

// Two viewers share one page set, yet navigation and zoom in one never move the other. Paging
// clamps at the first and last page instead of wrapping.
TEST_F(DevicesTest, ViewersOnOnePageSetKeepTheirOwnPageAndZoom)
{
    SampleQuote q({30, 30, 30});
    const auto pages = q.report.generate();
    const int n = pages->pageCount();
    ASSERT_GE(n, 3);
    PreviewWidget upper(pages);
    PreviewWidget lower(pages);
    // The viewers are sized and shown so that the fitted zoom modes have a real viewport to
    // measure against.
    upper.resize(800, 600);
    lower.resize(800, 600);
    upper.show();
    lower.show();

    upper.lastPage();
    lower.firstPage();
    lower.nextPage();
    EXPECT_EQ(upper.currentPage(), n);
    EXPECT_EQ(lower.currentPage(), 2);
    upper.nextPage(); // stays on the last page
    EXPECT_EQ(upper.currentPage(), n);
    lower.priorPage();
    lower.priorPage(); // stays on the first page
    EXPECT_EQ(lower.currentPage(), 1);

    // WholePage fits the entire page in 800 x 600. PageWidth fits only its width, so on a portrait
    // page it gives a larger percentage.
    upper.setZoomMode(ZoomMode::WholePage);
    lower.setZoomPercent(100);
    EXPECT_DOUBLE_EQ(lower.zoomPercent(), 100);
    const double whole = upper.zoomPercent();
    upper.setZoomMode(ZoomMode::PageWidth);
    EXPECT_GT(upper.zoomPercent(), whole); // a tall page: page width zooms in further
    EXPECT_DOUBLE_EQ(lower.zoomPercent(), 100);
    // A page renders into the viewer without trouble at any zoom.
    EXPECT_FALSE(upper.widget()->grab().isNull());
}

// With the Screen device, print() opens a PreviewWindow. The zero-delay timer runs the lambda once
// events are processed, and the check on seen after print() returns requires that the lambda drove
// the window by then.
TEST_F(DevicesTest, ScreenPreviewOpensMaximizedAtPageWidthAndPrintsWithoutGeneratingAgain)
{
    SampleQuote q({30, 30});
    q.report.setTraceEnabled(true);
    q.report.setDevice(DeviceType::Screen);
    const QString path = freshPath("devices_from_preview.pdf");
    // The dialog is turned off, so the preview's print button writes straight to this PDF.
    q.report.printer().setOutputFileName(path);
    q.report.printer().setShowDialog(false);

    bool seen = false;
    QStringList traceBeforePrinting;
    QTimer::singleShot(0, [&] {
        // The visible PreviewWindow is found among the top-level widgets; hidden or other windows
        // are skipped.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = dynamic_cast<PreviewWindow *>(w);
            if (!window || !window->isVisible())
                continue;
            seen = true;
            EXPECT_TRUE(window->isMaximized());
            EXPECT_EQ(window->viewer()->zoomMode(), ZoomMode::PageWidth);
            window->findChild<QToolButton *>("next")->click();
            EXPECT_EQ(window->viewer()->currentPage(), 2);
            window->findChild<QToolButton *>("wholePage")->click();
            EXPECT_EQ(window->viewer()->zoomMode(), ZoomMode::WholePage);
            // The trace is taken just before the print click. An unchanged trace afterwards,
            // together with a generation count of 1, shows that printing replays the existing
            // pages.
            traceBeforePrinting = q.report.trace();
            window->findChild<QToolButton *>("print")->click();
            window->findChild<QToolButton *>("close")->click();
        }
    });
    const auto pages = q.report.print();
    EXPECT_TRUE(seen);
    EXPECT_EQ(q.report.generationCount(), 1);
    EXPECT_EQ(q.report.trace(), traceBeforePrinting); // printing fired no event
    // The PDF written from the preview has as many pages as the page set that print() returned.
    EXPECT_EQ(pdfPageCount(path), pages->pageCount());
}

} // namespace
} // namespace rpt::test
