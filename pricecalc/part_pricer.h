#pragma once

// The part price calculation: the counts and amounts of every part of a room, stored on the
// part through TQuote::pUpdateOrderParts, the style forecast factor of each room and the check
// that a quote can be transmitted. Every print, preview and purchase order reprices the rooms
// it touches; nothing outlives a room's pass but the dealer's answers to announced price
// increases.
//
// The window owns one PriceRun for the life of the program and builds a PartPricer over it,
// the catalog and the quote store whenever it prices:
//
//   pricecalc::PartPricer pricer(*Catalog, *Quote, run, currentPriceVersion, parmsComplete);
//   if (pricer.fIsQuoteTransmittable()) ...
//
// Messages go through ui::prompts(); errors of the table layer pass to the caller.

#include "pricecalc/part_inputs.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

class TCatalog;
class TQuote;

namespace pricecalc {

// What outlives one calculation.
struct PriceRun
{
    // The factor the current room's list amounts are surcharged by; 0 until first set.
    double PriceFactor = 0;
    // The dealer's latest answer to an announced increase, by quote number, room number and
    // style number: used by every later pricing of that room until he is asked again.
    std::map<std::tuple<int, std::string, int>, bool> ForecastAnswers;
    // The room (quote number, room number) whose forecast the dealer was last asked about or
    // shown: the question comes again whenever another room is looked at, so an answer can
    // be changed at the next print.
    std::pair<int, std::string> LastForecastRoom;
    // Cleared by every part that cannot be priced or ordered as it stands.
    bool QuoteReady = false;
    // The modifications found unpriceable (refused by a mask or missing from the catalog),
    // by room, part and mod id: "Room 1, Part #2 B15: Mod \"Delete Doors\"". They print
    // with the error list, but no purchase order may carry them; fIsQuoteTransmittable
    // starts the list anew.
    std::map<std::tuple<int, int, int>, std::string> ModsNotPriced;
    // Silences the side-selection message (the across-all-styles pass).
    bool SideMessageOff = false;
    // Door and drawer pulls of the room's parts priced so far.
    int RoomDoorPulls = 0;
    int RoomDrawerPulls = 0;
};

// Positions the catalog on the current room's style and box construction, then on each of its
// door, drawer-front, species and custom door and front choices that is chosen (above 0).
void positionCatalogOnRoom(TCatalog &catalog, TQuote &quote);

class PartPricer
{
public:
    // `priceVersion` is the price version the program runs with; `roomParmsComplete` tells
    // whether every room parameter of the current room has a choice.
    PartPricer(TCatalog &catalog, TQuote &quote, PriceRun &run, std::string priceVersion,
               std::function<bool()> roomParmsComplete);

    // Prices the current part of the current room and stores its counts and amounts. The
    // catalog stands on the room's style and choices.
    void pCalculatePartsValues();
    // The drawer counts and the modification amount of the current part (ModAmt is added
    // to); every modification row is flagged available or not.
    void pLoadModsAndAmounts(int &No4Ct, int &No7Ct, int &NoRodCt, double &ModAmt);
    // pResetGlobalVaribles, then every part of the current room, first to last; a transmitted
    // quote keeps its stored amounts.
    void pCycleThruPartsTable();
    void pResetGlobalVaribles();
    // Sets the price factor of the current room. With `ask`, an announced increase is asked
    // about again unless this room was the last one looked at; without it, the latest answer
    // for this quote, room and style is used (1.0 when none) and nothing is asked.
    void pCheckForPriceForecast(bool ask = true);
    // Reprices every room, each at its own factor (never asking); false when any room or part
    // cannot be printed or ordered as it stands. A modification that cannot be priced does not
    // make it false: it lands in PriceRun::ModsNotPriced, which refuses only the order.
    bool fIsQuoteTransmittable();
    // Reprices every room at its own factor without any test.
    void pCycleThruRoomsAndPartsTable();

private:
    // pLoadModsAndAmounts with the inputs of the cabinet's own price (its doors and fronts
    // always counted) and whether the style is custom-ordered.
    void loadModsAndAmounts(const PartInputs &in, bool customStyle, int &No4Ct, int &No7Ct,
                            int &NoRodCt, double &ModAmt);
    void positionCatalogOnRoom();
    // TQuote::ParmPrice; a look-up that fails clears the quote-ready flag.
    double parmPrice(const std::string &code, int val);

    // What pCycleThruPartsTable reads once for all parts of the room: the room's inputs and
    // the parameter prices found (a failed look-up is tried again, box and all, for each
    // part). The room's choices and the catalog's rows for them do not change during the pass.
    struct RoomPass
    {
        RoomInputs inputs;
        std::map<std::pair<std::string, int>, double> parmPrices;
    };
    std::optional<RoomPass> m_pass;

    TCatalog &m_catalog;
    TQuote &m_quote;
    PriceRun &m_run;
    std::string m_priceVersion;
    std::function<bool()> m_roomParmsComplete;
};

} // namespace pricecalc
