#pragma once

// What a part tells the window after it changed the current quote or room, so that the quote
// list and the other pages follow, in the order that decides which catalog row is current.

#include <string>

namespace pricing {

class ChangeNotices
{
public:
    virtual ~ChangeNotices() = default;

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
    // The quote list's read-out of the current header's room count shows `count`.
    virtual void showRoomCount(const std::string &count) = 0;
};

} // namespace pricing
