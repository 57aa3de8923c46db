#pragma once

// The main window as the parts not yet given their own roles see it: every role, and what the
// "Cabinets" page, the transmission and the "Forms" page ask of it besides.

#include "pricing/base/change_notices.h"
#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/base/workstation.h"

#include <string>
#include <vector>

class QPrinter;

namespace pricing {

class Window : public Workstation, public Notebook, public QuoteChecks, public ChangeNotices
{
public:
    // The custom cabinet designer for the current part (NewCabinet: a cabinet just added).
    virtual void showCustomCabinetDesigner(bool NewCabinet) = 0;
    // The maker's today stored as the version row "CurrentDate".
    virtual void pGetCurrentDateFromWeb() = 0;
    // Only a version already in effect is announced.
    virtual void pCheckForUpdatesOnXmit() = 0;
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
