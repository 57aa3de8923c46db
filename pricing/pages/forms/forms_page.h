#pragma once

// The "Forms" page: the list `QotForm`, which shows the disclaimer until the dealer
// double-clicks it (the window then accepts it and starts working), then the note of the
// working mode, and the text quote form written over the current quote and printed from it.
// pricing::textform does the form's work; the page holds its lines and its room and job values.

#include "pricing/base/notebook.h"
#include "pricing/base/page.h"
#include "pricing/base/workstation.h"
#include "pricing/pages/forms/text_form.h"

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPrinter;

namespace pricing {

class FormsPage : public Page
{
public:
    // What the page asks of the window besides its roles.
    struct Links
    {
        // The dealer has double-clicked QotForm: while it shows the disclaimer, the logon (when
        // one is required) and the start of the working mode.
        std::function<void()> QotFormDblClick;
        // The quote bar's "New" may be pressed (Value) or not.
        std::function<void(bool Value)> setNewQuoteEnabled;
        // Whether the forms show the customer multiplier: the print options' box, on without
        // them.
        std::function<bool()> fShowCustMult;
        // Runs the print dialog ("Print") for a form, starting on the quote report's printer
        // and keeping the choice for its next print; false when cancelled.
        std::function<bool(QPrinter &printer)> runFormPrintDialog;
        // Runs the across-all-styles pick list; the catalog's enabled styles checked there, in
        // the catalog's order.
        std::function<std::vector<std::string>()> pickAcrossStyles;
    };
    FormsPage(Workstation &workstation, Notebook &notebook, Links links, QWidget *parent = nullptr);

    // --- the disclaimer -------------------------------------------------------------------
    // QotForm shows the disclaimer's lines.
    void pSetQotFormDisclaimer();
    // Whether QotForm still shows the disclaimer (its second line is the marker).
    bool disclaimerShown() const;
    // The disclaimer is accepted: the drive prompt when the dealer asks for it, then the menus,
    // the first four pages and "New" enabled, QotForm's note of the working mode, the last
    // quote header current and read again, "program started" logged; also when the prompt
    // raises, which then passes on.
    void pSetQotFormDefault();

    // --- the text quote form --------------------------------------------------------------
    // Writes the current quote's form of kind QForm into QotForm and shows it; true when it is
    // complete. With a printer, prints it there unless a part, mod or side is not in order
    // (then says so and answers false); a transmitted order with such problems is refused.
    bool fWriteForm(textform::QFType QForm, QPrinter *printer = nullptr);
    // Prints QotForm's lines (tags in Qt::UserRole) at the dealer's page length; the number
    // of pages printed.
    int pPrintForm(QPrinter &printer, bool OrderForm);
    // The room values start again for the next room.
    void pInitRoomValues();
    // The current room's values from what its lines counted, added to the job's.
    void pCalculateRoomValues(const textform::RoomInputs &In);
    // The current room's sums.
    void pGetGripsAndPullAmts(double &GripAmt, double &PullAmt) const;
    void pGetDrawerAndHingePrices(double &Drawer4Amt, double &Drawer7Amt, double &HingeAmt) const;
    void pGetFinEndsPrices(double &FinEndsAmt) const;
    void pGetUnitsAndCubics(double &ShipUnits, double &CubicFeet) const;
    const textform::Values &textFormJob() const { return m_textJob; }
    // The form's print entries, reached by nothing a dealer sees. Each shows its review
    // dialog and on OK writes its form; with InPrint the form, when in order, goes to the
    // printer the print dialog ("Print") chooses, starting on the quote report's.
    // The print options with the dealer multiplier disabled: the customer quote, the invoice
    // (with its invoice number); enabled: the detailed quote.
    void pPrintCustQuote(bool InPrint);
    void pPrintDetailQuote(bool InPrint);
    void pPrintInvoice(bool InPrint);
    // The purchase-order review (six-week box hidden), then the order form; the writer's
    // result, false when the review is cancelled.
    bool fPrintPurchOrder(bool InPrint);
    // The style pick list, then the across-all-styles form over the styles checked there;
    // both write the same form.
    void pPrintAcrossAllStylesOld(bool InPrint);
    void pPrintAcrossAllStylesNew(bool InPrint);
    // The print options, the dealer-multiplier controls enabled when DealerMult and the
    // invoice number shown when InvoiceNo; true when closed with OK (or when there are none).
    bool fShowPrintOptions(bool DealerMult, bool InvoiceNo);

private:
    MainServices &services() const { return m_workstation.services(); }
    MainState &state() const { return m_workstation.services().state; }
    // Writes the form of `kind` (the across-all-styles form over `styles`); with InPrint, when
    // it is in order, prints it where the print dialog says. The writer's result.
    bool fWriteAndPrintForm(textform::QFType kind, bool InPrint,
                            std::vector<std::string> styles = {});
    // fWriteForm's work: `choosePrinter` is asked only for a form in order; null: not printed.
    bool writeForm(textform::QFType kind, std::vector<std::string> styles,
                   const std::function<QPrinter *()> &choosePrinter);

    Workstation &m_workstation;
    Notebook &m_notebook;
    Links m_links;
    QListWidget *QotForm = nullptr;
    textform::Values m_textRoom; // the text form's current room
    textform::Values m_textJob;  // and its job
};

} // namespace pricing
