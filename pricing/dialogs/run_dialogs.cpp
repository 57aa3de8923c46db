/*
 * Runs the file and print dialogs through the prompt service's runModal. It also routes the quote
 * report's printer to the same print dialog, so the report and the text form print through one
 * path. runFormPrintDialog wraps the dialog with the report printer device's startFromChoice and
 * keepChoice. When there is no report, it falls back to a plain print dialog.
 */
#include "pricing/dialogs/run_dialogs.h"

#include "platform/ui/prompts.h"
#include "reports/qr.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace pricing {

std::string chosenPath(QFileDialog &dialog)
{
    // A path counts only when the dialog was accepted and actually holds a selected file.
    const bool chosen =
        ui::prompts().runModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Left open, the list would stay painted over the window through the long work that
    // follows, and after it.
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        if (completer->popup())
            completer->popup()->hide();
    return chosen ? dialog.selectedFiles().front().toStdString() : std::string();
}

bool runPrintDialog(QPrinter &printer, const QString &title, QWidget *parent, DialogUse use)
{
    // Only a printer already aimed at a file gets its folder made; mkpath does nothing for a
    // folder that already exists.
    if (!printer.outputFileName().isEmpty())
        QDir().mkpath(QFileInfo(printer.outputFileName()).absolutePath());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (use == DialogUse::Print) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    } else if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        buttons->button(QDialogButtonBox::Ok)->setText("OK");
    }
    return ui::prompts().runModal(dialog) == QDialog::Accepted;
}

void linkReportPrinter(QWidget *parent)
{
    if (QR)
        QR->rbQuote.printer().setDialogRunner(
            [parent](QPrinter &printer) { return runPrintDialog(printer, "Print", parent); });
}

bool runFormPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (!QR)
        return runPrintDialog(printer, "Print", parent);
    rpt::PrinterDevice &device = QR->rbQuote.printer();
    device.startFromChoice(printer);
    if (!runPrintDialog(printer, "Print", parent))
        return false;
    // Reached only after acceptance, so a cancelled dialog leaves the stored choice as it was.
    device.keepChoice(printer);
    return true;
}

} // namespace pricing
