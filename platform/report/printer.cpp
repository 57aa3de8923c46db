/*
 * Prints a PageSet through a QPrinter. print() starts a high-resolution printer from the
 * remembered choice and sets the report's page layout and the full page range. It then runs the
 * dialog when enabled and keeps what was chosen. Finally it replays the pages itself for the
 * chosen range and copy count. PDF output is written under a partial name through
 * writeFileInPlace, after which the printer's file name is put back.
 */
#include "platform/report/printer.h"

#include "platform/report/error.h"
#include "platform/report/pageset.h"
#include "platform/report/painter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace rpt {

PrinterDevice::PrinterDevice()
    : m_dialog([](QPrinter &printer) {
          QPrintDialog dialog(&printer);
          dialog.setOption(QAbstractPrintDialog::PrintPageRange);
          return dialog.exec() == QDialog::Accepted;
      })
{
}

void PrinterDevice::startFromChoice(QPrinter &printer) const
{
    if (!m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    // The printer is switched to PDF output on m_outputFileName when no printer is named, and also
    // when the named printer reports PDF output.
    if (m_printerName.isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_outputFileName);
    }
}

void PrinterDevice::keepChoice(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        m_printerName.clear();
        // An empty file name from the dialog keeps the previous one.
        if (!printer.outputFileName().isEmpty())
            m_outputFileName = printer.outputFileName();
    } else {
        m_printerName = printer.printerName();
    }
}

bool PrinterDevice::print(const PageSet &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    startFromChoice(printer);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(pages));
    // The dialog offers the whole page set; AllPages stays in effect unless the dialog picks a
    // range.
    printer.setFromTo(1, pages.pageCount());
    printer.setPrintRange(QPrinter::AllPages);
    if (m_showDialog) {
        if (!m_dialog(printer))
            return false;
        keepChoice(printer);
    }
    // Both stay 0 unless the dialog chose a page range; replayPages gets them as they are.
    int first = 0;
    int last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    // Copies are replayed here, so a driver that also honours the count must not repeat them.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    auto replay = [&] {
        QPainter painter;
        // A printer that cannot start raises ReportError naming both the printer and the output
        // file.
        if (!painter.begin(&printer))
            throw ReportError("cannot start printer " + printer.printerName().toStdString() +
                              " (output " + printer.outputFileName().toStdString() + ")");
        replayPages(painter, printer, pages, copies, first, last);
        if (!painter.end())
            throw ReportError("cannot finish printing to " + printer.printerName().toStdString());
    };
    const QString file = printer.outputFileName();
    // Real printers, and PDF output without a file name, are replayed directly.
    if (printer.outputFormat() != QPrinter::PdfFormat || file.isEmpty()) {
        replay();
        return true;
    }
    // A PDF file appears only when complete.
    writeFileInPlace(file, [&](const QString &partial, QIODevice &) {
        printer.setOutputFileName(partial);
        replay();
    });
    // Restores the final name on the printer after writing to the partial one.
    printer.setOutputFileName(file);
    return true;
}

} // namespace rpt
