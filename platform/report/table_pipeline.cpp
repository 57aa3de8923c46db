/*
 * Adapts a table-layer dataset to the report pipeline: each navigation hook passes straight to the
 * dataset's own cursor, and value() reads a field of the current row and converts it to a QVariant
 * by its column type. The helpers above turn the table layer's chrono dates and millisecond time
 * stamps into Qt's date types.
 */
#include "platform/report/table_pipeline.h"

#include "platform/db/table.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

namespace rpt {
namespace {

QDate toQDate(std::chrono::year_month_day d)
{
    // A date that is not ok() becomes a null QDate, not an exception.
    return d.ok() ? QDate(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day())))
                  : QDate();
}

QDateTime toQDateTime(std::chrono::sys_time<std::chrono::milliseconds> t)
{
    // Stored time stamps are wall-clock times; they print as stored, without a time zone.
    const auto day = std::chrono::floor<std::chrono::days>(t);
    // floor rounds toward earlier days, so a time before 1970 still gets a time of day from 0 to
    // 86399999 ms; one millisecond before the epoch gives the previous day at 86399999.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t - day).count();
    return QDateTime(toQDate(std::chrono::year_month_day(day)),
                     QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QVariant toVariant(const db::Field &field)
{
    // NULL is tested before the type, so a NULL of any column type gives an invalid QVariant.
    if (field.isNull())
        return {};
    switch (field.column().type) {
    case db::ColumnType::Logical:
        return field.asBool();
    case db::ColumnType::Integer:
    case db::ColumnType::ShortInt:
        return qlonglong(field.asInt());
    case db::ColumnType::Double:
    case db::ColumnType::Money:
        return field.asDouble();
    case db::ColumnType::Date:
        return toQDate(field.asDate());
    case db::ColumnType::TimeStamp:
        return toQDateTime(field.asTimeStamp());
    case db::ColumnType::Blob: {
        // A Blob column's value may hold a db::Blob; its bytes are copied when it does, and the
        // field's string form is used when it does not.
        const auto *blob = std::get_if<db::Blob>(&field.value().storage());
        return blob ? QByteArray(blob->bytes.data(), qsizetype(blob->bytes.size()))
                    : QByteArray::fromStdString(field.asString());
    }
    // Char and Memo leave the switch and take the string conversion at the end.
    case db::ColumnType::Char:
    case db::ColumnType::Memo:
        break;
    }
    return QString::fromStdString(field.asString());
}

} // namespace

TablePipeline::TablePipeline(QString name, db::Table *table)
    : Pipeline(std::move(name)), m_table(table)
{
}

QVariant TablePipeline::value(const QString &field) const
{
    return toVariant(m_table->field(field.toStdString()));
}

void TablePipeline::doFirst()
{
    m_table->first();
}

void TablePipeline::doNext()
{
    m_table->next();
}

void TablePipeline::doPrior()
{
    m_table->prior();
}

bool TablePipeline::doEof() const
{
    return m_table->eof(); // an empty dataset is at its end
}

bool TablePipeline::isEmpty() const
{
    return m_table->isEmpty();
}

} // namespace rpt
