#pragma once

#include "platform/report/printer.h"
#include "platform/report/section.h"

#include <QDateTime>
#include <QMarginsF>
#include <QSizeF>

#include <memory>

namespace rpt {

struct PageSet;

enum class Orientation { Portrait, Landscape };

// Where print() sends a generation.
enum class DeviceType {
    Screen,  // the preview window (modal; print from it without generating again)
    Printer, // the print dialog, then the printer (a PDF file unless the dialog says otherwise)
    PdfFile, // a PDF file at pdfFileName()
    None,    // nothing: the pass runs every event and paints nothing
};

// Paper sizes in points, portrait.
struct Paper
{
    static QSizeF letter() { return {612.0, 792.0}; }
    static QSizeF a4() { return {595.276, 841.89}; }
};

// A band report built in code. The main section walks the master pipeline; the page header
// and footer print on every page (the header optionally not on the first); sub-reports placed
// in bands walk their own pipelines. generate() runs the one layout pass of a generation:
// every event fires once, in print order, and the result is a device-independent page set
// that every device replays.
class Report
{
public:
    explicit Report(QString name);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return m_main.name(); }
    Section &main() { return m_main; }
    const Section &main() const { return m_main; }
    void setPipeline(Pipeline *master) { m_main.setPipeline(master); }

    // Title, Detail and Summary go to the main section; PageHeader and PageFooter to the report.
    Band *addBand(BandKind kind, QString name, double height);
    Group *addGroup(QString field, QString name) { return m_main.addGroup(field, name); }
    Band *pageHeader() const { return m_pageHeader.get(); }
    Band *pageFooter() const { return m_pageFooter.get(); }

    QSizeF paperSize() const { return m_paper; } // portrait, points
    void setPaperSize(QSizeF portraitPoints) { m_paper = portraitPoints; }
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    // The paper as printed, in points.
    QSizeF pageSize() const;
    QMarginsF margins() const { return m_margins; }
    void setMargins(QMarginsF points) { m_margins = points; }
    // Width between the left and right margins.
    double printableWidth() const;
    // The main section's group and detail bands print in `count` columns of equal width,
    // down the first column, then the next, then on to the next page; the title, summary,
    // page header and footer keep the full width. 1 (the default) prints one column.
    int columns() const { return m_columns; }
    void setColumns(int count) { m_columns = count < 1 ? 1 : count; }

    // The print date and time shown by print-time variables; by default the moment each
    // generation starts.
    void setPrintDateTime(QDateTime fixed) { m_fixedPrintTime = std::move(fixed); }

    // Records "<event> <band>" for every band event of each generation (cleared when one
    // starts), for tests of the event order.
    void setTraceEnabled(bool enabled) { m_traceEnabled = enabled; }
    const QStringList &trace() const { return m_trace; }

    // One layout pass. Exceptions thrown by events or pipelines end the pass and pass through.
    std::shared_ptr<const PageSet> generate();
    int generationCount() const { return m_generations; }

    DeviceType device() const { return m_device; }
    void setDevice(DeviceType device) { m_device = device; }
    QString pdfFileName() const { return m_pdfFileName; }
    void setPdfFileName(QString fileName) { m_pdfFileName = std::move(fileName); }
    // The printer used by the Printer device and by the preview's print button.
    PrinterDevice &printer() { return m_printer; }

    // Generates once and sends the pages to device(); returns them. The screen preview returns
    // when its window closes.
    std::shared_ptr<const PageSet> print();
    // Whether the last print() reached its device: false when the print dialog was cancelled.
    bool printed() const { return m_printed; }

private:
    Section m_main;
    std::unique_ptr<Band> m_pageHeader;
    std::unique_ptr<Band> m_pageFooter;
    QSizeF m_paper = Paper::letter();
    Orientation m_orientation = Orientation::Portrait;
    int m_columns = 1;
    QMarginsF m_margins{18, 18, 18, 18};
    QDateTime m_fixedPrintTime;
    bool m_traceEnabled = false;
    QStringList m_trace;
    int m_generations = 0;
    DeviceType m_device = DeviceType::Screen;
    QString m_pdfFileName;
    PrinterDevice m_printer;
    bool m_printed = false;
};

} // namespace rpt
