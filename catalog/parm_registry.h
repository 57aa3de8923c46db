#pragma once

// The room-parameter codes, one row per code (or per family of custom-door parts): the room
// table's number of the code, the table its choices come from, the masks a choice is judged
// by, and the parameters recomputed after a choice. Positioning, compatibility, the lists and
// the room page all read this one registry, so a new code or custom-door part family is one
// row here.

#include "catalog/room_choices.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

struct ChoiceTable;

// A mask column of a choice's row and the room choice whose number it is read at.
struct MaskAt
{
    std::string_view column;
    int RoomChoices::*at = nullptr;
};

struct ParmDef
{
    // The code ("CBX"); a family of custom-door parts ends in "-" ("COE-"), and its codes add
    // the suffix of a custom door ("COE-U").
    std::string_view code;
    // The room table's number of the code ("Parm" + number); for a family, the number on the
    // first custom door, each later door roomStep higher.
    int roomParm = 0;
    int roomStep = 0;
    // The code's own choice table; null for the codes whose choices are RmParmChoices rows.
    const ChoiceTable *choices = nullptr;
    // The masks of the choice's row: the required one and the optional ones (a family's parts
    // take their door's partMask as the required one).
    MaskAt required = {};
    MaskAt optional[3] = {};
    // A custom door: the suffix its parts' codes carry and the mask they are judged by.
    char doorSuffix = 0;
    MaskAt partMask = {};
    // After a choice of this code: a finish's option parameter, recomputed first; then the
    // listed codes; then this door's parts (withDoorParts), the parts of the later families on
    // the same door (withLaterParts), every custom door with its parts (withCustomDoors).
    std::string_view option = {};
    std::initializer_list<std::string_view> dependents = {};
    bool withDoorParts = false;
    bool withLaterParts = false;
    bool withCustomDoors = false;
};

// A code found in the registry: its row and, for a custom-door part, the row of its door.
struct Parm
{
    const ParmDef *def = nullptr;
    const ParmDef *door = nullptr;
    std::string code;

    int roomParm() const;
    MaskAt required() const;
    const ChoiceTable *choices() const { return def->choices; }
};

// Every row, the codes with their own choice tables first in the order the choice lists are
// built, then the codes of RmParmChoices in room-table order.
std::span<const ParmDef> parmRegistry();

// The code (exact, case-sensitive), or nothing for a code the registry does not know.
std::optional<Parm> findParm(std::string_view code);

// Every code the registry knows (families expanded per door), in room-table order.
std::vector<std::string> parmCodes();

// The codes whose choices the lists read from their own tables after the styles, in building
// order: each code with a table, a custom door followed by its parts.
std::vector<std::string> ownTableCodes();

// The codes recomputed after a choice of `code`, in the order they apply (without the finish's
// option, see ParmDef::option); empty for a code without dependents.
std::vector<std::string> dependentsOf(std::string_view code);

} // namespace catalog
