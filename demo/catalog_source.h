#pragma once

// The sample catalog's text sources and how they become table files.
//
// Layout of a source folder (demo/catalog):
//   <version>/<BaseName>.csv   one file per versioned table of that price version
//   ("AB/CabMods.csv") fixed/<BaseName>.csv       the tables without price version
//   ("fixed/2020Conversion.csv")
// The header row of a file is the version's column layout; every name in it must be described
// in catalog/catalog_tables.h. Cells are typed by the description: Logical "T"/"F", numbers in
// the C locale, Char at most its width, a photo as "jpeg:96x128:E8C89A:shaker" (see
// door_photo.h); an empty cell is NULL. A table without a file is absent from that version.

#include "catalog/catalog_tables.h"
#include "demo/csv.h"
#include "platform/db/key.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo {

namespace fs = std::filesystem;

// A source that does not fit its description: the file, line and column are in what().
class SourceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One table of one version as its source gives it.
struct SourceTable
{
    const db::TableDesc *desc = nullptr;
    db::TableDef def;                         // named as the file is ("CabModsAB")
    std::vector<std::vector<db::Value>> rows; // in def.columns order
    std::string source;                       // the file it came from, for messages
};

// Types the cells of `csv` by `desc` for `version` (ignored for tables with fixed names).
// Raises SourceError.
SourceTable typeSourceTable(const db::TableDesc &desc, const std::string &version,
                            const CsvTable &csv, const std::string &source);

// The versioned tables of `version` found in `root`/<version>, in the order of
// catalog::catalogTables(), then of catalog::alternateTables(). Raises SourceError (also for a
// malformed CSV) and, for a version that is not a valid price version, std::invalid_argument.
std::vector<SourceTable> readVersionSources(const fs::path &root, const std::string &version);
// The fixed-name tables found in `root`/fixed.
std::vector<SourceTable> readFixedSources(const fs::path &root);

// The price versions under `root`: every folder whose name is a valid price version, sorted.
std::vector<std::string> sourceVersions(const fs::path &root);

// Writes each table as a new table file in `dir` (which must exist), encrypted with `key`
// when its description says so and plain otherwise, rows in one transaction per table. A
// table file that already exists is replaced. Raises db::Error.
void writeTables(const fs::path &dir, const std::vector<SourceTable> &tables, const db::Key &key);

} // namespace demo
