// Reading a set's list and checking the set before anything is read from it.

#include "quotes/transferset.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/text/strings.h"
#include "quotes/quoteschema.h"

#include <algorithm>

namespace quotes {
namespace {

// A name that stays inside the list's folder: no folder part, no "." or "..".
bool isPlainName(std::string_view name)
{
    // Refuses empty, ".", "..", any slash or backslash, and an embedded NUL, so a list row cannot
    // name a path outside its folder.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool endsWith(std::string_view s, std::string_view ext)
{
    // Case is ignored, so "Q1%QuoteParts.adt" ends with ".ADT".
    return s.size() >= ext.size() && text::iequals(s.substr(s.size() - ext.size()), ext);
}

// The entry of `names` equal to `name` without regard to case.
std::optional<std::string_view> findName(std::span<const std::string_view> names,
                                         std::string_view name)
{
    // Returns the stored entry rather than the argument, so later exact comparisons use the
    // spelling of the targets.
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](std::string_view n) { return text::iequals(n, name); });
    if (it == names.end())
        return std::nullopt;
    return *it;
}

// Every refusal is a TransferSetError that names the file.
[[noreturn]] void refuse(const std::string &fileName, const std::string &why)
{
    throw TransferSetError("The set cannot be read: " + fileName + " " + why);
}

// The 1-based place in its file of the row `rowid` of the set file `table`.
std::int64_t rowNumber(db::Database &sql, const std::string &table, const db::Value &rowid)
{
    // Counts the rows up to and including this rowid; with rowids 3, 7 and 9, rowid 7 is row 2.
    return sql.query("SELECT count(*) FROM " + table + " WHERE rowid <= ?", {rowid})
        .field(0)
        .asInt();
}

} // namespace

std::string fFindAllFiles(const std::filesystem::path &listPath)
{
    const std::filesystem::path dir = listPath.parent_path();
    std::string missing;
    for (const ListRow &row : readList(listPath)) {
        // A name that is not plain is reported as missing before any lookup. Otherwise the lookup
        // in the folder ignores case. Each missing name follows a carriage return; the result is
        // empty when every name is found.
        if (!isPlainName(row.fileName) || !os::env().findNoCase(dir, row.fileName))
            missing += "\r" + row.fileName;
    }
    return missing;
}

std::string setFileMismatch(const db::TableDesc &table, const db::TableDef &file)
{
    // A copy of an older layout lacks the columns added since; its rows give them their
    // defaults. The key columns are in every layout.
    std::vector<std::string> key;
    // With no index named PRIMARY, key stays empty and every required column is relaxed.
    for (const db::IndexDesc &index : table.indexes)
        if (text::iequals(index.name, "PRIMARY"))
            key = index.keyColumns();
    // Works on a copy, so the store's shared description stays unchanged.
    db::TableDesc older = table;
    for (db::ColumnDesc &column : older.columns) {
        const bool inKey = std::any_of(key.begin(), key.end(), [&](const std::string &k) {
            return text::iequals(k, column.name);
        });
        if (column.presence == db::Presence::Required && !inKey)
            column.presence = db::Presence::Optional;
    }
    return layoutMismatch(older, file, true);
}

// Every list row is checked in list order, and the first problem raises. The row must be a plain
// name with a '%' before its table name. .ADM files are skipped. A passed-over table need only be
// present. A target may be filled only once, and its definition must open and fit.
std::vector<SetFile> checkSet(const std::filesystem::path &listPath,
                              std::span<const std::string_view> targets,
                              std::span<const std::string_view> passedOver, const db::Key &key,
                              const LayoutCheck &fits)
{
    const std::filesystem::path dir = listPath.parent_path();
    std::vector<SetFile> files;
    for (const ListRow &row : readList(listPath)) {
        const std::string &name = row.fileName;
        if (!isPlainName(name))
            refuse(name, "is not a file of the list's folder.");
        // The table is named after the first '%'; for "Q1%QuoteParts.ADT", aimed is
        // "QuoteParts.ADT".
        const size_t percent = name.find('%');
        if (percent == std::string::npos)
            refuse(name, "names no table.");
        const std::string_view aimed = std::string_view(name).substr(percent + 1);
        if (endsWith(aimed, ".ADM"))
            continue; // memo text travels in its table's rows
        if (!endsWith(aimed, ".ADT"))
            refuse(name, "is not a table file.");
        // Strips the four characters of ".ADT", which leaves "QuoteParts".
        const std::string_view table = aimed.substr(0, aimed.size() - 4);
        // A passed-over file is only looked for in the folder. It is never opened or matched
        // against a layout, and it is left out of the result.
        if (findName(passedOver, table)) {
            if (!os::env().findNoCase(dir, name))
                refuse(name, "is not in the list's folder.");
            continue;
        }
        const std::optional<std::string_view> target = findName(targets, table);
        if (!target)
            refuse(name, "is not aimed at a table this set may fill.");
        // A second file aimed at the same table is refused, so each target is filled by at most
        // one file.
        if (std::any_of(files.begin(), files.end(),
                        [&](const SetFile &f) { return f.table == *target; }))
            refuse(name, "fills a table a file before it fills.");
        // Drops the extension from the whole name; "Q1%QuoteParts.ADT" gives the stem
        // "Q1%QuoteParts", which the later queries use as the table's name.
        const std::string stem = name.substr(0, name.size() - 4);
        const db::TableDesc &desc = quoteTable(*target);
        SetFile file{name, stem, std::string(*target), {}};
        // An engine error on reading becomes a refusal that carries the engine's message.
        try {
            file.definition = db::readTableDef(dir, stem, key);
        } catch (const db::Error &e) {
            refuse(name, std::string("cannot be opened (") + e.what() + ").");
        }
        // The caller's check returns an empty string when the file fits; any other text describes
        // the mismatch.
        const std::string mismatch = fits(desc, file.definition);
        if (!mismatch.empty())
            refuse(name, "does not fit table " + std::string(*target) + " (" + mismatch + ").");
        files.push_back(std::move(file));
    }
    // The files come back in list order, without .ADM and passed-over files.
    return files;
}

namespace {

// What a TimeStamp column holds, as a condition on one value `q`: true for a value it cannot
// hold. The other types are checked by the engine's refused_values().
std::string refusedTimeStamp(const std::string &q)
{
    // NULL passes. Text passes when julianday can read it or when it is blank after trimming
    // spaces and tabs, so "abc" is refused and "   " passes. Every other storage type is refused.
    return "CASE typeof(" + q + ") WHEN 'null' THEN 0 WHEN 'text' THEN julianday(" + q +
           ") IS NULL AND trim(" + q + ", ' ' || char(9)) <> '' ELSE 1 END";
}

// The dealer's words for a value `column` refused.
std::string refusal(const db::ColumnDesc &column, const db::Value &value)
{
    // Checked first, because a blob has no text to show.
    if (value.isBlob())
        return "binary data is no value of this column.";
    const std::string text = value.asString();
    // A text can fail a Char column only by its length, so the message gives the count of
    // characters.
    if (column.type == db::ColumnType::Char) {
        const std::string kept = db::fitChar(text, 0);
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é", which is two
        // bytes, counts as one character.
        const auto chars =
            std::count_if(kept.begin(), kept.end(), [](char c) { return (c & 0xC0) != 0x80; });
        return "a text of " + std::to_string(chars) + " characters is longer than the column's " +
               std::to_string(column.width) + ".";
    }
    // Shows at most 40 characters, with "..." inside the closing quote when the text was cut.
    const std::string shown =
        "\"" + db::leftChars(text, 40) + (db::leftChars(text, 40) == text ? "\"" : "...\"");
    using enum db::ColumnType;
    switch (column.type) {
    case Integer:
        return shown + " is not a whole number from -2147483648 to 2147483647.";
    case ShortInt:
        return shown + " is not a whole number from -32768 to 32767.";
    case Logical:
        return shown + " is not True or False.";
    case Date:
    case TimeStamp:
        return shown + " is not a date.";
    // Covers the remaining numeric types.
    default:
        return shown + " is not a number.";
    }
}

// The checks of the values of set file `file`: per column checked, its store column and name,
// and the condition true for a value it refuses; `any`, true for a row holding such a value.
struct ValueChecks
{
    // checked, values and conditions run in parallel: entry i of each belongs to the same column.
    std::vector<std::pair<const db::ColumnDesc *, std::string>> checked;
    std::string values, conditions, any;
};

// Walks the file's columns in the file's order and skips any column the store does not describe,
// as well as Blob columns. A column for which valueKind gives no kind gets its own
// refusedTimeStamp condition. Every other column adds its own refused_values condition and also
// joins a batched call that feeds any.
ValueChecks valueChecks(const SetFile &file)
{
    const db::TableDesc &desc = quoteTable(file.table);
    ValueChecks checks;
    // One call checks many values of a row; a call takes at most 127 arguments.
    constexpr int kPerCall = 100;
    std::string kinds, values;
    int inCall = 0;
    // Adds one refused_values call over the batch to any, joined by OR, then resets the batch. An
    // empty batch adds nothing.
    const auto endCall = [&] {
        if (inCall > 0)
            checks.any += (checks.any.empty() ? "" : " OR ") +
                          ("refused_values('" + kinds + "'" + values + ")");
        kinds.clear();
        values.clear();
        inCall = 0;
    };
    for (const db::Column &column : file.definition.columns) {
        const db::ColumnDesc *described = desc.column(column.name);
        if (!described || described->type == db::ColumnType::Blob)
            continue;
        const std::string q = db::quoteName(column.name);
        checks.checked.emplace_back(described, column.name);
        checks.values += ", " + q;
        const std::string kind = db::valueKind(described->type, described->width);
        if (kind.empty()) {
            checks.conditions += ", " + refusedTimeStamp(q);
            checks.any += (checks.any.empty() ? "" : " OR ") + refusedTimeStamp(q);
            continue;
        }
        checks.conditions += ", refused_values('" + kind + "', " + q + ")";
        kinds += (kinds.empty() ? "" : " ") + kind;
        values += ", " + q;
        // 250 batched columns make calls of 100, 100 and 50.
        if (++inCall == kPerCall)
            endCall();
    }
    // Flushes the last, partly filled batch.
    endCall();
    return checks;
}

} // namespace

void checkSetValues(const std::filesystem::path &dir, std::span<const SetFile> files,
                    const db::Key &key)
{
    db::Database sql(dir, key);
    // Each file's check finds the first row by rowid that holds any refused value. It then names
    // the first flagged column of that row.
    sql.limitCache(kTransferCacheKib);
    for (const SetFile &file : files) {
        const auto [checked, values, conditions, any] = valueChecks(file);
        if (checked.empty())
            continue;
        const std::string table = db::quoteName(file.stem);
        // The row reads as the rowid, then one flag per checked column, then the values. With n
        // columns, column i has its flag at field 1+i and its value at field 1+n+i; for n = 3 and
        // i = 1, those are fields 2 and 5.
        const db::Query bad = sql.query("SELECT rowid" + conditions + values + " FROM " + table +
                                        " WHERE " + any + " ORDER BY rowid LIMIT 1");
        if (bad.isEmpty())
            continue;
        const db::Value rowid = bad.field(0);
        const std::int64_t row = rowNumber(sql, table, rowid);
        // refuse throws, so only the first flagged column is reported.
        for (size_t i = 0; i < checked.size(); ++i) {
            if (!bad.field(int(1 + i)).asInt())
                continue;
            const auto &[column, name] = checked[i];
            refuse(file.fileName, "row " + std::to_string(row) + ", column " + name + ": " +
                                      refusal(*column, bad.field(int(1 + checked.size() + i))));
        }
    }
}

} // namespace quotes

namespace quotes {

db::Query readSetFile(const std::filesystem::path &dir, const SetFile &file, const db::Key &key)
{
    // Reads every column of the file's own table, which is named by its stem.
    return db::Database(dir, key).query("SELECT * FROM " + db::quoteName(file.stem));
}

namespace {

// The columns of store table `table` that an INSERT from `source` fills, in the table's order:
// those `source` has too (case ignored) with their position in it, then each Logical it lacks
// with position -1, which stands for False.
std::vector<std::pair<std::string, int>> copiedColumns(db::Database &sql, const std::string &table,
                                                       const std::vector<db::Column> &source)
{
    // WHERE 0 returns no rows but still gives the store table's columns.
    const db::Query target = sql.query("SELECT * FROM " + db::quoteName(table) + " WHERE 0");
    std::vector<std::pair<std::string, int>> copied, defaulted;
    for (const db::Column &column : target.columns()) {
        const auto it = std::find_if(source.begin(), source.end(), [&](const db::Column &c) {
            return text::iequals(c.name, column.name);
        });
        // Matching ignores case, and the store's spelling is kept.
        if (it != source.end())
            copied.emplace_back(column.name, int(it - source.begin()));
        else if (column.type == db::ColumnType::Logical)
            defaulted.emplace_back(column.name, -1);
    }
    // Defaulted Logical columns follow all of the copied ones.
    copied.insert(copied.end(), defaulted.begin(), defaulted.end());
    return copied;
}

std::string nameList(const std::vector<std::pair<std::string, int>> &columns)
{
    std::string names;
    for (const auto &column : columns)
        names += (names.empty() ? "" : ", ") + db::quoteName(column.first);
    return names;
}

} // namespace

// Fills m_columns and m_sourceAt in parallel, with one '?' per column. For QuoteNo and RoomId plus
// a missing Logical Flag, the result is INSERT INTO "QuoteParts" ("QuoteNo", "RoomId", "Flag")
// VALUES (?, ?, ?).
SetRowCopy::SetRowCopy(db::Database &sql, const SetFile &file, const db::Query &source)
    : m_sql(sql), m_file(file)
{
    const auto copied = copiedColumns(sql, file.table, source.columns());
    std::string marks;
    for (const auto &[name, at] : copied) {
        m_columns.push_back(name);
        m_sourceAt.push_back(at);
        marks += marks.empty() ? "?" : ", ?";
    }
    m_into = db::quoteName(file.table) + " (" + nameList(copied) + ")";
    m_insert = "INSERT INTO " + m_into + " VALUES (" + marks + ")";
}

// Copies all rows in one INSERT ... SELECT from the file's table, putting 0 for each Logical
// column the file lacks, and returns exec's result.
int copySetRows(db::Database &sql, const std::string &table, const SetFile &file)
{
    const auto copied = copiedColumns(sql, table, file.definition.columns);
    std::string values;
    for (const auto &[name, at] : copied)
        values += (values.empty() ? "" : ", ") + (at < 0 ? std::string("0") : db::quoteName(name));
    return sql.exec("INSERT INTO " + db::quoteName(table) + " (" + nameList(copied) + ") SELECT " +
                    values + " FROM " + db::quoteName(file.stem));
}

// For each insert column, a fixed value wins and becomes '?', with its value pushed onto params in
// column order. Otherwise the column is read from the set by its name there, and a defaulted
// Logical reads 0.
std::string SetRowCopy::selectList(const RowValues &fixed, db::Params &params) const
{
    std::string select;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const auto it = std::find_if(fixed.begin(), fixed.end(), [&](const auto &r) {
            return text::iequals(r.first, m_columns[i]);
        });
        std::string item = "0";
        if (it != fixed.end()) {
            item = "?";
            params.push_back(it->second);
        } else if (m_sourceAt[i] >= 0) {
            item = db::quoteName(m_file.definition.columns[std::size_t(m_sourceAt[i])].name);
        }
        select += (select.empty() ? "" : ", ") + item;
    }
    return select;
}

void SetRowCopy::insertAll(db::Database &set, const RowValues &fixed)
{
    // The select reads the insert's values in its order, then whether the row holds a value
    // refused.
    db::Params params;
    // The last selected column, the OR of the value checks or 0, tells insertRows whether the row
    // holds a refused value.
    const std::string refused = valueChecks(m_file).any;
    const std::string table = db::quoteName(m_file.stem);
    const std::string select = "SELECT " + selectList(fixed, params) + ", " +
                               (refused.empty() ? "0" : refused) + " FROM " + table +
                               " ORDER BY rowid";
    std::int64_t inserted = 0;
    try {
        // A false return means a row was refused after inserted rows were stored. checkSetValues
        // raises with the column and the value. The general refusal is raised only when
        // checkSetValues finds nothing.
        if (!m_sql.insertRows(set, select, params, m_insert, inserted)) {
            checkSetValues(set.directory(), {&m_file, 1}, set.key());
            // With m_row at 10 and 4 rows stored in this call, the refused row is reported as row
            // 15.
            refuse(m_file.fileName, "row " + std::to_string(m_row + inserted + 1) +
                                        " holds a value its table cannot.");
        }
        m_row += int(inserted);
    } catch (const db::UniqueViolation &) {
        // Inserted alone, the row refused names itself as insert() names it.
        m_row += int(inserted);
        insert(set.query("SELECT * FROM " + table + " ORDER BY rowid LIMIT 1 OFFSET ?", {inserted}),
               fixed);
        throw;
    }
}

void SetRowCopy::insertAttached(const std::string &schema, db::Database &set,
                                const RowValues &fixed, const std::string &refused)
{
    db::Params params;
    // The caller's extra condition is OR-ed with the value checks.
    std::string checks = valueChecks(m_file).any;
    if (!refused.empty())
        checks += (checks.empty() ? "" : " OR ") + refused;
    const std::string insert =
        "INSERT OR ROLLBACK INTO " + m_into + " SELECT " + selectList(fixed, params) + " FROM " +
        db::quoteName(schema) + "." + db::quoteName(m_file.stem) + " c" +
        (checks.empty() ? "" : " WHERE check_row(" + checks + ")") + " ORDER BY c.rowid";
    try {
        // exec returns the count of rows stored, which advances the row count.
        m_row += m_sql.exec(insert, params);
    } catch (const db::RowRefused &) {
        // checkSetValues names the refused column and value; when it names nothing, the engine's
        // error goes on.
        checkSetValues(set.directory(), {&m_file, 1}, set.key());
        throw;
    } catch (const db::UniqueViolation &) {
        // Raises only if two rows of the set share a primary key; otherwise the duplicate is with
        // the store and the original exception goes on.
        refuseKeyMetTwice(set, fixed);
        throw;
    }
}

db::Params SetRowCopy::rowValues(const db::Query &source, const RowValues &replace) const
{
    // For each column, a replacement wins; a defaulted Logical gets False; any other column gets
    // the source field at its position.
    db::Params values;
    values.reserve(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const auto it = std::find_if(replace.begin(), replace.end(), [&](const auto &r) {
            return text::iequals(r.first, m_columns[i]);
        });
        values.push_back(it != replace.end() ? it->second
                         : m_sourceAt[i] < 0 ? db::Value(false)
                                             : source.field(m_sourceAt[i]));
    }
    return values;
}

void SetRowCopy::insert(const db::Query &source, const RowValues &replace)
{
    // Counted before the insert, so refuseKey reports the row just tried.
    ++m_row;
    const db::Params values = rowValues(source, replace);
    try {
        m_sql.exec(m_insert, values);
    } catch (const db::UniqueViolation &) {
        refuseKey(source, values);
    }
}

void SetRowCopy::refuseKey(const db::Query &source, const db::Params &values) const
{
    // The row as the dealer finds it in the set, and where it was to go.
    const auto place = [&](bool stored) {
        std::string room, quote;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const std::string value =
                (stored || m_sourceAt[i] < 0 ? values[i] : source.field(m_sourceAt[i])).asString();
            if (text::iequals(m_columns[i], "RoomId"))
                room = "room " + value + " of ";
            else if (text::iequals(m_columns[i], "QuoteNo"))
                quote = "quote " + value;
        }
        return room + quote;
    };
    refuse(m_file.fileName, "row " + std::to_string(m_row) + ", " + place(false) +
                                ", cannot be stored as " + place(true) +
                                ": the store holds a row with its key already.");
}

void SetRowCopy::refuseKeyMetTwice(db::Database &set, const RowValues &fixed)
{
    std::string same;
    // Joins on each key column of a unique index named PRIMARY; without one there is nothing to
    // compare, and the function returns.
    for (const db::IndexDesc &index : quoteTable(m_file.table).indexes) {
        if (!index.unique || !text::iequals(index.name, "PRIMARY"))
            continue;
        for (const std::string &key : index.keyColumns())
            same += " AND p." + db::quoteName(key) + " = c." + db::quoteName(key);
    }
    if (same.empty())
        return;
    const std::string table = db::quoteName(m_file.stem);
    // The self-join with p.rowid < c.rowid finds the first row that repeats the key of an earlier
    // row.
    const db::Query twice =
        set.query("SELECT c.rowid FROM " + table + " c JOIN " + table + " p ON p.rowid < c.rowid" +
                  same + " ORDER BY c.rowid LIMIT 1");
    if (twice.isEmpty())
        return;
    const db::Value rowid = twice.field(0);
    // m_row becomes that row's place, so refuseKey names it.
    m_row = int(rowNumber(set, table, rowid));
    const db::Query source = set.query("SELECT * FROM " + table + " WHERE rowid = ?", {rowid});
    refuseKey(source, rowValues(source, fixed));
}

namespace {

// An integer column's value as a number: 0 for an empty one.
std::string number(const std::string &column)
{
    // NULL, text and real values count as 0.
    return "(CASE WHEN typeof(" + column + ") = 'integer' THEN " + column + " ELSE 0 END)";
}

} // namespace

// Refuses the first problem found within the set's own files. The set may hold at most one dealer
// row. No header may count more rooms than the set holds. Each room, part, modification and add-on
// must have its parent row. A child whose parent file is absent has every row refused.
void checkSetCoherence(const std::filesystem::path &dir, std::span<const SetFile> files,
                       const db::Key &key)
{
    const auto fileOf = [&](std::string_view table) -> const SetFile * {
        const auto it = std::find_if(files.begin(), files.end(),
                                     [&](const SetFile &f) { return f.table == table; });
        return it == files.end() ? nullptr : &*it;
    };
    db::Database sql(dir, key);
    sql.limitCache(kTransferCacheKib);
    // The first row of `child` (selecting `what` after its rowid) that `parent`, the stem of
    // the file it hangs on or none, lacks by `match`; refused with `describe` of its values.
    const auto orphans = [&](const SetFile *child, const SetFile *parent, const std::string &what,
                             const std::string &match, const std::string &lacks,
                             const std::function<std::string(const db::Query &)> &describe) {
        // A table without a file has nothing to check.
        if (!child)
            return;
        const std::string table = db::quoteName(child->stem);
        // A join, not a subquery per row: the engine indexes the parent's copy for it, which
        // has no index of its own, so the check stays linear in the set's size.
        std::string select = "SELECT c.rowid, " + what + " FROM " + table + " c";
        // Without a parent file there is no join and no WHERE, so the child's first row is
        // refused.
        if (parent)
            select += " LEFT JOIN " + db::quoteName(parent->stem) + " p ON " + match +
                      " WHERE p.rowid IS NULL";
        const db::Query bad = sql.query(select + " ORDER BY c.rowid LIMIT 1");
        if (bad.isEmpty())
            return;
        refuse(child->fileName,
               "row " + std::to_string(rowNumber(sql, table, bad.field(0))) + ", " + describe(bad) +
                   ", has no " + lacks + " in the set (" +
                   (parent ? parent->fileName + " lacks it" : "the list names no copy of it") +
                   ").");
    };
    const auto field = [](const db::Query &q, int i) { return q.field(i).asString(); };

    if (const SetFile *dealer = fileOf("Dealer")) {
        const std::int64_t rows =
            sql.query("SELECT count(*) FROM " + db::quoteName(dealer->stem)).field(0).asInt();
        // Zero or one dealer row passes.
        if (rows > 1)
            refuse(dealer->fileName, "holds " + std::to_string(rows) +
                                         " dealer rows; a backup holds the one dealer row.");
    }
    const SetFile *headers = fileOf("QuoteHeaders");
    const SetFile *rooms = fileOf("QuoteRooms");
    const SetFile *parts = fileOf("QuoteParts");
    // A header counts its rooms: a set holding fewer lost them.
    if (headers) {
        const std::string table = db::quoteName(headers->stem);
        // The rooms counted per quote once, joined: a count per header would read the rooms'
        // copy once for every header.
        const std::string counted = rooms ? " LEFT JOIN (SELECT QuoteNo, count(*) AS Held FROM " +
                                                db::quoteName(rooms->stem) +
                                                " GROUP BY QuoteNo) r ON r.QuoteNo = h.QuoteNo"
                                          : std::string();
        // Without a rooms file, held is 0, so any header counting a room is refused.
        const std::string held = rooms ? "COALESCE(r.Held, 0)" : "0";
        const db::Query bad =
            sql.query("SELECT h.rowid, h.QuoteNo, " + number("h.RoomCount") + ", " + held +
                      " FROM " + table + " h" + counted + " WHERE " + number("h.RoomCount") +
                      " > " + held + " ORDER BY h.rowid LIMIT 1");
        if (!bad.isEmpty()) {
            const std::string count = field(bad, 2);
            refuse(headers->fileName,
                   "row " + std::to_string(rowNumber(sql, table, bad.field(0))) + ", quote " +
                       field(bad, 1) + ", counts " + count + (count == "1" ? " room" : " rooms") +
                       " but the set holds " + field(bad, 3) + " (" +
                       (rooms ? rooms->fileName + " lacks them"
                              : std::string("the list names no copy of QuoteRooms")) +
                       ").");
        }
    }
    // Checked from the top down, so a missing header is reported before the parts of the rooms
    // below it.
    orphans(rooms, headers, "c.QuoteNo, c.RoomId", "p.QuoteNo = c.QuoteNo", "header",
            [&](const db::Query &q) { return "room " + field(q, 2) + " of quote " + field(q, 1); });
    orphans(parts, rooms, "c.QuoteNo, c.RoomId, c.PartId",
            "p.QuoteNo = c.QuoteNo AND p.RoomId = c.RoomId", "room", [&](const db::Query &q) {
                return "part " + field(q, 3) + " of room " + field(q, 2) + " of quote " +
                       field(q, 1);
            });
    orphans(fileOf("QuoteMods"), parts, "c.QuoteNo, c.RoomId, c.PartId, c.ModId",
            "p.QuoteNo = c.QuoteNo AND p.RoomId = c.RoomId AND p.PartId = c.PartId", "part",
            [&](const db::Query &q) {
                return "modification " + field(q, 4) + " of part " + field(q, 3) + " of room " +
                       field(q, 2) + " of quote " + field(q, 1);
            });
    orphans(
        fileOf("QuoteAddOns"), headers, "c.QuoteNo, c.AddOnId", "p.QuoteNo = c.QuoteNo", "header",
        [&](const db::Query &q) { return "add-on " + field(q, 2) + " of quote " + field(q, 1); });
}

// Gives a NOT EXISTS condition on the store's parent table, matched on the shared key columns
// against the alias c. The result is empty for a table without a parent.
std::string lacksParent(std::string_view table)
{
    const auto lacks = [](const std::string &parent, std::initializer_list<const char *> keys) {
        std::string match;
        for (const char *key : keys) {
            const std::string q = db::quoteName(key);
            match += (match.empty() ? "" : " AND ") + ("p." + q + " = c." + q);
        }
        return "NOT EXISTS (SELECT 1 FROM " + parent + " p WHERE " + match + ")";
    };
    if (table == "QuoteRooms" || table == "QuoteAddOns")
        return lacks("QuoteHeaders", {"QuoteNo"});
    if (table == "QuoteParts")
        return lacks("QuoteRooms", {"QuoteNo", "RoomId"});
    if (table == "QuoteMods")
        return lacks("QuoteParts", {"QuoteNo", "RoomId", "PartId"});
    return {};
}

void checkStoreCoherence(db::Database &sql, const std::filesystem::path &dir,
                         std::span<const SetFile> files, const db::Key &key,
                         std::span<const std::string> checkedInCopy)
{
    // Runs on the store after the copy, over all its rows, with correlated subqueries rather than
    // the joins used on the set.
    std::vector<std::string> checks = {
        "SELECT 1 WHERE (SELECT count(*) FROM Dealer) > 1",
        "SELECT 1 FROM QuoteHeaders h WHERE " + number("h.RoomCount") +
            " > (SELECT count(*) FROM QuoteRooms r WHERE r.QuoteNo = h.QuoteNo) LIMIT 1"};
    for (const SetFile &file : files) {
        const std::string lacking = lacksParent(file.table);
        // A table named in checkedInCopy gets no orphan check here.
        if (!lacking.empty() && std::find(checkedInCopy.begin(), checkedInCopy.end(), file.table) ==
                                    checkedInCopy.end())
            checks.push_back("SELECT 1 FROM " + db::quoteName(file.table) + " c WHERE " + lacking +
                             " LIMIT 1");
    }
    for (const std::string &check : checks) {
        if (sql.query(check).isEmpty())
            continue;
        // The set's own rows name what is missing.
        checkSetCoherence(dir, files, key);
        throw TransferSetError("The set cannot be read: its rows do not hang together.");
    }
}

} // namespace quotes
