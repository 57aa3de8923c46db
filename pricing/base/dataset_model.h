#pragma once

// A read-only grid model over a dataset: one row per visible row of the db::Table (its index,
// range, filter and master link apply), the chosen columns with their titles. The dataset has
// no change notifications, so the owner calls reload() after the rows may have changed; the
// model then takes the dataset's list of rows again only when the table's revision says
// something changed (this connection's writes, another workstation's commit), and reads the
// values of a row only when a view asks for it, a block of rows at a time: a list of tens of
// thousands of quotes costs what the view shows. rowOf() and moveTo() keep the dataset's
// current row and a view's selection in step.

#include "platform/db/table.h"

#include <QAbstractTableModel>
#include <QColor>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pricing {

class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        std::string field;
        std::string title; // the field's name when empty
    };
    struct Colours
    {
        QColor foreground;
        QColor background;
    };
    // The colours of a row from its values (in column order); nothing for the usual colours.
    using RowColours = std::function<std::optional<Colours>(const std::vector<db::Value> &)>;

    DatasetModel(db::Table &table, std::vector<Column> columns, QObject *parent = nullptr);

    void setRowColours(RowColours rule) { m_colours = std::move(rule); }

    // Takes what changed in the visible rows since the last reload; the dataset stays on its
    // row. Does nothing while the dataset is closed or has a row in edit or insert state.
    void reload();
    // The model row of the dataset's current row, -1 when it is not among the rows read.
    int rowOf() const;
    // Moves the dataset to the row shown at `row`; false when that row is gone.
    bool moveTo(int row);
    // The value shown at `row` in column `column` (as read; NULL outside the rows).
    db::Value value(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static QString display(const db::Value &v, db::ColumnType type);
    // The values of model row `row`, read with the rows around it when not yet read.
    const std::vector<db::Value> &values(int row) const;

    db::Table &m_table;
    std::vector<Column> m_columns;
    std::vector<int> m_positions; // the columns' positions in the table
    std::vector<db::ColumnType> m_types;
    std::vector<std::int64_t> m_bookmarks;   // per model row
    std::optional<std::uint64_t> m_revision; // the table's when the rows were taken
    // Per model row: its values, empty until read.
    mutable std::vector<std::vector<db::Value>> m_values;
    RowColours m_colours;
};

} // namespace pricing
