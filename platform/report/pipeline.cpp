/*
 * Implements the report's cursor over a dataset. The base class sends first, next, prior and eof
 * to a subclass's hooks in AllRecords mode. In CurrentRecord mode it keeps only a one-walk flag
 * and leaves the dataset's position alone. MemoryPipeline keeps every row and, at each doFirst(),
 * snapshots into m_visible the indices of the rows that pass the master-detail link and the
 * filter. doNext and doPrior move m_position within that snapshot, and value() reads the current
 * row by field name.
 */
#include "platform/report/pipeline.h"

#include "platform/report/error.h"

namespace rpt {

Pipeline::Pipeline(QString name) : m_name(std::move(name)) {}

Pipeline::~Pipeline() = default;

void Pipeline::first()
{
    // A CurrentRecord walk is one record long, so it counts as finished at once when no row is
    // visible.
    if (m_range == Range::CurrentRecord)
        m_currentDone = isEmpty();
    else
        doFirst();
}

void Pipeline::next()
{
    // In CurrentRecord mode a single next() ends the walk.
    if (m_range == Range::CurrentRecord)
        m_currentDone = true;
    else
        doNext();
}

void Pipeline::prior()
{
    // In CurrentRecord mode prior() does nothing, so stepping back cannot leave the record that
    // was current.
    if (m_range == Range::AllRecords)
        doPrior();
}

bool Pipeline::eof() const
{
    return m_range == Range::CurrentRecord ? m_currentDone || isEmpty() : doEof();
}

MemoryPipeline::MemoryPipeline(QString name, QStringList fields, QVector<QVariantList> rows)
    : Pipeline(std::move(name)), m_fields(std::move(fields)), m_rows(std::move(rows))
{
    // The snapshot is taken here too, so currentRow() and value() work before any first(); with no
    // rows, eof starts true.
    m_visible = visibleRows();
    m_eof = m_visible.isEmpty();
}

void MemoryPipeline::appendRow(QVariantList row)
{
    m_rows.append(std::move(row));
}

void MemoryPipeline::setField(int row, const QString &field, QVariant value)
{
    m_rows[row][column(field)] = std::move(value);
}

void MemoryPipeline::setMasterLink(const Pipeline *master, QString masterField, QString detailField)
{
    m_master = master;
    m_masterField = std::move(masterField);
    m_detailField = std::move(detailField);
}

void MemoryPipeline::setFilter(QString field, QVariant value)
{
    column(field); // fail at once on a misspelt field
    m_filterField = std::move(field);
    m_filterValue = std::move(value);
}

void MemoryPipeline::clearFilter()
{
    m_filterField.clear();
    m_filterValue = QVariant();
}

int MemoryPipeline::column(const QString &field) const
{
    // An exact match wins; otherwise the first case-insensitive match in field order is used, e.g.
    // fields {"Name","Total"} and "TOTAL" give 1.
    const qsizetype i = m_fields.indexOf(field, 0);
    if (i < 0) {
        for (qsizetype j = 0; j < m_fields.size(); ++j)
            if (m_fields[j].compare(field, Qt::CaseInsensitive) == 0)
                return int(j);
        throw ReportError("pipeline " + name().toStdString() + " has no field " +
                          field.toStdString());
    }
    return int(i);
}

QVector<int> MemoryPipeline::visibleRows() const
{
    QVector<int> rows;
    // The master's value is read now, so the snapshot follows the master's record that is current
    // at this call. A row shorter than the column yields an invalid QVariant, which matches only
    // an invalid key.
    const int detailCol = m_master ? column(m_detailField) : -1;
    const QVariant key = m_master ? m_master->value(m_masterField) : QVariant();
    const int filterCol = m_filterField.isEmpty() ? -1 : column(m_filterField);
    for (int i = 0; i < m_rows.size(); ++i) {
        if (detailCol >= 0 && m_rows[i].value(detailCol) != key)
            continue;
        if (filterCol >= 0 && m_rows[i].value(filterCol) != m_filterValue)
            continue;
        rows.append(i);
    }
    return rows;
}

int MemoryPipeline::currentRow() const
{
    // m_position indexes m_visible, not m_rows; -1 when nothing is visible.
    return m_visible.isEmpty() ? -1 : m_visible[m_position];
}

QVariant MemoryPipeline::value(const QString &field) const
{
    const int col = column(field);
    const int row = currentRow();
    return row < 0 ? QVariant() : m_rows[row].value(col);
}

void MemoryPipeline::doFirst()
{
    m_visible = visibleRows();
    m_position = 0;
    m_eof = m_visible.isEmpty();
}

void MemoryPipeline::doNext()
{
    // On the last visible row the position stays put and only eof is set.
    if (m_position + 1 < m_visible.size())
        ++m_position;
    else
        m_eof = true;
}

void MemoryPipeline::doPrior()
{
    if (m_position > 0)
        --m_position;
    // Stepping back reopens the walk, unless no row is visible at all.
    m_eof = m_visible.isEmpty();
}

bool MemoryPipeline::doEof() const
{
    return m_eof;
}

bool MemoryPipeline::isEmpty() const
{
    // Worked out afresh from the current link and filter, not from the snapshot taken at first().
    return visibleRows().isEmpty();
}

} // namespace rpt
