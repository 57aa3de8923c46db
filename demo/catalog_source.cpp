/*
 * Turns the sample catalog's CSV sources into typed tables and writes them as table files.
 * readVersionSources and readFixedSources walk the descriptions of catalog::catalogTables() and
 * then catalog::alternateTables(), read each CSV that exists, and hand it to typeSourceTable,
 * which takes the column layout from the description and converts each cell through typedValue.
 * Any CSV or cell error leaves as a SourceError naming the file and line. writeTables then
 * recreates each table and fills it in one transaction.
 */
#include "demo/catalog_source.h"

#include "demo/door_photo.h"
#include "platform/db/database.h"
#include "platform/db/files.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace demo {

namespace {

// Builds a message such as `AB/CabMods.csv:12: column "Price": "x" is not a number`, where the
// line is the one the row starts on.
SourceError cellError(const std::string &source, int line, const std::string &column,
                      const std::string &what)
{
    return SourceError(source + ":" + std::to_string(line) + ": column \"" + column +
                       "\": " + what);
}

// True only when the whole text is the number: "12a" and " 12" fail because from_chars must
// consume every character, and a leading '+' is refused outright.
template <typename T> bool parseNumber(const std::string &text, T &out)
{
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+')
        return false;
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// An empty cell becomes NULL for every type, before any width or range check applies. Other
// failures throw, and typeSourceTable turns them into cell errors.
db::Value typedValue(const db::Column &column, const std::string &text)
{
    if (text.empty())
        return {};
    switch (column.type) {
    case db::ColumnType::Char:
        // The width counts bytes, so a 10-byte UTF-8 text fails a Char(8) column.
        if (int(text.size()) > column.width)
            throw std::invalid_argument("\"" + text + "\" is longer than " +
                                        std::to_string(column.width) + " characters");
        return text;
    case db::ColumnType::Memo:
    case db::ColumnType::Date:
    case db::ColumnType::TimeStamp:
        return text;
    case db::ColumnType::Integer:
    case db::ColumnType::ShortInt: {
        long long v = 0;
        if (!parseNumber(text, v))
            throw std::invalid_argument("\"" + text + "\" is not a whole number");
        // The value is parsed as long long and then bounded, so "40000" fails a ShortInt and
        // "3000000000" fails an Integer.
        if (column.type == db::ColumnType::ShortInt ? (v < -32768 || v > 32767)
                                                    : (v < INT32_MIN || v > INT32_MAX))
            throw std::invalid_argument("\"" + text + "\" is out of range");
        return v;
    }
    case db::ColumnType::Double:
    case db::ColumnType::Money: {
        double v = 0;
        // from_chars accepts "inf" and "nan", so the finiteness test is what refuses them.
        if (!parseNumber(text, v) || !std::isfinite(v))
            throw std::invalid_argument("\"" + text + "\" is not a number");
        return v;
    }
    case db::ColumnType::Logical:
        if (text == "T")
            return true;
        if (text == "F")
            return false;
        throw std::invalid_argument("\"" + text + "\" is not T or F");
    case db::ColumnType::Blob: {
        // The cell holds a photo description; the JPEG is drawn and encoded here and stored as a
        // Blob.
        const auto jpeg = encodeDoorPhoto(parseDoorPhoto(text));
        return db::Blob{std::string(jpeg.begin(), jpeg.end())};
    }
    }
    return {};
}

std::vector<SourceTable> readFolder(const fs::path &folder, const std::string &version, bool fixed)
{
    std::vector<SourceTable> out;
    for (const auto *tables : {&catalog::catalogTables(), &catalog::alternateTables()})
        for (const auto &desc : *tables) {
            // A non-versioned description is read only from the fixed folder, and a versioned one
            // only from a version folder.
            if (desc.versioned == fixed)
                continue;
            const fs::path file = folder / (std::string(desc.name) + ".csv");
            if (!fs::exists(file))
                continue;
            try {
                out.push_back(typeSourceTable(desc, version, readCsvFile(file), file.string()));
            } catch (const CsvError &e) {
                // This gives callers one error type, and the CsvError text already carries the
                // file and line.
                throw SourceError(e.what());
            }
        }
    return out;
}

} // namespace

SourceTable typeSourceTable(const db::TableDesc &desc, const std::string &version,
                            const CsvTable &csv, const std::string &source)
{
    SourceTable t;
    t.desc = &desc;
    t.source = source;
    try {
        // The description derives the table name and columns from the version and header; its
        // invalid_argument gets the file name prefixed.
        t.def = desc.definition(version, csv.header);
    } catch (const std::invalid_argument &e) {
        throw SourceError(source + ": " + e.what());
    }
    // The definition orders the columns; find each one's position in the source row.
    std::vector<size_t> from;
    for (const auto &c : t.def.columns)
        from.push_back(
            size_t(std::find(csv.header.begin(), csv.header.end(), c.name) - csv.header.begin()));
    for (size_t r = 0; r < csv.rows.size(); ++r) {
        std::vector<db::Value> row;
        for (size_t i = 0; i < t.def.columns.size(); ++i) {
            const auto &column = t.def.columns[i];
            try {
                // from[i] maps definition order back to the header position, so rows come out in
                // def.columns order whatever order the header uses.
                row.push_back(typedValue(column, csv.rows[r][from[i]]));
            } catch (const std::exception &e) {
                throw cellError(source, csv.rowLines[r], column.name, e.what());
            }
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

std::vector<SourceTable> readVersionSources(const fs::path &root, const std::string &version)
{
    // The check must return the version present, non-empty and unchanged, so a name the check
    // would alter is refused.
    const auto checked = catalog::checkPriceVersion(version);
    if (!checked || checked->empty() || *checked != version)
        throw std::invalid_argument("not a price version: \"" + version + "\"");
    return readFolder(root / version, version, false);
}

std::vector<SourceTable> readFixedSources(const fs::path &root)
{
    return readFolder(root / "fixed", "", true);
}

std::vector<std::string> sourceVersions(const fs::path &root)
{
    std::vector<std::string> out;
    for (const auto &entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        const auto checked = catalog::checkPriceVersion(name);
        // This uses the same test as readVersionSources, so every name listed can be read; plain
        // files are skipped.
        if (entry.is_directory() && checked && !checked->empty() && *checked == name)
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void writeTables(const fs::path &dir, const std::vector<SourceTable> &tables, const db::Key &key)
{
    for (const auto &t : tables) {
        const db::Key tableKey = t.desc->encrypted ? key : db::Key();
        // Any existing table is dropped first, so the file holds only these rows.
        if (db::tableExists(dir, t.def.name))
            db::deleteTable(dir, t.def.name);
        db::createTable(dir, t.def, tableKey);
        if (t.rows.empty())
            continue;
        // For columns a, b and c this builds INSERT INTO t (a, b, c) VALUES (?, ?, ?), with each
        // name passed through db::quoteName, and it is bound once per row.
        std::string sql = "INSERT INTO " + db::quoteName(t.def.name) + " (";
        std::string marks;
        for (size_t i = 0; i < t.def.columns.size(); ++i) {
            sql += (i ? ", " : "") + db::quoteName(t.def.columns[i].name);
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        db::Transaction tx(dir, tableKey, {t.def.name});
        for (const auto &row : t.rows)
            tx.database().exec(sql, row);
        tx.commit();
    }
}

} // namespace demo
