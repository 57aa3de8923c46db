#pragma once

// The catalog's tables described once, as data. The demo tool builds the sample catalog from
// these descriptions, TCatalog opens its datasets by them, and test fixtures build variants of
// them. A description lists every column any price version may carry, in the file's order;
// a published price version carries a subset (the optional columns it has), and the table file
// holds that subset in the same order (db::TableDesc::definition).

#include "platform/db/tabledesc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {

// Every catalog table: the 32 versioned tables in the order OpenAllTables opens them (first
// group, then second), then the four tables with fixed names.
const std::vector<db::TableDesc> &catalogTables();

// Tables without a dataset of their own, which a dataset is pointed at in place of its table:
// "RoomParmsDuo", the room parameters of a duo-tone room (the layout of RoomParms).
const std::vector<db::TableDesc> &alternateTables();

// The description by component name or by table name (exact), of catalogTables() or
// alternateTables(), or null.
const db::TableDesc *findTable(std::string_view name);

// A price version names files and enters statements, so it must be one to four letters or
// digits; it is returned upper-cased. An empty text is allowed (tables without suffix).
// Returns nothing for any other text.
std::optional<std::string> checkPriceVersion(std::string_view version);

} // namespace catalog
