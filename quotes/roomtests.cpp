// TQuote: tests on the current room's choices, by the catalog's name of a choice, by the
// room's own codes, and by a code column the caller names.

#include "quotes/quote.h"

#include "catalog/catalog.h"
#include "platform/text/strings.h"

#include <algorithm>

bool TQuote::roomChoiceNameIs(const std::string &code, std::string_view name)
{
    TCatalog &catalog = catalogModule();
    // Without the parameter there is no choice to name: no row of another parameter that a
    // failed seek left current may answer for it.
    const int parmNo = catalog.GetParmNo(code);
    if (parmNo <= 0)
        return false;
    const int choiceNo = Rooms.valueOr("Parm" + std::to_string(parmNo), 0);
    return text::toUpper(catalog.ChoiceName(parmNo, choiceNo)) == name;
}

bool TQuote::roomCodeIn(const std::string &column, std::initializer_list<std::string_view> codes)
{
    const std::string value = fGetCurrRoomParmValue(column);
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}

// --- by the catalog's name of the choice -----------------------------------------------------

bool TQuote::fIsCartonJob()
{
    return roomChoiceNameIs("PAK", "CARTONED");
}

bool TQuote::fIsFinishedExterior()
{
    return roomChoiceNameIs("EXT", "FINISH EXTERIOR");
}

bool TQuote::fIsNonStandardFinishes()
{
    return roomChoiceNameIs("FCB", "NON-STANDARD");
}

bool TQuote::fIsFrameProfileBeading()
{
    return roomChoiceNameIs("FPR", "BEADING");
}

// --- by the room's own codes -------------------------------------------------------------------

bool TQuote::fRoomIsDovetail()
{
    return fGetRoomsDrawerType().starts_with("D");
}

bool TQuote::fRoomIsTandem()
{
    return fGetRoomsDrawerType().starts_with("TN");
}

bool TQuote::fRoomIsStainless()
{
    return fGetRoomsDrawerType().starts_with("SS");
}

bool TQuote::fBasicsBox()
{
    return roomCodeIn("CBX", {"B"});
}

bool TQuote::fIsRoomKnobless()
{
    return Rooms.field("Parm11").asInt() <= 3;
}

// --- by a code column the caller names -------------------------------------------------------

bool TQuote::fIsNaturalFinish(const std::string &InValue)
{
    return roomCodeIn(InValue, {"N"});
}

bool TQuote::fIsCustomColor(const std::string &InValue)
{
    return roomCodeIn(InValue, {"CCA", "CSA"});
}

bool TQuote::fIsCustomColorSample(const std::string &InValue)
{
    return roomCodeIn(InValue, {"CC"});
}

bool TQuote::fIsNonStandardColor(const std::string &InValue)
{
    return roomCodeIn(InValue, {"NS_PA", "NS_SA"});
}

bool TQuote::fIsCustomMelColor(const std::string &InValue)
{
    return roomCodeIn(InValue, {"M_CA", "M_CGA"});
}

bool TQuote::fIsColorMatch(const std::string &InValue)
{
    return roomCodeIn(InValue, {"X"});
}

bool TQuote::fFinishSheenIsHigh(const std::string &InValue)
{
    return roomCodeIn(InValue, {"HI"});
}

bool TQuote::fFinishSheenIsLow(const std::string &InValue)
{
    return roomCodeIn(InValue, {"LO"});
}

bool TQuote::fSpecieIsCaswyns(const std::string &InValue)
{
    return roomCodeIn(InValue, {"Y", "E", "K", "I"});
}

bool TQuote::fSpecieIsTarvel(const std::string &InValue)
{
    return roomCodeIn(InValue, {"R"});
}

bool TQuote::fIsNonStandardCombo(const std::string &InValue)
{
    return roomCodeIn(InValue, {"NSTD"});
}

bool TQuote::fIsCabBoxWoodGrain(const std::string &InValue)
{
    return roomCodeIn(InValue, {"FM"});
}

bool TQuote::fGetFinishIsPaint(const std::string &InValue)
{
    return catalogModule().fGetFinishIsPaint(fGetCurrRoomParmValue(InValue));
}
