// The tables of the custom-cabinet module: the cabinet rows, their components and the rates.

#include "quotes/custcab.h"

#include "platform/db/tabledesc.h"

#include <string>

namespace custcab {
namespace {

using enum db::ColumnType;
using Columns = std::vector<db::ColumnDesc>;

// Names built at run time ("Door1" .. "Door10") need storage that outlives the descriptions.
const std::vector<std::string> &numberedNames()
{
    // Built once on first use: the prefix loop is outer, so the 50 names run Door1..Door10,
    // Drawer1..Drawer10, Rail1..Rail10, Mull1..Mull10, Fill1..Fill10, and mainColumns appends them
    // in that order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char *prefix : {"Door", "Drawer", "Rail", "Mull", "Fill"})
            for (int i = 1; i <= 10; ++i)
                out.push_back(prefix + std::to_string(i));
        return out;
    }();
    return names;
}

// Every table here except CustCabPriceVar starts with these three columns, and its VELTOPRICING
// index is built on them.
const Columns kKey = {{"QuoteNo", Integer}, {"RoomNo", Integer}, {"PartId", Integer}};

// Takes more by value and returns the key columns followed by it, so the key always comes first in
// a table's column order.
Columns withKey(Columns more)
{
    Columns out = kKey;
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// The derived sizes of a box and of a drawer box, which the cabineter fills.
const Columns kDrawerBox = {{"F&BWidth", Double},    {"F&BHeight", Double},
                            {"SideDepth", Double},   {"SideHeight", Double},
                            {"BottomWidth", Double}, {"BottomDepth", Double}};

// Column order is the key, the named columns up to Cabinet, the 50 numbered Double columns, and
// Cost last.
Columns mainColumns()
{
    Columns c = withKey({
        {"CustNo", Integer}, // the dealer's six-digit customer number, as the quote tables hold it
        {"VPQuoteNo", Integer},
        {"CompanyName", Char, 30},
        {"OrderNo", Integer},
        {"POno", Char, 20},
        {"DateCreated", Date},
        {"Description", Char, 60},
        {"Style", Char, 10},
        {"StyleNo", ShortInt},
        {"StyleName", Char, 40},
        {"Species", Char, 3},
        {"CabWidth", Double},
        {"CabHeight", Double},
        {"CabDepth", Double},
        {"OverLay", Char, 1},
        {"ToeKick", Char, 1},
        {"ToeOpt", Char, 1},
        {"ToeHeight", Double},
        {"ToeDepth", Double},
        {"Match", Char, 1},
        {"Bead", Char, 1},
        {"Drawer", Char, 1},
        {"Box", Char, 1},
        {"Back?", Char, 1},
        {"Top?", Char, 1},
        {"Bottom?", Char, 1},
        {"Ends?", Char, 1},
        {"Oven?", Char, 1},
        {"QtyHangRails", ShortInt},
        {"LeftStileWidth", Double},
        {"LeftStileHeight", Double},
        {"LeftStileType", Char, 1},
        {"RightStileWidth", Double},
        {"RightStileHeight", Double},
        {"RightStileType", Char, 1},
        {"TopRailHeight", Double},
        {"TopRailWidth", Double},
        {"BottomRailHeight", Double},
        {"BottomRailWidth", Double},
        {"QtyDrawer", ShortInt},
        {"QtyDoor", ShortInt},
        {"QtyRail", ShortInt},
        {"QtyMull", ShortInt},
        {"QtyFill", ShortInt},
        {"TopWidth", Double},
        {"TopDepth", Double},
        {"HangRailWidth", Double},
        {"BackWidth", Double},
        {"BackHeight", Double},
        {"EndDepth", Double},
        {"EndHeight", Double},
        {"ToeKickWidth", Double},
        {"ToeKickHeight", Double},
        {"DadoWidth", Double},
        {"DadoDepth", Double},
        {"ListPrice", Double},
        {"Ready", Logical},
        {"CalcPrice", Double},
        {"Backs", Double},
        {"Ends", Double},
        {"Bottoms", Double},
        {"Stiles", Double},
        {"Rails", Double},
        {"Mulls", Double},
        {"HangRails", Double},
        {"Doors", Double},
        {"Drawers", Double},
        {"Cabinet", Double},
    });
    // One Double column for each numbered name, 50 in all, placed between Cabinet and Cost.
    for (const std::string &name : numberedNames())
        c.push_back({name, Double});
    c.push_back({"Cost", Double});
    return c;
}

// Columns are the key, the number column as ShortInt, then more; e.g. ("CustCabRail", "RailNo",
// Width, Height, Bottom?) gives QuoteNo, RoomNo, PartId, RailNo, Width, Height, Bottom? with
// PRIMARY on "QuoteNo;RailNo". Any number name other than DrawerNo, DoorNo, RailNo or MullNo falls
// through to "QuoteNo;FillNo". Each component table also gets VELTOPRICING on the key and opens on
// demand.
db::TableDesc component(std::string_view name, std::string_view number, Columns more)
{
    Columns c = withKey({{number, ShortInt}});
    c.insert(c.end(), more.begin(), more.end());
    return {.name = name,
            .columns = c,
            .indexes = {{"PRIMARY", number == "DrawerNo" ? "QuoteNo;DrawerNo"
                                    : number == "DoorNo" ? "QuoteNo;DoorNo"
                                    : number == "RailNo" ? "QuoteNo;RailNo"
                                    : number == "MullNo" ? "QuoteNo;MullNo"
                                                         : "QuoteNo;FillNo"},
                        {"VELTOPRICING", "QuoteNo;RoomNo;PartId"}},
            .group = db::OpenGroup::OnDemand};
}

// Takes a by value and appends b, so nested calls can build a column list in the order they are
// written.
Columns concat(Columns a, const Columns &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

const std::vector<db::TableDesc> &tables()
{
    // Built once on the first call and kept for the program's life. The order (main, drawer, door,
    // rail, mull, fill, price variables) is the order the header promises to callers.
    static const std::vector<db::TableDesc> all = [] {
        std::vector<db::TableDesc> t;
        t.push_back({.name = "CustCabMain",
                     .columns = mainColumns(),
                     .indexes = {{"VELTOPRICING", "QuoteNo;RoomNo;PartId"}},
                     .group = db::OpenGroup::OnDemand});
        // Drawer columns after DrawerNo are the front's size, the Front? and Box? flags, then the
        // six drawer-box sizes.
        t.push_back(component("CustCabDrawer", "DrawerNo",
                              concat({{"DrawerFrontWidth", Double},
                                      {"DrawerFrontHeight", Double},
                                      {"Front?", Char, 1},
                                      {"Box?", Char, 1}},
                                     kDrawerBox)));
        // Door columns after DoorNo are count, size, prep and roll-out flags, the drawer count,
        // the six drawer-box sizes, then the fiber drawer-front size and shelf count and size.
        t.push_back(component("CustCabDoor", "DoorNo",
                              concat(concat({{"Qty", ShortInt},
                                             {"DoorWidth", Double},
                                             {"DoorHeight", Double},
                                             {"DoorPrep", Char, 1},
                                             {"RollOut?", Char, 1},
                                             {"Drawers", ShortInt}},
                                            kDrawerBox),
                                     {{"DrwFrtForFiberWidth", Double},
                                      {"DrwFrtForFiberHeight", Double},
                                      {"ShelfQty", ShortInt},
                                      {"ShelfWidth", Double},
                                      {"ShelfDepth", Double}})));
        t.push_back(component("CustCabRail", "RailNo",
                              {{"Width", Double}, {"Height", Double}, {"Bottom?", Char, 1}}));
        // Mull and fill rows carry only a width and a height after their number.
        t.push_back(component("CustCabMull", "MullNo", {{"Width", Double}, {"Height", Double}}));
        t.push_back(component("CustCabFill", "FillNo", {{"Width", Double}, {"Height", Double}}));
        // One Logical column per species and per box code; the others are described.
        t.push_back({.name = "CustCabPriceVar",
                     .columns = {{"Part", Char, 20},
                                 {"MI", ShortInt},
                                 {"DT", Char, 1},
                                 {"Price", Double},
                                 {"*", Logical, 0, db::Presence::Extra}},
                     .group = db::OpenGroup::OnDemand});
        return t;
    }();
    return all;
}

} // namespace custcab
