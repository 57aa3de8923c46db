#include "pricing/menus/print_menu.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/run_dialogs.h"
#include "quotes/quote.h"
#include "reports/qr.h"
#include "reports/quote_review.h"
#include "shared/scopeguard.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPrinter>
#include <QTimer>

namespace pricing {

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

} // namespace

ReportMenus::ReportMenus(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                         Links links, QWidget *owner)
    : MenuFamily(workstation, owner), m_notebook(notebook), m_checks(checks),
      m_links(std::move(links))
{
}

std::vector<MenuItem> ReportMenus::viewItems()
{
    return {
        {&ViewCustQuote, "ViewCustQuote", "&Customer Quote", [this] { ViewCustQuoteClick(); }},
        {&ViewDetailQuote, "ViewDetailQuote", "&Detailed Quote",
         [this] { ViewDetailQuoteClick(); }},
        {&ViewPurchOrder, "ViewPurchOrder", "&Purchase Order", [this] { ViewPurchOrderClick(); }},
        {&ViewInvoice, "ViewInvoice", "&Invoice", [this] { ViewInvoiceClick(); }}};
}

std::vector<MenuItem> ReportMenus::printItems()
{
    return {
        {&PrnCustQuote, "PrnCustQuote", "&Customer Quote", [this] { PrnCustQuoteClick(); }},
        {&PrnDetailQuote, "PrnDetailQuote", "&Detailed Quote", [this] { PrnDetailQuoteClick(); }},
        {&PrnPurchaseOrder, "PrnPurchaseOrder", "&Purchase Order",
         [this] { PrnPurchaseOrderClick(); }},
        {&PrnInvoice, "PrnInvoice", "&Invoice", [this] { PrnInvoiceClick(); }},
        {},
        {&PrinterSetup, "PrinterSetup", "Print &Setup", [this] { PrinterSetupClick(); }}};
}

void ReportMenus::attachViewMenu(QMenu *menu)
{
    connectGuarded(menu, &QMenu::aboutToShow, this, [this] { View1Click(); });
}

void ReportMenus::attachPrintMenu(QMenu *menu)
{
    connectGuarded(menu, &QMenu::aboutToShow, this, [this] { Print1Click(); });
}

// A message box or a page change inside aboutToShow would fight the menu being opened: both
// menus do their work once it is open.
void ReportMenus::View1Click()
{
    QTimer::singleShot(0, this, [this] {
        runGuarded([this] {
            m_checks.fCheckForRecordBeingEdited();
            m_notebook.showQuotesPage();
        });
    });
}

void ReportMenus::Print1Click()
{
    // Every print starts its dialog at one copy; only the lock message is left to show.
    View1Click();
}

void ReportMenus::ViewCustQuoteClick()
{
    pPrintQuoteKind(1, false);
}
void ReportMenus::ViewDetailQuoteClick()
{
    pPrintQuoteKind(2, false);
}
void ReportMenus::ViewPurchOrderClick()
{
    pPrintQuoteKind(3, false);
}
void ReportMenus::ViewInvoiceClick()
{
    pPrintQuoteKind(4, false);
}
void ReportMenus::PrnCustQuoteClick()
{
    pPrintQuoteKind(1, true);
}
void ReportMenus::PrnDetailQuoteClick()
{
    pPrintQuoteKind(2, true);
}
void ReportMenus::PrnPurchaseOrderClick()
{
    pPrintQuoteKind(3, true);
}
void ReportMenus::PrnInvoiceClick()
{
    pPrintQuoteKind(4, true);
}

void ReportMenus::pPrintQuoteKind(int kind, bool print)
{
    if (!Quote->Headers.isOpen() || Quote->Headers.isEmpty())
        return; // no quote to print
    if (!m_checks.fUserHasRight(
            "ShowReports", "Unable to print!\r\rYour user account may not view or print reports: "
                           "the administrator must grant it the Show Reports right in "
                           "Options/Setup."))
        return;
    // The checks and the report reprice the quote and write its rows. The turn to the list
    // let the quote's lock go: it is claimed again and held to the end, so a quote another
    // workstation holds is refused before any of them, and none takes it meanwhile.
    if (state().NetworkMode) {
        if (Quote->fIsRecordLocked(state().LockIdentity)) {
            m_checks.showEditedElsewhere();
            return;
        }
        m_holdsLock = true;
    } else if (m_checks.fCheckForRecordBeingEdited()) {
        return;
    }
    ScopeGuard endHold([this] {
        if (!m_holdsLock)
            return;
        m_holdsLock = false;
        // A run that ends on the list lets go, as the list does; one that turned to the
        // "Rooms" page (the quote converted to current prices) keeps the quote it now edits.
        if (m_notebook.currentPage() == PageIndex::Quotes)
            m_checks.pLetGoOfQuote();
    });
    // A transmitted quote is the order as sent: the run stores nothing of it, and a multiplier
    // the print options gave it for this run only goes with the run.
    const bool sent = !Quote->fGetEMailStatus().empty();
    ScopeGuard dropRunEdits([sent] {
        if (sent && Quote->Headers.state() != db::Table::State::Browse)
            Quote->Headers.cancel();
    });
    if (!m_checks.pCheckQuoteMenuItem())
        return;
    if (!fEveryThingIsOk(kind))
        return;
    bool printed = false;
    try {
        const HeaderControlsFrozen frozen;
        if (kind == 3) {
            if (!sent)
                workstation().pGatherComputerInformation();
            workstation().writeLog("Quote # " + std::to_string(Quote->fGetQuoteNo()),
                                   print ? kLogPrintPurchaseOrder : kLogViewPurchaseOrder);
        }
        printed = services().printQuoteReport && services().printQuoteReport(kind, print);
    } catch (...) {
        m_links.bindRoomNo();
        throw;
    }
    // The report moved through the rooms; the window follows the room it left current.
    m_links.bindRoomNo();
    if (!printed && QR && !QR->lastError().empty())
        ui::prompts().error("The report could not be printed:\r\r" + QR->lastError());
}

bool ReportMenus::fEveryThingIsOk(int QRType)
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
        result = !services().reviewPurchaseOrder || services().reviewPurchaseOrder();
    } else if (QRType == 1 || QRType == 2 || QRType == 4) {
        if (!Quote->fRoomSidesAllComplete()) {
            prompts.showMessage("Please finish Side Selections for all rooms!");
            return false;
        }
        if (!m_checks.fIsQuoteTransmittable()) {
            prompts.showMessage("Unable to print!\r"
                                "You may have a room that does not have any cabinets\r"
                                "or the Side Selections are incomplete!");
            return false;
        }
        result = m_links.fShowPrintOptions(QRType == 2, QRType == 4);
    }
    if (result && QRType < 4 && !notice.empty())
        prompts.showMessage(notice);
    return result;
}

void ReportMenus::PrinterSetupClick()
{
    if (!QR)
        return;
    rpt::PrinterDevice &device = QR->rbQuote.printer();
    QPrinter printer(QPrinter::HighResolution);
    device.startFromChoice(printer);
    if (runPrintDialog(printer, "Print Setup", owner(), DialogUse::Setup))
        device.keepChoice(printer);
}

void ReportMenus::pHideMenuItems(int Num, bool Value)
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

bool ReportMenus::fIfQuoteReviewxbShowCustMultChecked() const
{
    return QuoteReview && QuoteReview->xbShowCustMult->isChecked();
}

} // namespace pricing
