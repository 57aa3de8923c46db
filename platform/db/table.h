#pragma once

// A dataset on one table: the table layer's counterpart of a navigable table component.
//
//   db::Table parts;
//   parts.setDirectory(quotesDir); parts.setTableName("QuoteParts");
//   parts.setKey(db::Key::fromPassword(password)); parts.setIndexName("PRIMARY");
//   parts.open();
//   if (parts.findKey({quoteNo, roomId, partId})) { parts.edit();
//       parts.field("Qty").set(2); parts.post(); }
//
// Map of the contract:
//   - configuration (directory, table name, key, index, exclusive) is set while closed,
//     except the index, range, filter and master link, which may change while open;
//   - one current row, moved by first/last/next/prior and the seeks; the visible rows are
//     those inside the range (or the master link) that pass the filter, in index order;
//   - edit/insert/append fill a row buffer that post writes and cancel drops;
//   - a field value of the current row is read when it is first asked for after a move and
//     then held until the next move; a move reads at once the columns read before, so a
//     walk pays for the columns it uses, not for every column of the table.
//
// Rows written by other datasets or processes are picked up automatically at the next move or
// seek (the cursor notices the file changed); refresh() brings them in without a move.
// A Table is not copyable; it must not be moved while other tables use it as master.

#include "platform/db/error.h"
#include "platform/db/filter.h"
#include "platform/db/key.h"
#include "platform/db/schema.h"
#include "platform/db/value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

class Database;
class Table;

// One column of the current row (or of the row buffer while editing).
class Field
{
public:
    Field(Table *table, int column) : m_table(table), m_column(column) {}

    const std::string &name() const;
    const Column &column() const;
    int position() const { return m_column; }

    // The value as stored: Char trimmed of trailing blanks, "" read as NULL.
    const Value &value() const;
    bool isNull() const { return value().isNull(); }
    std::string asString() const { return value().asString(); }
    std::int64_t asInt() const { return value().asInt(); }
    double asDouble() const { return value().asDouble(); }
    bool asBool() const { return value().asBool(); }
    std::chrono::year_month_day asDate() const { return value().asDate(); }
    std::chrono::sys_time<std::chrono::milliseconds> asTimeStamp() const
    {
        return value().asTimeStamp();
    }

    // Writes into the row buffer (the dataset must be in edit or insert state, else
    // StateError). The value is converted to the column type: Char cut to its width and
    // trailing blanks dropped, "" stored as NULL; numbers parsed from text; Money rounded to 4
    // decimals, halves to even on the decimal value (text::roundHalfEven); ShortInt outside
    // -32768..32767 and malformed dates raise ValueError.
    void set(const Value &v);
    void clear() { set(Value()); }

private:
    Table *m_table;
    int m_column;
};

class Table
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Table();
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    // --- configuration (while closed) -------------------------------------------------
    void setDirectory(std::filesystem::path dir);
    const std::filesystem::path &directory() const;
    void setTableName(std::string name); // without ".ADT"; "#Name" for a temporary table
    const std::string &tableName() const;
    // Plain files open with any key but an encryptedOnly() one (NotEncrypted); encrypted files
    // need theirs.
    void setKey(Key key);
    // Exclusive: the file is locked for this dataset until close; opening fails with Busy
    // while another connection reads or writes it, and others fail while it is held.
    void setExclusive(bool exclusive);
    // Runs the dataset on `database`'s connection instead of its own: needed for a temporary
    // table ("#Name"), and for a table file whose changes are to be part of a Transaction
    // (database = &transaction.database()). The database must outlive the open dataset.
    void setDatabase(Database *database);

    // --- life cycle --------------------------------------------------------------------
    // Opens the file and moves to the first row. Raises TableNotFound, BadPassword, NotEncrypted,
    // Busy, IndexNotFound (when an index name was set that the table lacks).
    void open();
    void close(); // drops an unposted row buffer; closing a closed table does nothing
    bool isOpen() const;
    State state() const;

    // Takes in what was written to the file since the rows were read (by this connection or
    // another), keeping the current row when it still exists. A list nothing wrote to since
    // stays as read.
    void refresh();
    // Deletes every row (also while open); needs no other dataset writing meanwhile.
    void emptyTable();

    // --- schema ----------------------------------------------------------------------
    const TableDef &definition() const; // raises StateError when closed
    int fieldCount() const;
    // Stored columns and calculated fields, without regard to case.
    bool fieldExists(std::string_view name) const;
    Field field(std::string_view name); // also a calculated field; raises FieldNotFound
    Field field(int position);          // 0-based, stored columns only; raises FieldNotFound
    bool hasIndex(std::string_view name) const;

    // A calculated field: a read-only text field of this dataset that no file keeps. Reading
    // it by name (field, valueOr) runs `calculate` on the current row (on the row buffer
    // while editing) and fits the text to `width` characters as a Char(width) column stores
    // it; without a current row it reads NULL. Writing it raises StateError. It is no column
    // of the table: fieldCount, field(position) and definition() leave it out, so posts,
    // statements and copies by position never meet it. The owner registers it, open or
    // closed, and it stays through close and open; a stored column of the same name hides
    // it. Raises std::invalid_argument for a name registered already.
    void addCalculatedField(std::string name, int width, std::function<std::string()> calculate);

    // The value of column or calculated field `name` (without regard to case) in the current row,
    // read as Field reads it, or `missing` when the table has no such column: tables of older
    // versions lack the newer optional columns, and a reader answers those with a fixed default. A
    // cell that is there but NULL or empty reads as the type's empty value ("", 0, false, 0.0, a
    // date that is not ok()), never as `missing`:
    //   int height = t.valueOr("RoomParmHeight", 30);  // 30 only for a table without it
    // T is one of std::string, int, std::int64_t, double, bool, std::chrono::year_month_day
    // and the time stamp type of Field. Raises StateError when the table is closed.
    template <class T> T valueOr(std::string_view name, T missing);
    std::string valueOr(std::string_view name, const char *missing);

    // --- index, range, filter, master link -----------------------------------------------
    // The active index by name (without regard to case); "" for the natural (insertion) order.
    // Raises IndexNotFound when open and the table has no such index; switching keeps the
    // current row. The range is cancelled when the index changes.
    void setIndexName(std::string_view name);
    std::string indexName() const; // UPPER case, as the file's index is named
    // Key columns of the active index.
    std::vector<std::string> indexFields() const;

    // Limits the visible rows to keys between low and high (inclusive) on the leading
    // columns of the active index (as many columns as values given). Moves to the first row.
    void setRange(std::vector<Value> low, std::vector<Value> high);
    void cancelRange();
    bool hasRange() const;

    // Follow `master`'s current row: only rows whose leading active-index columns equal the
    // master's `masterFields` are visible, and every move of the master moves this table to
    // its first such row. nullptr removes the link. The master must outlive the link.
    void setMasterSource(Table *master, std::vector<std::string> masterFields);
    Table *masterSource() const;

    void setFilter(Filter filter); // takes effect when filtering is on
    const Filter &filter() const;
    void setFiltered(bool on); // moves to the first visible row
    bool filtered() const;
    // Text values of the filter match without regard to ASCII case ("custcab" finds
    // "CustCab"); off by default. Moves to the first visible row when filtering is on.
    void setFilterCaseInsensitive(bool on);
    bool filterCaseInsensitive() const;

    // --- navigation --------------------------------------------------------------------
    void first(); // bof() becomes true
    void last();  // eof() becomes true
    void next();  // on the last row: stays, eof() becomes true
    void prior(); // on the first row: stays, bof() becomes true
    bool eof() const;
    bool bof() const;
    bool isEmpty();    // no visible row
    int recordCount(); // visible rows (range, master link and filter respected)
    int recNo();       // 1-based position among the visible rows, 0 when empty

    // Exact seek on the leading columns of the active index (1 to its column count values):
    // moves to the first visible row with that key and returns true; returns false and stays
    // where it was when there is none. Raises StateError without an active index.
    bool findKey(std::initializer_list<Value> key);
    bool findKey(const std::vector<Value> &key);
    // Nearest seek: the first visible row whose key is >= the values; when none, the last row
    // with eof() true (an empty dataset stays empty).
    void findNearest(std::initializer_list<Value> key);
    void findNearest(const std::vector<Value> &key);

    // The current row's identity, for returning to it later; 0 when there is none.
    std::int64_t bookmark() const;
    // The bookmarks of the visible rows, in their order.
    std::vector<std::int64_t> bookmarks();
    // A number that changes whenever the visible rows or a value in them may have changed: a
    // row written through this connection, another connection's commit to the file, another
    // index, range, filter or master row. While it stays, what was read of the rows holds.
    std::uint64_t revision();
    // The values of stored columns `columns` (positions) in the rows of `bookmarks`, read as
    // Field reads them, without moving the current row: one vector per bookmark, empty for a
    // row that is gone.
    std::vector<std::vector<Value>> readRows(const std::vector<std::int64_t> &bookmarks,
                                             const std::vector<int> &columns);
    // Moves to the row of a bookmark; false (and no move) when it is gone or not visible.
    bool gotoBookmark(std::int64_t bookmark);

    // --- changes -----------------------------------------------------------------------
    // Edit: the row buffer starts as the current row (StateError when empty). Insert and
    // append: an empty buffer (NULL everywhere). Calling them in edit/insert state posts first.
    void edit();
    void insert();
    void append();
    // Writes the buffer (only changed columns for an edit) and makes the written row current.
    // UniqueViolation leaves the file unchanged and the dataset in its edit/insert state.
    // A row that no longer passes range/filter is written and the cursor moves to the row that
    // took its place.
    void post();
    void cancel(); // drops the buffer, back to browse
    // Deletes the current row; the next row becomes current (the prior one at the end).
    void deleteRecord();

private:
    friend class Field;
    friend class Snapshot;
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace db
