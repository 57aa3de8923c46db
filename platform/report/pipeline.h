#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace rpt {

// Which records a pipeline hands to the report.
enum class Range {
    AllRecords,    // first() goes to the first record, next() walks to the last
    CurrentRecord, // exactly the record that is current when the report reaches the pipeline
};

// A data pipeline: the report's view of one dataset. The report walks it with first(), next()
// and eof(); walking moves the dataset's own current row, so code called from band events
// reads the same record the report is printing. Values are read when a band is printed, never
// cached. A pipeline does not own its dataset; the caller owns both and keeps them alive
// while a report generates.
//
// Cursor rules (those of the datasets underneath): next() on the last record sets eof() and
// leaves that record current; prior() steps back one record (used at group breaks).
class Pipeline
{
public:
    explicit Pipeline(QString name);
    virtual ~Pipeline();
    Pipeline(const Pipeline &) = delete;
    Pipeline &operator=(const Pipeline &) = delete;

    const QString &name() const { return m_name; }

    Range range() const { return m_range; }
    void setRange(Range range) { m_range = range; }

    // Start a walk: the first record (AllRecords) or the current one (CurrentRecord).
    void first();
    void next();
    void prior();
    bool eof() const;

    // The named field of the current record. Raises ReportError (or the data layer's own
    // field-not-found error) when the dataset has no such field.
    virtual QVariant value(const QString &field) const = 0;

protected:
    virtual void doFirst() = 0;
    virtual void doNext() = 0;
    virtual void doPrior() = 0;
    virtual bool doEof() const = 0;
    virtual bool isEmpty() const = 0;

private:
    QString m_name;
    Range m_range = Range::AllRecords;
    bool m_currentDone = false;
};

// A pipeline over rows held in memory, with the dataset behaviours a report relies on: a
// master-detail link that follows the master pipeline's current record, and an equality filter
// that events may set or clear between walks. For tests and small fixed lists.
class MemoryPipeline : public Pipeline
{
public:
    MemoryPipeline(QString name, QStringList fields, QVector<QVariantList> rows = {});

    void appendRow(QVariantList row);
    int rowCount() const { return int(m_rows.size()); }
    // Changes a stored value (row index into all rows), as an event that stores data would.
    void setField(int row, const QString &field, QVariant value);

    // Only rows whose detailField equals the master's current masterField are visible.
    void setMasterLink(const Pipeline *master, QString masterField, QString detailField);
    // Only rows whose field equals value are visible; replaces an earlier filter.
    void setFilter(QString field, QVariant value);
    void clearFilter();

    // Index (into all rows) of the current row, -1 when no row is visible.
    int currentRow() const;
    QVariant value(const QString &field) const override;

protected:
    void doFirst() override;
    void doNext() override;
    void doPrior() override;
    bool doEof() const override;
    bool isEmpty() const override;

private:
    int column(const QString &field) const;
    QVector<int> visibleRows() const;

    QStringList m_fields;
    QVector<QVariantList> m_rows;
    const Pipeline *m_master = nullptr;
    QString m_masterField;
    QString m_detailField;
    QString m_filterField;
    QVariant m_filterValue;
    QVector<int> m_visible; // taken at first(), so a walk sees one consistent set
    int m_position = 0;
    bool m_eof = true;
};

} // namespace rpt
