// The row cache and navigation of Table (see table_impl.h for how the cursor works).

#include "platform/db/table_impl.h"

#include <algorithm>
#include <cassert>

namespace db {

// Reads the data version through the connection's cached statement after the transaction check and
// the scoped read hold. The stepped statement is left unreset until the destructor, so one
// Snapshot serves one version for a whole operation.
Snapshot::Snapshot(Table::Impl &t) : m_stmt(t.conn->cached(t.dataVersionSql))
{
    t.conn->checkTransaction();
    t.conn->holdReadIfScoped(t.schema);
    m_stmt.step();
    m_version = m_stmt.column(0).asInt();
}

// Resets the cached statement that the constructor stepped, so the next Snapshot can run it again.
Snapshot::~Snapshot()
{
    m_stmt.reset();
}

namespace {

// Runs `sql` (a "... WHERE rowid = ?" statement) for row `id` and hands the result to `take`;
// false when there is no such row.
template <class F>
bool readRow(detail::Connection &conn, const std::string &sql, std::int64_t id, F &&take)
{
    // The guard is taken before binding, so the shared cached statement is reset on every return
    // from here, including when `take` throws.
    detail::Statement &s = conn.cached(sql);
    detail::ResetGuard guard(s);
    s.bind(1, Value(static_cast<long long>(id)));
    if (!s.step())
        return false;
    take(s);
    return true;
}

} // namespace

// --- ordered list ------------------------------------------------------------------------

int Table::Impl::compareKey(std::size_t i, const std::vector<Value> &k) const
{
    // Compares only the first k.size() key columns of row i, so a shorter k acts as a prefix. Each
    // column uses the case-free comparison when its keyFolds flag is set.
    const Value *row = keyAt(i);
    for (std::size_t c = 0; c < k.size(); ++c)
        if (int r = keyFolds[c] ? compareNoCase(row[c], k[c]) : compare(row[c], k[c]))
            return r;
    return 0;
}

// Binary search over the whole list for the first row whose key prefix is not below k. With keys
// 1,3,3,5 and k = 3 it returns 1.
std::size_t Table::Impl::lowerBound(const std::vector<Value> &k) const
{
    std::size_t a = 0, b = count();
    while (a < b) {
        std::size_t m = (a + b) / 2;
        if (compareKey(m, k) < 0)
            a = m + 1;
        else
            b = m;
    }
    return a;
}

// Binary search for the first row whose key prefix is above k. With keys 1,3,3,5 and k = 3 it
// returns 3, so rows 1 and 2 form the equal range.
std::size_t Table::Impl::upperBound(const std::vector<Value> &k) const
{
    std::size_t a = 0, b = count();
    while (a < b) {
        std::size_t m = (a + b) / 2;
        if (compareKey(m, k) <= 0)
            a = m + 1;
        else
            b = m;
    }
    return a;
}

// Where the row (k, id) is or belongs, k being a full key.
std::size_t Table::Impl::rowPosition(const std::vector<Value> &k, std::int64_t id) const
{
    // Inside the equal range, rows are ordered by rowid because reload sorts by rowid last, so a
    // lower_bound on id finds the row's place.
    std::size_t a = lowerBound(k), b = upperBound(k);
    return std::size_t(std::lower_bound(rowids.begin() + std::ptrdiff_t(a),
                                        rowids.begin() + std::ptrdiff_t(b), id) -
                       rowids.begin());
}

// The list must be read again when it was never loaded, or when the snapshot's version, this
// connection's change count or the connection's generation differs from the last load.
bool Table::Impl::stale(std::int64_t version)
{
    if (!loaded || version != dataVersion || changesOnConnection() != changes ||
        conn->generation() != generation)
        return true;
    // Without an SQL link, a list that was loaded with one is stale. With a link, the list is
    // stale when it was loaded unlinked or when the master key differs, which includes a row
    // appearing or disappearing.
    if (!linkedInSql())
        return listLinked;
    return !listLinked || masterKey() != listLink;
}

// The master link goes into the query's WHERE only when every linked key column is Integer or
// ShortInt. Otherwise the whole list is loaded and computeSpan narrows it.
bool Table::Impl::linkedInSql() const
{
    if (!master || masterFields.size() > keyColumns.size())
        return false;
    for (std::size_t i = 0; i < masterFields.size(); ++i) {
        const ColumnType type = def.columns[std::size_t(keyColumns[i])].type;
        if (type != ColumnType::Integer && type != ColumnType::ShortInt)
            return false;
    }
    return true;
}

// Settles the master first, so its current field values are the ones read.
std::optional<std::vector<Value>> Table::Impl::masterKey()
{
    Table::Impl &m = *master->d;
    m.ensureLinked();
    // A master with no row, and not inserting one, gives no key. reload then turns that into an
    // empty list.
    if (m.rowid == 0 && m.state != State::Insert)
        return std::nullopt;
    std::vector<Value> k;
    for (std::size_t i = 0; i < masterFields.size(); ++i)
        k.push_back(keyValue(int(i), master->field(masterFields[i]).value()));
    return k;
}

// `keep` lets placeRow return to the current row after the list is replaced.
void Table::Impl::reload(std::int64_t version)
{
    const std::int64_t keep = rowid;
    // Dropping the window ids stops inWindow from serving slots that belong to the old list.
    windowIds.clear();
    std::string order;
    for (std::size_t i = 0; i < keyColumns.size(); ++i)
        order += quoteName(def.columns[std::size_t(keyColumns[i])].name) +
                 (keyFolds[i] ? " COLLATE NOCASE, " : ", ");
    // Only rowids and key columns are loaded, and keys holds them flat: n values per row, in list
    // order.
    std::string sql = "SELECT rowid";
    for (int c : keyColumns)
        sql += ", " + quoteName(def.columns[std::size_t(c)].name);
    // "WHERE 1" lets each condition appended below begin with AND.
    sql += " FROM " + qualified + " WHERE 1" + filterSql;
    std::vector<Value> params = filterParams;
    listLinked = linkedInSql();
    if (listLinked) {
        listLink = masterKey();
        if (!listLink) {
            sql += " AND 0";
        } else {
            // "IS ?" also matches a NULL key value, which "= ?" would not.
            for (std::size_t i = 0; i < listLink->size(); ++i)
                sql += " AND " + quoteName(def.columns[std::size_t(keyColumns[i])].name) + " IS ?";
            params.insert(params.end(), listLink->begin(), listLink->end());
        }
    }
    // The trailing rowid breaks ties between equal keys, giving the order that rowPosition and
    // checkInvariants rely on.
    sql += " ORDER BY " + order + "rowid";
    detail::Statement &s = conn->cached(sql);
    detail::ResetGuard guard(s);
    s.bindAll(params);
    rowids.clear();
    keys.clear();
    const int n = int(keyColumns.size());
    while (s.step()) {
        rowids.push_back(s.column(0).asInt());
        for (int c = 0; c < n; ++c)
            keys.push_back(keyValue(c, s.column(c + 1)));
    }
    loaded = true;
    newRevision();
    dataVersion = version;
    changes = changesOnConnection();
    generation = conn->generation();
    // Runs after the version stamps are stored, so the placement and row fetch see the list as
    // current.
    placeRow(keep);
}

// Recomputes the span, then stays on `keep` when it is still inside the span.
void Table::Impl::placeRow(std::int64_t keep)
{
    computeSpan();
    checkInvariants(true);
    if (lo == hi)
        return setEmptyRow();
    auto it =
        std::find(rowids.begin() + std::ptrdiff_t(lo), rowids.begin() + std::ptrdiff_t(hi), keep);
    if (it != rowids.begin() + std::ptrdiff_t(hi)) {
        pos = std::size_t(it - rowids.begin());
    } else {
        // When `keep` is gone, pos is clamped into the span: with lo = 2, hi = 5 and pos = 7 it
        // becomes 4. bof survives only when the row is still the first.
        pos = std::min(std::max(pos, lo), hi - 1);
        bof = pos == lo && bof;
    }
    fetchCurrent();
}

// Compiled in debug builds only. With list false it checks the current row against pos; otherwise
// it checks the list's size and its key-then-rowid order.
void Table::Impl::checkInvariants([[maybe_unused]] bool list) const
{
#ifndef NDEBUG
    assert(lo <= hi && hi <= count());
    if (!list) {
        assert(!rowid || (pos >= lo && pos < hi && rowids[pos] == rowid));
        return;
    }
    const std::size_t n = keyColumns.size();
    assert(keys.size() == count() * n);
    for (std::size_t i = 1; i < count(); ++i) {
        int order = 0;
        for (std::size_t c = 0; c < n && order == 0; ++c)
            order = keyFolds[c] ? compareNoCase(keyAt(i - 1)[c], keyAt(i)[c])
                                : compare(keyAt(i - 1)[c], keyAt(i)[c]);
        assert(order < 0 || (order == 0 && rowids[i - 1] < rowids[i]));
    }
#endif
}

// Narrows the loaded list to [lo, hi): rows matching the master key prefix, or the range, or else
// the whole list.
void Table::Impl::computeSpan()
{
    std::vector<Value> low, high;
    bool empty = false;
    // The master fields are matched against the leading columns of the active index, so there
    // cannot be more of them.
    if (master) {
        if (masterFields.size() > keyColumns.size())
            throw StateError("the master link needs as many fields of the active index as it has "
                             "master fields",
                             context);
        Table::Impl &m = *master->d;
        m.ensureLinked();
        if (m.rowid == 0 && m.state != State::Insert) {
            empty = true;
        } else {
            for (std::size_t i = 0; i < masterFields.size(); ++i)
                low.push_back(keyValue(int(i), master->field(masterFields[i]).value()));
            // A link uses the same prefix as both bounds, so the span is exactly its equal range.
            high = low;
        }
        // settle compares these with their earlier values to tell whether the master moved or
        // changed its key.
        linkMoves = m.moves;
        linkKey = low;
    } else if (hasRange) {
        low = rangeLow;
        high = rangeHigh;
    }
    const std::size_t wasLo = lo, wasHi = hi;
    if (empty) {
        lo = hi = 0;
    } else {
        lo = low.empty() ? 0 : lowerBound(low);
        hi = high.empty() ? count() : upperBound(high);
        // An inverted range, such as low 5 with high 3, makes upperBound fall below lowerBound.
        // The clamp turns that into an empty span.
        hi = std::max(hi, lo);
    }
    // With a master the revision is bumped on every call, even when the bounds are unchanged.
    if (lo != wasLo || hi != wasHi || master)
        newRevision();
}

// Parks the cursor on the span start with both bof and eof set and every column NULL.
void Table::Impl::setEmptyRow()
{
    pos = lo;
    bof = eof = true;
    bool was = rowid != 0;
    rowid = 0;
    std::fill(row.begin(), row.end(), Value());
    // Only leaving a real row counts as a move and dirties the details, so repeated empty moves
    // change nothing.
    if (was) {
        ++moves;
        markDetailsDirty();
    }
}

// Only text bound for a Char or Memo column goes through toColumn. Every other value is returned
// as read.
Value Table::Impl::stored(int c, Value v) const
{
    const Column &col = def.columns[std::size_t(c)];
    if (v.isText() && (col.type == ColumnType::Char || col.type == ColumnType::Memo))
        return detail::toColumn(col, v, false, context);
    return v;
}

// `ahead` gives the direction for reading a window on a miss: positive forward, negative backward,
// zero reads the single row.
void Table::Impl::fetchCurrent(int ahead)
{
    const std::int64_t id = rowids[pos];
    // Same row, and no version, change or generation difference since it was read: nothing is read
    // again.
    if (id == rowid && rowVersion == dataVersion && rowChanges == changesOnConnection() &&
        rowGeneration == conn->generation()) {
        checkInvariants(false);
        markDetailsDirty();
        return;
    }
    // Reading the same row again after a write is not a move.
    if (id != rowid)
        ++moves;
    // Columns outside inUse are marked not read, so columnValue fetches them on demand for the new
    // row.
    std::fill(have.begin(), have.end(), 0);
    if (!inUse.empty()) {
        const auto take = [&](auto &&value) {
            for (std::size_t i = 0; i < inUse.size(); ++i) {
                const int c = inUse[i];
                row[std::size_t(c)] = value(i);
                have[std::size_t(c)] = 1;
            }
        };
        std::size_t slot = 0;
        // On a miss the window is read around pos and looked up again.
        if (!inWindow(id, slot) && ahead) {
            readWindow(ahead);
            inWindow(id, slot);
        }
        bool found = false;
        if (slot < windowIds.size() && windowIds[slot] == id) {
            found = windowFound[slot] != 0;
            const Value *v = windowValues.data() + slot * inUse.size();
            if (found)
                take([&](std::size_t i) { return v[i]; });
        } else {
            found = readRow(*conn, selectInUseSql, id, [&](const detail::Statement &s) {
                take([&](std::size_t i) { return stored(inUse[i], s.column(int(i))); });
            });
        }
        // A row that the list holds but the table no longer returns is an error here, not an empty
        // row.
        if (!found)
            throw Error("row vanished while reading", context);
    }
    rowid = id;
    rowVersion = dataVersion;
    rowChanges = changesOnConnection();
    rowGeneration = conn->generation();
    checkInvariants(false);
    markDetailsDirty();
}

// On a miss, slot is set to windowIds.size(), which is what callers test. A window read under
// other stamps is never served.
bool Table::Impl::inWindow(std::int64_t id, std::size_t &slot) const
{
    slot = windowIds.size();
    if (windowVersion != dataVersion || windowChanges != changesOnConnection() ||
        windowGeneration != conn->generation())
        return false;
    slot = std::size_t(std::find(windowIds.begin(), windowIds.end(), id) - windowIds.begin());
    return slot < windowIds.size();
}

// Caches the in-use columns of up to 64 nearby list rows in one statement.
void Table::Impl::readWindow(int ahead)
{
    constexpr std::size_t windowRows = 64;
    // The text is built once per set of in-use columns; columnValue clears it when that set grows.
    if (selectWindowSql.empty()) {
        selectWindowSql = "SELECT rowid";
        for (int c : inUse)
            selectWindowSql += ", " + quoteName(def.columns[std::size_t(c)].name);
        selectWindowSql += " FROM " + qualified + " WHERE rowid IN (?";
        for (std::size_t i = 1; i < windowRows; ++i)
            selectWindowSql += ", ?";
        selectWindowSql += ")";
    }
    std::size_t from = pos, to = std::min(hi, pos + windowRows);
    // Backward, the window ends at pos inclusive. With lo = 10 and pos = 30, to = 31 and from = 31
    // - min(21, 64) = 10.
    if (ahead < 0) {
        to = pos + 1;
        from = to - std::min(to - lo, windowRows);
    }
    windowVersion = -1; // not served until it is read whole
    windowIds.assign(rowids.begin() + std::ptrdiff_t(from), rowids.begin() + std::ptrdiff_t(to));
    windowValues.assign(windowIds.size() * inUse.size(), Value());
    windowFound.assign(windowIds.size(), 0);
    detail::Statement &s = conn->cached(selectWindowSql);
    detail::ResetGuard guard(s);
    // Parameters past the window stay unbound, that is NULL, which matches no rowid.
    for (std::size_t i = 0; i < windowIds.size(); ++i)
        s.bind(int(i) + 1, Value(static_cast<long long>(windowIds[i])));
    // A listed rowid that returns no row keeps windowFound 0, and fetchCurrent reports it as
    // vanished.
    while (s.step()) {
        const std::int64_t id = s.column(0).asInt();
        const std::size_t slot =
            std::size_t(std::find(windowIds.begin(), windowIds.end(), id) - windowIds.begin());
        Value *v = windowValues.data() + slot * inUse.size();
        for (std::size_t i = 0; i < inUse.size(); ++i)
            v[i] = stored(inUse[i], s.column(int(i) + 1));
        windowFound[slot] = 1;
    }
    windowVersion = dataVersion;
    windowChanges = changesOnConnection();
    windowGeneration = conn->generation();
    windowStamp = conn->commitStamp(schema); // in the operation's snapshot, as the rows
}

// The step for next and prior that needs no Snapshot: it moves only within the span and only to a
// row already in the window.
bool Table::Impl::stepInWindow(int step)
{
    // The span ends are left to the full path, which sets bof and eof; a zero windowStamp means no
    // window has been read.
    if (linkDirty || !loaded || !windowStamp || lo == hi || (step > 0 ? pos + 1 >= hi : pos <= lo))
        return false;
    const std::size_t to = step > 0 ? pos + 1 : pos - 1;
    std::size_t slot = 0;
    conn->checkTransaction();
    // A commit stamp different from the one taken when the window was read means some write may
    // have made the window's values old.
    if (changesOnConnection() != changes || conn->generation() != generation ||
        !inWindow(rowids[to], slot) || !windowFound[slot] ||
        conn->commitStamp(schema) != windowStamp)
        return false;
    pos = to;
    bof = eof = false;
    fetchCurrent();
    return true;
}

// The first request for a column adds it to inUse, so every later fetch and window reads it
// together with the others.
const Value &Table::Impl::columnValue(int c)
{
    const std::size_t i = std::size_t(c);
    if (have[i])
        return row[i];
    // have[i] is 0 here, and fetchCurrent sets it for every inUse column, so a column is never
    // added twice.
    inUse.push_back(c);
    selectInUseSql = "SELECT ";
    for (std::size_t k = 0; k < inUse.size(); ++k)
        selectInUseSql += (k ? ", " : "") + quoteName(def.columns[std::size_t(inUse[k])].name);
    selectInUseSql += " FROM " + qualified + " WHERE rowid = ?";
    // The window statement and its cached rows lack the new column, so both are dropped.
    selectWindowSql.clear();
    windowIds.clear();
    // A row another connection deleted since the move reads as empty.
    row[i] = Value();
    // Only this one column is read for the current row; the wider statement serves later moves.
    readRow(*conn,
            "SELECT " + quoteName(def.columns[i].name) + " FROM " + qualified + " WHERE rowid = ?",
            rowid, [&](const detail::Statement &s) { row[i] = stored(c, s.column(0)); });
    have[i] = 1;
    return row[i];
}

// Fills in every column not yet read from selectRowSql, whose result columns are taken to follow
// the column order.
void Table::Impl::loadAll()
{
    const bool found = readRow(*conn, selectRowSql, rowid, [&](const detail::Statement &s) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (!have[c])
                row[c] = stored(int(c), s.column(int(c)));
            have[c] = 1;
        }
    });
    if (!found)
        throw Error("row vanished while reading", context);
}

// Walks the detail tree, flagging each detail whose link must be settled again.
void Table::Impl::markDetailsDirty()
{
    for (Impl *d : details) {
        // A detail that is already dirty is not descended into, which keeps repeated moves from
        // walking the whole tree each time.
        if (!d->linkDirty) {
            d->linkDirty = true;
            d->markDetailsDirty();
        }
    }
}

void Table::Impl::followMaster()
{
    if (master)
        master->d->ensureLinked();
}

// Returns true when the current row was reset: the span became empty, or the cursor went to the
// first row of a new link range.
bool Table::Impl::settle(const Snapshot &snap)
{
    // With a clean link, only a stale list is reloaded; placeRow keeps the row, and false is
    // returned either way.
    if (!linkDirty) {
        if (stale(snap.version()))
            reload(snap.version());
        return false;
    }
    followMaster();
    // Taken before the reload, because reload's computeSpan overwrites linkMoves and linkKey.
    const std::uint64_t movesBefore = linkMoves;
    const std::vector<Value> keyBefore = linkKey;
    if (stale(snap.version()))
        reload(snap.version());
    linkDirty = false;
    computeSpan();
    if (lo == hi) {
        setEmptyRow();
        return true;
    }
    // The master row was written, not left, and kept the link key: stay on this row.
    if (linkMoves == movesBefore && linkKey == keyBefore && rowid) {
        auto first = rowids.begin() + std::ptrdiff_t(lo),
             last = rowids.begin() + std::ptrdiff_t(hi);
        if (auto it = std::find(first, last, rowid); it != last) {
            pos = std::size_t(it - rowids.begin());
            return false;
        }
    }
    // The master moved or changed its key: start over at the first row of the new range.
    pos = lo;
    bof = true;
    eof = false;
    ++moves;
    fetchCurrent();
    return true;
}

// Only a browsing table follows its master; while editing or inserting, its link is left as it is.
void Table::Impl::ensureLinked()
{
    if (linkDirty && state == State::Browse) {
        Snapshot snap(*this);
        settle(snap);
    }
}

// Converts 1 to keyColumns.size() values by position, so a seek may give only a leading part of
// the key.
std::vector<Value> Table::Impl::seekKey(const std::vector<Value> &k) const
{
    if (index < 0)
        throw StateError("a seek needs an active index", context);
    if (k.empty() || k.size() > keyColumns.size())
        throw ValueError("index " + def.indexes[std::size_t(index)].name + " takes 1 to " +
                             std::to_string(keyColumns.size()) + " key values",
                         context);
    std::vector<Value> r;
    for (std::size_t i = 0; i < k.size(); ++i)
        r.push_back(keyValue(int(i), k[i]));
    return r;
}

// --- navigation --------------------------------------------------------------------------

void Table::Impl::moveToEnd(bool toLast)
{
    // Always refreshes the link, because reload or computeSpan below recomputes the span whether
    // or not the link was dirty.
    requireOpen();
    Snapshot snap(*this);
    followMaster();
    linkDirty = false;
    if (stale(snap.version()))
        reload(snap.version());
    else
        computeSpan();
    if (lo == hi)
        return setEmptyRow();
    pos = toLast ? hi - 1 : lo;
    bof = !toLast;
    eof = toLast;
    ++moves;
    // Going to the last row reads the window backward from it, toward lo.
    fetchCurrent(toLast ? -1 : 1);
}

void Table::first()
{
    d->moveToEnd(false);
}
void Table::last()
{
    d->moveToEnd(true);
}

// On the last row, next leaves pos alone and sets eof. fetchCurrent then returns at once when
// nothing changed.
void Table::next()
{
    d->requireOpen();
    // The window fast path comes before any Snapshot is taken.
    if (d->stepInWindow(1))
        return;
    Snapshot snap(*d);
    if (d->settle(snap))
        return; // the master moved: the first row of the new range is current
    if (d->lo == d->hi)
        return d->setEmptyRow();
    d->bof = false;
    // bof is cleared above in either case, even when the cursor is already at the end.
    if (d->pos + 1 < d->hi) {
        ++d->pos;
        d->eof = false;
    } else {
        d->eof = true;
    }
    d->fetchCurrent(1);
}

// The mirror of next: on the first row it sets bof and stays.
void Table::prior()
{
    d->requireOpen();
    if (d->stepInWindow(-1))
        return;
    Snapshot snap(*d);
    if (d->settle(snap))
        return;
    if (d->lo == d->hi)
        return d->setEmptyRow();
    d->eof = false;
    if (d->pos > d->lo) {
        --d->pos;
        d->bof = false;
    } else {
        d->bof = true;
    }
    d->fetchCurrent(-1);
}

// Although const, it settles a dirty link first, so eof reflects the master's current row.
bool Table::eof() const
{
    d->ensureLinked();
    return d->eof;
}

bool Table::bof() const
{
    d->ensureLinked();
    return d->bof;
}

bool Table::isEmpty()
{
    return recordCount() == 0;
}

// Counts rows in the span (range or master link), not in the table.
int Table::recordCount()
{
    d->requireOpen();
    Snapshot snap(*d);
    d->settle(snap);
    return int(d->hi - d->lo);
}

// The position is 1-based within the span: the row at lo is 1, and an empty span gives 0.
int Table::recNo()
{
    d->requireOpen();
    Snapshot snap(*d);
    d->settle(snap);
    return d->lo == d->hi ? 0 : int(d->pos - d->lo) + 1;
}

bool Table::findKey(std::initializer_list<Value> key)
{
    return findKey(std::vector<Value>(key));
}

// On failure the cursor is left where it was.
bool Table::findKey(const std::vector<Value> &key)
{
    d->requireOpen();
    std::vector<Value> k = d->seekKey(key);
    Snapshot snap(*d);
    d->settle(snap);
    // The search runs over the whole list, then is clamped to lo so that a match before the span
    // is not taken.
    std::size_t i = std::max(d->lo, d->lowerBound(k));
    if (i >= d->hi || d->compareKey(i, k) != 0)
        return false;
    d->pos = i;
    d->bof = d->eof = false;
    ++d->moves;
    d->fetchCurrent();
    return true;
}

void Table::findNearest(std::initializer_list<Value> key)
{
    findNearest(std::vector<Value>(key));
}

// An empty span leaves the cursor untouched.
void Table::findNearest(const std::vector<Value> &key)
{
    d->requireOpen();
    std::vector<Value> k = d->seekKey(key);
    Snapshot snap(*d);
    d->settle(snap);
    if (d->lo == d->hi)
        return;
    std::size_t i = std::max(d->lo, d->lowerBound(k));
    d->bof = false;
    // Past every key, the cursor stays on the last row with eof set: with hi = 8 and i = 8, pos
    // becomes 7.
    d->eof = i >= d->hi;
    d->pos = std::min(i, d->hi - 1);
    ++d->moves;
    d->fetchCurrent();
}

// Zero when there is no current row.
std::int64_t Table::bookmark() const
{
    d->ensureLinked();
    return d->rowid;
}

// Only rows inside the current span can be reached. The search is linear over that span.
bool Table::gotoBookmark(std::int64_t bookmark)
{
    d->requireOpen();
    Snapshot snap(*d);
    d->settle(snap);
    auto first = d->rowids.begin() + std::ptrdiff_t(d->lo);
    auto last = d->rowids.begin() + std::ptrdiff_t(d->hi);
    auto it = std::find(first, last, bookmark);
    if (it == last)
        return false;
    d->pos = std::size_t(it - d->rowids.begin());
    d->bof = d->eof = false;
    ++d->moves;
    d->fetchCurrent();
    return true;
}

// A copy of the span's rowids, in index order.
std::vector<std::int64_t> Table::bookmarks()
{
    d->requireOpen();
    Snapshot snap(*d);
    d->settle(snap);
    return {d->rowids.begin() + std::ptrdiff_t(d->lo), d->rowids.begin() + std::ptrdiff_t(d->hi)};
}

// Settled first, so a reload or span change caused by pending writes is already counted.
std::uint64_t Table::revision()
{
    d->requireOpen();
    Snapshot snap(*d);
    d->settle(snap);
    return d->revision;
}

// Gives one vector per bookmark, in the given order; a bookmark with no row gets an empty vector.
// It neither reads nor moves the cursor.
std::vector<std::vector<Value>> Table::readRows(const std::vector<std::int64_t> &bookmarks,
                                                const std::vector<int> &columns)
{
    Impl &t = *d;
    t.requireOpen();
    constexpr std::size_t batch = 64;
    std::string sql = "SELECT rowid";
    for (int c : columns)
        sql += ", " + quoteName(t.def.columns.at(std::size_t(c)).name);
    sql += " FROM " + t.qualified + " WHERE rowid IN (?";
    for (std::size_t i = 1; i < batch; ++i)
        sql += ", ?";
    sql += ")";
    std::vector<std::vector<Value>> rows(bookmarks.size());
    Snapshot snap(t);
    detail::Statement &s = t.conn->cached(sql);
    // The bookmarks are read 64 at a time: 130 bookmarks run as 0–63, 64–127 and 128–129, with 62
    // NULL parameters in the last batch.
    for (std::size_t from = 0; from < bookmarks.size(); from += batch) {
        const std::size_t to = std::min(bookmarks.size(), from + batch);
        detail::ResetGuard guard(s);
        // Parameters past the batch are NULL, which matches no rowid.
        for (std::size_t i = 0; i < batch; ++i)
            s.bind(int(i) + 1,
                   from + i < to ? Value(static_cast<long long>(bookmarks[from + i])) : Value());
        while (s.step()) {
            const std::int64_t id = s.column(0).asInt();
            // Each returned row fills every matching position in the batch, so a repeated bookmark
            // is filled each time it appears.
            for (std::size_t i = from; i < to; ++i) {
                if (bookmarks[i] != id)
                    continue;
                rows[i].reserve(columns.size());
                for (std::size_t k = 0; k < columns.size(); ++k)
                    rows[i].push_back(t.stored(columns[k], s.column(int(k) + 1)));
            }
        }
    }
    return rows;
}

void Table::refresh()
{
    d->requireOpen();
    // What a write may have changed is read again, as at every move; the list is taken whole
    // only when a write (this connection's, another's commit, a rollback) may have touched it,
    // so that a refresh of an unchanged list of years of quotes costs nothing.
    Snapshot snap(*d);
    d->settle(snap);
}

} // namespace db
