#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace rpt {

struct PageSet;

// Replays a page set on a printer. The printer starts as a PDF file writer on
// outputFileName(), so printing without a configured printer produces a file; the print
// dialog may choose another printer, the page range (from page to page; all pages unless the
// dialog chooses a range) and the number of copies (each copy is replayed in full, collated).
// A PDF file is written beside its name and takes the name only when complete. What the
// dialog chose is where the next print starts.
class PrinterDevice
{
public:
    // Shows the dialog; returns false when the user cancels. Tests replace it.
    using DialogRunner = std::function<bool(QPrinter &)>;

    PrinterDevice();

    QString outputFileName() const { return m_outputFileName; }
    void setOutputFileName(QString fileName) { m_outputFileName = std::move(fileName); }
    // The printer the print dialog starts on, as the program's printer set-up chose it; empty:
    // the PDF file at outputFileName().
    QString printerName() const { return m_printerName; }
    void setPrinterName(QString name) { m_printerName = std::move(name); }
    void setShowDialog(bool show) { m_showDialog = show; }

    // A printer set to the printer or file chosen last, as a print dialog starts.
    void startFromChoice(QPrinter &printer) const;
    // Keeps what a print dialog chose (a printer, or the PDF file and its name) as the start
    // of the next print.
    void keepChoice(const QPrinter &printer);
    void setDialogRunner(DialogRunner runner) { m_dialog = std::move(runner); }

    // Returns false when the dialog was cancelled. Raises ReportError when the printer (or
    // its output file) cannot be opened.
    bool print(const PageSet &pages);

private:
    QString m_outputFileName;
    QString m_printerName;
    bool m_showDialog = true;
    DialogRunner m_dialog;
};

} // namespace rpt
