#pragma once

// The list amount of a part from its base price, by the class of its part type: custom
// cabinets and fixed-price parts quantity x base, parts priced by square inch, square foot or
// square metre by their size with the style's minimum and the part's item upcharge, any other
// part quantity x base. The amount is before the forecast factor.

#include "pricecalc/part_inputs.h"

#include <optional>

class TCatalog;
class TQuote;

namespace pricecalc {

struct ListInputs
{
    double base = 0;        // fGetPartPrice (without the item upcharge for the area classes)
    double minimum = 0;     // the style's CustDoorMin
    double extra = 0;       // the style's CustDoorExtra, added to foil doors and fronts
    double doorRate = 0;    // DOSq: a door's price per square foot
    double frontRate = 0;   // DFSq: a drawer front's price per square foot
    bool hasFronts = false; // the part has shallow or deep drawer fronts
    int catalogType = 0;    // the catalog part's PartType
    int qty = 0;
};

// Whether the part of this stored type is priced by area (its base then leaves the item
// upcharge out).
bool pricedByArea(TQuote &quote, int catalogType);

// The list amount of the current part (the quote's and the catalog's current rows); nothing
// when the part is not available: a base of -1 or any other negative but kCustomPriced, an
// area rate below 0 (no DOSq or DFSq row), a raw area price of 9999 from a metal style or a
// metal insert, or a metal insert without a price.
std::optional<double> listAmount(TCatalog &catalog, TQuote &quote, const ListInputs &in);

} // namespace pricecalc
