#include "pricing/base/dataset_model.h"

#include <cstdio>

namespace pricing {

DatasetModel::DatasetModel(db::Table &table, std::vector<Column> columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
}

void DatasetModel::reload()
{
    if (!m_table.isOpen() || m_table.state() != db::Table::State::Browse)
        return;
    beginResetModel();
    m_rows.clear();
    m_types.clear();
    for (const Column &c : m_columns)
        m_types.push_back(m_table.field(c.field).column().type);
    const std::int64_t current = m_table.bookmark();
    if (!m_table.isEmpty()) {
        m_table.first();
        do {
            Row row;
            row.bookmark = m_table.bookmark();
            for (const Column &c : m_columns)
                row.values.push_back(m_table.field(c.field).value());
            m_rows.push_back(std::move(row));
            m_table.next();
        } while (!m_table.eof());
    }
    if (current != 0)
        m_table.gotoBookmark(current);
    endResetModel();
}

int DatasetModel::rowOf() const
{
    const std::int64_t current = m_table.isOpen() ? m_table.bookmark() : 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].bookmark == current)
            return int(i);
    return -1;
}

bool DatasetModel::moveTo(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    return m_table.gotoBookmark(m_rows[std::size_t(row)].bookmark);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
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
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(row.values[std::size_t(index.column())],
                       m_types[std::size_t(index.column())]);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
        if (m_colours)
            if (const auto c = m_colours(row.values))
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
    return QString::fromStdString(c.title.empty() ? c.field : c.title);
}

} // namespace pricing
