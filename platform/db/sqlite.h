#pragma once

// The one seam between the table layer and SQLCipher: connections with their prepared-
// statement cache, statements, and the single function that turns SQLite result codes into
// the typed errors of error.h. Used by the layer's sources only.

#include "platform/db/key.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

// Raises the typed error for `rc` with SQLite's message and `context` (file, table or
// statement). Never returns.
[[noreturn]] void raise(int rc, sqlite3 *db, const std::string &context);

// The message check_row() stops a statement with (raise() turns it into RowRefused).
inline constexpr std::string_view kRowRefused = "a row was refused by check_row()";
// Defines the SQL functions of the checks inside statements (database.h) on `db`.
void defineChecks(sqlite3 *db);

class Statement
{
public:
    Statement(sqlite3 *db, std::string_view sql, std::string context);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const Value &v);           // 1-based
    void bindAll(const std::vector<Value> &values); // parameters 1..n
    int parameterCount() const;
    bool step();  // true while a row is there; raises on errors
    void reset(); // also clears the bindings
    int columnCount() const;
    Value column(int i) const;
    std::string columnName(int i) const;
    const char *columnDeclType(int i) const; // nullptr for an expression
    sqlite3_stmt *handle() const { return m_stmt; }
    const std::string &context() const { return m_context; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    std::string m_context;
};

// Resets a statement when the scope ends, whatever happened.
class ResetGuard
{
public:
    explicit ResetGuard(Statement &s) : m_s(s) {}
    ~ResetGuard() { m_s.reset(); }
    ResetGuard(const ResetGuard &) = delete;
    ResetGuard &operator=(const ResetGuard &) = delete;

private:
    Statement &m_s;
};

class Connection : public std::enable_shared_from_this<Connection>
{
public:
    // Opens a table file (must exist unless `create`). A plain file opens whatever the key
    // (NotEncrypted when the key is encryptedOnly());
    // an encrypted one needs its key (BadPassword otherwise). Busy timeout and rollback
    // journal are set (a file another program put in WAL mode is switched back; Busy while
    // that program still has it open). keepReading: the connection is returned inside a read
    // transaction (deferred BEGIN) that the caller commits.
    static std::shared_ptr<Connection> openFile(const std::filesystem::path &file, const Key &key,
                                                bool create = false, bool keepReading = false);
    // A connection whose main database is in memory.
    static std::shared_ptr<Connection> openMemory();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *handle() const { return m_db; }
    const std::string &context() const { return m_context; }

    // Attaches `file` as `schema` (a plain file whatever the key, unless it is encryptedOnly:
    // NotEncrypted) and reads its schema, where a
    // wrong key shows (BadPassword, and nothing stays attached). Its journal is set to rollback
    // mode, as openFile does. Only outside a transaction.
    void attach(const std::filesystem::path &file, const std::string &schema, const Key &key);
    // Detaches `schema`; raises when SQLite refuses (a statement still reads it).
    void detach(const std::string &schema);

    // A statement prepared once per connection and kept for reuse (reset before use).
    Statement &cached(const std::string &sql);
    // Runs statements without parameters (several separated by ";").
    void exec(const std::string &sql);
    // Sixteen bytes of the first page of `schema`'s file that every commit rewrites (the change
    // counter; in an encrypted file the cipher text around it, drawn afresh at every write),
    // read without taking a lock. Equal to a stamp read inside an earlier read transaction:
    // no connection committed to the file since. Empty when the schema has no file
    // (temporary or in-memory) or it cannot be read.
    std::optional<std::array<unsigned char, 16>> commitStamp(const std::string &schema) const;
    // Changes made through this connection so far (all its tables).
    std::int64_t totalChanges() const;
    // The rows that datasets wrote through this connection are noted per table ("schema"."table"),
    // so that a dataset knows its cached rows still hold after a write to another table.
    // writeTally gives the table's tally (stable while the connection lives); noteWrite adds
    // the rows the statement just run changed; changesFor counts the changes that may have
    // touched the tally's table: all but the noted writes to other tables.
    std::int64_t *writeTally(const std::string &qualified) { return &m_written[qualified]; }
    void noteWrite(std::int64_t *tally);
    std::int64_t changesFor(const std::int64_t *tally) const
    {
        return totalChanges() - m_writtenAll + *tally;
    }
    // Incremented at every rollback, so cursors know their cached rows may be stale.
    std::uint64_t generation() const { return m_generation; }
    void rollback();

    // Read scopes (ReadScope): called by each dataset operation before it reads `schema`. When
    // a scope covers the schema's file and the connection is in no transaction, the read
    // transaction begun now is kept until the scope ends.
    void holdReadIfScoped(const std::string &schema);
    // Ends the read transactions kept for scopes on this connection: called before a write, so
    // that the write begins from no transaction and waits for other writers as usual (a kept
    // read could not wait for them: SQLite refuses a read's upgrade at once when another
    // connection is writing the file).
    void releaseHeldReads()
    {
        if (!m_held.empty())
            releaseHeld();
    }
    // Ends the kept read of `schema` (for the scope registry).
    void endHeldRead(const std::string &schema);

    // While on, every statement of the layer on this connection first checks that the
    // transaction its owner began is still open: SQLite rolls a transaction back by itself on
    // some errors (I/O, disk full), and statements after that would each commit alone.
    void expectTransaction(bool on) { m_expectTransaction = on; }
    // Raises StateError when a transaction is expected but is gone.
    void checkTransaction() const
    {
        if (m_expectTransaction)
            failUnlessInTransaction();
    }

private:
    Connection(sqlite3 *db, std::string context);
    void failUnlessInTransaction() const;
    void releaseHeld();
    // Waits for a busy file as sqlite3_busy_timeout does, after ending the reads that scopes
    // keep on other connections of this process, which could be what it waits for.
    static int onBusy(void *connection, int count);
    std::vector<std::string> m_held; // schemas whose read transaction a scope keeps
    // Schema -> the scope generation at which its file was found outside every scope.
    std::unordered_map<std::string, std::uint64_t> m_outsideScopes;
    // Switches `schema` to the rollback journal unless it is in that mode; outside a
    // transaction, after the file was read (which is when SQLite notices WAL mode).
    void useRollbackJournal(const std::string &schema);
    // The journal mode of `schema` ("delete", "wal", ...), after setting it to `set` if given.
    std::string journalMode(const std::string &schema, const char *set = nullptr);
    sqlite3 *m_db;
    std::string m_context;
    int m_busyTimeoutMs;
    std::uint64_t m_generation = 0;
    std::unordered_map<std::string, std::int64_t> m_written;
    std::int64_t m_writtenAll = 0;
    bool m_expectTransaction = false;
    // Schema -> file of this process's open-file count (see fileOpenInProcess).
    std::unordered_map<std::string, std::string> m_files;
    void noteOpen(const std::string &schema, const std::filesystem::path &file);
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_cache;
};

// The registry of the ReadScope objects alive (readscope.h): a scope over `dir` begins, and
// the scope `owner` ends, releasing the read transactions kept for it.
void beginReadScope(const void *owner, const std::filesystem::path &dir);
void endReadScope(const void *owner);
// Ends the read transactions every scope keeps; the scopes go on.
void endScopedReads();

// True while a connection of this process has `file` open (as its main file or attached), so
// that an operation which replaces a file can refuse instead of pulling it from under a
// dataset. Other processes are not seen.
bool fileOpenInProcess(const std::filesystem::path &file);

// True when the file starts with SQLite's plain header (an unencrypted table).
bool isPlainFile(const std::filesystem::path &file);

// "CREATE TABLE "schema"."table" (columns)" and "CREATE [UNIQUE] INDEX "schema"."index" ON
// "table" (keys)": the one place where the layer writes a table's schema. The Char keys of a
// case-insensitive index carry COLLATE NOCASE; `columns` tells which keys are Char.
std::string createTableSql(const std::string &schema, const std::string &table,
                           const std::vector<Column> &columns);
std::string createIndexSql(const std::string &schema, const std::string &table,
                           const std::vector<Column> &columns, const IndexDef &index);

// A new, empty file beside `target` under a unique name that no table lookup matches, made by
// the OS seam with exclusive create and without following links, for writing a new file
// before it is put in place. Raises IoError.
std::filesystem::path stagingPath(const std::filesystem::path &target);
// Removes a file and its leftover rollback journal, ignoring errors (cleanup after failure).
void removeWithJournal(const std::filesystem::path &file);
// Puts a complete staged file in place as `target`, never over an existing file (another
// workstation may have created the table since it was checked): links it to the new name,
// which fails when that exists, then removes the staging name. Raises Error when `target`
// exists, IoError when the link fails otherwise; the staged file is gone either way.
void publishStaged(const std::filesystem::path &staging, const std::filesystem::path &target);

// The one table of schema `schema` on `c`, with its columns and indexes. `table` empty: the
// only user table there (BadPassword-like NotATable when there is none).
TableDef readDefinition(Connection &c, const std::string &schema, const std::string &table);

// True when key column `key` of `index` compares without regard to case (a Char key of a
// case-insensitive index).
bool foldsCase(const std::vector<Column> &columns, const IndexDef &index, std::string_view key);

// Converts a value to what a column stores. strict: raise ValueError for values that do not
// fit (ShortInt range, malformed dates); otherwise keep what can be kept (for seeks).
Value toColumn(const Column &c, const Value &v, bool strict, const std::string &context);

} // namespace db::detail
