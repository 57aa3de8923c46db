#pragma once

// The " &View   " and "&Print " menus. Each holds the four report kinds (customer quote,
// detailed quote, purchase order, invoice); an item runs the checks of its kind and the review
// dialog, then the quote report to the preview (View) or the printer (Print).

#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/menus/menu_family.h"

#include <functional>
#include <vector>

class QMenu;

namespace pricing {

class ReportMenus : public MenuFamily
{
public:
    // What the menus ask of the pages.
    struct Links
    {
        // The "Rooms" page follows the room now current (a report moves through the rooms).
        std::function<void()> bindRoomNo;
        // The print options, the dealer-multiplier controls enabled when DealerMult and the
        // invoice number shown when InvoiceNo; true when closed with OK (or when there are none).
        std::function<bool(bool DealerMult, bool InvoiceNo)> fShowPrintOptions;
    };
    ReportMenus(Workstation &workstation, Notebook &notebook, QuoteChecks &checks, Links links,
                QWidget *owner);

    // The rows of the menus' items, for the window's tables of the two menus.
    std::vector<MenuItem> viewItems();
    std::vector<MenuItem> printItems();
    // The menus, their items added: opening one runs View1Click or Print1Click.
    void attachViewMenu(QMenu *menu);
    void attachPrintMenu(QMenu *menu);

    // Opening the menus: the lock message (queued, so it shows once the menu is open) and the
    // "Quotes" page.
    void View1Click();
    void Print1Click();
    void ViewCustQuoteClick();
    void ViewDetailQuoteClick();
    void ViewPurchOrderClick();
    void ViewInvoiceClick();
    void PrnCustQuoteClick();
    void PrnDetailQuoteClick();
    void PrnPurchaseOrderClick();
    void PrnInvoiceClick();
    // The printer the Print items start on.
    void PrinterSetupClick();
    // The checks before a report of kind QRType (1 to 4) and its review dialog; true when the
    // report is to run. Every refusal has shown its message.
    bool fEveryThingIsOk(int QRType);
    // The View and the Print item of report kind Num (1 to 4) are shown when Value, else hidden.
    void pHideMenuItems(int Num, bool Value);
    // The print options' "Show Customer Mult. on Detail Quotes?" box.
    bool fIfQuoteReviewxbShowCustMultChecked() const;

    // True while a View or Print item runs in network mode: it holds the quote's lock from its
    // checks to its end, and the turns to the list on the way do not let it go.
    bool holdsLock() const { return m_holdsLock; }

private:
    // A View (print false) or Print item of report kind `kind`.
    void pPrintQuoteKind(int kind, bool print);

    Notebook &m_notebook;
    QuoteChecks &m_checks;
    Links m_links;
    bool m_holdsLock = false;
    // Report kinds 1 to 4: customer quote, detailed quote, purchase order, invoice.
    QAction *ViewCustQuote = nullptr, *ViewDetailQuote = nullptr, *ViewPurchOrder = nullptr,
            *ViewInvoice = nullptr;
    QAction *PrnCustQuote = nullptr, *PrnDetailQuote = nullptr, *PrnPurchaseOrder = nullptr,
            *PrnInvoice = nullptr;
    QAction *PrinterSetup = nullptr; // "Print &Setup"
};

} // namespace pricing
