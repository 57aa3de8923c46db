#pragma once

// The layout of every table of the quote store, described once as data. The live tables, the
// empty templates in "FloppyFiles", the transfer-set copies and the check made when a table is
// opened all read these descriptions, so a layout is changed in exactly one place.
//
// A table file matches its description when its columns are the described ones in the
// described order with the described types and widths, every required column present.
// Optional columns may be missing from older files (the accessors that read them answer with
// a default); extra columns are never created but are accepted when a file carries them.

#include "platform/db/key.h"
#include "platform/db/table.h"
#include "platform/db/tabledesc.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

// The width of a Char column of a table, as the Char(n) rule (db::fitChar) cuts to; 0 for a
// column of another type. Raises std::out_of_range naming the table or column it lacks.
int columnWidth(std::string_view table, std::string_view column);

// Every table of the quote store, in the order the store creates them.
std::span<const db::TableDesc> quoteTables();

// The description of a table by name (case-insensitive); raises std::out_of_range naming it.
const db::TableDesc &quoteTable(std::string_view name);

// The tables that the template folder "FloppyFiles" holds an empty copy of (inTemplates: the
// dealer table, the working list, the user, settings and version tables and every table whose
// name begins with "Quote").
std::vector<const db::TableDesc *> templateTables();

// The table layer's definition of a new file of the table (required and optional columns,
// indexes), named `fileName` (default: the table's own name), for transfer-set copies.
db::TableDef toTableDef(const db::TableDesc &table, std::string_view fileName = {});

// The key a table of the store is written and opened with: the table password's key, or the
// plain key for the unencrypted tables. For Dealer, the seven quote tables, VersionInfo and
// UserInfo it refuses a plain file (db::NotEncrypted); the other encrypted tables open plain
// files too.
db::Key tableKey(const db::TableDesc &table);

// Why the columns of a file do not match the table's description; empty when they match.
// With `narrowerChar` a Char column may also be narrower than described (a copy from an older
// layout: its values fit).
std::string layoutMismatch(const db::TableDesc &table, const db::TableDef &file,
                           bool narrowerChar = false);

// Opens `table` (its directory and table name set, its index set or empty) with the table's
// key and checks the file's columns against the table's layout. Every failure raises
// QuoteTableError (quoteerrors.h) naming the table, with the table layer's text: a missing
// file, a wrong key, an unknown index, a file in use, a refused layout (the file is closed
// again; the text names the file and what does not match). A UserInfo file with the older
// narrow Password column raises UserTableOutdated. A file that lacks a non-unique index of the
// description, or holds it in another form, is given it first.
void openQuoteTable(db::Table &table, const db::TableDesc &desc);

// Creates an empty file of the table in `dir` (its own name, or `fileName`). Raises db errors.
void createQuoteTable(const std::filesystem::path &dir, const db::TableDesc &table,
                      std::string_view fileName = {});

} // namespace quotes
