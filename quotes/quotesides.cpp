// TQuote: the side types of the current part under the catalog's rules, their completeness
// over a quote, the side the rules force, and the Parts dataset's calculated side texts.

#include "quotes/quote.h"

#include "catalog/catalog.h"

#include <stdexcept>

std::pair<quotes::SideKind, quotes::SideRules> TQuote::sideRules(const std::string &TypeName)
{
    quotes::SideRules rules;
    if (TypeName == "FinishSType") {
        TCatalog &catalog = catalogModule();
        // The catalog's automatic sides first: they read the current rows as the caller left
        // them, before the exterior test moves the room-parameter tables.
        rules.autoFinished = catalog.AutoFinishedSides();
        rules.autoUnfinished = catalog.AutoUNFinishedSides();
        rules.autoFinished = rules.autoFinished || fIsFinishedExterior();
        return {quotes::SideKind::Finish, rules};
    }
    if (TypeName == "HingeSType") {
        rules.foldingBlinds = catalogModule().fFolBlsParts();
        return {quotes::SideKind::Hinge, rules};
    }
    if (TypeName == "BlindSType")
        return {quotes::SideKind::Blind, rules};
    throw std::invalid_argument("Not a side column: \"" + TypeName + "\"");
}

std::string TQuote::GetSideString(const std::string &TypeName)
{
    const auto [kind, rules] = sideRules(TypeName);
    return quotes::sideText(kind, fGetSideValue(TypeName), rules);
}

std::string TQuote::fGetFinishSideValue()
{
    return GetSideString("FinishSType");
}

char TQuote::GetSideChar(const std::string &TypeName)
{
    const auto [kind, rules] = sideRules(TypeName);
    return quotes::sideLetter(kind, fGetSideValue(TypeName), rules);
}

char TQuote::FinishSide()
{
    return GetSideChar("FinishSType");
}

char TQuote::HingeSide()
{
    return GetSideChar("HingeSType");
}

char TQuote::BlindSide()
{
    return GetSideChar("BlindSType");
}

int TQuote::fGetSideValue(const std::string &TypeName)
{
    return static_cast<int>(Parts.field(TypeName).asInt());
}

bool TQuote::AllSidesSelected()
{
    for (const char *column : {"FinishSType", "HingeSType", "BlindSType"}) {
        const auto [kind, rules] = sideRules(column);
        if (!quotes::sideChosen(kind, fGetSideValue(column), rules))
            return false;
    }
    return true;
}

bool TQuote::fRoomSidesAllComplete()
{
    TCatalog &catalog = catalogModule();
    // The catalog on the current room's style and box construction, as the sides are judged.
    auto positionCatalog = [&] {
        const int style = StyleNo();
        const int box = fGetCurrRoomParmNo("CBX");
        if (style > 0)
            catalog.FindStyle(style);
        if (box > 0)
            catalog.fFindCabBoxConst(box);
    };
    for (Rooms.first(); !Rooms.eof(); Rooms.next()) {
        positionCatalog();
        for (Parts.first(); !Parts.eof(); Parts.next())
            if (!AllSidesSelected())
                return false;
    }
    Rooms.first();
    if (!Rooms.isEmpty())
        positionCatalog();
    return true;
}

int TQuote::fForcedSideSelection(const std::string &TypeName, int InBeforeSType)
{
    if (TypeName != "FinishSType" && TypeName != "HingeSType")
        return 0;
    const auto [kind, rules] = sideRules(TypeName);
    return quotes::forcedSide(kind, InBeforeSType, rules);
}
