/*
 * Manages the table files of a directory, each table being one "<name>.ADT" file found without
 * regard to case and changed through a short-lived SQLite connection opened on it. New content is
 * never written over a target: createTable and rewriteWithKey build a unique sibling staging file,
 * then put it in place by a link that refuses an existing target or by a rename. On any failure
 * they remove the staging file and its journal. File-system calls go through os::env(), and onSeam
 * turns its OsError into an IoError naming the file. Changes of several statements run inside
 * BEGIN IMMEDIATE and roll back on any exception.
 */
#include "platform/db/files.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"

#include "platform/os/env.h"
#include "platform/text/strings.h"

#include <set>

namespace fs = std::filesystem;

namespace db {

namespace detail {

// The layer's own file operations go through the OS seam (so tests can fail them); its
// failures are the layer's IoError.
template <class F> auto onSeam(const fs::path &file, const char *what, F &&operation)
{
    try {
        return operation(os::env());
    } catch (const os::OsError &e) {
        // The OS message follows `what`, and the file becomes the context, so what() reads "what:
        // reason (file)".
        throw IoError(std::string(what) + ": " + e.what(), file.string());
    }
}

fs::path stagingPath(const fs::path &target)
{
    // The environment makes a new unique name beside the target, so the later link or rename stays
    // within one folder.
    return onSeam(target, "cannot create a file beside the table",
                  [&](os::Env &env) { return env.createUniqueSibling(target); });
}

// The removal results are ignored, so a missing journal is no error.
void removeWithJournal(const fs::path &file)
{
    os::env().removeFile(file);
    os::env().removeFile(fs::path(file.string() + "-journal"));
}

void publishStaged(const fs::path &staging, const fs::path &target)
{
    // linkFile returning false means the target already existed.
    bool linked = false;
    try {
        linked = onSeam(target, "cannot put the table file in place",
                        [&](os::Env &env) { return env.linkFile(staging, target); });
    } catch (...) {
        // A failed link must not leave the staging file behind; the error is rethrown after the
        // cleanup.
        removeWithJournal(staging);
        throw;
    }
    removeWithJournal(staging);
    // Checked after the cleanup, so the staging file is gone even when another process created the
    // target first.
    if (!linked)
        throw Error("table exists already", target.string());
}

} // namespace detail

using detail::createIndexSql;
using detail::createTableSql;
using detail::removeWithJournal;
using detail::stagingPath;

namespace {

void checkName(std::string_view name)
{
    // Table names become file names, so a name that is empty or holds a path separator or NUL is
    // refused before any file access.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        throw ValueError("invalid table name '" + std::string(name) + "'", "");
}

fs::path requireFile(const fs::path &dir, std::string_view name)
{
    auto f = findTableFile(dir, name);
    if (!f)
        raiseTableFileMissing(dir, name);
    return *f;
}

void validate(const TableDef &def)
{
    checkName(def.name);
    // Column names are compared upper-cased, so "Price" and "PRICE" count as duplicates.
    if (def.columns.empty())
        throw ValueError("a table needs at least one column", def.name);
    std::set<std::string> names;
    for (const Column &c : def.columns)
        if (c.name.empty() || !names.insert(text::toUpper(c.name)).second)
            throw ValueError("empty or duplicate column name '" + c.name + "'", def.name);
    for (const IndexDef &i : def.indexes) {
        if (i.name.empty() || i.columns.empty())
            throw ValueError("index without name or columns", def.name);
        for (const std::string &c : i.columns)
            if (def.columnIndex(c) < 0)
                throw ValueError("index " + i.name + " on unknown column " + c, def.name);
    }
}

// Writes a copy of `file` under `newKey` and renames it over the original.
void rewriteWithKey(const fs::path &file, const Key &oldKey, const Key &newKey)
{
    // A dataset or SQL connection here would go on using the replaced file.
    if (detail::fileOpenInProcess(file))
        throw StateError("the table is open; close it before changing its encryption",
                         file.string());
    // The re-keyed copy is built beside the file, so the original stays intact until the rename
    // replaces it.
    fs::path staging = stagingPath(file);
    try {
        {
            // Opened with the create flag, which ATTACH needs to make the staging file.
            auto c = detail::Connection::openFile(file, oldKey, true);
            c->attach(staging, "rekeyed", newKey);
            // sqlcipher_export copies the whole main database, schema and rows, into the staging
            // file under newKey.
            c->exec("SELECT sqlcipher_export('rekeyed')");
            c->detach("rekeyed");
        }
        detail::onSeam(file, "cannot replace the table file",
                       [&](os::Env &env) { env.renameFile(staging, file); });
    } catch (...) {
        removeWithJournal(staging);
        throw;
    }
}

} // namespace

std::optional<fs::path> findTableFile(const fs::path &dir, std::string_view name)
{
    checkName(name);
    auto file = os::env().findNoCase(dir, std::string(name) + ".ADT");
    // A name the case-blind lookup returns counts only when it is also a file that exists.
    if (file && os::env().fileExists(*file))
        return file;
    return std::nullopt;
}

void raiseTableFileMissing(const fs::path &dir, std::string_view name)
{
    const std::string file = (dir / (std::string(name) + ".ADT")).string();
    std::error_code ec;
    // The folder is listed only to tell an unreadable folder (IoError) from a missing file
    // (TableNotFound).
    fs::directory_iterator listing(dir, ec);
    if (ec == std::errc::permission_denied)
        throw IoError("the folder cannot be read: " + ec.message(), file);
    throw TableNotFound("table file not found", file);
}

bool tableExists(const fs::path &dir, std::string_view name)
{
    return findTableFile(dir, name).has_value();
}

void createTable(const fs::path &dir, const TableDef &def, const Key &key)
{
    validate(def);
    // This check gives an early error; the link in publishStaged still refuses a file another
    // process created meanwhile.
    if (tableExists(dir, def.name))
        throw Error("table exists already", (dir / (def.name + ".ADT")).string());
    fs::path target = dir / (def.name + ".ADT");
    fs::path staging = stagingPath(target);
    try {
        {
            auto c = detail::Connection::openFile(staging, key, true);
            // The table and its indexes are written in one transaction, and the connection closes
            // before the file is linked into place.
            c->exec("BEGIN");
            c->exec(createTableSql("main", def.name, def.columns));
            for (const IndexDef &i : def.indexes)
                c->exec(createIndexSql("main", def.name, def.columns, i));
            c->exec("COMMIT");
        }
        detail::publishStaged(staging, target);
    } catch (...) {
        removeWithJournal(staging);
        throw;
    }
}

TableDef readTableDef(const fs::path &dir, std::string_view name, const Key &key)
{
    auto c = detail::Connection::openFile(requireFile(dir, name), key);
    return detail::readDefinition(*c, "main", "");
}

void deleteTable(const fs::path &dir, std::string_view name)
{
    fs::path file = requireFile(dir, name);
    // A dataset or connection of this process would go on using the removed file.
    if (detail::fileOpenInProcess(file))
        throw StateError("the table is open; close it before deleting it", file.string());
    // Only the table file's removal is checked; its journal is removed afterwards without a check.
    if (!os::env().removeFile(file))
        throw IoError("cannot delete the table file", file.string());
    os::env().removeFile(fs::path(file.string() + "-journal"));
}

void emptyTable(const fs::path &dir, std::string_view name, const Key &key)
{
    auto c = detail::Connection::openFile(requireFile(dir, name), key);
    TableDef def = detail::readDefinition(*c, "main", "");
    // The definition is read only for the table's stored name; columns and indexes stay.
    c->exec("DELETE FROM " + quoteName(def.name));
}

void encryptTable(const fs::path &dir, std::string_view name, const Key &key)
{
    fs::path file = requireFile(dir, name);
    if (key.isPlain())
        throw ValueError("encrypting needs a key", file.string());
    if (!detail::isPlainFile(file)) {
        // Opening raises BadPassword when the file has another key, so success means it already
        // has this one.
        detail::Connection::openFile(file, key); // already encrypted: it must be ours
        return;
    }
    rewriteWithKey(file, Key(), key);
}

void decryptTable(const fs::path &dir, std::string_view name, const Key &key)
{
    fs::path file = requireFile(dir, name);
    // A plain file is already decrypted; otherwise `key` must open it, and the copy is written
    // plain.
    if (detail::isPlainFile(file))
        return;
    rewriteWithKey(file, key, Key());
}

namespace {

bool sameIndex(const IndexDef &a, const IndexDef &b)
{
    // Indexes are compared by what they do, not by name: two that differ only in column order are
    // different.
    if (a.unique != b.unique || a.caseInsensitive != b.caseInsensitive ||
        a.columns.size() != b.columns.size())
        return false;
    for (std::size_t i = 0; i < a.columns.size(); ++i)
        if (!text::iequals(a.columns[i], b.columns[i]))
            return false;
    return true;
}

} // namespace

bool updateIndexes(const fs::path &dir, std::string_view name, const Key &key,
                   const std::vector<IndexDef> &indexes)
{
    auto c = detail::Connection::openFile(requireFile(dir, name), key);
    // The statements that bring the file's indexes to `indexes`, from its definition as it
    // reads now.
    auto plan = [&] {
        // Indexes the file has but `indexes` does not name are kept, since only the wanted ones
        // are compared.
        TableDef def = detail::readDefinition(*c, "main", "");
        TableDef wanted{def.name, def.columns, indexes};
        validate(wanted);
        // A case rule on an index without Char keys is no rule: compare what the file can hold.
        for (IndexDef &i : wanted.indexes) {
            // Example: an index marked case-insensitive on only Integer keys folds nothing, so it
            // is compared as case-sensitive.
            bool folds = false;
            for (const std::string &k : i.columns)
                folds = folds || detail::foldsCase(def.columns, i, k);
            i.caseInsensitive = folds;
        }
        std::vector<std::string> sql;
        for (const IndexDef &i : wanted.indexes) {
            const IndexDef *have = def.index(i.name);
            if (have && sameIndex(*have, i))
                continue;
            // An index of the same name but another definition is dropped first, since CREATE
            // INDEX would fail on the name.
            if (have)
                sql.push_back("DROP INDEX " + quoteName(have->name));
            sql.push_back(createIndexSql("main", def.name, def.columns, i));
        }
        return sql;
    };
    // Nothing to change: returns without taking the write lock.
    if (plan().empty())
        return false;
    try {
        // Planned again under the write lock: another workstation may have brought the
        // indexes up to date since the first reading.
        c->exec("BEGIN IMMEDIATE");
        const std::vector<std::string> sql = plan();
        for (const std::string &s : sql)
            c->exec(s);
        c->exec("COMMIT");
        // Can still be false when another writer brought the indexes up to date between the two
        // readings.
        return !sql.empty();
    } catch (...) {
        c->rollback();
        throw;
    }
}

void addColumn(const fs::path &dir, std::string_view name, const Key &key, const Column &column)
{
    auto c = detail::Connection::openFile(requireFile(dir, name), key);
    TableDef def = detail::readDefinition(*c, "main", "");
    // An empty name is refused like an existing one.
    if (column.name.empty() || def.columnIndex(column.name) >= 0)
        throw Error("column exists already: " + column.name, def.name);
    c->exec("ALTER TABLE " + quoteName(def.name) + " ADD COLUMN " + quoteName(column.name) + " " +
            declaredType(column));
}

namespace {

// Rebuilds the table attached as `schema` on `c` without `column`; the caller holds the
// transaction around it.
void rebuildWithoutColumn(detail::Connection &c, const std::string &schema, std::string_view column)
{
    TableDef def = detail::readDefinition(c, schema, "");
    int col = def.columnIndex(column);
    if (col < 0)
        throw FieldNotFound("no such column: " + std::string(column), def.name);
    // Kept upper-cased to find, below, every index using the column whatever case it is written
    // in.
    const std::string dropped = text::toUpper(def.columns[std::size_t(col)].name);
    def.columns.erase(def.columns.begin() + col);
    std::string list;
    for (const Column &k : def.columns)
        list += (list.empty() ? "" : ", ") + quoteName(k.name);
    // Example: "Quote" is copied into "Quote$rebuild", the old table dropped and the copy renamed
    // "Quote".
    const std::string staging = def.name + "$rebuild";
    const std::string in = quoteName(schema) + ".";
    c.exec(createTableSql(schema, staging, def.columns));
    c.exec("INSERT INTO " + in + quoteName(staging) + " (" + list + ") SELECT " + list + " FROM " +
           in + quoteName(def.name));
    // Dropping the table drops its indexes too; they are created again below on the renamed table.
    c.exec("DROP TABLE " + in + quoteName(def.name));
    c.exec("ALTER TABLE " + in + quoteName(staging) + " RENAME TO " + quoteName(def.name));
    for (const IndexDef &i : def.indexes) {
        bool usesDropped = false;
        for (const std::string &k : i.columns)
            usesDropped = usesDropped || text::toUpper(k) == dropped;
        // An index that used the dropped column is not recreated, not even on its remaining
        // columns.
        if (!usesDropped)
            c.exec(createIndexSql(schema, def.name, def.columns, i));
    }
}

} // namespace

void dropColumn(const fs::path &dir, std::string_view name, const Key &key, std::string_view column)
{
    auto c = detail::Connection::openFile(requireFile(dir, name), key);
    try {
        // The write lock is taken first, so no other writer changes the table during the copy.
        c->exec("BEGIN IMMEDIATE");
        rebuildWithoutColumn(*c, "main", column);
        c->exec("COMMIT");
    } catch (...) {
        c->rollback();
        throw;
    }
}

void dropColumn(Database &database, std::string_view name, std::string_view column)
{
    const std::string schema = database.attachForDataset(name);
    // Runs without a BEGIN of its own, so a transaction the caller holds on this connection covers
    // it.
    rebuildWithoutColumn(*database.connection(), schema, column);
}

} // namespace db
