/*
 * Answers which catalog choices the quote's current room admits, and stores a chosen one. Room
 * parameter numbers and texts are read from the Quote store, the Catalog's rules are asked per
 * choice, and choices are written back. The lookups move the catalog's current style, box and
 * catalog records, so each filter ends with positionOnRoom to set them back on the room's. A
 * missing room column reads as zero or empty instead of failing.
 */
#include "pricing/base/room_rules.h"

#include "catalog/catalog.h"
#include "quotes/quote.h"

#include <algorithm>
#include <optional>

namespace pricing {

namespace {

std::string parmColumn(int ParmNo)
{
    return "Parm" + std::to_string(ParmNo);
}

bool roomHasColumn(const std::string &column)
{
    // An empty name counts as no column, so a parameter with no code reads as empty.
    return !column.empty() && Quote->Rooms.fieldExists(column);
}

// The parameter-option rule of a choice: none, or whether it admits the room.
std::optional<bool> optionRule(int ParmNo, int ChoiceNo)
{
    // No option record means no rule. Otherwise the key-less assoc lookup follows the find, and
    // the test uses the room's choice of that associated parameter.
    if (!Catalog->FindParmOption(ParmNo, ChoiceNo))
        return std::nullopt;
    const int assoc = Catalog->fGetOptionAssocParmNo();
    return Catalog->OptionAllowed(ParmNo, ChoiceNo, roomChoiceNo(assoc), roomText("STY"),
                                  roomSpecieAbbrev());
}

// The custom-door option rule of a choice: none, or whether it admits the room.
std::optional<bool> custDoorRule(int ParmNo, int ChoiceNo)
{
    if (!Catalog->FindCustDoorParmOption(ParmNo, ChoiceNo))
        return std::nullopt;
    const int assoc = Catalog->fGetCustDoorOptionAssocParmNo();
    const std::string related = Catalog->fGetCustDoorOptionRelatedCode();
    return Catalog->fCustDoorOptionAllowed(ParmNo, ChoiceNo, roomChoiceNo(assoc),
                                           roomText(related));
}

// The one item `allowed` admits; -1 when none or several.
template <class Allowed> int onlyOne(const catalog::ItemList &items, Allowed allowed)
{
    // Items 4, 7 and 9 with only 7 allowed: found 7, count 1, result 7; if 4 and 7 both pass,
    // count 2 gives -1.
    int found = -1;
    int count = 0;
    for (const catalog::ListItem &item : items)
        if (allowed(item.number)) {
            found = item.number;
            ++count;
        }
    return count == 1 ? found : -1;
}

} // namespace

int roomChoiceNo(int ParmNo)
{
    // Parameter numbers of 0 or less, or with no ParmN column in the room table, read as choice 0.
    return ParmNo > 0 && roomHasColumn(parmColumn(ParmNo)) ? Quote->ChoiceNo(ParmNo) : 0;
}

std::string roomText(const std::string &code)
{
    return roomHasColumn(code) ? Quote->fGetCurrRoomParmValue(code) : std::string();
}

std::string roomSpecieAbbrev()
{
    // The room's own species wins; an empty one falls back to the style's species abbreviation
    // when the style is found in the catalog.
    std::string specie = roomText("SPC");
    const int style = Quote->StyleNo();
    if (specie.empty() && style > 0 && Catalog->FindStyle(style))
        specie = Catalog->fGetCurrStyleSpecieAbbrev();
    return specie;
}

catalog::RoomChoices readRoomContext()
{
    catalog::RoomChoices room{};
    room.style = Quote->StyleNo();
    room.box = Quote->fGetCurrRoomParmNo("CBX");
    room.upperDoor = Quote->fGetCurrRoomParmNo("UPD");
    room.drawerFront = Quote->fGetCurrRoomParmNo("DRF");
    room.species = Quote->fGetCurrRoomParmNo("SPC");
    room.catalog = Quote->fGetCurrRoomParmNo("CAT");
    room.custUpDoor = Quote->fGetCurrRoomParmNo("CUPD");
    room.custLoDoor = Quote->fGetCurrRoomParmNo("CLOD");
    room.custShallowDF = Quote->fGetCurrRoomParmNo("CDFS");
    room.custDeepDF = Quote->fGetCurrRoomParmNo("CDFD");
    // With no species number on the room, the style's species abbreviation is handed to
    // pGetNewSPCInfo together with room.species.
    if (room.species == 0 && room.style > 0 && Catalog->FindStyle(room.style)) {
        const std::string own = Catalog->fGetCurrStyleSpecieAbbrev();
        if (!own.empty())
            Catalog->pGetNewSPCInfo(own, room.species);
    }
    // FindStyle above moved the catalog, so it is set back on the room's records.
    positionOnRoom(room);
    return room;
}

void positionOnRoom(const catalog::RoomChoices &room)
{
    if (room.style > 0)
        Catalog->FindStyle(room.style);
    if (room.box > 0)
        Catalog->fFindCabBoxConst(room.box);
    if (room.catalog > 0)
        Catalog->fFindCatalogChoice(room.catalog);
}

catalog::ItemList catalogItems(int ParmNo)
{
    // A negative number or one past the list gives an empty list instead of an index error.
    if (ParmNo < 0 || std::size_t(ParmNo) >= Catalog->ParmsList.size())
        return {};
    return Catalog->ParmsList[std::size_t(ParmNo)];
}

bool choiceAllowed(int ParmNo, int ChoiceNo, const std::string &code,
                   const catalog::RoomChoices &room)
{
    return Catalog->ChoiceAllowed(ParmNo, ChoiceNo, room.style, room.box, room.upperDoor,
                                  room.drawerFront, room.species, room.catalog, room.custUpDoor,
                                  room.custLoDoor, room.custShallowDF, room.custDeepDF, code);
}

catalog::ItemList DisableItems(int ParmNo, const catalog::ItemList &items,
                               const catalog::RoomChoices &room)
{
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    // The catalog parameter is never filtered: all its items are kept.
    if (code == "CAT")
        return items;
    catalog::ItemList kept;
    for (const catalog::ListItem &item : items) {
        if (!choiceAllowed(ParmNo, item.number, code, room))
            continue;
        const std::optional<bool> option = optionRule(ParmNo, item.number);
        const std::optional<bool> custDoor = custDoorRule(ParmNo, item.number);
        // A custom-door rule, when there is one, overrides the plain option rule; with neither
        // rule the choice is kept once ChoiceAllowed passes.
        const bool fits = custDoor ? *custDoor : option.value_or(true);
        if (fits)
            kept.push_back(item);
    }
    // The rule checks move the catalog item by item, so it is put back on the room.
    positionOnRoom(room);
    return kept;
}

int fGetOnlyAllowedChoice(int ParmNo, const catalog::ItemList &items,
                          const catalog::RoomChoices &room)
{
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    // The catalog parameter never has a single allowed choice: -1.
    if (code == "CAT")
        return -1;
    const int only =
        onlyOne(items, [&](int choice) { return choiceAllowed(ParmNo, choice, code, room); });
    positionOnRoom(room);
    return only;
}

bool fAnyChoiceAllowed(int ChoiceNo, int ParmNo, const catalog::ItemList &items,
                       const catalog::RoomChoices &room)
{
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    if (code == "CAT")
        return false;
    // A choice missing from the list is refused before the catalog is asked.
    const bool listed = std::any_of(items.begin(), items.end(), [&](const catalog::ListItem &i) {
        return i.number == ChoiceNo;
    });
    const bool allowed = listed && choiceAllowed(ParmNo, ChoiceNo, code, room);
    positionOnRoom(room);
    return allowed;
}

int fGetFirstAllowedChoice(int ParmNo, const catalog::ItemList &items,
                           const catalog::RoomChoices &room)
{
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    if (code == "CAT")
        return -1;
    // Items are checked in list order; the first allowed one wins, and -1 means none.
    int first = -1;
    for (const catalog::ListItem &item : items)
        if (choiceAllowed(ParmNo, item.number, code, room)) {
            first = item.number;
            break;
        }
    positionOnRoom(room);
    return first;
}

int fGetFirstAllowedChoiceNoFin(int ParmNo, const catalog::ItemList &items,
                                const catalog::RoomChoices &room)
{
    // The finish parameter gets no default pick.
    if (Catalog->fGetRoomParmCode(ParmNo) == "FIN")
        return -1;
    return fGetFirstAllowedChoice(ParmNo, items, room);
}

int fOnlyOneParmOptionAvailable(int ParmNo, const catalog::ItemList &items,
                                const catalog::RoomChoices &room)
{
    if (Catalog->fGetRoomParmCode(ParmNo) == "CAT")
        return -1;
    const int only =
        onlyOne(items, [&](int choice) { return optionRule(ParmNo, choice).value_or(false); });
    positionOnRoom(room);
    return only;
}

std::vector<std::string> storeChoice(int ParmNo, int ChoiceNo)
{
    std::vector<std::string> problems;
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    const std::string number = parmColumn(ParmNo);
    // The number and the abbreviation go to separate columns; a missing column is reported and not
    // thrown, and the other column is still written.
    if (roomHasColumn(number))
        Quote->SetChoiceNo(ParmNo, ChoiceNo);
    else
        problems.push_back("room parameter " + code + " (" + std::to_string(ParmNo) +
                           "): the room table has no column " + number);
    // With no code there is no abbreviation column, so only the number is stored.
    if (code.empty())
        return problems;
    if (roomHasColumn(code))
        Quote->SetChoiceAbbrev(code, ChoiceNo > 0 ? Catalog->ChoiceAbbrev(ParmNo, ChoiceNo) : "");
    else
        problems.push_back("room parameter " + code + " (" + std::to_string(ParmNo) +
                           "): the room table has no column " + code +
                           ", so the choice is kept only as its number");
    return problems;
}

} // namespace pricing
