#include "platform/db/sqlite.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sqlite3.h>

namespace db {

namespace {
// Each Connection reads this once at construction, so a change reaches only connections opened
// afterwards.
std::atomic<int> g_busyTimeoutMs{10000};

std::mutex g_openFilesMutex;
// A count rather than a flag, because several connections, or several schemas of one connection,
// can hold the same file; the entry is erased when its count reaches zero.
std::unordered_map<std::string, int> g_openFiles; // by absolute path: connections using it

std::string openFileKey(const std::filesystem::path &file)
{
    // Absolute and lexically normalised without resolving links, so "dir/./T.ADT" and "dir/T.ADT"
    // give one key.
    return std::filesystem::absolute(file).lexically_normal().string();
}

// The read scopes alive and the read transactions kept for them. Each kept read is one
// stepped, unfinished statement on its connection; resetting it ends the read.
struct Scopes
{
    std::mutex mutex;
    std::vector<std::pair<const void *, std::string>> dirs; // owner, directory (as openFileKey)
    struct Held
    {
        // The weak pointer ends a read only while its connection still lives; raw still identifies
        // the connection in matches after it is gone.
        std::weak_ptr<detail::Connection> conn;
        const detail::Connection *raw;
        std::string schema;
        // The ReadScope address whose directory matched, so that the scope's end ends exactly its
        // own reads.
        const void *owner;
    };
    std::vector<Held> held;
    std::uint64_t generation = 0; // counts the scopes begun, so files are looked at again
};
Scopes g_scopes;
// Mirrors the number of live scopes so that holdReadIfScoped can return without taking the mutex
// when there are none.
std::atomic<int> g_scopeCount{0};

// The statement that keeps a schema's read transaction open while it stands after its row.
std::string holdSql(const std::string &schema)
{
    // Returns one row, and stepped once but not reset the statement stays active, so SQLite keeps
    // the schema's read transaction open even in autocommit mode.
    return "PRAGMA " + quoteName(schema) + ".schema_version";
}

// Takes the kept reads that `match` selects out of the registry.
template <class Match> std::vector<Scopes::Held> takeHeld(Match match)
{
    std::lock_guard lock(g_scopes.mutex);
    std::vector<Scopes::Held> taken;
    // stable_partition moves the matching entries to the tail while keeping both groups in order;
    // the tail is then copied out and erased under the same lock.
    auto keep = std::stable_partition(g_scopes.held.begin(), g_scopes.held.end(),
                                      [&](const Scopes::Held &h) { return !match(h); });
    taken.assign(keep, g_scopes.held.end());
    g_scopes.held.erase(keep, g_scopes.held.end());
    return taken;
}

// Ends kept reads taken out of the registry (those of connections gone need nothing).
void endHeld(const std::vector<Scopes::Held> &held)
{
    for (const Scopes::Held &h : held)
        if (auto conn = h.conn.lock())
            conn->endHeldRead(h.schema);
}
} // namespace

void setBusyTimeout(std::chrono::milliseconds timeout)
{
    g_busyTimeoutMs = int(timeout.count());
}

std::chrono::milliseconds busyTimeout()
{
    return std::chrono::milliseconds(g_busyTimeoutMs);
}

namespace detail {

void raise(int rc, sqlite3 *db, const std::string &context)
{
    // Takes the connection's message, which names the table or column, over the generic text for
    // the code; raise never returns.
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // An extended code keeps its primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE (2067)
    // gives 19, SQLITE_CONSTRAINT, and that case then tests the full code.
    int primary = rc & 0xff;
    switch (primary) {
    case SQLITE_NOTADB:
        throw BadPassword("not a table, or the password is wrong", context, rc);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Busy("table in use by another connection: " + msg, context, rc);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw UniqueViolation("duplicate key: " + msg, context, rc);
        throw Error(msg, context, rc);
    case SQLITE_FULL:
        throw DiskFull("file error: " + msg, context, rc);
    case SQLITE_IOERR:
        // An I/O error becomes DiskFull only when its system errno shows a full disk, a quota or a
        // file-size limit; any other I/O error falls through to IoError.
        if (const int system = db ? sqlite3_system_errno(db) : 0;
            system == ENOSPC || system == EDQUOT || system == EFBIG)
            throw DiskFull("file error: " + msg + ": " + std::strerror(system), context, rc);
        [[fallthrough]];
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        throw IoError("file error: " + msg, context, rc);
    case SQLITE_ERROR:
        // These SQLITE_ERROR cases are told apart by message text: kRowRefused must match exactly,
        // the others by prefix.
        if (msg == kRowRefused)
            throw RowRefused(msg, context, rc);
        if (msg.rfind("no such table", 0) == 0)
            throw TableNotFound(msg, context, rc);
        if (msg.rfind("no such column", 0) == 0)
            throw FieldNotFound(msg, context, rc);
        throw Error(msg, context, rc);
    default:
        throw Error(msg, context, rc);
    }
}

// --- Statement ---------------------------------------------------------------------------

Statement::Statement(sqlite3 *db, std::string_view sql, std::string context)
    : m_db(db), m_context(std::move(context))
{
    const char *tail = nullptr;
    // tail points just past the first statement, which lets the loop below see any text after it.
    int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK)
        raise(rc, db, m_context.empty() ? std::string(sql) : m_context + ": " + std::string(sql));
    // One statement only: trailing text would be a second statement smuggled in.
    for (; tail && tail < sql.data() + sql.size(); ++tail) {
        // Only blanks and semicolons may follow, so "SELECT 1;" passes and "SELECT 1; DELETE ..."
        // is refused.
        if (*tail != ' ' && *tail != '\n' && *tail != '\t' && *tail != '\r' && *tail != ';') {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw Error("more than one statement", std::string(sql));
        }
    }
    // Text holding only blanks or comments prepares to no statement without an error.
    if (!m_stmt)
        throw Error("empty statement", std::string(sql));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, const Value &v)
{
    int rc = SQLITE_OK;
    const auto &s = v.storage();
    // The cases follow Value's storage alternatives in order: null, integer, double, text, blob.
    switch (s.index()) {
    case 0:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case 1:
        rc = sqlite3_bind_int64(m_stmt, index, std::get<1>(s));
        break;
    case 2:
        rc = sqlite3_bind_double(m_stmt, index, std::get<2>(s));
        break;
    case 3: {
        const std::string &t = std::get<3>(s);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Value need not outlive the
        // statement.
        rc = sqlite3_bind_text(m_stmt, index, t.data(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case 4: {
        const std::string &b = std::get<4>(s).bytes;
        rc = sqlite3_bind_blob(m_stmt, index, b.data(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        raise(rc, m_db, m_context);
}

void Statement::bindAll(const std::vector<Value> &values)
{
    // The counts must match exactly, and values bind to parameters 1..n in order, since SQLite
    // numbers parameters from 1.
    if (int(values.size()) != parameterCount())
        throw Error("statement wants " + std::to_string(parameterCount()) + " parameters, got " +
                        std::to_string(values.size()),
                    m_context);
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

bool Statement::step()
{
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The extended code is read before the reset, which readies the statement for another run;
    // because raise never returns, step needs no return after it.
    rc = sqlite3_extended_errcode(m_db);
    sqlite3_reset(m_stmt);
    raise(rc, m_db, m_context);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // Clears the bindings too, so a reused cached statement never runs with an earlier call's
    // values.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

Value Statement::column(int i) const
{
    // The Value's kind follows the type SQLite reports for this row's value, not the declared
    // column type; NULL gives an empty Value.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT: {
        auto p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return Value(std::string(p, std::size_t(sqlite3_column_bytes(m_stmt, i))));
    }
    case SQLITE_BLOB: {
        auto p = static_cast<const char *>(sqlite3_column_blob(m_stmt, i));
        // A zero-length blob can come back as a null pointer, which the empty-string substitute
        // covers.
        return Value(Blob{std::string(p ? p : "", std::size_t(sqlite3_column_bytes(m_stmt, i)))});
    }
    default:
        return Value();
    }
}

std::string Statement::columnName(int i) const
{
    const char *n = sqlite3_column_name(m_stmt, i);
    return n ? n : "";
}

const char *Statement::columnDeclType(int i) const
{
    return sqlite3_column_decltype(m_stmt, i);
}

// --- Connection --------------------------------------------------------------------------

bool isPlainFile(const std::filesystem::path &file)
{
    // A plain SQLite file begins with the 16 bytes "SQLite format 3" plus its terminating NUL; a
    // shorter file or any other start reads as not plain.
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0;
}

Connection::Connection(sqlite3 *db, std::string context)
    : m_db(db), m_context(std::move(context)), m_busyTimeoutMs(int(busyTimeout().count()))
{
    // Extended codes let raise tell a unique-key failure from other constraint failures, and the
    // custom busy handler can end this process's own kept reads before it waits.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &Connection::onBusy, this);
    defineChecks(m_db);
}

Connection::~Connection()
{
    // This connection's registry entries are only removed here, because finalising the cache just
    // below ends the reads their statements keep.
    if (!m_held.empty())
        takeHeld([this](const Scopes::Held &h) { return h.raw == this; });
    // The statements are finalised before sqlite3_close_v2, so the handle closes at once and is
    // not held open for unfinalised statements.
    m_cache.clear();
    sqlite3_close_v2(m_db);
    std::lock_guard lock(g_openFilesMutex);
    // Each file noted for a schema gives back its count, and the last holder removes the path's
    // entry that fileOpenInProcess reads.
    for (const auto &[schema, key] : m_files)
        if (--g_openFiles[key] == 0)
            g_openFiles.erase(key);
}

void Connection::noteOpen(const std::string &schema, const std::filesystem::path &file)
{
    std::string key = openFileKey(file);
    std::lock_guard lock(g_openFilesMutex);
    ++g_openFiles[key];
    // Remembers the key per schema so that detach and the destructor decrement the same entry.
    m_files[schema] = std::move(key);
}

bool fileOpenInProcess(const std::filesystem::path &file)
{
    const std::string key = openFileKey(file);
    std::lock_guard lock(g_openFilesMutex);
    return g_openFiles.count(key) != 0;
}

namespace {

sqlite3 *openHandle(const std::filesystem::path &file, bool create)
{
    sqlite3 *db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // Without SQLITE_OPEN_CREATE a missing file fails to open instead of being created empty.
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        // A failed open becomes TableNotFound only when not creating and the file is absent; any
        // other cause, such as permissions, becomes IoError.
        if (!create && !std::filesystem::exists(file))
            throw TableNotFound("table file not found", file.string(), rc);
        throw IoError("cannot open: " + msg, file.string(), rc);
    }
    return db;
}

} // namespace

std::shared_ptr<Connection> Connection::openFile(const std::filesystem::path &file, const Key &key,
                                                 bool create, bool keepReading)
{
    // The Connection is held by a shared_ptr, which weak_from_this in holdReadIfScoped needs.
    std::shared_ptr<Connection> c(new Connection(openHandle(file, create), file.string()));
    if (!key.isPlain()) {
        std::string k = key.pragmaLiteral();
        // With the raw-key literal SQLCipher uses the 32 bytes directly instead of deriving a key
        // again.
        sqlite3_key(c->m_db, k.data(), int(k.size()));
    }
    // Up to 8 MiB of decoded pages per connection (SQLite's default is 2 MiB): a large catalog
    // table walked again (the tree, the search lists) is then served from memory instead of
    // being read and decrypted page by page once more.
    // Reading the schema is where a wrong key shows. The read transaction begun here is left
    // open for the caller when asked, so that its first statements share the one file lock.
    int rc = sqlite3_exec(c->m_db, "PRAGMA cache_size = -8192; BEGIN", nullptr, nullptr, nullptr);
    // A failure at any of the three steps leaves its code in rc; finalize accepts the null probe
    // that a failed prepare leaves.
    sqlite3_stmt *probe = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(c->m_db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(c->m_db);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        // When a key cannot read a file whose header is plain SQLite, the file was never
        // encrypted: the strict key raises NotEncrypted, while the lenient one opens the file
        // again with a plain Key and this connection is released.
        if ((rc & 0xff) == SQLITE_NOTADB && !key.isPlain() && isPlainFile(file)) {
            if (key.requiresEncryption())
                throw NotEncrypted("not encrypted", file.string());
            return openFile(file, Key(), create, keepReading);
        }
        raise(rc, c->m_db, file.string());
    }
    // The mode can be read inside the read transaction; leaving WAL needs it ended.
    if (c->journalMode("main") == "delete") {
        if (!keepReading)
            c->exec("COMMIT");
    } else {
        c->exec("COMMIT");
        c->useRollbackJournal("main");
        if (keepReading)
            c->exec("BEGIN");
    }
    // Counted only after every check has passed, so a refused open never marks the file as open in
    // this process.
    c->noteOpen("main", file);
    return c;
}

void Connection::attach(const std::filesystem::path &file, const std::string &schema,
                        const Key &key)
{
    releaseHeldReads(); // the journal mode is set outside any transaction
    // Read from the file header before attaching; a missing file counts as not plain and gets the
    // key.
    const bool plain = std::filesystem::exists(file) && isPlainFile(file);
    if (plain && key.requiresEncryption())
        throw NotEncrypted("not encrypted", file.string());
    {
        Statement s(m_db, "ATTACH DATABASE ? AS " + quoteName(schema) + " KEY ?", file.string());
        s.bind(1, Value(file.string()));
        // An empty key attaches the file without encryption; any other value is the raw-key
        // literal.
        s.bind(2, Value(plain ? std::string() : key.pragmaLiteral()));
        s.step();
    }
    try {
        {
            // This probe is where a wrong key shows, and any failure in this block detaches the
            // schema again so that the connection is left as it was.
            Statement probe(m_db, "SELECT count(*) FROM " + quoteName(schema) + ".sqlite_master",
                            file.string());
            probe.step();
        }
        useRollbackJournal(schema);
    } catch (...) {
        sqlite3_exec(m_db, ("DETACH DATABASE " + quoteName(schema)).c_str(), nullptr, nullptr,
                     nullptr);
        throw;
    }
    noteOpen(schema, file);
}

void Connection::detach(const std::string &schema)
{
    releaseHeldReads(); // a file being read cannot be detached
    exec("DETACH DATABASE " + quoteName(schema));
    auto it = m_files.find(schema);
    // A schema that was never noted only needs detaching, since it holds no count.
    if (it == m_files.end())
        return;
    std::lock_guard lock(g_openFilesMutex);
    if (--g_openFiles[it->second] == 0)
        g_openFiles.erase(it->second);
    m_files.erase(it);
}

std::string Connection::journalMode(const std::string &schema, const char *set)
{
    Statement s(m_db,
                "PRAGMA " + quoteName(schema) + ".journal_mode" +
                    (set ? std::string(" = ") + set : ""),
                m_context);
    return s.step() ? s.column(0).asString() : std::string();
}

void Connection::useRollbackJournal(const std::string &schema)
{
    // The setting call runs only when the file is in another mode, and any answer but delete means
    // the switch was refused.
    if (journalMode(schema) != "delete" && journalMode(schema, "DELETE") != "delete")
        throw Error("cannot switch the file to the rollback journal", m_context);
}

std::shared_ptr<Connection> Connection::openMemory()
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error("cannot open an in-memory connection", "", rc);
    }
    return std::shared_ptr<Connection>(new Connection(db, ":memory:"));
}

// Statements are prepared once per SQL text and live as long as the connection; the reference
// stays valid because the map holds unique_ptrs, and callers reset a statement before reuse.
Statement &Connection::cached(const std::string &sql)
{
    auto it = m_cache.find(sql);
    if (it == m_cache.end())
        it = m_cache.emplace(sql, std::make_unique<Statement>(m_db, sql, m_context)).first;
    return *it->second;
}

// Unlike Statement, sqlite3_exec runs every statement in the text; its message is freed and the
// extended code is taken from the handle.
void Connection::exec(const std::string &sql)
{
    char *err = nullptr;
    int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        raise(sqlite3_extended_errcode(m_db), m_db, m_context);
}

// Keeps a read transaction open on `schema` for the outermost live scope over the file's
// directory.
void Connection::holdReadIfScoped(const std::string &schema)
{
    // Nothing is kept when no scope lives, when an explicit transaction already holds the file, or
    // when this schema's read is already kept.
    if (g_scopeCount.load(std::memory_order_relaxed) == 0 || !sqlite3_get_autocommit(m_db) ||
        std::find(m_held.begin(), m_held.end(), schema) != m_held.end())
        return;
    const void *owner = nullptr;
    {
        std::lock_guard lock(g_scopes.mutex);
        auto outside = m_outsideScopes.find(schema);
        // A schema found outside every scope is remembered with the current generation, and a new
        // scope raises the generation so the schema is checked again.
        if (outside != m_outsideScopes.end() && outside->second == g_scopes.generation)
            return;
        auto file = m_files.find(schema);
        const std::string dir = file == m_files.end()
                                    ? std::string()
                                    : std::filesystem::path(file->second).parent_path().string();
        // Scopes are appended as they begin, so the first match is the outermost live scope over
        // this directory, and that scope owns the read.
        for (const auto &[scope, scopeDir] : g_scopes.dirs)
            if (!dir.empty() && scopeDir == dir) {
                owner = scope;
                break;
            }
        if (!owner) {
            m_outsideScopes[schema] = g_scopes.generation;
            return;
        }
    }
    // Stepped outside the registry's lock: waiting for the file runs onBusy, which takes it.
    cached(holdSql(schema)).step();
    m_held.push_back(schema);
    std::lock_guard lock(g_scopes.mutex);
    g_scopes.held.push_back({weak_from_this(), this, schema, owner});
}

void Connection::releaseHeld()
{
    endHeld(takeHeld([this](const Scopes::Held &h) { return h.raw == this; }));
}

void Connection::endHeldRead(const std::string &schema)
{
    cached(holdSql(schema)).reset();
    std::erase(m_held, schema);
}

// SQLite's busy handler: returning 1 retries and 0 gives up with SQLITE_BUSY, and count is the
// number of earlier calls for this wait.
int Connection::onBusy(void *connection, int count)
{
    auto *self = static_cast<Connection *>(connection);
    // Reads kept on other connections are ended first, since one of them may be what blocks this
    // connection; this connection's own kept reads stay.
    const auto others = takeHeld([self](const Scopes::Held &h) { return h.raw != self; });
    endHeld(others);
    if (!others.empty())
        return 1; // try again at once
    // sqlite3_busy_timeout's schedule: short waits first, then 100 ms at a time.
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int n = int(std::size(delays));
    int delay = count < n ? delays[count] : delays[n - 1];
    // prior is the time already waited: at count 3 it is 8 ms before a 10 ms sleep, and past the
    // table each sleep is 100 ms, so count 20 has waited 228 + 100 × 9 = 1128 ms.
    const int prior = count < n ? totals[count] : totals[n - 1] + delay * (count - (n - 1));
    // The last sleep is shortened so the total meets the timeout: with 50 ms, count 6 (33 ms
    // waited) sleeps 17 ms, and count 7 (53 ms waited) returns 0, so SQLite reports Busy.
    if (prior + delay > self->m_busyTimeoutMs) {
        delay = self->m_busyTimeoutMs - prior;
        if (delay <= 0)
            return 0;
    }
    sqlite3_sleep(delay);
    return 1;
}

void beginReadScope(const void *owner, const std::filesystem::path &dir)
{
    std::lock_guard lock(g_scopes.mutex);
    g_scopes.dirs.emplace_back(owner, openFileKey(dir));
    // A new generation makes connections look again at schemas they had found outside every scope.
    ++g_scopes.generation;
    ++g_scopeCount;
}

void endReadScope(const void *owner)
{
    {
        std::lock_guard lock(g_scopes.mutex);
        // The scope's directory is removed before its reads end, so it can no longer be picked as
        // an owner; reads owned by an enclosing scope stay kept.
        std::erase_if(g_scopes.dirs, [owner](const auto &d) { return d.first == owner; });
        --g_scopeCount;
    }
    endHeld(takeHeld([owner](const Scopes::Held &h) { return h.owner == owner; }));
}

void endScopedReads()
{
    endHeld(takeHeld([](const Scopes::Held &) { return true; }));
}

// Reads the 16 bytes at offset 24 of the schema's file through its VFS methods, as stored and not
// through the page cache; an unknown schema, a missing file handle or a failed read gives nullopt.
std::optional<std::array<unsigned char, 16>>
Connection::commitStamp(const std::string &schema) const
{
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, schema.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return std::nullopt;
    std::array<unsigned char, 16> stamp{};
    if (file->pMethods->xRead(file, stamp.data(), int(stamp.size()), 24) != SQLITE_OK)
        return std::nullopt;
    return stamp;
}

std::int64_t Connection::totalChanges() const
{
    return sqlite3_total_changes(m_db);
}

void Connection::noteWrite(std::int64_t *tally)
{
    const std::int64_t rows = sqlite3_changes(m_db);
    *tally += rows;
    // The row count of the last statement is added both to the caller's tally and to this
    // connection's total.
    m_writtenAll += rows;
}

void Connection::rollback()
{
    // The generation advances even with no open transaction; ROLLBACK runs only inside one, and
    // its result is ignored.
    ++m_generation;
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::failUnlessInTransaction() const
{
    // Autocommit mode here means SQLite has already ended the transaction, as it does itself after
    // some errors.
    if (sqlite3_get_autocommit(m_db))
        throw StateError("the transaction was rolled back after an error; its changes are lost",
                         m_context);
}

// --- schema and values -------------------------------------------------------------------

std::string createTableSql(const std::string &schema, const std::string &table,
                           const std::vector<Column> &columns)
{
    // For example, schema main, table Rooms and columns charCol("Code", 8) and intCol("Beds") give
    // CREATE TABLE "main"."Rooms" ("Code" CHAR(8), "Beds" INTEGER).
    std::string sql = "CREATE TABLE " + quoteName(schema) + "." + quoteName(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + quoteName(columns[i].name) + " " + declaredType(columns[i]);
    return sql + ")";
}

bool foldsCase(const std::vector<Column> &columns, const IndexDef &index, std::string_view key)
{
    // NOCASE goes only on Char key columns of a case-insensitive index; a key that names no
    // column, or a column of another type, keeps the default collation.
    if (!index.caseInsensitive)
        return false;
    for (const Column &c : columns)
        if (text::iequals(c.name, key))
            return c.type == ColumnType::Char;
    return false;
}

std::string createIndexSql(const std::string &schema, const std::string &table,
                           const std::vector<Column> &columns, const IndexDef &index)
{
    // The index name carries the schema and the table name does not, because SQLite's CREATE INDEX
    // looks for the table in the index's schema.
    std::string sql = std::string("CREATE ") + (index.unique ? "UNIQUE " : "") + "INDEX " +
                      quoteName(schema) + "." + quoteName(index.name) + " ON " + quoteName(table) +
                      " (";
    for (std::size_t i = 0; i < index.columns.size(); ++i) {
        sql += (i ? ", " : "") + quoteName(index.columns[i]);
        if (foldsCase(columns, index, index.columns[i]))
            sql += " COLLATE NOCASE";
    }
    return sql + ")";
}

// Rebuilds a TableDef from the catalogue of `schema`: the table, its columns from table_info
// parsed by columnFromDeclared, and the indexes created by statement, with their key columns and
// collation.
TableDef readDefinition(Connection &c, const std::string &schema, const std::string &table)
{
    TableDef def;
    const std::string q = quoteName(schema);
    const std::string master = q + (schema == "temp" ? ".sqlite_temp_master" : ".sqlite_master");
    // One pass over the catalogue gives the table and its named indexes in creation order,
    // which is the order the table was described in; an index's own statement tells whether
    // it is unique. Indexes without a statement belong to constraints, not to the table's
    // description.
    std::vector<std::pair<std::string, bool>> indexes;
    {
        Statement s(c.handle(),
                    "SELECT type, name, tbl_name, sql FROM " + master +
                        " WHERE type IN ('table', 'index') AND name NOT LIKE 'sqlite%' "
                        "ORDER BY rowid",
                    c.context());
        std::vector<std::pair<std::string, std::pair<std::string, bool>>> all;
        while (s.step()) {
            const std::string type = s.column(0).asString();
            if (type == "table") {
                // An empty `table` takes the first table in the catalogue; a given name must match
                // exactly here, while the index owners below match without regard to case.
                if (def.name.empty() && (table.empty() || s.column(1).asString() == table))
                    def.name = s.column(1).asString();
            } else if (!s.column(3).isNull()) {
                const bool unique =
                    text::toUpper(s.column(3).asString()).rfind("CREATE UNIQUE", 0) == 0;
                all.push_back({s.column(2).asString(), {s.column(1).asString(), unique}});
            }
        }
        // A file with no table at all is reported as BadPassword.
        if (def.name.empty() && table.empty())
            throw BadPassword("the file holds no table", c.context());
        // A given name that was not found is kept, so table_info comes back empty and
        // TableNotFound names the table.
        if (def.name.empty())
            def.name = table;
        for (auto &[owner, index] : all)
            if (text::iequals(owner, def.name))
                indexes.push_back(index);
    }
    {
        Statement s(c.handle(), "PRAGMA " + q + ".table_info(" + quoteName(def.name) + ")",
                    c.context());
        while (s.step())
            def.columns.push_back(
                columnFromDeclared(s.column(1).asString(), s.column(2).asString()));
    }
    if (def.columns.empty())
        throw TableNotFound("no such table: " + def.name, c.context());
    // Temporary tables share one schema, so their indexes carry the table name in front.
    const std::string prefix = def.name + "$";
    for (const auto &[name, unique] : indexes) {
        IndexDef idx{name, {}, unique};
        // index_xinfo (not index_info) gives each key's collation; its rows with key = 0 are
        // the rowid and other auxiliary columns.
        Statement s(c.handle(), "PRAGMA " + q + ".index_xinfo(" + quoteName(idx.name) + ")",
                    c.context());
        while (s.step()) {
            // In index_xinfo rows, column 2 is the name, 4 the collation and 5 the key flag.
            if (s.column(5).asInt() == 0)
                continue;
            idx.columns.push_back(s.column(2).asString());
            // A single NOCASE key column marks the whole index case-insensitive, matching how
            // createIndexSql writes it.
            if (text::toUpper(s.column(4).asString()) == "NOCASE")
                idx.caseInsensitive = true;
        }
        // For example, "Rooms$PRIMARY" becomes "PRIMARY".
        if (idx.name.rfind(prefix, 0) == 0)
            idx.name.erase(0, prefix.size());
        def.indexes.push_back(std::move(idx));
    }
    return def;
}

namespace {

bool isDate(const std::string &s, bool withTime)
{
    Value v(s);
    // A date must parse and be exactly 10 characters; a timestamp may also be 19 or more
    // characters, with a blank at position 10 between the date and the time.
    if (!v.asDate().ok() || (s.size() != 10 && !withTime))
        return false;
    return s.size() == 10 || (s.size() >= 19 && s[10] == ' ');
}

} // namespace

// Converts v to what column c stores; strict adds the range and format checks, which raise
// ValueError with `context`.
Value toColumn(const Column &c, const Value &v, bool strict, const std::string &context)
{
    if (v.isNull())
        return v;
    switch (c.type) {
    case ColumnType::Char:
    case ColumnType::Memo: {
        std::string s = c.type == ColumnType::Char ? fitChar(v.asString(), c.width) : v.asString();
        // An empty text, or one that fitChar reduces to empty, is stored as NULL.
        return s.empty() ? Value() : Value(std::move(s));
    }
    case ColumnType::Integer:
    case ColumnType::ShortInt:
    case ColumnType::Logical: {
        // Blank text in a numeric column is stored as NULL rather than zero.
        if (v.isText() && v.asString().find_first_not_of(" \t") == std::string::npos)
            return Value();
        std::int64_t i = c.type == ColumnType::Logical ? std::int64_t(v.asBool()) : v.asInt();
        // The 16-bit range of ShortInt is checked only when strict; otherwise the value is stored
        // as given.
        if (strict && c.type == ColumnType::ShortInt && (i < -32768 || i > 32767))
            throw ValueError("value " + std::to_string(i) + " out of range for ShortInt column " +
                                 c.name,
                             context);
        return Value(static_cast<long long>(i));
    }
    case ColumnType::Double:
    case ColumnType::Money: {
        if (v.isText() && v.asString().find_first_not_of(" \t") == std::string::npos)
            return Value();
        double d = v.asDouble();
        // Rounded on the decimal value (2.67465 is 2.6746, not the binary 2.674649999...), and
        // never scaled in binary, which would change the last places of large amounts.
        if (c.type == ColumnType::Money)
            d = text::roundHalfEven(d, 4);
        return Value(d);
    }
    case ColumnType::Date:
    case ColumnType::TimeStamp: {
        std::string s = v.asString();
        if (s.empty())
            return Value();
        // When strict, a Date column refuses a value with a time part, while a TimeStamp column
        // accepts a bare date.
        if (strict && !isDate(s, c.type == ColumnType::TimeStamp))
            throw ValueError("malformed date '" + s + "' for column " + c.name, context);
        return Value(std::move(s));
    }
    case ColumnType::Blob:
        // Any value that is not a blob is stored as the bytes of its text form.
        return v.isBlob() ? v : Value(Blob{v.asString()});
    }
    return v;
}

} // namespace detail
} // namespace db
