// TMainForm: the " &View   " and "&Print " menus. Each holds the four report kinds (customer
// quote, detailed quote, purchase order, invoice); an item runs the checks of its kind and the
// review dialog, then the quote report to the preview (View) or the printer (Print).

#include "pricing/window/main_form.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "reports/quote_review.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace {

// Activity-log codes of a purchase order viewed or printed.
constexpr int kLogViewPurchaseOrder = 4;
constexpr int kLogPrintPurchaseOrder = 5;

// The quote header's bound controls stay frozen while a report runs, and come back on every
// way out, a failing report included.
class HeaderControlsFrozen
{
public:
    HeaderControlsFrozen() { Quote->pSetHeadersDisableControls(); }
    ~HeaderControlsFrozen() { Quote->pSetHeadersEnableControls(); }
    HeaderControlsFrozen(const HeaderControlsFrozen &) = delete;
    HeaderControlsFrozen &operator=(const HeaderControlsFrozen &) = delete;
};

// A print dialog prints (its button "Print", with a page range) or only sets up the printer
// or file the next prints start from (its button "OK").
enum class DialogUse { Print, Setup };

// The report's print dialog, titled so a script finds it. Printing to a file starts in the
// documents folder, which a new account may not have yet: the dialog refuses a file in a
// folder that does not exist, so the folder is made first.
bool runPrintDialog(QPrinter &printer, const QString &title, DialogUse use = DialogUse::Print)
{
    if (!printer.outputFileName().isEmpty())
        QDir().mkpath(QFileInfo(printer.outputFileName()).absolutePath());
    QPrintDialog dialog(&printer, MainForm);
    dialog.setWindowTitle(title);
    if (use == DialogUse::Print) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    } else if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        buttons->button(QDialogButtonBox::Ok)->setText("OK");
    }
    return ui::prompts().runModal(dialog) == QDialog::Accepted;
}

} // namespace

namespace pricing {

// The quote report's print dialog runs through the prompt service like every other dialog.
void linkReportPrinter()
{
    if (QR)
        QR->rbQuote.printer().setDialogRunner(
            [](QPrinter &printer) { return runPrintDialog(printer, "Print"); });
}

// The text form prints through the report's print dialog, starting where the report prints:
// the printer or file chosen last, and keeps what the dealer chooses for the next print.
bool runFormPrintDialog(QPrinter &printer)
{
    if (!QR)
        return runPrintDialog(printer, "Print");
    rpt::PrinterDevice &device = QR->rbQuote.printer();
    device.startFromChoice(printer);
    if (!runPrintDialog(printer, "Print"))
        return false;
    device.keepChoice(printer);
    return true;
}

} // namespace pricing

// A message box or a page change inside aboutToShow would fight the menu being opened: both
// menus do their work once it is open.
void TMainForm::View1Click()
{
    QTimer::singleShot(0, this, [this] {
        pricing::runGuarded([this] {
            fCheckForRecordBeingEdited();
            showQuotesPage();
        });
    });
}

void TMainForm::Print1Click()
{
    // Every print starts its dialog at one copy; only the lock message is left to show.
    View1Click();
}

void TMainForm::ViewCustQuoteClick()
{
    pPrintQuoteKind(1, false);
}
void TMainForm::ViewDetailQuoteClick()
{
    pPrintQuoteKind(2, false);
}
void TMainForm::ViewPurchOrderClick()
{
    pPrintQuoteKind(3, false);
}
void TMainForm::ViewInvoiceClick()
{
    pPrintQuoteKind(4, false);
}
void TMainForm::PrnCustQuoteClick()
{
    pPrintQuoteKind(1, true);
}
void TMainForm::PrnDetailQuoteClick()
{
    pPrintQuoteKind(2, true);
}
void TMainForm::PrnPurchaseOrderClick()
{
    pPrintQuoteKind(3, true);
}
void TMainForm::PrnInvoiceClick()
{
    pPrintQuoteKind(4, true);
}

void TMainForm::pPrintQuoteKind(int kind, bool print)
{
    if (!Quote->Headers.isOpen() || Quote->Headers.isEmpty())
        return; // no quote to print
    if (!fUserHasRight("ShowReports",
                       "Unable to print!\r\rYour user account may not view or print reports: "
                       "the administrator must grant it the Show Reports right in "
                       "Options/Setup."))
        return;
    // The checks reprice the quote and write its rows: a quote another workstation edits is
    // refused before any of them.
    if (fCheckForRecordBeingEdited())
        return;
    if (!pCheckQuoteMenuItem())
        return;
    if (!fEveryThingIsOk(kind))
        return;
    bool printed = false;
    try {
        const HeaderControlsFrozen frozen;
        if (kind == 3) {
            pGatherComputerInformation();
            writeLog("Quote # " + std::to_string(Quote->fGetQuoteNo()),
                     print ? kLogPrintPurchaseOrder : kLogViewPurchaseOrder);
        }
        printed = m_services.printQuoteReport && m_services.printQuoteReport(kind, print);
    } catch (...) {
        bindRoomNo();
        throw;
    }
    // The report moved through the rooms; the window follows the room it left current.
    bindRoomNo();
    if (!printed && QR && !QR->lastError().empty())
        ui::prompts().error("The report could not be printed:\r\r" + QR->lastError());
}

bool TMainForm::fEveryThingIsOk(int QRType)
{
    ui::Prompts &prompts = ui::prompts();
    const std::string notice = QRType < 4 ? Quote->fGetLeadTimeNotice() : std::string();
    bool result = false;
    if (QRType == 3) {
        if (Quote->fIsItAReplacementOrder() && !Quote->fAllReplacementDataEntered()) {
            prompts.showMessage("This is a replacement order.\r"
                                "All replacement data has not been entered\r"
                                "You will need to enter replacement data by using the\r"
                                "E.R.D. button on the Cabinets tab");
            return false;
        }
        if (Quote->fIsItAReplacementOrder() && !Quote->fIsOriginalOrderNoAndPONoGood()) {
            prompts.showMessage("Please make sure both Original Order No\r"
                                " and Original PO No are entered!");
            return false;
        }
        if (!Quote->fRoomSidesAllComplete()) {
            prompts.showMessage("Please finish Side Selections for all rooms!");
            return false;
        }
        result = !m_services.reviewPurchaseOrder || m_services.reviewPurchaseOrder();
    } else if (QRType == 1 || QRType == 2 || QRType == 4) {
        if (!Quote->fRoomSidesAllComplete()) {
            prompts.showMessage("Please finish Side Selections for all rooms!");
            return false;
        }
        if (!fIsQuoteTransmittable()) {
            prompts.showMessage("Unable to print!\r"
                                "You may have a room that does not have any cabinets\r"
                                "or the Side Selections are incomplete!");
            return false;
        }
        result = fShowPrintOptions(QRType == 2, QRType == 4);
    }
    if (result && QRType < 4 && !notice.empty())
        prompts.showMessage(notice);
    return result;
}

void TMainForm::PrinterSetupClick()
{
    if (!QR)
        return;
    rpt::PrinterDevice &device = QR->rbQuote.printer();
    QPrinter printer(QPrinter::HighResolution);
    device.startFromChoice(printer);
    if (runPrintDialog(printer, "Print Setup", DialogUse::Setup))
        device.keepChoice(printer);
}

void TMainForm::pHideMenuItems(int Num, bool Value)
{
    const std::pair<QAction *, QAction *> items[] = {{ViewCustQuote, PrnCustQuote},
                                                     {ViewDetailQuote, PrnDetailQuote},
                                                     {ViewPurchOrder, PrnPurchaseOrder},
                                                     {ViewInvoice, PrnInvoice}};
    if (Num < 1 || Num > 4)
        return;
    items[Num - 1].first->setVisible(Value);
    items[Num - 1].second->setVisible(Value);
}

bool TMainForm::fIfQuoteReviewxbShowCustMultChecked() const
{
    return QuoteReview && QuoteReview->xbShowCustMult->isChecked();
}
