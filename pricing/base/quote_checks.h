#pragma once

// The checks that stand before a change to the current quote, a print or a send: another
// workstation's lock, the quote's status and price version, the user's rights.

#include <string>

namespace pricing {

class QuoteChecks
{
public:
    virtual ~QuoteChecks() = default;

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
};

} // namespace pricing
