/*
 * Holds the table of room-parameter codes and answers questions about it: which row a code belongs
 * to, its room-table number, and which codes must follow a choice. A custom-door part code such as
 * "COE-U" is never stored. It is a family row's code plus a door row's suffix: findParm splits it,
 * Parm::roomParm numbers it, and addParts generates it. The order of kRegistry matters. Door order
 * sets each door's step in the numbering, and family order sets the order in which parts appear in
 * every list.
 */
#include "catalog/parm_registry.h"

#include "catalog/choice_tables.h"

#include <algorithm>

namespace catalog {
namespace {

using namespace tables;
using R = RoomChoices;

// clang-format off
const ParmDef kRegistry[] = {
    // The codes with their own choice tables, in the order the choice lists are built.
    {.code = "STY", .roomParm = 1, .choices = &kStyles},
    {.code = "CBX", .roomParm = 18, .choices = &kBoxConsts,
     .required = {"StyleMask", &R::style},
     .optional = {{"CatalogMask", &R::catalog}, {"SpecieMask", &R::species}},
     .dependents = {"DRA", "HIN", "FIN", "FOP", "FSN", "FN1", "FO1", "FS1", "FN2", "FO2", "FS2"}},
    {.code = "UPD", .roomParm = 19, .choices = &kUpperDoors,
     .required = {"StyleMask", &R::style}},
    {.code = "DRF", .roomParm = 20, .choices = &kDrawerFronts,
     .required = {"StyleMask", &R::style},
     .dependents = {"SPC"}},
    {.code = "SPC", .roomParm = 21, .choices = &kSpecies,
     .required = {"StyleMask", &R::style},
     .optional = {{"CatalogMask", &R::catalog}, {"UpperDoorMask", &R::upperDoor},
                  {"DrawerFrontMask", &R::drawerFront}},
     .dependents = {"FIN", "FOP", "FSN", "FN1", "FO1", "FS1", "FN2", "FO2", "FS2", "FCB", "EXT",
                    "CBX"},
     .withCustomDoors = true},
    {.code = "CAT", .roomParm = 22, .choices = &kCatalogs},
    // The custom doors, each followed in the lists by its parts.
    {.code = "CUPD", .roomParm = 24, .choices = &kCustUpDoors,
     .required = {"StyleMask", &R::style}, .optional = {{"SpecieMask", &R::species}},
     .doorSuffix = 'U', .partMask = {"DoorStyleMask", &R::custUpDoor}, .withDoorParts = true},
    {.code = "CLOD", .roomParm = 25, .choices = &kCustLoDoors,
     .required = {"StyleMask", &R::style}, .optional = {{"SpecieMask", &R::species}},
     .doorSuffix = 'L', .partMask = {"DoorStyleMask", &R::custLoDoor}, .withDoorParts = true},
    {.code = "CDFS", .roomParm = 26, .choices = &kCustShallowDFs,
     .required = {"StyleMask", &R::style}, .optional = {{"SpecieMask", &R::species}},
     .doorSuffix = 'S', .partMask = {"DFStyleMask", &R::custShallowDF}, .withDoorParts = true},
    {.code = "CDFD", .roomParm = 27, .choices = &kCustDeepDFs,
     .required = {"StyleMask", &R::style}, .optional = {{"SpecieMask", &R::species}},
     .doorSuffix = 'D', .partMask = {"DFStyleMask", &R::custDeepDF}, .withDoorParts = true},
    // The custom-door part families, numbered door by door in the room table.
    {.code = "COE-", .roomParm = 28, .roomStep = 4, .choices = &kCustOutEdges},
    {.code = "CIE-", .roomParm = 29, .roomStep = 4, .choices = &kCustInEdges,
     .withLaterParts = true},
    {.code = "CSW-", .roomParm = 30, .roomStep = 4, .choices = &kCustStileWidths},
    {.code = "CPN-", .roomParm = 31, .roomStep = 4, .choices = &kCustPanels},
    // The codes whose choices are RmParmChoices rows, in room-table order.
    {.code = "FIN", .roomParm = 2, .option = "FOP", .dependents = {"FSN", "EXT"}},
    {.code = "FOP", .roomParm = 3},
    {.code = "FN1", .roomParm = 4, .option = "FO1", .dependents = {"FS1"}},
    {.code = "FO1", .roomParm = 5},
    {.code = "FN2", .roomParm = 6, .option = "FO2", .dependents = {"FS2"}},
    {.code = "FO2", .roomParm = 7},
    {.code = "HIN", .roomParm = 8},
    {.code = "DRA", .roomParm = 9},
    {.code = "HAN", .roomParm = 10},
    {.code = "HDO", .roomParm = 11},
    {.code = "HDR", .roomParm = 12},
    {.code = "PAK", .roomParm = 13},
    {.code = "FSN", .roomParm = 14},
    {.code = "FS1", .roomParm = 15},
    {.code = "FS2", .roomParm = 16},
    {.code = "FPR", .roomParm = 17},
    {.code = "EXT", .roomParm = 23},
    {.code = "FCB", .roomParm = 44, .dependents = {"FIN", "FOP"}},
};
// clang-format on

bool isFamily(const ParmDef &d)
{
    return d.code.ends_with('-');
}

bool isDoor(const ParmDef &d)
{
    return d.doorSuffix != 0;
}

// The parts of a custom door, family by family; `after` skips the families up to and
// including that one.
void addParts(std::vector<std::string> &out, const ParmDef &door, const ParmDef *after = nullptr)
{
    // Without after, all four families are added in registry order. For example, with door CUPD
    // and after at CIE-, COE- and CIE- are skipped, because taking turns true only once the after
    // row has passed; CSW-U and CPN-U are then added.
    bool taking = after == nullptr;
    for (const ParmDef &d : kRegistry) {
        if (!isFamily(d))
            continue;
        if (taking)
            out.push_back(std::string(d.code) + door.doorSuffix);
        taking = taking || &d == after;
    }
}

void addDoorsWithParts(std::vector<std::string> &out)
{
    for (const ParmDef &d : kRegistry)
        if (isDoor(d)) {
            out.emplace_back(d.code);
            addParts(out, d);
        }
}

} // namespace

int Parm::roomParm() const
{
    if (!door)
        return def->roomParm;
    // A part's number is its family's first number plus roomStep for each door listed before its
    // own. CIE-L is 29 + 1 × 4 = 33, because CUPD comes before CLOD, and CPN-D is 31 + 3 × 4 = 43.
    // A plain code returns its own roomParm.
    int index = 0;
    for (const ParmDef &d : kRegistry) {
        if (&d == door)
            break;
        index += isDoor(d) ? 1 : 0;
    }
    return def->roomParm + index * def->roomStep;
}

MaskAt Parm::required() const
{
    // A custom-door part is judged by its door's partMask, not by the family row's required mask,
    // which the family rows leave empty.
    return door ? door->partMask : def->required;
}

std::span<const ParmDef> parmRegistry()
{
    return kRegistry;
}

std::optional<Parm> findParm(std::string_view code)
{
    // Plain codes are matched exactly first. Family rows are skipped here, so "COE-" on its own is
    // never found.
    for (const ParmDef &d : kRegistry)
        if (!isFamily(d) && d.code == code)
            return Parm{&d, nullptr, std::string(code)};
    if (code.empty())
        return std::nullopt;
    // A code one character longer than a family code and starting with it is split. "COE-L"
    // becomes family COE- with the door whose suffix is 'L', which is CLOD. An unmatched suffix
    // such as "COE-X" gives nothing.
    for (const ParmDef &family : kRegistry) {
        if (!isFamily(family) || code.size() != family.code.size() + 1 ||
            !code.starts_with(family.code))
            continue;
        for (const ParmDef &door : kRegistry)
            if (isDoor(door) && door.doorSuffix == code.back())
                return Parm{&family, &door, std::string(code)};
    }
    return std::nullopt;
}

std::vector<std::string> parmCodes()
{
    std::vector<std::string> codes;
    for (const ParmDef &d : kRegistry)
        if (!isFamily(d))
            codes.emplace_back(d.code);
    for (const ParmDef &door : kRegistry)
        if (isDoor(door))
            addParts(codes, door);
    // Every code here came from the registry, so both findParm calls succeed. The room numbers are
    // all distinct, which gives room-table order from 1 to 44.
    std::stable_sort(codes.begin(), codes.end(), [](const std::string &a, const std::string &b) {
        return findParm(a)->roomParm() < findParm(b)->roomParm();
    });
    return codes;
}

std::vector<std::string> ownTableCodes()
{
    std::vector<std::string> codes;
    for (const ParmDef &d : kRegistry) {
        // Skips STY, the family rows and the codes without a table, and puts each door's four
        // parts right after it: CBX, UPD, DRF, SPC, CAT, CUPD, COE-U, CIE-U, CSW-U, CPN-U, CLOD,
        // and so on.
        if (!d.choices || isFamily(d) || d.code == "STY")
            continue;
        codes.emplace_back(d.code);
        if (isDoor(d))
            addParts(codes, d);
    }
    return codes;
}

std::vector<std::string> dependentsOf(std::string_view code)
{
    const auto parm = findParm(code);
    if (!parm)
        return {};
    const ParmDef &d = *parm->def;
    // SPC gives its twelve listed codes, then CUPD with its four parts, and so on through CDFD and
    // CPN-D. A door such as CUPD gives COE-U, CIE-U, CSW-U and CPN-U. An unknown code gives an
    // empty list.
    std::vector<std::string> out(d.dependents.begin(), d.dependents.end());
    if (d.withDoorParts)
        addParts(out, d);
    if (d.withLaterParts && parm->door)
        addParts(out, *parm->door, &d);
    if (d.withCustomDoors)
        addDoorsWithParts(out);
    return out;
}

} // namespace catalog
