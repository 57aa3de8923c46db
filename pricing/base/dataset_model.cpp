/*
 * Presents a table's rows to Qt views without loading them all. reload takes the table's row
 * bookmarks whenever its revision changed. A row's values are read only when a view first asks, in
 * a block around that row, and cached until the next reload. rowOf and moveTo map between view
 * rows and the table's current record by bookmark.
 */
#include "pricing/base/dataset_model.h"

#include <algorithm>
#include <cstdio>

namespace pricing {

DatasetModel::DatasetModel(db::Table &table, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
}

void DatasetModel::reload()
{
    // Only a table in browse state is read; a closed or edited one keeps the rows shown before.
    if (!m_table.isOpen() || m_table.state() != db::Table::State::Browse)
        return;
    // Field positions and types are looked up once, at the first reload that gets this far.
    if (m_types.empty()) {
        for (const Column &c : m_columns) {
            const db::Field f = m_table.field(c.field);
            m_positions.push_back(f.position());
            m_types.push_back(f.column().type);
        }
    }
    const std::uint64_t revision = m_table.revision();
    // An unchanged revision leaves nothing to reread.
    if (m_revision == revision)
        return;
    m_revision = revision;
    std::vector<std::int64_t> bookmarks = m_table.bookmarks();
    if (bookmarks == m_bookmarks) {
        // The same rows, whose values may have changed: the view asks again for what it shows.
        std::fill(m_values.begin(), m_values.end(), std::vector<db::Value>());
        if (!m_bookmarks.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        // Rows were added, removed or reordered: the views are reset and every row's cache starts
        // empty.
        beginResetModel();
        m_bookmarks = std::move(bookmarks);
        m_values.assign(m_bookmarks.size(), {});
        endResetModel();
    }
    // The rows around the current one, which the list shows selected, as they are now: the
    // list keeps showing them so until the next reload.
    if (const int row = rowOf(); row >= 0)
        values(row);
}

const std::vector<db::Value> &DatasetModel::values(int row) const
{
    std::vector<db::Value> &wanted = m_values[std::size_t(row)];
    if (!wanted.empty() || m_positions.empty())
        return wanted;
    // The rows around it that are not read yet, in one read: a view asks for its rows in turn.
    constexpr int block = 64;
    // The block starts a quarter block above the row. For row 100 it covers rows 84 to 147,
    // clamped to the row count; only rows not yet cached go into the single readRows call.
    const int from = std::max(0, row - block / 4);
    const int to = std::min(int(m_bookmarks.size()), from + block);
    std::vector<std::int64_t> ids;
    std::vector<int> rows;
    for (int r = from; r < to; ++r)
        if (m_values[std::size_t(r)].empty()) {
            ids.push_back(m_bookmarks[std::size_t(r)]);
            rows.push_back(r);
        }
    std::vector<std::vector<db::Value>> read = m_table.readRows(ids, m_positions);
    // read[i] is taken as the row of rows[i], in the order the ids were given.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row another workstation removed since shows empty until the next reload.
        if (read[i].empty())
            read[i].assign(m_positions.size(), db::Value());
        m_values[std::size_t(rows[i])] = std::move(read[i]);
    }
    return wanted;
}

db::Value DatasetModel::value(int row, int column) const
{
    if (row < 0 || row >= int(m_bookmarks.size()) || column < 0 || column >= int(m_columns.size()))
        return {};
    return values(row)[std::size_t(column)];
}

int DatasetModel::rowOf() const
{
    // A closed table or a bookmark of 0 counts as no current row and gives -1.
    const std::int64_t current = m_table.isOpen() ? m_table.bookmark() : 0;
    const auto it = std::find(m_bookmarks.begin(), m_bookmarks.end(), current);
    return current != 0 && it != m_bookmarks.end() ? int(it - m_bookmarks.begin()) : -1;
}

bool DatasetModel::moveTo(int row)
{
    if (row < 0 || row >= int(m_bookmarks.size()))
        return false;
    // False for a row out of range, or when the table cannot go to that bookmark.
    return m_table.gotoBookmark(m_bookmarks[std::size_t(row)]);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no valid index has children.
    return parent.isValid() ? 0 : int(m_bookmarks.size());
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DatasetModel::display(const db::Value &v, db::ColumnType type)
{
    if (v.isNull())
        return {};
    switch (type) {
    // Dates show as MM/DD/YYYY, zero-padded; a date that is not ok shows empty.
    case db::ColumnType::Date: {
        const auto d = v.asDate();
        if (!d.ok())
            return {};
        char text[16];
        std::snprintf(text, sizeof text, "%02u/%02u/%04d", unsigned(d.month()), unsigned(d.day()),
                      int(d.year()));
        return QString::fromLatin1(text);
    }
    case db::ColumnType::Logical:
        return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return QString::fromStdString(v.asString());
    }
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_bookmarks.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return display(values(index.row())[std::size_t(index.column())],
                       m_types[std::size_t(index.column())]);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        // When set, the colour callback sees the whole row; it may answer nothing, which leaves
        // the view's own colours.
        if (m_colours)
            if (const auto c = m_colours(values(index.row())))
                return role == Qt::ForegroundRole ? c->foreground : c->background;
        return {};
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= int(m_columns.size()))
        return {};
    const Column &c = m_columns[std::size_t(section)];
    // A column without a title is headed by its field name.
    return QString::fromStdString(c.title.empty() ? c.field : c.title);
}

} // namespace pricing
