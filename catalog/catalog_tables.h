#pragma once

// The catalog's tables described once, as data. The demo tool builds the sample catalog from
// these descriptions, TCatalog opens its datasets by them, and test fixtures build variants of
// them. A description lists every column any price version may carry, in the designed order;
// a published price version carries a subset (the optional columns it has), and the table file
// holds that subset in the same order.

#include "platform/db/schema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// A column entry (db::Column) whose name ends in "*" stands for a family of columns: every
// column whose name starts with the text before it ("PriceCol-*" covers "PriceCol-SHKF5M*F");
// a lone "*" stands for any column not described otherwise (the price columns of the door and
// panel price tables, one per price code).
bool isFamily(const db::Column &c);
bool covers(const db::Column &c, std::string_view column);

// When OpenAllTables opens a table: in its first group (a failure makes the price version
// unavailable), in its second group, on demand (the import conversion tables), or only by the
// mask-maintenance routines.
enum class OpenGroup { First, Second, OnDemand, Maintenance };

struct TableDesc
{
    std::string_view component;     // the dataset's name in the catalog module ("RmParms")
    std::string_view baseName;      // the table name without price version ("RoomParms")
    std::string_view fixedFileName; // set for the tables without price version
    bool encrypted = true;
    OpenGroup group = OpenGroup::First;
    bool closedByCloseAll = true;
    std::vector<db::Column> columns;
    std::vector<db::IndexDef> indexes;

    bool versioned() const { return fixedFileName.empty(); }
    // "CabModsAB.ADT" for base CabMods at version "AB"; "CabMods.ADT" for an empty version; the
    // fixed name for the tables without version. The version must have passed
    // checkPriceVersion (or be empty).
    std::string fileName(std::string_view version) const;
    // The description of a column of this table (an exact entry first, then a family), or null.
    const db::Column *column(std::string_view name) const;
    // The table definition of a published version whose columns are `present` (names in any
    // order): the description's order, a family's members in the order given, and the indexes
    // whose columns are all present (a version without a display column has no display index).
    // Named fileName(version) without ".ADT". Throws std::invalid_argument naming the table
    // and the column when a name is not described, is given twice, or a column of the PRIMARY
    // index is missing.
    db::TableDef definition(std::string_view version,
                            const std::vector<std::string> &present) const;
    // The definition with every column the description names exactly (no family members).
    db::TableDef fullDefinition(std::string_view version) const;
};

// Every catalog table: the 32 versioned tables in the order OpenAllTables opens them (first
// group, then second), then the four tables with fixed names.
const std::vector<TableDesc> &catalogTables();

// The description by component name or by base name (exact), or null.
const TableDesc *findTable(std::string_view name);

// A price version names files and enters statements, so it must be one to four letters or
// digits; it is returned upper-cased. An empty text is allowed (tables without suffix).
// Returns nothing for any other text.
std::optional<std::string> checkPriceVersion(std::string_view version);

} // namespace catalog
