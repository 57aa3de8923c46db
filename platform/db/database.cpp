// SQL connections over a directory: attaching the files a statement names, temporary "#"
// tables, query results, copies of a result into a new table file, and transactions.

#include "platform/db/database.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/db/sqlite.h"
#include "platform/os/env.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <map>
#include <set>
#include <sqlite3.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace db {

namespace {

constexpr std::size_t kMaxAttached = 10;
// Statements kept prepared per connection; a program that builds many distinct texts starts
// the cache afresh rather than growing it without end.
constexpr std::size_t kMaxCached = 200;

bool identStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool identChar(char c)
{
    return identStart(c) || (c >= '0' && c <= '9') || c == '$';
}

struct Scanned
{
    std::string sql;                      // with "#Name" written as temp."#Name"
    std::vector<std::string> identifiers; // bare and quoted identifiers, in order
};

// Splits just enough of the SQL to find its identifiers; strings and comments pass untouched.
Scanned scan(std::string_view in)
{
    Scanned out;
    std::size_t i = 0;
    auto copyUntil = [&](std::size_t end) {
        out.sql.append(in.substr(i, end - i));
        i = end;
    };
    while (i < in.size()) {
        char c = in[i];
        if (c == '\'') {
            std::size_t j = i + 1;
            while (j < in.size() && !(in[j] == '\'' && (j + 1 >= in.size() || in[j + 1] != '\'')))
                j += in[j] == '\'' ? 2 : 1;
            copyUntil(std::min(j + 1, in.size()));
        } else if (c == '-' && i + 1 < in.size() && in[i + 1] == '-') {
            std::size_t j = in.find('\n', i);
            copyUntil(j == std::string_view::npos ? in.size() : j);
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
            std::size_t j = in.find("*/", i + 2);
            copyUntil(j == std::string_view::npos ? in.size() : j + 2);
        } else if (c == '"' || c == '[' || c == '`') {
            const char close = c == '[' ? ']' : c;
            std::string name;
            std::size_t j = i + 1;
            for (; j < in.size(); ++j) {
                if (in[j] == close) {
                    if (close != ']' && j + 1 < in.size() && in[j + 1] == close) {
                        name += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                name += in[j];
            }
            out.identifiers.push_back(name);
            copyUntil(std::min(j + 1, in.size()));
        } else if (c == '#' && i + 1 < in.size() && identChar(in[i + 1])) {
            std::size_t j = i + 1;
            while (j < in.size() && identChar(in[j]))
                ++j;
            out.sql += "temp." + quoteName(in.substr(i, j - i));
            i = j;
        } else if (identStart(c)) {
            std::size_t j = i;
            while (j < in.size() && identChar(in[j]))
                ++j;
            out.identifiers.emplace_back(in.substr(i, j - i));
            copyUntil(j);
        } else if (c >= '0' && c <= '9') {
            std::size_t j = i;
            while (j < in.size() && identChar(in[j]))
                ++j;
            copyUntil(j);
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

Column inferColumn(const std::string &name, const char *declared, const Value &sample)
{
    if (declared && *declared)
        return columnFromDeclared(name, declared);
    if (sample.isInt())
        return intCol(name);
    if (sample.isDouble())
        return doubleCol(name);
    if (sample.isBlob())
        return blobCol(name);
    return memoCol(name);
}

} // namespace

// --- Query -------------------------------------------------------------------------------

bool Query::fieldExists(std::string_view name) const
{
    const std::string u = text::toUpper(name);
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [&](const Column &c) { return text::toUpper(c.name) == u; });
}

void Query::next()
{
    if (m_row < m_rows.size())
        ++m_row;
}

const Value &Query::field(std::string_view name) const
{
    const std::string u = text::toUpper(name);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (text::toUpper(m_columns[i].name) == u)
            return field(int(i));
    throw FieldNotFound("field not found: " + std::string(name), "query result");
}

const Value &Query::field(int position) const
{
    static const Value null;
    if (position < 0 || position >= fieldCount())
        throw FieldNotFound("no field at position " + std::to_string(position), "query result");
    return eof() ? null : m_rows[m_row][std::size_t(position)];
}

// --- Database ----------------------------------------------------------------------------

struct Database::Impl
{
    fs::path dir;
    Key key;
    std::shared_ptr<detail::Connection> conn;
    struct Attached
    {
        std::string schema;
        std::string file; // canonical path text
        bool pinned = false;
        std::uint64_t lastUse = 0;
        int cacheKib = 0; // 0: the connection's limit
    };
    std::vector<Attached> attached;
    std::uint64_t useClock = 0;
    std::uint64_t schemaCounter = 0;
    int cacheKib = 0; // 0: each file keeps the engine's cache
    // Statements run again and again (a conversion's one UPDATE per row, an import's INSERTs)
    // are scanned and prepared once: by the text given, its scan; by the text run, its
    // prepared statement. Declared after `conn`, so they are finalized before it is let go.
    std::unordered_map<std::string, Scanned> scans;
    std::unordered_map<std::string, std::unique_ptr<detail::Statement>> statements;

    Attached *findFile(const std::string &file)
    {
        for (Attached &a : attached)
            if (a.file == file)
                return &a;
        return nullptr;
    }

    // Attaches `file` as `schema`, making room first; raises BadPassword naming the file
    // when its key does not fit.
    void attach(const fs::path &file, const std::string &schema, const Key &k, bool pinned)
    {
        while (std::count_if(attached.begin(), attached.end(), [](const Attached &a) {
                   return a.schema != "main";
               }) >= std::ptrdiff_t(kMaxAttached))
            evictOne();
        conn->attach(file, schema, k);
        attached.push_back(Attached{schema, file.string(), pinned, ++useClock});
        if (cacheKib > 0)
            setCache(schema);
    }

    void setCache(const std::string &schema) { setCache(schema, cacheKib); }
    void setCache(const std::string &schema, int kib)
    {
        conn->exec("PRAGMA " + quoteName(schema) + ".cache_size = -" + std::to_string(kib));
    }

    void evictOne()
    {
        auto victim = attached.end();
        for (auto it = attached.begin(); it != attached.end(); ++it)
            if (!it->pinned && it->schema != "main" &&
                (victim == attached.end() || it->lastUse < victim->lastUse))
                victim = it;
        if (victim == attached.end())
            throw Error("too many table files in one statement", dir.string());
        conn->detach(victim->schema);
        attached.erase(victim);
    }

    const Scanned &scanned(std::string_view sql)
    {
        auto it = scans.find(std::string(sql));
        if (it == scans.end()) {
            if (scans.size() >= kMaxCached)
                scans.clear();
            it = scans.emplace(std::string(sql), scan(sql)).first;
        }
        return it->second;
    }

    // The statement, with every table file it names attached, reset and ready to bind.
    detail::Statement &prepare(std::string_view sql)
    {
        const std::string &text = prepareAttachments(sql);
        auto it = statements.find(text);
        if (it == statements.end()) {
            if (statements.size() >= kMaxCached)
                statements.clear();
            it = statements
                     .emplace(text, std::make_unique<detail::Statement>(conn->handle(), text, text))
                     .first;
        }
        it->second->reset();
        return *it->second;
    }

    // Attaches every table file the statement names; returns the statement to prepare.
    const std::string &prepareAttachments(std::string_view sql)
    {
        const Scanned &s = scanned(sql);
        // Every table file stays in rollback-journal mode (see the header).
        if (!s.identifiers.empty() && text::toUpper(s.identifiers.front()) == "PRAGMA")
            for (const std::string &id : s.identifiers)
                if (text::toUpper(id) == "JOURNAL_MODE")
                    throw Error("the journal mode of table files cannot be changed",
                                std::string(sql));
        // Inside a transaction a statement reaches only the files attached already, and those
        // stay attached: nothing to look for.
        if (!sqlite3_get_autocommit(conn->handle()))
            return s.sql;
        std::set<std::string> seen;
        std::vector<fs::path> wanted;
        // One look at the folder for the whole statement, not one per word of it. A name is
        // matched as findTableFile does: exactly, else the first spelling without case.
        const std::vector<std::string> files =
            s.identifiers.empty() ? std::vector<std::string>() : os::env().listFolder(dir, "*.ADT");
        for (const std::string &id : s.identifiers) {
            if (id.empty() || id.find_first_of("/\\") != std::string::npos ||
                !seen.insert(text::toUpper(id)).second)
                continue;
            const std::string name = id + ".ADT";
            auto match = std::find(files.begin(), files.end(), name);
            if (match == files.end())
                match = std::find_if(files.begin(), files.end(),
                                     [&](const std::string &f) { return text::iequals(f, name); });
            if (match != files.end())
                wanted.push_back(dir / *match);
        }
        for (const fs::path &f : wanted)
            if (Attached *a = findFile(f.string()))
                a->lastUse = ++useClock;
        for (const fs::path &f : wanted) {
            if (findFile(f.string()))
                continue;
            attach(f, "t" + std::to_string(++schemaCounter), key, false);
        }
        return s.sql;
    }
};

Database::Database(fs::path dir, Key key) : d(std::make_unique<Impl>())
{
    d->dir = std::move(dir);
    d->key = std::move(key);
    d->conn = detail::Connection::openMemory();
}

Database::Database(fs::path dir, Key key, const std::vector<std::string> &pinned)
    : d(std::make_unique<Impl>())
{
    d->dir = std::move(dir);
    d->key = std::move(key);
    if (pinned.empty() || pinned.size() > kMaxAttached)
        throw ValueError("a transaction takes 1 to 10 tables", d->dir.string());
    std::vector<fs::path> files;
    for (const std::string &t : pinned) {
        auto f = findTableFile(d->dir, t);
        if (!f)
            raiseTableFileMissing(d->dir, t);
        files.push_back(*f);
    }
    // The main database is a real file, so that a commit over several files is atomic.
    d->conn = detail::Connection::openFile(files.front(), d->key);
    d->attached.push_back(Impl::Attached{"main", files.front().string(), true, 0});
    for (std::size_t i = 1; i < files.size(); ++i)
        if (!d->findFile(files[i].string()))
            d->attach(files[i], "t" + std::to_string(++d->schemaCounter), d->key, true);
}

Database::~Database() = default;

const fs::path &Database::directory() const
{
    return d->dir;
}
const Key &Database::key() const
{
    return d->key;
}
std::shared_ptr<detail::Connection> Database::connection()
{
    return d->conn;
}

int Database::exec(std::string_view sql, const Params &params)
{
    d->conn->checkTransaction();
    detail::Statement &s = d->prepare(sql);
    detail::ResetGuard done(s);
    if (!sqlite3_stmt_readonly(s.handle()))
        d->conn->releaseHeldReads();
    s.bindAll(params);
    while (s.step()) {
    }
    return sqlite3_changes(d->conn->handle());
}

bool Database::insertRows(Database &source, std::string_view select, const Params &params,
                          std::string_view insert, std::int64_t &inserted)
{
    if (&source == this)
        throw StateError("rows are inserted from another connection", d->dir.string());
    source.d->conn->checkTransaction();
    d->conn->checkTransaction();
    detail::Statement &from = source.d->prepare(select);
    detail::ResetGuard fromDone(from);
    from.bindAll(params);
    detail::Statement &to = d->prepare(insert);
    detail::ResetGuard toDone(to);
    d->conn->releaseHeldReads();
    const int n = to.parameterCount();
    if (from.columnCount() < n)
        throw ValueError("the select reads fewer columns than the insert takes",
                         std::string(select));
    const bool stops = from.columnCount() > n;
    // Each call below takes its connection's lock; taken here for the whole copy, each of
    // those is only a count on a lock already held (the locks are recursive).
    struct Held
    {
        sqlite3_mutex *m;
        explicit Held(sqlite3 *db) : m(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m); }
        ~Held() { sqlite3_mutex_leave(m); }
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;
    };
    const Held sourceHeld(source.d->conn->handle()), targetHeld(d->conn->handle());
    while (from.step()) {
        if (stops && sqlite3_column_int(from.handle(), n) != 0)
            return false;
        // Text and blobs are bound where the select holds them, valid until its next step.
        for (int i = 0; i < n; ++i) {
            sqlite3_stmt *row = from.handle();
            sqlite3_stmt *ins = to.handle();
            switch (sqlite3_column_type(row, i)) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(ins, i + 1, sqlite3_column_int64(row, i));
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(ins, i + 1, sqlite3_column_double(row, i));
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(ins, i + 1,
                                  reinterpret_cast<const char *>(sqlite3_column_text(row, i)),
                                  sqlite3_column_bytes(row, i), SQLITE_STATIC);
                break;
            case SQLITE_BLOB:
                // An empty blob reads as no pointer, which would bind NULL.
                if (const int bytes = sqlite3_column_bytes(row, i); bytes == 0)
                    sqlite3_bind_zeroblob(ins, i + 1, 0);
                else
                    sqlite3_bind_blob(ins, i + 1, sqlite3_column_blob(row, i), bytes,
                                      SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(ins, i + 1);
            }
        }
        while (to.step()) {
        }
        sqlite3_reset(to.handle());
        ++inserted;
    }
    return true;
}

std::optional<std::string> Database::attachFile(const fs::path &file, const Key &key, int cacheKib)
{
    d->conn->checkTransaction();
    if (!sqlite3_get_autocommit(d->conn->handle()))
        throw StateError("a file is attached outside a transaction only", file.string());
    if (!os::env().fileExists(file))
        throw TableNotFound("no such table file", file.string());
    if (const Impl::Attached *a = d->findFile(file.string()))
        return a->schema;
    if (std::count_if(d->attached.begin(), d->attached.end(), [](const Impl::Attached &a) {
            return a.pinned && a.schema != "main";
        }) >= std::ptrdiff_t(kMaxAttached))
        return std::nullopt;
    const std::string schema = "s" + std::to_string(++d->schemaCounter);
    d->attach(file, schema, key, true);
    // A transaction begins writing on every file it holds, which one the engine could open for
    // reading only (a read-only folder or medium) refuses.
    if (sqlite3_db_readonly(d->conn->handle(), schema.c_str()) == 1) {
        d->attached.pop_back();
        d->conn->detach(schema);
        return std::nullopt;
    }
    if (cacheKib > 0) {
        d->attached.back().cacheKib = cacheKib;
        d->setCache(schema, cacheKib);
    }
    return schema;
}

std::string Database::attachForDataset(std::string_view name)
{
    d->conn->checkTransaction();
    auto file = findTableFile(d->dir, name);
    if (!file)
        raiseTableFileMissing(d->dir, name);
    Impl::Attached *a = d->findFile(file->string());
    if (!a) {
        if (!sqlite3_get_autocommit(d->conn->handle()))
            throw StateError("a transaction can only reach the tables it was begun with",
                             file->string());
        d->attach(*file, "t" + std::to_string(++d->schemaCounter), d->key, true);
        a = &d->attached.back();
    }
    a->pinned = true;
    return a->schema;
}

Query Database::query(std::string_view sql, const Params &params)
{
    d->conn->checkTransaction();
    detail::Statement &s = d->prepare(sql);
    detail::ResetGuard done(s);
    s.bindAll(params);
    Query q;
    const int n = s.columnCount();
    std::vector<const char *> declared(std::size_t(n), nullptr);
    for (int i = 0; i < n; ++i)
        declared[std::size_t(i)] = s.columnDeclType(i);
    while (s.step()) {
        std::vector<Value> row;
        row.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            row.push_back(s.column(i));
        q.m_rows.push_back(std::move(row));
    }
    for (int i = 0; i < n; ++i) {
        Value sample;
        for (const auto &row : q.m_rows)
            if (!row[std::size_t(i)].isNull()) {
                sample = row[std::size_t(i)];
                break;
            }
        q.m_columns.push_back(inferColumn(s.columnName(i), declared[std::size_t(i)], sample));
    }
    return q;
}

int Database::copyQueryToTable(std::string_view sql, const Params &params,
                               const fs::path &targetDir, std::string_view name,
                               const Key &targetKey)
{
    // The new file could not share the transaction's commit or rollback.
    d->conn->checkTransaction();
    if (!sqlite3_get_autocommit(d->conn->handle()))
        throw StateError("a table copy cannot be part of a transaction", d->dir.string());
    if (tableExists(targetDir, name))
        throw Error("table exists already", (targetDir / (std::string(name) + ".ADT")).string());
    const fs::path target = targetDir / (std::string(name) + ".ADT");
    const fs::path staging = detail::stagingPath(target);
    const std::string schema = "copy" + std::to_string(++d->schemaCounter);
    bool begun = false;
    auto cleanup = [&] {
        if (begun)
            d->conn->rollback();
        begun = false;
        auto it = std::find_if(d->attached.begin(), d->attached.end(),
                               [&](const Impl::Attached &a) { return a.schema == schema; });
        if (it != d->attached.end()) {
            d->attached.erase(it);
            try {
                d->conn->detach(schema);
            } catch (const Error &) {
                // still attached: the file is let go with the connection
            }
        }
    };
    int copied = 0;
    try {
        // The staging file is attached first, so that attaching the files the query names
        // cannot let go of it.
        d->attach(staging, schema, targetKey, true);
        // The columns take the types of the source columns; an expression takes the type of
        // its first value that is not NULL, looked for without keeping any row.
        TableDef def{std::string(name), {}, {}};
        std::string select;
        {
            detail::Statement &s = d->prepare(sql);
            detail::ResetGuard done(s);
            select = d->prepareAttachments(sql);
            s.bindAll(params);
            const int n = s.columnCount();
            std::vector<const char *> declared(std::size_t(n), nullptr);
            std::vector<Value> samples(static_cast<std::size_t>(n));
            int open = 0;
            for (int i = 0; i < n; ++i) {
                declared[std::size_t(i)] = s.columnDeclType(i);
                if (!declared[std::size_t(i)] || !*declared[std::size_t(i)])
                    ++open;
            }
            while (open > 0 && s.step())
                for (int i = 0; i < n; ++i) {
                    const auto at = std::size_t(i);
                    if ((declared[at] && *declared[at]) || !samples[at].isNull())
                        continue;
                    samples[at] = s.column(i);
                    if (!samples[at].isNull())
                        --open;
                }
            std::set<std::string> names;
            for (int i = 0; i < n; ++i) {
                def.columns.push_back(inferColumn(s.columnName(i), declared[std::size_t(i)],
                                                  samples[std::size_t(i)]));
                if (!names.insert(text::toUpper(def.columns.back().name)).second)
                    throw ValueError("the result has two columns named " + def.columns.back().name,
                                     std::string(sql));
            }
        }
        // Nobody sees the staging file before it is complete and a failure removes it, so it
        // needs no journal: its one commit writes the pages and flushes the file once.
        d->conn->exec("PRAGMA " + quoteName(schema) + ".journal_mode = OFF");
        d->conn->exec("BEGIN");
        begun = true;
        d->conn->exec(detail::createTableSql(schema, def.name, def.columns));
        // The rows go from the query to the new file inside the engine, none held here.
        {
            detail::Statement ins(d->conn->handle(),
                                  "INSERT INTO " + quoteName(schema) + "." + quoteName(def.name) +
                                      " " + select,
                                  target.string());
            ins.bindAll(params);
            while (ins.step()) {
            }
            copied = sqlite3_changes(d->conn->handle());
        }
        d->conn->exec("COMMIT");
        begun = false;
        cleanup();
        detail::publishStaged(staging, target);
    } catch (...) {
        cleanup();
        detail::removeWithJournal(staging);
        throw;
    }
    return copied;
}

void Database::limitCache(int kib)
{
    if (kib <= 0)
        throw ValueError("a cache takes at least 1 KiB", d->dir.string());
    d->cacheKib = kib;
    d->setCache("main");
    for (const Impl::Attached &a : d->attached)
        if (a.schema != "main")
            d->setCache(a.schema, a.cacheKib > 0 ? a.cacheKib : kib);
}

void Database::focusCache(std::string_view table, int kib)
{
    d->conn->checkTransaction();
    const auto file = findTableFile(d->dir, table);
    Impl::Attached *focused = file ? d->findFile(file->string()) : nullptr;
    if (!focused)
        throw TableNotFound("the connection holds no table " + std::string(table), d->dir.string());
    // A page that cannot be written yet (another connection reads its file) stays, as one the
    // engine could not spill.
    if (const int rc = sqlite3_db_cacheflush(d->conn->handle());
        rc != SQLITE_OK && rc != SQLITE_BUSY)
        detail::raise(rc, d->conn->handle(), d->dir.string());
    for (const Impl::Attached &a : d->attached) {
        if (&a == focused)
            d->setCache(a.schema, kib);
        else if (a.cacheKib > 0 || d->cacheKib > 0)
            d->setCache(a.schema, a.cacheKib > 0 ? a.cacheKib : d->cacheKib);
    }
}

void Database::createTempTable(const TableDef &def)
{
    if (def.name.size() < 2 || def.name.front() != '#')
        throw ValueError("a temporary table's name starts with #", def.name);
    d->conn->checkTransaction();
    d->conn->exec(detail::createTableSql("temp", def.name, def.columns));
    // Temporary tables share one schema, so their index names carry the table name.
    for (IndexDef i : def.indexes) {
        i.name = def.name + "$" + i.name;
        d->conn->exec(detail::createIndexSql("temp", def.name, def.columns, i));
    }
}

// --- Transaction -------------------------------------------------------------------------

Transaction::Transaction(const fs::path &dir, const Key &key,
                         const std::vector<std::string> &tables)
    : m_owned(new Database(dir, key, tables)), m_db(m_owned.get())
{
    begin();
}

Transaction::Transaction(Database &database) : m_db(&database)
{
    if (!sqlite3_get_autocommit(m_db->d->conn->handle()))
        throw StateError("the database is in a transaction already", m_db->directory().string());
    begin();
}

void Transaction::begin()
{
    m_db->d->conn->releaseHeldReads();
    m_db->d->conn->exec("BEGIN IMMEDIATE");
    m_db->d->conn->expectTransaction(true);
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open) {
        m_db->d->conn->expectTransaction(false);
        m_db->d->conn->rollback();
    }
}

Database &Transaction::database()
{
    return *m_db;
}

void Transaction::commit()
{
    if (!m_open)
        throw StateError("transaction already ended", m_db->directory().string());
    m_open = false;
    detail::Connection &conn = *m_db->d->conn;
    conn.expectTransaction(false);
    if (sqlite3_get_autocommit(conn.handle()))
        throw StateError("the transaction was rolled back after an error; nothing was committed",
                         m_db->directory().string());
    try {
        conn.exec("COMMIT");
    } catch (...) {
        conn.rollback();
        throw;
    }
}

} // namespace db
