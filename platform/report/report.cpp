/*
 * Report owns the main section and the page header and footer bands, and drives each generation.
 * generate() counts the pass, clears the trace, fixes one print time and calls layOut once.
 * print() generates and sends the resulting page set to the chosen device.
 */
#include "platform/report/report.h"

#include "platform/report/error.h"
#include "platform/report/layout.h"
#include "platform/report/pageset.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"

namespace rpt {

Report::Report(QString name) : m_main(std::move(name)) {}

Report::~Report() = default;

Band *Report::addBand(BandKind kind, QString name, double height)
{
    std::unique_ptr<Band> *slot = nullptr;
    // Page header and footer belong to the report; every other kind goes to the main section,
    // which raises for kinds it does not take.
    if (kind == BandKind::PageHeader)
        slot = &m_pageHeader;
    else if (kind == BandKind::PageFooter)
        slot = &m_pageFooter;
    else
        return m_main.addBand(kind, std::move(name), height);
    // A second page header or footer raises ReportError rather than replacing the first.
    if (*slot)
        throw ReportError("report " + this->name().toStdString() + " already has band " +
                          (*slot)->name().toStdString());
    *slot = std::make_unique<Band>(kind, std::move(name), height);
    return slot->get();
}

QSizeF Report::pageSize() const
{
    // Landscape swaps the sides: letter 612×792 becomes 792×612.
    return m_orientation == Orientation::Landscape ? m_paper.transposed() : m_paper;
}

double Report::printableWidth() const
{
    // Example: letter portrait with the default 18-point margins gives 612 − 18 − 18 = 576.
    return pageSize().width() - m_margins.left() - m_margins.right();
}

std::shared_ptr<const PageSet> Report::generate()
{
    ++m_generations;
    m_trace.clear();
    // One timestamp is taken per generation, so every page shows the same print time.
    const QDateTime when =
        m_fixedPrintTime.isValid() ? m_fixedPrintTime : QDateTime::currentDateTime();
    return std::make_shared<const PageSet>(
        layOut(*this, when, m_traceEnabled ? &m_trace : nullptr));
}

std::shared_ptr<const PageSet> Report::print()
{
    // Stays false if generation throws. It is true for None, PdfFile and Screen once their step
    // returns; only the Printer device takes the dialog's answer.
    m_printed = false;
    std::shared_ptr<const PageSet> pages = generate();
    m_printed = true;
    switch (m_device) {
    case DeviceType::None:
        break;
    case DeviceType::PdfFile:
        if (m_pdfFileName.isEmpty())
            throw ReportError("report " + name().toStdString() + " has no PDF file name");
        writePdf(*pages, m_pdfFileName);
        break;
    case DeviceType::Printer:
        m_printed = m_printer.print(*pages);
        break;
    case DeviceType::Screen: {
        // The window shows the same page set and uses the report's printer, so printing from it
        // replays without generating again.
        PreviewWindow window(pages, &m_printer);
        window.exec();
        break;
    }
    }
    return pages;
}

} // namespace rpt
