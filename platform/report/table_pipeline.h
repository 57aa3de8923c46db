#pragma once

#include "platform/report/pipeline.h"

namespace db {
class Table;
}

namespace rpt {

// A pipeline over a table-layer dataset. Walking it moves the dataset itself, so the
// application's code reads the printed row from the dataset; the dataset's master link,
// range and filter decide which rows it sees (each walk starts at the first of them).
// Values convert by column type: Logical to bool, Integer and ShortInt to qlonglong, Double
// and Money to double, Date to QDate, TimeStamp to QDateTime, Char and Memo to QString, Blob
// to QByteArray; NULL to an invalid QVariant (printed as nothing, summed as 0). An unknown
// field raises db::FieldNotFound. The dataset must be open while a report walks it.
class TablePipeline : public Pipeline
{
public:
    TablePipeline(QString name, db::Table *table);

    db::Table &table() const { return *m_table; }
    QVariant value(const QString &field) const override;

protected:
    void doFirst() override;
    void doNext() override;
    void doPrior() override;
    bool doEof() const override;
    bool isEmpty() const override;

private:
    db::Table *m_table;
};

} // namespace rpt
