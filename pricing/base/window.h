#pragma once

// What the pages, the menu families, the transmission and the update check ask of the main
// window. The window implements it and hands itself over as this; they never include the
// window, so each can be built and tested over a fake that records what it is told.

#include "pricecalc/part_pricer.h"
#include "pricing/base/main_services.h"
#include "pricing/base/page_index.h"

#include <string>
#include <vector>

class QPrinter;

class QWidget;

namespace pricing {

class Window
{
public:
    virtual ~Window() = default;

    // --- state and services ---------------------------------------------------------------
    // The state the window's parts share and the hooks of the program around it.
    virtual MainServices &services() const = 0;
    // The part price calculation over the catalog, the quote store and the window's price run.
    virtual pricecalc::PartPricer pricer() = 0;
    // Adds `line` with `code` to the activity log under the current user.
    virtual void writeLog(const std::string &line, int code) = 0;
    // What the part price calculation keeps between calls (factor, answers, ready flag, pulls).
    virtual pricecalc::PriceRun &priceRun() = 0;
    // Moves and scales a form laid out for an 800 x 575 screen to the screen, as the window
    // itself was scaled.
    virtual void FormAdjust(QWidget *form) = 0;
    // Records the workstation's system and screen on the current quote.
    virtual void pGatherComputerInformation() = 0;
    // Both FTP clients, upload and download, let go of their servers.
    virtual void disconnectFtpClients() = 0;

    // --- pages and menus --------------------------------------------------------------------
    virtual PageIndex currentPage() const = 0;
    // Turns the notebook to `page` as the program does: the page being left may refuse (its
    // leave rules are asked); the tab-click rules do not run.
    virtual void showPage(PageIndex page) = 0;
    // Whether the notebook's tab of `page` is enabled.
    virtual bool pageEnabled(PageIndex page) const = 0;
    // Does what a click on the shown page's tab does: the window's tab rules, then the page's.
    virtual void QuoteBookTabClick() = 0;
    // Turns to the "Quotes" page by program and, landed there, does what a click on its tab
    // does (the quote is let go). The page being left may refuse the turn.
    virtual void showQuotesPage() = 0;
    // The quote list takes the dealer's clicks when `enabled`.
    virtual void setQuoteListEnabled(bool enabled) = 0;
    // Puts the focus in the "Customer" page's quote title.
    virtual void focusQuoteTitle() = 0;
    virtual void pEnableMainMenuItems(bool Value) = 0;
    virtual void pSetFirst4PagesEnabled(bool Value) = 0;
    virtual void pSetRmCabPagesEnabled(bool Value) = 0;
    // The "Rooms" page shows the current room's choices; its room number follows the room.
    virtual void showRoomChoices() = 0;
    // The custom cabinet designer for the current part (NewCabinet: a cabinet just added).
    virtual void showCustomCabinetDesigner(bool NewCabinet) = 0;
    // The quote list's read-out of the current header's room count shows `count`.
    virtual void showRoomCount(const std::string &count) = 0;
    // The quote bar names the current quote: its number, price version, customer and title.
    virtual void pShowActiveQuote() = 0;

    // --- the quote-wide checks --------------------------------------------------------------
    // True (after its message) when another workstation edits the current quote.
    virtual bool fCheckForRecordBeingEdited() = 0;
    // "This operation can not be performed!!!": another workstation edits the quote.
    virtual void showEditedElsewhere() = 0;
    // Offers a quote on another price version the update; whether the caller may go on.
    virtual bool pCheckQuoteMenuItem() = 0;
    // Says why the current quote may not be changed (its status, an older price version) and
    // closes its rooms and cabinets to changes.
    virtual void pCanChangesBeMade() = 0;
    // Closes the current quote to changes: back on the "Quotes" page, the quote let go, its
    // rooms and cabinets disabled.
    virtual void pNoChangesAllowed() = 0;
    // True, after saying why, when the current quote may not be changed.
    virtual bool fQuoteMayNotChange() = 0;
    // Whether the current user's row grants `right`; when not, `refused` is shown.
    virtual bool fUserHasRight(const char *right, const std::string &refused) = 0;
    // Releases the current quote's record lock in network mode, unless a send holds it.
    virtual void pLetGoOfQuote() = 0;
    // Leaves a header being edited on the "Customer" page by posting it; the quote list is
    // then read again.
    virtual void postHeaderEdit() = 0;
    // Every room repriced at its own factor; false when the quote cannot be transmitted.
    virtual bool fIsQuoteTransmittable() = 0;

    // --- the update check after a purchase order was sent --------------------------------
    // The maker's today stored as the version row "CurrentDate".
    virtual void pGetCurrentDateFromWeb() = 0;
    // Only a version already in effect is announced.
    virtual void pCheckForUpdatesOnXmit() = 0;

    // --- change notices ---------------------------------------------------------------------
    // The current quote's header changed or another quote became current: the quote list is
    // read again (its selection on the header), then the "Customer" page reads the header.
    virtual void quoteChanged() = 0;
    // Another quote was chosen in the quote list, which shows it already: the "Customer" page
    // reads the header, then the "Quotes" page's room count and the rooms follow the quote
    // (QuoteManagerGridColEnter).
    virtual void quoteChosen() = 0;
    // The "Rooms" page follows the current quote: the room's choices shown when the quote is
    // on the current price version, the room screen updated, "&Delete Room" enabled while the
    // quote has more than one room.
    virtual void roomsFollowQuote() = 0;
    // Another room became current: on the "Rooms" page the page is refreshed, elsewhere only
    // the parameter groups follow the room's catalog choice (all off without one).
    virtual void roomChanged() = 0;
    // After a restore or an import, also a failed one: the quote list read again and the
    // window bound to the current room.
    virtual void afterTransferIn() = 0;
    // The current header's columns were posted: the quote list is read again, its selection
    // on the header.
    virtual void refreshQuoteList() = 0;
    // The "Customer" page has read the header: the quote list shows its transmission status
    // and room count (both empty without a header).
    virtual void showHeaderStatus(const std::string &emailStatus, const std::string &roomCount) = 0;

    // --- the disclaimer and the text quote form ---------------------------------------------
    // The dealer has double-clicked the "Forms" page's list: while it shows the disclaimer,
    // the logon (when one is required) and the start of the working mode.
    virtual void QotFormDblClick() = 0;
    // The quote bar's "New" may be pressed (Value) or not.
    virtual void setNewQuoteEnabled(bool Value) = 0;
    // Whether the forms show the customer multiplier: the print options' box, on without them.
    virtual bool fShowCustMult() const = 0;
    // Runs the print dialog ("Print") for a form, starting on the quote report's printer and
    // keeping the choice for its next print; false when cancelled.
    virtual bool runFormPrintDialog(QPrinter &printer) = 0;
    // Runs the across-all-styles pick list; the catalog's enabled styles checked there, in
    // the catalog's order.
    virtual std::vector<std::string> pickAcrossStyles() = 0;
};

} // namespace pricing
