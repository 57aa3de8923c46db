#pragma once

// Calls of the catalog's price routines with a room's arguments by name: a case states only
// what it changes from a Shaker room (style 1, standard box, catalog 1, maple) whose style
// allows what the sample cabinets need.

#include "catalog/catalog.h"

#include <array>
#include <string>

namespace pricing_test {

// Sets one column of the table's current row.
inline void setCell(db::Table &table, const char *column, const db::Value &value)
{
    table.edit();
    table.field(column).set(value);
    table.post();
}

struct PartCall
{
    std::string style = "SHKF5M*F";
    std::string type;
    std::string dra = "STD";
    std::string cbx = "M*F";
    std::string spc = "MAP";
    std::string up = "SHKF5M";
    std::string lo = "SHKF5M";
    std::string sdf = "SHKF5M";
    std::string ddf = "SHKF5M";
    std::array<int, 7> counts{}; // upper, lower, upper tall, lower tall, shallow, deep, fillers
    double upcharge = 0;
    bool mulDoors = true;
    bool applyItemUpcharge = true;
};

inline double partPrice(TCatalog &c, const PartCall &a)
{
    const auto &n = a.counts;
    return c.fGetPartPrice(a.style, a.type, a.dra, a.cbx, a.spc, a.up, a.lo, a.sdf, a.ddf, n[0],
                           n[1], n[2], n[3], n[4], n[5], n[6], 1, 1, 1, 1, a.mulDoors, true, true,
                           true, false, false, false, false, false, false, false, "", "", "",
                           a.upcharge, a.applyItemUpcharge);
}

// GetModPrice: the part's arguments, the record and the metal door and custom flags.
struct ModCall
{
    PartCall part;
    PricingRec pr;
    std::string mtlStyle = "ALU";
    std::string mtlColor = "Seeded Glass";
    bool customStyle = false;
};

inline double modPrice(TCatalog &c, const ModCall &m)
{
    const PartCall &a = m.part;
    const auto &n = a.counts;
    return c.GetModPrice(m.pr, a.style, a.type, a.dra, a.cbx, a.spc, a.up, a.lo, a.sdf, a.ddf, n[0],
                         n[1], n[2], n[3], n[4], n[5], n[6], 1, 1, 1, 1, m.mtlStyle, m.mtlColor,
                         a.mulDoors, true, true, true, false, false, false, false, false, false,
                         false, "", "", "", a.upcharge, m.customStyle);
}

} // namespace pricing_test
