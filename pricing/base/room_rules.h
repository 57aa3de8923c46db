#pragma once

// The choice rules of the room parameters, without a window: the room context that the
// catalog's compatibility tests receive, the filter of a parameter's choice list, the
// single-choice rules, and the writes of a choice into the room row. They work on the current
// room of the global Quote and on the global Catalog, whose parameter set (CreateLists) must
// be built.
//
// The catalog's tests move the current rows of the tables they consult; every routine here
// that runs them puts the style, box construction and catalog choice back on the room's own
// choices before it returns, so what the caller reads next belongs to the room.

#include "catalog/list_item.h"
#include "catalog/room_choices.h"

#include <string>
#include <vector>

namespace pricing {

// The room's choices read now, with the catalog positioned on them (positionOnRoom). A room
// without a species takes the species of its style's own species abbreviation.
catalog::RoomChoices readRoomContext();
// Positions the catalog's style, box construction and catalog choice on the room's (those above
// 0).
void positionOnRoom(const catalog::RoomChoices &room);

// The catalog's list of parameter ParmNo (its enabled choices in list order); empty for a
// number the lists do not have.
catalog::ItemList catalogItems(int ParmNo);

// The items of `items` that fit the room, in order: the compatibility test of the catalog and,
// where the choice has one, its parameter-option rule, or its custom-door option rule (which
// decides when both exist). The catalog parameter ("CAT") is never filtered.
catalog::ItemList DisableItems(int ParmNo, const catalog::ItemList &items,
                               const catalog::RoomChoices &room);
// The one item the compatibility test allows; -1 when none or more than one, and for "CAT".
int fGetOnlyAllowedChoice(int ParmNo, const catalog::ItemList &items,
                          const catalog::RoomChoices &room);
// The one item with a parameter-option rule that the rule allows (items without a rule are not
// counted); -1 when none or more than one, and for "CAT".
int fOnlyOneParmOptionAvailable(int ParmNo, const catalog::ItemList &items,
                                const catalog::RoomChoices &room);
// Whether ChoiceNo is among `items` and the compatibility test allows it; false for "CAT".
bool fAnyChoiceAllowed(int ChoiceNo, int ParmNo, const catalog::ItemList &items,
                       const catalog::RoomChoices &room);
// The first item the compatibility test allows, in list order; -1 when none, and for "CAT".
int fGetFirstAllowedChoice(int ParmNo, const catalog::ItemList &items,
                           const catalog::RoomChoices &room);
// As fGetFirstAllowedChoice, but also -1 for "FIN".
int fGetFirstAllowedChoiceNoFin(int ParmNo, const catalog::ItemList &items,
                                const catalog::RoomChoices &room);
// The compatibility test of one choice (the catalog's ChoiceAllowed with the room's context).
bool choiceAllowed(int ParmNo, int ChoiceNo, const std::string &code,
                   const catalog::RoomChoices &room);

// The room's choice of parameter ParmNo; 0 when the room table has no column for it.
int roomChoiceNo(int ParmNo);
// The room's text under a parameter code; empty when the room table has no such column.
std::string roomText(const std::string &code);
// The room's species abbreviation, or its style's own when the room has none.
std::string roomSpecieAbbrev();

// Stores ChoiceNo (0: none) for ParmNo: the number in "Parm" + ParmNo and the abbreviation the
// catalog gives for it (empty for 0) in the column named by the parameter's code, each edited
// and posted at once. A column the room table does not have is not written; the returned lines
// say which (empty when everything was stored).
std::vector<std::string> storeChoice(int ParmNo, int ChoiceNo);

} // namespace pricing
