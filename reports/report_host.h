#pragma once

// What the quote report asks of the main window. The window implements it and hands it to
// QR; the report never includes the window. Every answer has a default, so a window that
// does not yet keep a preference answers as a dealer who never changed it.

#include <string>

// The report display preferences the set-up dialog keeps: the boxes as the dealer left them.
// Apart from TQRHost, as the window's own per-dealer flag fGetHideFinishUpCharge has the name
// of a preference.
class TQRPreferences
{
public:
    virtual ~TQRPreferences() = default;

    virtual bool fGetTitleBarsInverted() const { return false; }
    virtual bool fGetHideGreenBar() const { return false; }
    virtual bool fGetShowNotePad() const { return false; }
    // The note-pad lines after the first.
    virtual int fGetNotePadCount() const { return 1; }
    virtual bool fGetHideFinishUpCharge() const { return false; }
    virtual bool fGetHideDrawer4() const { return false; }
    virtual bool fGetHideDrawer7() const { return false; }
    virtual bool fGetHideHinges() const { return false; }
    virtual bool fGetHidePulls() const { return false; }
    virtual bool fGetHideGrips() const { return false; }
    virtual bool fGetHideModsUpCharge() const { return false; }
    virtual bool fGetHideHorizLines() const { return false; }
    virtual bool fGetHideVertLines() const { return false; }
    // The dialog shows its freight-maximum field: the maximum is then in force.
    virtual bool fGetFreightMaxVisible() const { return false; }
};

class TQRHost
{
public:
    virtual ~TQRHost() = default;

    // --- the window's routines the bands run --------------------------------------------
    // Zero the two pull counters of the part price calculation.
    virtual void pResetGlobalVaribles() {}
    // Set the style price forecast factor of the current room (may ask the dealer).
    virtual void pCheckForPriceForecast() {}
    // Reprice and store every part of the current room.
    virtual void pCycleThruPartsTable() {}
    // Refresh the room screen for the current room.
    virtual void pUpdateRoomScreen(bool /*InValue*/) {}
    // The running edition's product name (the order form's title).
    virtual std::string fGetgProgramName() const { return {}; }
    // The print options' "Show Customer Mult. on Detail Quotes?" box (checked at start).
    virtual bool fShowCustMult() const { return true; }
    // The discount button of the window is visible.
    virtual bool fDiscountButtonVisible() const { return false; }

    // The set-up dialog's report preferences (defaults until the dialog exists).
    virtual const TQRPreferences &fGetSetupPreferences() const
    {
        static const TQRPreferences none;
        return none;
    }

    // --- per-dealer hide flags of the customer and detailed quotes --------------------------
    virtual bool fHideRoomTotals() const { return false; }
    virtual bool fHideCustomerPrice() const { return false; }
    virtual bool fHideDealerFinishUpCharge() const { return false; }
    virtual bool fGetHideListPrice() const { return false; }
    virtual bool fGetHideAddonsDetails() const { return false; }
    virtual bool fGetHideAddonsRoomSummary() const { return false; }
    virtual bool fGetHideAddonsJobSummary() const { return false; }
    virtual bool fGetHidePullParts() const { return false; }
    virtual bool fHideSubTotal() const { return false; }
    virtual bool fGetHideFFProfileUpCharge() const { return false; }
};
