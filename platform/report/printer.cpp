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
          return dialog.exec() == QDialog::Accepted;
      })
{
}

bool PrinterDevice::print(const PageSet &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_outputFileName);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(pages));
    if (m_showDialog && !m_dialog(printer))
        return false;
    // Copies are replayed here, so a driver that also honours the count must not repeat them.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError("cannot start printer " + printer.printerName().toStdString() +
                          " (output " + printer.outputFileName().toStdString() + ")");
    replayPages(painter, printer, pages, copies);
    painter.end();
    return true;
}

} // namespace rpt
