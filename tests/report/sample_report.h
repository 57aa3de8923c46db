#pragma once

#include "platform/report/pipeline.h"
#include "platform/report/report.h"

namespace rpt::test {

// A small quote-like report over in-memory pipelines: a title with the quote number, a page
// header from page 2, one room sub-report per room holding, stacked, a room heading, the
// room's parts (linked to the room), its add-ons (filtered to the room by the heading's event)
// and the room totals (read from the sums of the two sub-reports above); a stretching notes
// memo in the summary and "Page n of m" in the footer. Geometry is fixed so tests can compute
// positions.
struct SampleQuote
{
    static constexpr double kHeadingHeight = 20;
    static constexpr double kLineHeight = 14;
    static constexpr double kGap = 4;
    static constexpr double kTotalsHeight = 16;

    // rooms: parts per room; each room gets one add-on.
    explicit SampleQuote(const std::vector<int> &partsPerRoom);

    MemoryPipeline header{"H", {"QuoteNo", "Customer"}, {{1001, "Smith"}}};
    MemoryPipeline rooms{"R", {"RoomId", "RoomName"}};
    MemoryPipeline parts{"P", {"RoomId", "PartId", "PartName", "Qty", "TotalPrice"}};
    MemoryPipeline addOns{"A", {"RoomId", "AddOnName", "AddOnPrice"}};
    Report report{"Quote"};

    Band *title = nullptr;
    Label *lblTitle = nullptr;
    SubReport *room = nullptr;
    Band *roomDetail = nullptr;
    SubReport *roomHeader = nullptr;
    SubReport *partsSub = nullptr;
    Band *partsDetail = nullptr;
    DBCalc *dbcPartsTotal = nullptr;
    SubReport *addOnsSub = nullptr;
    DBCalc *dbcAddOnsTotal = nullptr;
    SubReport *roomTotals = nullptr;
    Variable *varRmTotal = nullptr;
    Memo *memNotes = nullptr;
};

// The texts placed on one page, in placing order.
QStringList pageTexts(const PageSet &pages, int page);
// The texts of every page, in order.
QStringList allTexts(const PageSet &pages);
// The band records of one name over all pages: (page, rect).
std::vector<std::pair<int, QRectF>> bandsNamed(const PageSet &pages, const QString &name);
// Trace entries that start with prefix ("BeforePrint"), without it.
QStringList traceOf(const Report &report, const QString &prefix);

} // namespace rpt::test
