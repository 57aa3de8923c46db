#pragma once

// SQL over the table files of one directory.
//
// A Database is a connection that attaches, before each statement, the table files the
// statement names ("SELECT * FROM QuoteParts" attaches "QuoteParts.ADT" found without regard
// to case; a name like "2020Conversion" or "A$1%QuoteParts" is written quoted). Encrypted and
// plain files attach alike: plain ones are recognised by their header (and refused with
// NotEncrypted when the key is encryptedOnly()). Up to 10 files can be
// attached at once; older attachments are let go first.
//
// Values only ever enter a statement as bound parameters: `?` or `:name` placeholders, bound
// in order of their first appearance from `params`.
//
// Temporary tables: a name starting with "#" ("#Temp1") is a table of this connection only,
// kept in memory and gone when the Database is destroyed; "CREATE TABLE #Temp1 (...)",
// "SELECT * FROM #Temp1" and "DROP TABLE #Temp1" work as written, and a Table can browse
// and edit one (Table::setDatabase).
//
// Transactions: a Transaction guard attaches the files it names to one connection, so that
// its commit covers all of them at once (rollback journal, never WAL).
//
// Checks inside a statement: check_row(refused) is 1 where `refused` is 0 or NULL; where it is
// true the statement stops there with RowRefused. Outside a transaction the statement is then
// undone whole; inside one, what it changed before that row is undone only when it keeps a
// statement journal, so the caller rolls the transaction back.
//
// refused_values(kinds, v1, ..., vn) is 1 when a value vi does not fit the column kind at its
// place in `kinds` (valueKind()s separated by blanks), else 0. NULL and blank text (blanks and
// tabs) are empty values of every kind; beyond those
//   Char(n)   no blob; a text (a number as its text) of at most n characters, blanks past them
//             aside
//   Memo      no blob
//   Integer, ShortInt, Logical   a whole number within -2147483648..2147483647, -32768..32767,
//             0..1
//   Double, Money   a number
//   Date      a text "yyyy-mm-dd" naming a day of the calendar
// A value of a kind that valueKind() leaves empty is not checked.
//
// Journal mode: every file opened or attached is set to the rollback journal (one left in WAL
// mode by another program is switched back), and a "PRAGMA journal_mode" statement is refused
// (Error), since WAL would break both the atomic commit over several files and shared folders.

#include "platform/db/key.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {

using Params = std::vector<Value>;

namespace detail {
class Connection;
}

// A query result read into memory: columns by name and position, a current row with
// first/next/eof, as the business code walks a query's result.
class Query
{
public:
    Query() = default;

    const std::vector<Column> &columns() const { return m_columns; }
    int fieldCount() const { return int(m_columns.size()); }
    bool fieldExists(std::string_view name) const;
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    void first() { m_row = 0; }
    void next();
    bool eof() const { return m_row >= m_rows.size(); }

    // Values of the current row; NULL past the end. Raises FieldNotFound.
    const Value &field(std::string_view name) const;
    const Value &field(int position) const;

private:
    friend class Database;
    std::vector<Column> m_columns;
    std::vector<std::vector<Value>> m_rows;
    std::size_t m_row = 0;
};

class Database
{
public:
    // SQL over the tables of `dir`; `key` opens the encrypted ones (plain ones open alike).
    Database(std::filesystem::path dir, Key key);
    // The same over `tables` of `dir` (1 to 10 names, each must exist: TableNotFound) attached
    // for the connection's life, the first as its main file: a Transaction begun on it
    // commits over all of them at once, as one that makes its own connection does.
    Database(std::filesystem::path dir, Key key, const std::vector<std::string> &tables);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const std::filesystem::path &directory() const;
    const Key &key() const;

    // Runs one statement; returns the number of rows it changed. Raises TableNotFound (a
    // statement naming no table file it can find fails in SQLite as "no such table", reported
    // as TableNotFound), UniqueViolation, Busy, BadPassword, Error for a bad statement.
    int exec(std::string_view sql, const Params &params = {});
    // Runs a SELECT and reads the whole result.
    Query query(std::string_view sql, const Params &params = {});

    // Runs a SELECT and writes its result as a new table file "<name>.ADT" in `targetDir`,
    // columns in result order (their types taken from the source columns), encrypted with
    // `targetKey`, without indexes. The file appears only when complete and never replaces
    // one: raises Error when it exists already (also when another process created it
    // meanwhile), StateError inside a transaction (the file could not share its commit or
    // rollback). Returns the number of rows copied.
    int copyQueryToTable(std::string_view sql, const Params &params,
                         const std::filesystem::path &targetDir, std::string_view name,
                         const Key &targetKey);

    // Inserts the rows `select` reads on `source` (another connection) by `insert` on this
    // one: the first columns of each row bind the insert's parameters in order, passed as the
    // engine holds them, no row kept here. A column after those stops the copy at the first
    // row where it is true, before that row goes in: returns false then, true when every row
    // went in. `inserted` counts the rows gone in, also when an insert raises (as exec does).
    bool insertRows(Database &source, std::string_view select, const Params &params,
                    std::string_view insert, std::int64_t &inserted);

    // Attaches the table file `file`, which may lie in another folder, for the connection's
    // life, so that one statement can read its rows along with this folder's tables; a
    // Transaction begun on the connection afterwards takes it in (a file it only reads is not
    // changed by the commit). Returns the schema its table is named under ("s1"."A$1%Quote"),
    // nothing when the connection holds as many files as it can (ten besides its main file) or
    // the file can be read only (in a read-only folder or on a read-only medium), which a
    // transaction could not take in.
    // The file keeps `cacheKib` KiB of pages (0: as the connection's other files). Outside a
    // transaction only (StateError); raises TableNotFound, BadPassword.
    std::optional<std::string> attachFile(const std::filesystem::path &file, const Key &key,
                                          int cacheKib = 0);

    // Keeps `kib` KiB of pages per table file for the connection's life, from each file
    // attached now to each attached later (but those attachFile gave a cache of their own). A
    // connection that reads or writes each table once
    // (a backup, a restore) gains nothing from the usual cache, which would otherwise fill
    // with a large store's pages: its memory then stays that of a small store.
    void limitCache(int kib);

    // Inside a transaction on this connection: writes out the pages it changed so far (as the
    // engine does when its cache is full) and gives table `table`'s file `kib` KiB of pages from
    // now on, every other file its own limit (limitCache, attachFile) again. A transaction that
    // works on one large table after another gives each in turn the pages the one before let
    // go, so that its memory is that of one table's work. Raises TableNotFound for a table the
    // connection does not hold, the layer's errors when the pages cannot be written (a file
    // another connection is reading keeps its pages until the commit).
    void focusCache(std::string_view table, int kib);

    // Creates a temporary table (def.name must start with "#").
    void createTempTable(const TableDef &def);

    // For datasets run on this connection (Table::setDatabase): the connection, and the
    // schema under which table `name` is attached (kept attached while the Database lives).
    // Raises TableNotFound, BadPassword.
    std::shared_ptr<detail::Connection> connection();
    std::string attachForDataset(std::string_view name);

private:
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The kind refused_values() checks a value of a `type` column against (Char: of `width`
// characters); empty for TimeStamp and Blob, which it does not check.
std::string valueKind(ColumnType type, int width);

// Guard of a multi-step change over several table files of one directory: every statement run
// on database() between construction and commit() happens whole or not at all. Destroying an
// uncommitted guard rolls back. The files are locked for writing from construction on (others
// wait, then fail with Busy). Datasets that take part run on database() (Table::setDatabase);
// datasets on their own connections must not post to these files while the guard lives (they
// would wait for its lock).
//
// Some errors (I/O failure, disk full) make SQLite roll the whole transaction back by itself.
// From then on every statement on database() and every operation of its datasets raises
// StateError, and so does commit(), so the steps after the failure cannot commit alone.
class Transaction
{
public:
    // Attaches the tables (1 to 10 names, each must exist: TableNotFound) and begins.
    Transaction(const std::filesystem::path &dir, const Key &key,
                const std::vector<std::string> &tables);
    // Begins on `database`, made over its tables (the constructor with `tables`), so that the
    // datasets running on it take part without being opened again; their rows stay read when
    // it commits, and are read afresh after a rollback. The database must outlive the guard
    // and be in no transaction (StateError).
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    Database &database();
    // Makes every change durable at once; raises (and rolls back) when the commit fails,
    // StateError when the transaction was rolled back before (see above) or already ended.
    void commit();

private:
    void begin();
    std::unique_ptr<Database> m_owned;
    Database *m_db;
    bool m_open = false;
};

} // namespace db
