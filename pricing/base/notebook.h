#pragma once

// The main window's notebook and the controls around it as its parts ask for them: which page is
// shown and may be, the quote list's and the menus' enabling, the quote bar.

#include "pricing/base/page_index.h"

namespace pricing {

class Notebook
{
public:
    virtual ~Notebook() = default;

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
    // The quote bar names the current quote: its number, price version, customer and title.
    virtual void pShowActiveQuote() = 0;
};

} // namespace pricing
