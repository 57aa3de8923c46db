#pragma once

// The tables of room-parameter choices as the positioning, compatibility and list code see
// them. Defined in positioning.cpp.

#include "catalog/catalog.h"

#include <string>
#include <string_view>

// A table of choices: its dataset, number, name and abbreviation columns, abbreviation index,
// the kind its not-found message names ("" for none) and its enabled lookup.
struct catalog::ChoiceTable
{
    CatalogDs ds;
    std::string_view no, name, abbrev, abbrevIndex, kind;
    bool (TCatalog::*enabled)();
};

namespace catalog {

// The table of a room-parameter code's choices (exact, case-sensitive codes: STY, CAT, CBX, UPD,
// DRF, SPC, CUPD, CLOD, CDFS, CDFD, and COE-/CIE-/CSW-/CPN- followed by U, L, S or D); null for
// the codes whose choices live in RmParmChoices.
const ChoiceTable *choiceTableOf(const std::string &code);

// The choices of RmParmChoices, numbered within their parameter.
const ChoiceTable &parmChoicesTable();

} // namespace catalog
