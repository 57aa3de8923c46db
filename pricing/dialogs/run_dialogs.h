#pragma once

// The standard dialogs several parts of the window run, through the prompt service like every
// other dialog: the choice of a file dialog and the quote report's print dialog.

#include <string>

class QFileDialog;
class QPrinter;
class QString;
class QWidget;

namespace pricing {

// Runs a file dialog and answers the path chosen, empty when cancelled. The name field's
// completion list closes with the dialog (a name typed whole and entered leaves it open).
std::string chosenPath(QFileDialog &dialog);

// A print dialog prints (its button "Print", with a page range) or only sets up the printer
// or file the next prints start from (its button "OK").
enum class DialogUse { Print, Setup };

// The report's print dialog over `parent`, titled so a script finds it; true when accepted.
// Printing to a file starts in the documents folder, which a new account may not have yet: the
// dialog refuses a file in a folder that does not exist, so the folder is made first.
bool runPrintDialog(QPrinter &printer, const QString &title, QWidget *parent,
                    DialogUse use = DialogUse::Print);

// The quote report prints through runPrintDialog over `parent`.
void linkReportPrinter(QWidget *parent);

// The text form prints through the report's print dialog over `parent`, starting where the
// report prints: the printer or file chosen last, and keeps what the dealer chooses for the
// next print.
bool runFormPrintDialog(QPrinter &printer, QWidget *parent);

} // namespace pricing
