// Table: configuration, opening, schema and field access, index/range/filter/master settings,
// and the changes (edit, insert, post, cancel, delete). Navigation is in cursor.cpp.

#include "platform/db/table_impl.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <atomic>
#include <sqlite3.h>
#include <stdexcept>

namespace db {

namespace {
// Field::value returns a const reference, so the answer for "no current row" needs an object that
// outlives the call. This one serves every stored field.
const Value kNull;
}

// --- Field -------------------------------------------------------------------------------

const std::string &Field::name() const
{
    return column().name;
}

// Positions at or past the stored column count belong to calculated fields. calculatedField
// answers null for every stored position, so the fall-through indexes def.columns directly.
const Column &Field::column() const
{
    if (const Table::Impl::Calculated *calc = m_table->d->calculatedField(m_column))
        return calc->column;
    return m_table->d->def.columns[std::size_t(m_column)];
}

// A calculated result is held in its Calculated entry, so the returned reference stays valid until
// that field is read again. In edit or insert state the calculation runs without a row check,
// since it then reads the row buffer. Otherwise no current row reads NULL. The text is fitted to
// the declared width, and empty text becomes NULL, as a Char column stores it.
const Value &Field::value() const
{
    Table::Impl &t = *m_table->d;
    if (Table::Impl::Calculated *calc = t.calculatedField(m_column)) {
        const bool editing = t.state == Table::State::Edit || t.state == Table::State::Insert;
        if (!editing) {
            t.ensureLinked();
            if (!t.rowid) {
                calc->value = Value();
                return calc->value;
            }
        }
        std::string text = fitChar(calc->calculate(), calc->column.width);
        calc->value = text.empty() ? Value() : Value(std::move(text));
        return calc->value;
    }
    t.ensureLinked();
    // While editing or inserting, the buffer is answered, so values set but not yet posted read
    // back. In browse the current row's stored value is answered.
    if (t.state == Table::State::Edit || t.state == Table::State::Insert)
        return t.buffer[std::size_t(m_column)];
    return t.rowid ? t.columnValue(m_column) : kNull;
}

// The calculated check comes first, so writing one fails with the same error in any state. The
// changed flag is what makes writeBuffer include this column in an UPDATE; a value set back to
// what it was still counts as changed.
void Field::set(const Value &v)
{
    Table::Impl &t = *m_table->d;
    if (t.calculatedField(m_column))
        throw StateError("field " + name() + " is calculated and cannot be written", t.context);
    if (t.state != Table::State::Edit && t.state != Table::State::Insert)
        throw StateError("field " + name() + " written outside edit or insert", t.context);
    t.buffer[std::size_t(m_column)] = detail::toColumn(column(), v, true, t.context);
    t.changed[std::size_t(m_column)] = 1;
}

// --- Impl helpers ------------------------------------------------------------------------

int Table::Impl::column(std::string_view n) const
{
    // Only stored columns are in columnByName, keyed in upper case by open. A calculated field's
    // name raises FieldNotFound here, so index columns and filter terms can only name stored
    // columns.
    requireOpen();
    auto it = columnByName.find(text::toUpper(n));
    if (it == columnByName.end())
        throw FieldNotFound("field not found: " + std::string(n), context);
    return it->second;
}

// Stored columns are searched first, so a stored column hides a calculated field of the same name.
// Calculated fields take positions after the stored ones: with 5 columns, the second calculated
// field is 6. An unknown name gives -1 rather than raising.
int Table::Impl::findField(std::string_view n) const
{
    requireOpen();
    const std::string upper = text::toUpper(n);
    auto it = columnByName.find(upper);
    if (it != columnByName.end())
        return it->second;
    for (std::size_t k = 0; k < calculated.size(); ++k)
        if (text::iequals(calculated[k].column.name, upper))
            return int(def.columns.size() + k);
    return -1;
}

// Negative and stored positions give nullptr. A calculated position maps to its entry by
// subtracting the stored column count.
Table::Impl::Calculated *Table::Impl::calculatedField(int field)
{
    const std::size_t stored = def.columns.size();
    if (field < 0 || std::size_t(field) < stored)
        return nullptr;
    return &calculated[std::size_t(field) - stored];
}

void Table::Impl::requireOpen() const
{
    if (state == State::Inactive)
        throw StateError("table " + name + " is not open", context);
}

// Converts a value to the type of the keyPos-th column of the active index, so keys read from rows
// and seek values are shaped alike.
Value Table::Impl::keyValue(int keyPos, const Value &v) const
{
    return detail::toColumn(def.columns[std::size_t(keyColumns[std::size_t(keyPos)])], v, false,
                            context);
}

// Produces a fragment of " AND ..." terms to append after a WHERE clause. filterParams holds one
// value per ? in the same order. Both are cleared first, so with filtering off the fragment is
// empty. A term naming an unknown column raises midway and leaves the fragment partly built.
void Table::Impl::buildFilter()
{
    filterSql.clear();
    filterParams.clear();
    if (!filtered)
        return;
    for (const Predicate &p : filter.terms()) {
        const Column &c = def.columns[std::size_t(column(p.column))];
        const std::string q = quoteName(c.name);
        // For Char and Memo an empty string counts as empty as well as NULL, matching how Field
        // reads "" as NULL.
        const bool text = c.type == ColumnType::Char || c.type == ColumnType::Memo;
        const std::string nullTest =
            text ? "(" + q + " IS NULL OR " + q + " = '')" : "(" + q + " IS NULL)";
        // The column's side of a comparison: its collation decides how = and IN compare.
        const std::string compared = text && filterNoCase ? q + " COLLATE NOCASE" : q;
        auto valueOf = [&](const Value &v) { return detail::toColumn(c, v, false, context); };
        // Builds "(?, ?, ?)" for three values and pushes their converted values as it goes, so it
        // must run at the point where its marks land in the SQL.
        auto list = [&]() {
            std::string s = "(";
            for (std::size_t i = 0; i < p.values.size(); ++i) {
                s += i ? ", ?" : "?";
                filterParams.push_back(valueOf(p.values[i]));
            }
            return s + ")";
        };
        switch (p.op) {
        case Predicate::Op::Equal:
        case Predicate::Op::EqualOrNull: {
            // A null or absent value cannot use "= ?", which never matches NULL in SQL, so it
            // becomes the empty test. EqualOrNull otherwise matches the value or an empty cell.
            Value v = p.values.empty() ? Value() : valueOf(p.values.front());
            if (v.isNull()) {
                filterSql += " AND " + nullTest;
            } else if (p.op == Predicate::Op::Equal) {
                filterSql += " AND " + compared + " = ?";
                filterParams.push_back(std::move(v));
            } else {
                filterSql += " AND (" + compared + " = ? OR " + nullTest + ")";
                filterParams.push_back(std::move(v));
            }
            break;
        }
        case Predicate::Op::In:
            // An empty In list matches no row ("AND 0"), while an empty NotIn list adds no term
            // and matches every row. NotIn keeps NULL cells explicitly, since NOT IN on NULL
            // yields NULL and would drop them.
            filterSql += p.values.empty() ? " AND 0" : " AND " + compared + " IN " + list();
            break;
        case Predicate::Op::NotIn:
            if (!p.values.empty())
                filterSql += " AND (" + q + " IS NULL OR " + compared + " NOT IN " + list() + ")";
            break;
        case Predicate::Op::IsNull:
            filterSql += " AND " + nullTest;
            break;
        case Predicate::Op::NotNull:
            filterSql += " AND NOT " + nullTest;
            break;
        case Predicate::Op::StartsWith: {
            // An empty prefix adds no term. The prefix is bound twice, once for its length and
            // once for the comparison. Both sides go through upper(), so "ab" matches "ABC" but
            // not "A", whatever filterNoCase says.
            std::string prefix = p.values.empty() ? std::string() : p.values.front().asString();
            if (prefix.empty())
                break;
            filterSql += " AND upper(substr(" + q + ", 1, length(?))) = upper(?)";
            filterParams.emplace_back(prefix);
            filterParams.emplace_back(prefix);
            break;
        }
        }
    }
}

// --- Table: configuration and life cycle -------------------------------------------------

Table::Table() : d(std::make_unique<Impl>(this)) {}

Table::~Table()
{
    // close runs first, so it marks the details dirty while they are still listed, and
    // setMasterSource(nullptr) below finds the table closed and does not move it.
    close();
    // Unlink both ways, so neither a master nor a detail keeps a dangling pointer.
    setMasterSource(nullptr, {});
    // The details are held as raw pointers. Each one forgets this master and is flagged to work
    // out its link again on its next use.
    for (Impl *detail : d->details) {
        detail->master = nullptr;
        detail->masterFields.clear();
        detail->linkDirty = true;
    }
}

void Table::setDirectory(std::filesystem::path dir)
{
    d->dir = std::move(dir);
}
const std::filesystem::path &Table::directory() const
{
    return d->dir;
}
void Table::setTableName(std::string name)
{
    d->name = std::move(name);
}
const std::string &Table::tableName() const
{
    return d->name;
}
void Table::setKey(Key key)
{
    d->key = std::move(key);
}
void Table::setExclusive(bool exclusive)
{
    d->exclusive = exclusive;
}
void Table::setDatabase(Database *database)
{
    d->database = database;
}

// There are three ways to reach the rows. A "#" name uses the database's connection in the temp
// schema. With a database, the file is attached on its connection under the schema that
// attachForDataset returns. Otherwise the file found in the directory gets a connection of its
// own.
void Table::open()
{
    if (isOpen())
        return;
    Impl &t = *d;
    std::string schema = "main";
    bool ownReadTransaction = false;
    if (!t.name.empty() && t.name.front() == '#') {
        if (!t.database)
            throw StateError("temporary table " + t.name + " needs its database", t.name);
        t.conn = t.database->connection();
        schema = "temp";
        t.context = t.name;
        t.def = detail::readDefinition(*t.conn, schema, t.name);
    } else if (t.database) {
        schema = t.database->attachForDataset(t.name);
        t.conn = t.database->connection();
        // context names the table in error messages; for an attached table it is the file path
        // built from the database directory.
        t.context = (t.database->directory() / (t.name + ".ADT")).string();
        t.def = detail::readDefinition(*t.conn, schema, "");
    } else {
        auto file = findTableFile(t.dir, t.name);
        if (!file)
            raiseTableFileMissing(t.dir, t.name);
        // One read transaction for the whole opening: each statement outside one would take
        // the file lock and re-validate the page cache again.
        t.conn = detail::Connection::openFile(*file, t.key, false, !t.exclusive);
        t.context = file->string();
        ownReadTransaction = true;
        // In SQLite's exclusive locking mode the lock taken by BEGIN EXCLUSIVE is kept after the
        // COMMIT below. That is what holds the file for this dataset until close.
        if (t.exclusive) {
            t.conn->exec("PRAGMA locking_mode=EXCLUSIVE");
            t.conn->exec("BEGIN EXCLUSIVE");
        }
        t.def = detail::readDefinition(*t.conn, schema, "");
    }
    t.schema = schema;
    t.qualified = quoteName(schema) + "." + quoteName(t.def.name);
    t.writeTally = t.conn->writeTally(t.qualified);
    t.dataVersionSql = "PRAGMA " + quoteName(schema) + ".data_version";
    t.selectRowSql = "SELECT * FROM " + t.qualified + " WHERE rowid = ?";
    t.columnByName.clear();
    // Names are keyed in upper case, so column() and findField ignore case.
    for (std::size_t i = 0; i < t.def.columns.size(); ++i)
        t.columnByName.emplace(text::toUpper(t.def.columns[i].name), int(i));
    t.row.assign(t.def.columns.size(), Value());
    t.have.assign(t.def.columns.size(), 0);
    t.inUse.clear();
    t.state = State::Browse;
    // The index chosen while closed is applied here. Any failure (IndexNotFound, a bad filter
    // term, the first read) closes the table again, so a failed open leaves it Inactive.
    try {
        setIndexName(t.wantedIndex);
        t.buildFilter();
        first();
        if (ownReadTransaction)
            t.conn->exec("COMMIT");
    } catch (...) {
        close();
        throw;
    }
}

// close keeps the configuration, index name, filter, master link and calculated fields, so the
// next open applies them again. The read lists and kept lists are dropped, and leaving the edit
// state abandons an unposted buffer.
void Table::close()
{
    Impl &t = *d;
    if (t.state == State::Inactive)
        return;
    t.state = State::Inactive;
    t.writeTally = nullptr;
    t.conn.reset();
    t.loaded = false;
    t.rowid = 0;
    t.rowids.clear();
    t.keys.clear();
    t.index = -1;
    t.keyColumns.clear();
    t.keyFolds.clear();
    t.kept.clear();
    t.markDetailsDirty();
}

bool Table::isOpen() const
{
    return d->state != State::Inactive;
}
Table::State Table::state() const
{
    return d->state;
}

// The row buffer is dropped and the connection is prepared as writeBuffer does before the DELETE.
// first() then reads the now empty table.
void Table::emptyTable()
{
    d->requireOpen();
    cancel();
    d->conn->checkTransaction();
    d->conn->releaseHeldReads();
    d->conn->exec("DELETE FROM " + d->qualified);
    first();
}

// --- schema ------------------------------------------------------------------------------

const TableDef &Table::definition() const
{
    d->requireOpen();
    return d->def;
}

int Table::fieldCount() const
{
    return int(definition().columns.size());
}

bool Table::fieldExists(std::string_view name) const
{
    return d->findField(name) >= 0;
}

Field Table::field(std::string_view name)
{
    // findField may give a calculated position, which field(int) below refuses; the Field carries
    // that position as it is.
    const int found = d->findField(name);
    if (found < 0)
        throw FieldNotFound("field not found: " + std::string(name), d->context);
    return Field(this, found);
}

void Table::addCalculatedField(std::string name, int width, std::function<std::string()> calculate)
{
    // Duplicates are checked only among calculated fields and without regard to case. A stored
    // column of the same name is allowed and hides the calculated field at lookup.
    for (const Impl::Calculated &calc : d->calculated)
        if (text::iequals(calc.column.name, name))
            throw std::invalid_argument("calculated field registered twice: " + name);
    d->calculated.push_back({charCol(std::move(name), width), std::move(calculate), Value()});
}

Field Table::field(int position)
{
    if (position < 0 || position >= fieldCount())
        throw FieldNotFound("no field at position " + std::to_string(position), d->context);
    return Field(this, position);
}

bool Table::hasIndex(std::string_view name) const
{
    return definition().index(name) != nullptr;
}

namespace {

// Only these specializations are defined, so valueOr serves exactly the types instantiated below.
template <class T> T as(const Value &v);
template <> std::string as(const Value &v)
{
    return v.asString();
}
template <> int as(const Value &v)
{
    return int(v.asInt());
}
template <> std::int64_t as(const Value &v)
{
    return v.asInt();
}
template <> double as(const Value &v)
{
    return v.asDouble();
}
template <> bool as(const Value &v)
{
    return v.asBool();
}
template <> std::chrono::year_month_day as(const Value &v)
{
    return v.asDate();
}
template <> std::chrono::sys_time<std::chrono::milliseconds> as(const Value &v)
{
    return v.asTimeStamp();
}

} // namespace

template <class T> T Table::valueOr(std::string_view name, T missing)
{
    // findField raises StateError when closed. missing is answered only for an unknown name; a
    // NULL cell still goes through as<T>.
    const int found = d->findField(name);
    return found >= 0 ? as<T>(Field(this, found).value()) : missing;
}

// Without this overload a string literal would deduce T as const char *, which has no as<>
// specialization.
std::string Table::valueOr(std::string_view name, const char *missing)
{
    return valueOr<std::string>(name, std::string(missing));
}

// The template is defined in this file, so each supported type is instantiated here for other
// files to link against.
template std::string Table::valueOr(std::string_view, std::string);
template int Table::valueOr(std::string_view, int);
template std::int64_t Table::valueOr(std::string_view, std::int64_t);
template double Table::valueOr(std::string_view, double);
template bool Table::valueOr(std::string_view, bool);
template std::chrono::year_month_day Table::valueOr(std::string_view, std::chrono::year_month_day);
template std::chrono::sys_time<std::chrono::milliseconds>
    Table::valueOr(std::string_view, std::chrono::sys_time<std::chrono::milliseconds>);

// --- index, range, filter, master --------------------------------------------------------

void Table::setIndexName(std::string_view name)
{
    Impl &t = *d;
    // The name is remembered even while closed, so open applies it. "" stands for natural order,
    // index -1.
    t.wantedIndex = std::string(name);
    if (!isOpen())
        return;
    int index = -1;
    if (!name.empty()) {
        const IndexDef *def = t.def.index(name);
        if (!def)
            throw IndexNotFound("index not found: " + std::string(name), t.context);
        // The index number is the entry's offset in def.indexes, taken by pointer difference.
        index = int(def - t.def.indexes.data());
    }
    // Asking for the index already active and loaded changes nothing, not even the range.
    if (index == t.index && t.loaded)
        return;
    if (t.loaded)
        t.keepList();
    t.hasRange = false;
    // A kept list that no change made stale since is taken as it is (settle reads it again
    // otherwise), and with it the revision its rows had: turning to an index and back leaves
    // what was read of the rows standing.
    std::uint64_t keptRevision = 0;
    t.loaded = t.takeKept(index, keptRevision);
    // With no kept list for the target under the current filter, the key columns are rebuilt for
    // the new index and the list stays unread until first use.
    if (!t.loaded) {
        t.index = index;
        t.keyColumns.clear();
        t.keyFolds.clear();
        if (index >= 0) {
            const IndexDef &def = t.def.indexes[std::size_t(index)];
            for (const std::string &c : def.columns) {
                t.keyColumns.push_back(t.column(c));
                t.keyFolds.push_back(detail::foldsCase(t.def.columns, def, c));
            }
        }
    }
    if (keptRevision)
        t.revision = keptRevision;
    else
        t.newRevision();
    // A restored list is checked against the file. If stale it is read again; otherwise the
    // current row is located in it, or, with no current row, the visible span is recomputed.
    if (t.loaded) {
        Snapshot snap(t);
        if (t.stale(snap.version()))
            t.reload(snap.version());
        else if (t.rowid)
            t.placeRow(t.rowid);
        else
            t.computeSpan();
    } else if (t.rowid) {
        Snapshot snap(t);
        t.settle(snap);
    }
}

std::string Table::indexName() const
{
    // When closed, this is the wanted name in upper case; when open on natural order, it is "".
    if (!isOpen() || d->index < 0)
        return text::toUpper(isOpen() ? "" : d->wantedIndex);
    return text::toUpper(d->def.indexes[std::size_t(d->index)].name);
}

std::vector<std::string> Table::indexFields() const
{
    std::vector<std::string> r;
    for (int c : d->keyColumns)
        r.push_back(d->def.columns[std::size_t(c)].name);
    return r;
}

void Table::setRange(std::vector<Value> low, std::vector<Value> high)
{
    d->requireOpen();
    d->rangeLow = d->seekKey(low);
    d->rangeHigh = d->seekKey(high);
    d->hasRange = true;
    first();
}

void Table::cancelRange()
{
    d->requireOpen();
    d->hasRange = false;
    first();
}

bool Table::hasRange() const
{
    return d->hasRange;
}

void Table::setMasterSource(Table *master, std::vector<std::string> masterFields)
{
    Impl &t = *d;
    // The checks apply only when linking. The field count can be checked against the active index
    // only while open, since keyColumns is empty when closed.
    if (master) {
        if (master == this)
            throw StateError("a table cannot be its own master", t.context);
        if (masterFields.empty() || (isOpen() && masterFields.size() > t.keyColumns.size()))
            throw StateError("the master link needs 1 to " + std::to_string(t.keyColumns.size()) +
                                 " fields of the active index",
                             t.context);
    }
    // The table leaves its old master's detail list before joining the new one, so relinking to
    // the same master never lists it twice.
    if (t.master) {
        auto &list = t.master->d->details;
        list.erase(std::remove(list.begin(), list.end(), &t), list.end());
    }
    t.master = master;
    t.masterFields = master ? std::move(masterFields) : std::vector<std::string>();
    if (master)
        master->d->details.push_back(&t);
    if (isOpen())
        first();
}

Table *Table::masterSource() const
{
    return d->master;
}

void Table::setFilter(Filter filter)
{
    d->filter = std::move(filter);
    // The SQL is rebuilt only while open with filtering on; otherwise open or setFiltered builds
    // it later from the stored filter.
    if (isOpen() && d->filtered)
        d->refilter();
}

const Filter &Table::filter() const
{
    return d->filter;
}

void Table::setFiltered(bool on)
{
    d->filtered = on;
    if (isOpen())
        d->refilter();
}

void Table::Impl::refilter()
{
    // The old fragment and values are copied first, so a filter that builds the same SQL keeps the
    // loaded list. Any difference, or a build that raised, forces the list to be read again.
    const std::string sql = filterSql;
    const std::vector<Value> params = filterParams;
    try {
        buildFilter();
    } catch (...) {
        loaded = false; // the terms are half built: the list is read again under the next ones
        throw;
    }
    // The same terms select the same rows: the list read stays (it follows the file anyway).
    if (filterSql != sql || filterParams != params)
        loaded = false;
    self->first();
}

void Table::setFilterCaseInsensitive(bool on)
{
    d->filterNoCase = on;
    // The flag changes how text comparisons are written (COLLATE NOCASE), so the same filter is
    // set again to rebuild the SQL.
    setFilter(d->filter);
}

bool Table::filterCaseInsensitive() const
{
    return d->filterNoCase;
}

bool Table::filtered() const
{
    return d->filtered;
}

// --- changes -----------------------------------------------------------------------------

void Table::edit()
{
    d->requireOpen();
    // Pending changes are posted first. Inside the snapshot's scope the cursor is settled and the
    // current row read in full, so the buffer starts from every column as the file holds it now.
    // All changed flags start at zero, so posting an untouched edit writes nothing.
    if (d->state != State::Browse)
        post();
    {
        Snapshot snap(*d);
        d->settle(snap);
        if (d->rowid) {
            d->fetchCurrent(); // start from the row as it is now
            d->loadAll();
        }
    }
    if (!d->rowid)
        throw StateError("no current row to edit", d->context);
    d->buffer = d->row;
    d->changed.assign(d->row.size(), 0);
    d->state = State::Edit;
}

void Table::insert()
{
    d->requireOpen();
    if (d->state != State::Browse)
        post();
    // The link is brought up to date before the master's values are copied below.
    d->ensureLinked();
    d->buffer.assign(d->def.columns.size(), Value());
    d->changed.assign(d->def.columns.size(), 0);
    // The state must be Insert before the master values are set, as Field::set refuses other
    // states. Going through set converts each value and flags it changed. The i-th master field
    // fills the i-th active index column.
    d->state = State::Insert;
    // A detail row starts with its master's key, as the link requires.
    if (d->master)
        for (std::size_t i = 0; i < d->masterFields.size(); ++i)
            field(int(d->keyColumns[i])).set(d->master->field(d->masterFields[i]).value());
}

void Table::append()
{
    insert();
}

// Only the state changes; the buffer keeps its values until the next edit or insert overwrites it.
// In browse this does nothing.
void Table::cancel()
{
    if (d->state == State::Edit || d->state == State::Insert)
        d->state = State::Browse;
}

// An edit writes only flagged columns and returns false when none is flagged. Changing only Qty
// gives UPDATE ... SET "Qty" = ? WHERE rowid = ? with {2, rowid}. An insert names every column,
// NULLs included. Statements are cached by their text, one per distinct set of changed columns.
bool Table::Impl::writeBuffer()
{
    conn->checkTransaction();
    conn->releaseHeldReads();
    std::vector<Value> params;
    std::string sql;
    if (state == State::Edit) {
        for (std::size_t c = 0; c < buffer.size(); ++c) {
            if (!changed[c])
                continue;
            sql += (sql.empty() ? "" : ", ") + quoteName(def.columns[c].name) + " = ?";
            params.push_back(buffer[c]);
        }
        if (sql.empty())
            return false;
        sql = "UPDATE " + qualified + " SET " + sql + " WHERE rowid = ?";
        params.emplace_back(static_cast<long long>(rowid));
    } else {
        std::string names, marks;
        for (std::size_t c = 0; c < buffer.size(); ++c) {
            names += (c ? ", " : "") + quoteName(def.columns[c].name);
            marks += c ? ", ?" : "?";
        }
        sql = "INSERT INTO " + qualified + " (" + names + ") VALUES (" + marks + ")";
        params = buffer;
    }
    // ResetGuard resets the statement on every exit, including a raising step. noteWrite runs only
    // after the step succeeded.
    detail::Statement &s = conn->cached(sql);
    detail::ResetGuard guard(s);
    s.bindAll(params);
    s.step();
    conn->noteWrite(writeTally);
    return true;
}

void Table::post()
{
    Impl &t = *d;
    if (t.state != State::Edit && t.state != State::Insert)
        return;
    const bool inserting = t.state == State::Insert;
    // Because writeBuffer raises before the state changes, a failed write such as a unique
    // violation keeps the buffer and the edit/insert state for another try or cancel.
    const bool wrote = t.writeBuffer(); // raises with the state unchanged
    t.state = State::Browse;
    if (!wrote)
        return;
    // The inserted rowid is read from the connection right after the insert. Only an edit has an
    // old list entry to drop, hence !inserting.
    const std::int64_t written = inserting ? sqlite3_last_insert_rowid(t.conn->handle()) : t.rowid;
    t.afterWrite(written, !inserting);
}

void Table::deleteRecord()
{
    Impl &t = *d;
    t.requireOpen();
    // A row still being inserted was never written, so cancelling it is the whole delete.
    if (t.state == State::Insert)
        return cancel(); // deleting a row not yet written drops it
    cancel();
    {
        Snapshot snap(t);
        // Settling makes sure the rowid deleted is the row the cursor shows now. afterWrite(0,
        // true) then only drops its entry and moves on.
        t.settle(snap);
    }
    if (!t.rowid)
        throw StateError("no current row to delete", t.context);
    t.conn->releaseHeldReads();
    detail::Statement &s = t.conn->cached("DELETE FROM " + t.qualified + " WHERE rowid = ?");
    {
        detail::ResetGuard guard(s);
        s.bind(1, Value(static_cast<long long>(t.rowid)));
        s.step();
        t.conn->noteWrite(t.writeTally);
    }
    t.afterWrite(0, true);
}

// At most one list is kept per index; an older one for the same index is dropped. Its revision is
// recorded as 0 under a range or master link, so taking it back later gets a new revision.
// swapList moves the live list into the entry.
void Table::Impl::keepList()
{
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->index == index) {
            kept.erase(it);
            break;
        }
    KeptList l;
    l.filterSql = filterSql;
    l.filterParams = filterParams;
    l.revision = hasRange || master ? 0 : revision;
    swapList(l);
    kept.push_back(std::move(l));
}

void Table::Impl::newRevision()
{
    // One counter serves all tables in the process, so no two lists share a revision. Each value
    // is at least 1, which leaves 0 to mean "none" in kept lists.
    static std::atomic<std::uint64_t> revisions{0};
    revision = ++revisions;
}

// A kept list is usable only for the same index under the same filter SQL and values, since those
// decided which rows it holds.
bool Table::Impl::takeKept(int to, std::uint64_t &keptRevision)
{
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->index == to && it->filterSql == filterSql && it->filterParams == filterParams) {
            keptRevision = it->revision;
            swapList(*it);
            kept.erase(it);
            return true;
        }
    return false;
}

// Swapping is its own inverse: two calls with the same entry restore both sides. afterWrite relies
// on this to update a kept list in place.
void Table::Impl::swapList(KeptList &l)
{
    std::swap(index, l.index);
    std::swap(keyColumns, l.keyColumns);
    std::swap(keyFolds, l.keyFolds);
    std::swap(rowids, l.rowids);
    std::swap(keys, l.keys);
    std::swap(dataVersion, l.dataVersion);
    std::swap(changes, l.changes);
    std::swap(generation, l.generation);
    std::swap(listLinked, l.listLinked);
    std::swap(listLink, l.listLink);
}

// rowids and keys run in parallel, keys flat with n values per row, so row i's key fills keys[i*n,
// i*n+n). The removedAt hint counts only when it holds the removed rowid; otherwise a linear
// search finds it, giving count() when absent. Returns the new position, or count() when the
// written row is not visible.
std::size_t Table::Impl::replaceRow(std::int64_t removed, std::size_t removedAt,
                                    std::int64_t written)
{
    const std::size_t n = keyColumns.size();
    if (removed && (removedAt >= count() || rowids[removedAt] != removed))
        removedAt = std::size_t(std::find(rowids.begin(), rowids.end(), removed) - rowids.begin());
    const bool had = removed && removedAt < count();
    const auto erase = [&] {
        if (!had)
            return;
        rowids.erase(rowids.begin() + std::ptrdiff_t(removedAt));
        keys.erase(keys.begin() + std::ptrdiff_t(removedAt * n),
                   keys.begin() + std::ptrdiff_t(removedAt * n + n));
    };
    if (!written) {
        erase();
        return count();
    }
    std::string sql = "SELECT rowid";
    for (int c : keyColumns)
        sql += ", " + quoteName(def.columns[std::size_t(c)].name);
    // The filter fragment follows the rowid test, so a written row that no longer passes the
    // filter is treated as gone. Filter values bind from ?2 on, since ?1 is the rowid.
    sql += " FROM " + qualified + " WHERE rowid = ?" + filterSql;
    detail::Statement &s = conn->cached(sql);
    detail::ResetGuard guard(s);
    s.bind(1, Value(static_cast<long long>(written)));
    for (std::size_t i = 0; i < filterParams.size(); ++i)
        s.bind(int(i) + 2, filterParams[i]);
    if (!s.step()) {
        erase();
        return count();
    }
    std::vector<Value> k;
    for (std::size_t c = 0; c < n; ++c)
        k.push_back(keyValue(int(c), s.column(int(c) + 1)));
    // rowPosition is asked while the old entry is still in the list, so its answer counts that
    // entry.
    std::size_t at = rowPosition(k, written);
    if (!had) {
        rowids.insert(rowids.begin() + std::ptrdiff_t(at), written);
        keys.insert(keys.begin() + std::ptrdiff_t(at * n), k.begin(), k.end());
        return at;
    }
    // The row's entry moves to where its new key belongs, past only the rows in between: a
    // write that keeps the key moves nothing, however long the list.
    const auto move = [&](auto &v, std::size_t width) {
        const auto from = v.begin() + std::ptrdiff_t(removedAt * width);
        const auto to = v.begin() + std::ptrdiff_t(at * width);
        if (removedAt < at)
            std::rotate(from, from + std::ptrdiff_t(width), to + std::ptrdiff_t(width));
        else
            std::rotate(to, from, from + std::ptrdiff_t(width));
    };
    // Example: an entry at 2 whose new key belongs at 5 (counted with it present) ends at 4. The
    // rotate over [2, 5) carries it there and shifts the entries at 3 and 4 down to 2 and 3.
    // Toward the front, an entry at 5 going to 1 rotates [1, 6).
    if (removedAt < at)
        --at; // counted before the entry left its place
    move(rowids, 1);
    move(keys, n);
    // The slot then takes the written rowid and its freshly read key.
    rowids[at] = written;
    std::move(k.begin(), k.end(), keys.begin() + std::ptrdiff_t(at * n));
    return at;
}

// Brings the cache up to date after this dataset wrote one row: `removedCurrent` drops the
// current row's old entry; `writtenRowid` (0: none) is placed where its new key belongs and
// becomes current when visible. Writes by others since the last look mean a full reload.
void Table::Impl::afterWrite(std::int64_t writtenRowid, bool removedCurrent)
{
    Snapshot snap(*this);
    // This write should add exactly one change on the connection. Another data_version, another
    // connection generation or any other change count means someone else wrote, so the list is
    // read again with the written row as current.
    const bool othersWrote = snap.version() != dataVersion || conn->generation() != generation ||
                             changesOnConnection() != changes + 1;
    if (othersWrote || !loaded) {
        rowid = writtenRowid ? writtenRowid : rowid;
        rowVersion = -1;
        return reload(snap.version());
    }
    // The old entry is dropped only when the list still shows the current row at pos.
    const std::int64_t removed =
        removedCurrent && rowid && pos < count() && rowids[pos] == rowid ? rowid : 0;
    // The kept lists that were up to date take the same change; the others are stale.
    for (std::size_t i = 0; i < kept.size();) {
        KeptList &l = kept[i];
        if (l.dataVersion != dataVersion || l.changes != changes || l.generation != generation ||
            l.filterSql != filterSql || l.filterParams != filterParams) {
            kept.erase(kept.begin() + std::ptrdiff_t(i));
            continue;
        }
        // Each up-to-date kept list is swapped in and given the same change. count() is passed as
        // an invalid hint, so its entry is searched for. The list is then swapped back out.
        swapList(l);
        replaceRow(removed, count(), writtenRowid);
        changes = changesOnConnection();
        swapList(l);
        ++i;
    }
    const std::size_t placed = replaceRow(removed, pos, writtenRowid);
    // placed equals count() when the written row is not visible or none was written. The cursor
    // then keeps pos, which now holds the row that took the old one's place.
    const std::size_t at = placed < count() ? placed : pos;
    changes = changesOnConnection();
    newRevision();
    computeSpan();
    checkInvariants(true);
    if (lo == hi)
        return setEmptyRow();
    // pos is clamped into the visible span [lo, hi): with lo 0 and hi 3, a position of 7 becomes
    // 2. An empty span above leaves no current row.
    pos = std::min(std::max(at, lo), hi - 1);
    bof = eof = false;
    fetchCurrent();
}

} // namespace db
