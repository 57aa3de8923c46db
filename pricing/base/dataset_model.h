#pragma once

// A read-only grid model over a dataset: one row per visible row of the db::Table (its index,
// range, filter and master link apply), the chosen columns with their titles. The dataset has
// no change notifications, so the owner calls reload() after the rows may have changed; the
// model then walks the dataset and puts its current row back. rowOf() and moveTo() keep the
// dataset's current row and a view's selection in step.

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

    // Reads the visible rows again and returns the dataset to the row it was on. Does nothing
    // while the dataset is closed or has a row in edit or insert state (a move would lose it).
    void reload();
    // The model row of the dataset's current row, -1 when it is not among the rows read.
    int rowOf() const;
    // Moves the dataset to the row shown at `row`; false when that row is gone.
    bool moveTo(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row
    {
        std::int64_t bookmark = 0;
        std::vector<db::Value> values;
    };
    static QString display(const db::Value &v, db::ColumnType type);

    db::Table &m_table;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    std::vector<db::ColumnType> m_types;
    RowColours m_colours;
};

} // namespace pricing
