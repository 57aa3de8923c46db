#pragma once

// Tables described once, as data: the columns of a table in their fixed order with types and
// widths, its named indexes, and what its owner needs to know to name, key, open and copy it
// (encrypted or plain, price-version suffix, open group, template membership, optional and
// trailing columns). The catalog, the quote store, the demo tool, the templates and the
// transfer copies all read these descriptions; the table layer's own TableDef is what one
// file holds, built from a description.

#include "platform/db/schema.h"

#include <string>
#include <string_view>
#include <vector>

namespace db {

// Whether every file of a table carries a column.
enum class Presence {
    Required, // in every file; a file without it is refused
    Optional, // created in new files; older files may lack it (readers answer a default)
    Extra,    // never created; accepted when a file has it
};

struct ColumnDesc
{
    // A name ending in "*" stands for a family of columns: every column whose name starts
    // with the text before it ("PriceCol-*" covers "PriceCol-SHKF5M*F"); a lone "*" stands
    // for any column not described otherwise (one price column per price code).
    std::string_view name;
    ColumnType type = ColumnType::Char;
    int width = 0; // characters for Char; 0 for the other types
    Presence presence = Presence::Required;

    constexpr bool isFamily() const { return !name.empty() && name.back() == '*'; }
    // Whether `column` is this column (exact name) or a member of this family.
    bool covers(std::string_view column) const;
    // The file column of this description, named `as` (its own name when empty).
    Column column(std::string_view as = {}) const;
};

struct IndexDesc
{
    std::string_view name;   // "PRIMARY", "PartNameIndex"; matched without case
    std::string_view fields; // key columns separated by ";": "QuoteNo;RoomId"
    bool unique = false;
    bool caseInsensitive = false; // IndexDef::caseInsensitive

    std::vector<std::string> keyColumns() const;
    IndexDef definition() const;
};

// When the owning module opens a table: with its first group (a failure makes the set
// unavailable), with its second group, on demand, or only by maintenance routines.
enum class OpenGroup { First, Second, OnDemand, Maintenance };

// Columns a table may carry after its described ones.
enum class TrailingColumns {
    None,
    UserSettings, // Logical columns "C" + a user id
    AnyLogical,   // Logical columns of any name (one per program)
};

struct TableDesc
{
    std::string_view name = {};      // the table name without suffix or ".ADT" ("CabMods")
    std::string_view component = {}; // the dataset's name in its module ("RmParms"), if it has one
    std::vector<ColumnDesc> columns = {};
    std::vector<IndexDesc> indexes = {};
    bool encrypted = true;
    bool versioned = false; // the file name carries the price version ("CabModsAB.ADT")
    std::string_view fixedFileName = {}; // the file name of an unversioned table, when not name.ADT
    OpenGroup group = OpenGroup::First;
    bool closedByCloseAll = true; // closed when the module closes all its tables
    bool inTemplates = false;     // an empty copy is kept in the template folder
    TrailingColumns trailing = TrailingColumns::None;

    // "CabModsAB.ADT" for CabMods at version "AB"; "CabMods.ADT" for an empty version; the
    // fixed name or name.ADT for an unversioned table.
    std::string fileName(std::string_view version = {}) const;
    // fileName(version) without ".ADT".
    std::string tableName(std::string_view version = {}) const;
    // The description of a column (an exact entry first, then a family), or null.
    const ColumnDesc *column(std::string_view name) const;
    // The definition of a file of version `version` whose columns are `present` (names in
    // any order): the description's order, a family's members in the order given, and the
    // indexes whose columns are all present (a version without a display column has no
    // display index). Throws std::invalid_argument naming the table and the column when a
    // name is not described, is given twice, or a column of the PRIMARY index is missing.
    TableDef definition(std::string_view version, const std::vector<std::string> &present) const;
    // The definition of a new file: every column described by name (no family members, no
    // Extra columns) and every index.
    TableDef definition(std::string_view version = {}) const;
};

// The columns of several blocks, one after the other.
std::vector<ColumnDesc> joinColumns(std::initializer_list<std::vector<ColumnDesc>> blocks);

} // namespace db
