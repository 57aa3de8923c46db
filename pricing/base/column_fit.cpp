/*
 * Keeps column widths proportional. An event filter owned by the grid refits every column on each
 * show or resize, and keepColumnFractions also fits once when it is called.
 */
#include "pricing/base/column_fit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pricing {

namespace {

class ColumnFractions : public QObject
{
public:
    ColumnFractions(QTableView *grid, std::initializer_list<double> fractions)
        : QObject(grid), m_grid(grid), m_fractions(fractions)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        // Never consumes the event, so the grid still handles its own show and resize.
        return false;
    }

    void fit() const
    {
        const QHeaderView *header = m_grid->horizontalHeader();
        const int width = m_grid->width();
        for (int c = 0; c < header->count(); ++c) {
            const int wanted = c < int(m_fractions.size())
                                   ? int(std::lround(width * m_fractions[std::size_t(c)]))
                                   : header->defaultSectionSize();
            // For a width of 800 and a fraction of 0.25 the column wants 200; a header hint of 240
            // wins, so it gets 240.
            m_grid->setColumnWidth(c, std::max(wanted, header->sectionSizeHint(c)));
        }
    }

private:
    QTableView *m_grid;
    std::vector<double> m_fractions;
};

} // namespace

void keepColumnFractions(QTableView *grid, std::initializer_list<double> fractions)
{
    // Parented to the grid, so it is deleted with it.
    auto *fractionsFilter = new ColumnFractions(grid, fractions);
    grid->installEventFilter(fractionsFilter);
    fractionsFilter->fit();
}

} // namespace pricing
