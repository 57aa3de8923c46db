#pragma once

// The state of a Table, shared by its two sources: table.cpp (configuration, schema, fields
// and changes) and cursor.cpp (the ordered row cache and navigation).
//
// The cursor keeps, per open table, the rowids of the rows that pass the filter together with
// their active-index key values, sorted by (key, rowid). Ranges and master links are spans of
// that list, seeks are binary searches in it, and the current row is read by rowid. Every
// operation first steps "PRAGMA data_version", which opens the read snapshot the operation
// works in and tells whether another connection changed the file since the list was read.
// A sequential move onto a row already read ahead needs no snapshot: the file's commit stamp,
// unchanged since the rows were read, shows that no connection committed since.

#include "platform/db/sqlite.h"
#include "platform/db/table.h"

#include <functional>
#include <unordered_map>

namespace db {

class Snapshot;

struct Table::Impl
{
    explicit Impl(Table *owner) : self(owner) {}

    Table *self;

    // configuration
    std::filesystem::path dir;
    std::string name;
    Key key;
    bool exclusive = false;
    Database *database = nullptr;
    std::string wantedIndex;

    // Calculated fields (Table::addCalculatedField): field number def.columns.size() + k is
    // calculated[k]; `value` holds its last reading.
    struct Calculated
    {
        Column column;
        std::function<std::string()> calculate;
        Value value;
    };
    std::vector<Calculated> calculated;

    // open state
    std::shared_ptr<detail::Connection> conn;
    std::string schema;    // "main", "temp" or the attached file's schema
    std::string qualified; // "schema"."table"
    std::string context;   // the file or temporary table, for errors
    std::string dataVersionSql;
    std::string selectRowSql;
    // The connection's count of the rows that datasets wrote to this table.
    std::int64_t *writeTally = nullptr;
    TableDef def;
    std::unordered_map<std::string, int> columnByName; // upper-cased
    int index = -1;                                    // into def.indexes, -1: natural order
    std::vector<int> keyColumns;
    std::vector<char> keyFolds; // per key column: compares without regard to case
    State state = State::Inactive;

    // the row cache
    bool loaded = false;
    std::vector<std::int64_t> rowids;
    std::vector<Value> keys; // keyColumns.size() values per row
    std::int64_t dataVersion = -1;
    std::int64_t changes = -1; // changesOnConnection() when the list was read
    std::uint64_t generation = 0;
    std::uint64_t revision = 0; // Table::revision()
    // A new revision: drawn from one counter for every dataset of the process, so that a
    // revision never names two states of any datasets.
    void newRevision();
    // A detail linked on whole-number key columns reads only the rows of its master's key:
    // the list holds them (and rows this dataset wrote since), read under `listLink` (nothing:
    // the master had no row). `listLinked` says the list was read so.
    bool listLinked = false;
    std::optional<std::vector<Value>> listLink;
    std::string filterSql; // " AND ..." terms of the active filter
    std::vector<Value> filterParams;

    // The key lists of indexes active before, kept while they follow the file: turning back to
    // one (a search by name, then the list by number again) takes it instead of reading the
    // whole list again. This dataset's own writes are put into them as into the active list.
    struct KeptList
    {
        int index = -1;
        std::vector<int> keyColumns;
        std::vector<char> keyFolds;
        std::vector<std::int64_t> rowids;
        std::vector<Value> keys;
        std::int64_t dataVersion = -1, changes = -1;
        std::uint64_t generation = 0;
        std::string filterSql;
        std::vector<Value> filterParams;
        bool listLinked = false;
        std::optional<std::vector<Value>> listLink;
        // The revision of the visible rows while the list was active, taken back with it when
        // no range or master narrowed them then; 0 otherwise.
        std::uint64_t revision = 0;
    };
    std::vector<KeptList> kept;

    // the visible span [lo, hi) and the current position in it
    std::size_t lo = 0, hi = 0, pos = 0;
    bool bof = true, eof = true;
    bool hasRange = false;
    std::vector<Value> rangeLow, rangeHigh;
    Table *master = nullptr;
    std::vector<std::string> masterFields;
    std::vector<Impl *> details;
    bool linkDirty = false;
    // Counts the moves of the current row (navigation, seeks, the row vanishing): a detail
    // returns to its first row only when its master moved or the link key changed, not when
    // the master row was merely written.
    std::uint64_t moves = 0;
    std::uint64_t linkMoves = 0; // the master's moves when the span was last computed
    std::vector<Value> linkKey;  // the master's link values then
    Filter filter;
    bool filtered = false;
    bool filterNoCase = false;

    // The current row and the edit buffer. A move reads only the columns in use (those read
    // from this dataset before, one prepared statement); any other column is read when it is
    // first asked for and is in use from then on.
    std::int64_t rowid = 0; // 0: no current row
    std::vector<Value> row;
    std::vector<char> have; // per column: row[c] holds the current row's value
    // When the current row was read: a move or seek back onto the same row while the file and
    // the connection show no change since keeps the values read (a seek run again and again
    // onto one catalog row reads it once). -1: read it again.
    std::int64_t rowVersion = -1, rowChanges = -1;
    std::uint64_t rowGeneration = 0;
    std::vector<int> inUse;
    std::string selectInUseSql;
    // Sequential moves read the in-use columns of the next rows of the list (the window) in
    // one statement and serve the moves that follow from it. The window holds while no write
    // on this connection, no other connection's change and no rollback happened since it was
    // read, and while the columns in use stay the same.
    std::vector<std::int64_t> windowIds;
    std::vector<Value> windowValues; // inUse.size() per row of windowIds
    std::vector<char> windowFound;   // per row: the row was still there
    std::int64_t windowVersion = -1, windowChanges = -1;
    std::uint64_t windowGeneration = 0;
    // The file's commit stamp read with the window (empty without a file): while the file
    // shows it still, no connection committed since, and a move onto a row of the window needs
    // no snapshot.
    std::optional<std::array<unsigned char, 16>> windowStamp;
    std::string selectWindowSql;
    std::vector<Value> buffer;
    std::vector<char> changed;

    // --- table.cpp ---
    int column(std::string_view n) const; // stored columns; raises FieldNotFound
    // A stored column, else a calculated field (def.columns.size() + k); -1 for neither.
    int findField(std::string_view n) const;
    Calculated *calculatedField(int field); // nullptr for a stored column
    void requireOpen() const;
    void buildFilter();
    // After the filter or its switch changed: the new terms, and the first visible row.
    void refilter();
    Value keyValue(int keyPos, const Value &v) const;
    bool writeBuffer(); // false when an edit changed nothing
    // The active list into `kept` before another index becomes active.
    void keepList();
    // The kept list of index `to`, read under the active filter, made the active list; false
    // when there is none. `keptRevision`: the list's revision to take back (0: a new one).
    bool takeKept(int to, std::uint64_t &keptRevision);
    // Exchanges the active list (index, key columns, rows, when read) with `l`.
    void swapList(KeptList &l);
    // In the active list: drops row `removed` (0: none) and puts row `written` (0: none) where
    // its key belongs when it passes the filter; returns where it went (count() when not).
    std::size_t replaceRow(std::int64_t removed, std::size_t removedAt, std::int64_t written);

    // --- cursor.cpp ---
    std::size_t count() const { return rowids.size(); }
    const Value *keyAt(std::size_t i) const { return keys.data() + i * keyColumns.size(); }
    int compareKey(std::size_t i, const std::vector<Value> &k) const; // on k.size() columns
    std::size_t lowerBound(const std::vector<Value> &k) const;
    std::size_t upperBound(const std::vector<Value> &k) const;
    std::size_t rowPosition(const std::vector<Value> &k, std::int64_t id) const;
    // The changes made through the connection that may have touched this table: writes of
    // datasets to other tables do not make the cached list stale.
    std::int64_t changesOnConnection() const { return conn->changesFor(writeTally); }
    // Whether the list must be read again: never read, another connection's commit, writes
    // through the connection by others, or (for a detail read by its link) another master key.
    bool stale(std::int64_t version);
    // Whether the link to the master is applied in the list's SQL: every linked key column
    // holds whole numbers.
    bool linkedInSql() const;
    // The master's link values as key values of this table; nothing when the master has no row.
    std::optional<std::vector<Value>> masterKey();
    void reload(std::int64_t version);
    // After the list changed: the span again, and row `keep` current when it is visible, else
    // the row now at the current position.
    void placeRow(std::int64_t keep);
    void computeSpan();
    // first() (bof) or last() (eof): reloads when another writer changed the file.
    void moveToEnd(bool toLast);
    // Reads the current row; `ahead` (+1 forward, -1 backward, 0 a single row) says which way
    // a window is read when the row is not in it.
    void fetchCurrent(int ahead = 0);
    bool inWindow(std::int64_t id, std::size_t &slot) const;
    // next() (+1) or prior() (-1) onto a row of the window, without a snapshot; false (and no
    // move) when the row is not there or anything may have changed since it was read.
    bool stepInWindow(int step);
    void readWindow(int ahead);
    const Value &columnValue(int c); // the current row's value, read when not yet loaded
    void loadAll();                  // every column of the current row, for an edit
    Value stored(int c, Value v) const;
    void setEmptyRow();
    void markDetailsDirty();
    // Brings cache and link up to date; true when following the master moved the row to
    // the first of its span.
    bool settle(const Snapshot &snap);
    void followMaster(); // settles the masters above first, so they cannot re-mark this one
    void ensureLinked();
    void afterWrite(std::int64_t writtenRowid, bool removedCurrent);
    std::vector<Value> seekKey(const std::vector<Value> &k) const;
    // Debug builds: the span lies in the list, and the current row is where pos says or (with
    // `list`, right after the list changed) there is one key per row, rows in (key, rowid)
    // order.
    void checkInvariants(bool list) const;
};

// Opens the read snapshot of one operation: steps the table's data_version statement and keeps
// it active until the scope ends, so the operation's statements share one read transaction.
class Snapshot
{
public:
    explicit Snapshot(Table::Impl &t);
    ~Snapshot();
    Snapshot(const Snapshot &) = delete;
    Snapshot &operator=(const Snapshot &) = delete;
    std::int64_t version() const { return m_version; }

private:
    detail::Statement &m_stmt;
    std::int64_t m_version = 0;
};

} // namespace db
