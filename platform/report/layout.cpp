/*
 * A single Generator walks the report once, writing PlacedItems into a PageSet, and is also the
 * ItemSink components place into. Cursors carry the position from runSection to runBand to
 * placeBand and back; page breaks happen only inside ensureRoom. m_page is the last page,
 * m_targetPage the page that add writes to, and m_info tracks the body top and the lowest body
 * bottom placed on each page. Keep-together later rewrites items already placed, using Snapshots
 * taken when a group opens, and page numbers are filled after the last page ends.
 */
#include "platform/report/layout.h"

// The layout pass. Map:
//   Cursor, Generator     a position (page, y) and the pass's state
//   pages                 beginPage / endPage / breakPage / ensureRoom
//   sections              runSection: title, groups, detail per record, summary
//   bands                 runBand (events, child band), placeBand (components, stacking)
//   flows                 sub-reports and stretching memos that continue on the next page
//   keep-together         moving a group that broke across pages to the next page
//   columns               the main section's groups and details down one column, then the next
//   page numbers          filled in once the page count is known

#include "platform/report/error.h"
#include "platform/report/pageset.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/textmetrics.h"

#include <algorithm>
#include <unordered_map>

namespace rpt {
namespace {

// Tolerance in points so rounding in sums of heights does not trigger a break or a wrong ordering.
constexpr double kEps = 0.01;

struct Cursor
{
    int page = 0;
    double y = 0;
};

// Positions within kEps on the same page count as equal: (2, 100.005) is not before (2, 100).
bool operator<(Cursor a, Cursor b)
{
    return a.page < b.page || (a.page == b.page && a.y < b.y - kEps);
}

Cursor later(Cursor a, Cursor b)
{
    return a < b ? b : a;
}

struct PageInfo
{
    double bodyTop = 0;
    double used = 0; // lowest bottom of body content placed so far
};

// Where a group started, for keep-together.
struct Snapshot
{
    int page = 0;
    size_t items = 0;
    double y = 0;
    int column = 0;
    double columnTop = 0;
};

class Generator : public ItemSink
{
public:
    Generator(Report &report, QDateTime printTime, QStringList *trace)
        : m_report(report), m_printTime(std::move(printTime)), m_trace(trace)
    {
    }

    PageSet run();

    // Items go to m_targetPage, which differs from m_page while a band that started on an earlier
    // page is still being placed. Header and footer items do not raise used, so page furniture
    // never makes a page look full.
    void add(PlacedItem item) override
    {
        item.pageFurniture = m_furniture;
        if (!m_furniture) {
            PageInfo &info = m_info[m_targetPage];
            info.used = std::max(info.used, item.rect.bottom());
        }
        m_out.pages[m_targetPage].items.push_back(std::move(item));
    }
    TextMetrics &metrics() override { return m_metrics; }
    QDateTime printDateTime() const override { return m_printTime; }

private:
    void beginPage();
    void endPage();
    void breakPage();
    Cursor ensureRoom(Cursor c, double height);

    Cursor runSection(Section &section, Cursor at, double x);
    Cursor runBand(Band &band, Cursor at, double x);
    Cursor placeBand(Band &band, Cursor at, double x);
    Cursor flow(const Component &component, Cursor start, double x);
    void fire(const Event &event, const char *what, const Band &band);
    const std::vector<DBCalc *> &calcsOf(const Section &section);

    Snapshot snapshot(Cursor c) const;
    Cursor keepTogether(const Snapshot &s, Cursor end);
    Cursor keepTogetherInColumns(const Snapshot &s, Cursor end);
    double columnX(int column) const { return m_columnLeft + column * m_columnWidth; }
    void recomputeUsed(int page);
    void fillPageNumbers();

    Report &m_report;
    QDateTime m_printTime;
    QStringList *m_trace;
    TextMetrics m_metrics;
    PageSet m_out;
    std::vector<PageInfo> m_info;
    // Index of the last page; -1 until the first page begins.
    int m_page = -1;
    int m_targetPage = 0;
    bool m_furniture = false;
    // The same for every page, since the page footer has one fixed height.
    double m_bodyBottom = 0;
    // Columns: on while the main section's groups and details print in several columns.
    bool m_columnar = false;
    int m_column = 0;
    double m_columnTop = 0;
    double m_columnLeft = 0;
    double m_columnWidth = 0;
    std::unordered_map<const Section *, std::vector<DBCalc *>> m_calcs;
};

PageSet Generator::run()
{
    // With a page height of 842, a bottom margin of 36 and a footer of 40 points, the body ends at
    // 766 on every page.
    const QSizeF page = m_report.pageSize();
    m_out.paperSize = page;
    m_out.landscape = m_report.orientation() == Orientation::Landscape;
    const Band *footer = m_report.pageFooter();
    m_bodyBottom = page.height() - m_report.margins().bottom() - (footer ? footer->height() : 0);
    beginPage();
    runSection(m_report.main(), Cursor{m_page, m_info[m_page].bodyTop}, m_report.margins().left());
    // Closes the last page; page numbers need the final count, so they are filled only after it.
    endPage();
    fillPageNumbers();
    return std::move(m_out);
}

// ---- pages

void Generator::beginPage()
{
    m_out.pages.emplace_back();
    m_page = int(m_out.pages.size()) - 1;
    m_targetPage = m_page;
    const double top = m_report.margins().top();
    // The entry is pushed before the header runs so m_info stays indexed by page; both values are
    // then set to the header's bottom.
    m_info.push_back({top, top});
    double y = top;
    if (Band *header = m_report.pageHeader();
        header && (m_page > 0 || header->printOnFirstPage())) {
        m_furniture = true;
        y = runBand(*header, Cursor{m_page, y}, m_report.margins().left()).y;
        m_furniture = false;
    }
    m_info[m_page] = {y, y};
}

void Generator::endPage()
{
    if (Band *footer = m_report.pageFooter()) {
        m_furniture = true;
        // The footer always starts at the body bottom, however full the page is.
        runBand(*footer, Cursor{m_page, m_bodyBottom}, m_report.margins().left());
        m_furniture = false;
    }
}

void Generator::breakPage()
{
    endPage();
    beginPage();
}

// Breaks only when the cursor is on the last page, the height would pass the body bottom, and the
// cursor is below the body or column top; content taller than a page therefore prints where it is
// instead of breaking forever.
Cursor Generator::ensureRoom(Cursor c, double height)
{
    if (m_columnar && !m_furniture && c.page == m_page && c.y + height > m_bodyBottom + kEps &&
        c.y > m_columnTop + kEps) {
        // In columns a full column moves to the next one at the same top; after the last column,
        // for instance the third of three, a new page starts at column 0.
        if (m_column + 1 < m_report.columns()) {
            ++m_column;
            return Cursor{m_page, m_columnTop};
        }
        breakPage();
        m_column = 0;
        m_columnTop = m_info[m_page].bodyTop;
        return Cursor{m_page, m_columnTop};
    }
    if (!m_columnar && !m_furniture && c.page == m_page && c.y + height > m_bodyBottom + kEps &&
        c.y > m_info[m_page].bodyTop + kEps) {
        breakPage();
        return Cursor{m_page, m_info[m_page].bodyTop};
    }
    return c;
}

// ---- sections

const std::vector<DBCalc *> &Generator::calcsOf(const Section &section)
{
    // Collected once per section and cached; covers title, detail, summary and group headers and
    // footers, each with its chain of child bands.
    auto it = m_calcs.find(&section);
    if (it != m_calcs.end())
        return it->second;
    std::vector<DBCalc *> calcs;
    auto collect = [&calcs](const Band *band) {
        for (; band; band = band->child())
            for (const auto &c : band->components())
                if (auto *calc = dynamic_cast<DBCalc *>(c.get()))
                    calcs.push_back(calc);
    };
    collect(section.title());
    collect(section.detail());
    collect(section.summary());
    for (const auto &g : section.groups()) {
        collect(g->header());
        collect(g->footer());
    }
    return m_calcs.emplace(&section, std::move(calcs)).first->second;
}

Cursor Generator::runSection(Section &section, Cursor at, double x)
{
    const std::vector<DBCalc *> &calcs = calcsOf(section);
    // Totals restart each time the section runs, so a sub-report printed once per outer record
    // sums only its own records.
    for (DBCalc *calc : calcs)
        calc->reset();
    Cursor c = at;
    if (Band *title = section.title())
        c = runBand(*title, c, x);
    Pipeline *p = section.pipeline();
    const auto &groups = section.groups();
    const size_t n = groups.size();
    // Without a pipeline the detail band prints once.
    if (!p) {
        if (Band *detail = section.detail())
            c = runBand(*detail, c, x);
    } else {
        // Only the main section with more than one column prints in columns; column width is the
        // printable width divided by the column count.
        const bool columns = &section == &m_report.main() && m_report.columns() > 1;
        if (columns) {
            m_columnar = true;
            m_column = 0;
            m_columnTop = c.y;
            m_columnLeft = x;
            m_columnWidth = m_report.printableWidth() / m_report.columns();
        }
        p->first();
        std::vector<QVariant> values(n);
        std::vector<Snapshot> starts(n);
        // With groups Region and City, a change of City alone leaves opening at 1, so the next
        // record reopens only the City header.
        size_t opening = 0; // groups from this level inward start with the current record
        while (!p->eof()) {
            for (size_t g = opening; g < n; ++g) {
                values[g] = p->value(groups[g]->field());
                starts[g] = snapshot(c);
                c = runBand(*groups[g]->header(), c, x);
            }
            if (Band *detail = section.detail())
                c = runBand(*detail, c, x);
            for (DBCalc *calc : calcs)
                calc->accumulate();
            p->next();
            size_t closing = n;
            if (p->eof()) {
                closing = 0;
            } else {
                // closing is the outermost group whose field changed; every group inside it closes
                // too. At end of data all groups close.
                for (size_t g = 0; g < n; ++g)
                    if (p->value(groups[g]->field()) != values[g]) {
                        closing = g;
                        break;
                    }
            }
            if (closing < n) {
                // Footers print with the group's last record current.
                const bool moved = !p->eof();
                if (moved)
                    p->prior();
                // Footers run from the innermost group out to closing.
                for (size_t g = n; g-- > closing;) {
                    c = runBand(*groups[g]->footer(), c, x);
                    if (groups[g]->keepTogether())
                        c = m_columnar ? keepTogetherInColumns(starts[g], c)
                                       : keepTogether(starts[g], c);
                }
                if (moved)
                    p->next();
            }
            opening = closing;
        }
        if (columns) {
            // What follows the columns starts below the longest of them.
            m_columnar = false;
            // The longest column is found through used, since the cursor stands at the end of the
            // last column only.
            c = Cursor{m_page, std::max(c.y, m_info[m_page].used)};
        }
    }
    if (Band *summary = section.summary())
        c = runBand(*summary, c, x);
    return c;
}

// ---- bands

void Generator::fire(const Event &event, const char *what, const Band &band)
{
    // The trace records each event point even when no handler is set.
    if (m_trace)
        m_trace->append(QLatin1String(what) + u' ' + band.name());
    if (event)
        event();
}

// BeforePrint fires before the visibility test so its handler can hide or show the band. A child
// band runs even when its parent is hidden, starting where the parent ended.
Cursor Generator::runBand(Band &band, Cursor at, double x)
{
    fire(band.beforePrint(), "BeforePrint", band);
    Cursor end = at;
    if (band.isVisible()) {
        fire(band.beforeGenerate(), "BeforeGenerate", band);
        end = placeBand(band, at, x);
        fire(band.afterPrint(), "AfterPrint", band);
    }
    if (Band *child = band.child())
        end = runBand(*child, end, x);
    return end;
}

Cursor Generator::placeBand(Band &band, Cursor at, double x)
{
    const auto &components = band.components();
    // For a static band without flows the whole band height must fit. Otherwise the head reaches
    // to the bottom of the lowest fixed component and the top of each flow, since flows may
    // continue on later pages. Shifted components are left out because they check room for
    // themselves.
    const bool fixed = band.printHeight() == PrintHeight::Static;
    // The head is what must fit on the page where the band starts.
    double head = fixed ? band.height() : 0;
    bool flows = false;
    for (const auto &c : components) {
        if (!c->isVisible() || c->shiftRelativeTo())
            continue;
        flows = flows || c->isFlow();
        head = std::max(head, c->isFlow() ? c->top() : c->top() + c->height());
    }
    if (fixed && !flows)
        head = band.height();
    at = ensureRoom(at, head);
    double right = m_report.pageSize().width() - m_report.margins().right();
    if (m_columnar && !m_furniture) {
        x = columnX(m_column);
        right = x + m_columnWidth;
    }

    // The band's record is added first with zero height; its index is kept so the height can be
    // set once every component has been placed.
    const size_t bandItem = m_out.pages[at.page].items.size();
    {
        PlacedItem record;
        record.kind = PlacedItem::Kind::Band;
        record.name = band.name();
        record.rect = QRectF(x, at.y, right - x, 0);
        m_targetPage = at.page;
        add(std::move(record));
        m_targetPage = m_page;
    }

    std::vector<Cursor> ends(components.size());
    std::vector<bool> done(components.size(), false);
    // A static band reserves its full height even when its components end higher.
    Cursor bottom = fixed ? Cursor{at.page, at.y + band.height()} : at;
    auto indexOf = [&](const Component *c) {
        for (size_t i = 0; i < components.size(); ++i)
            if (components[i].get() == c)
                return i;
        throw ReportError("component " + c->name().toStdString() +
                          " is shifted relative to a component outside band " +
                          band.name().toStdString());
    };
    // Marking a component done before following its shift reference keeps any component from being
    // placed twice.
    auto placeComponent = [&](auto &self, size_t i) -> void {
        if (done[i])
            return;
        done[i] = true;
        const Component &c = *components[i];
        const Component *rel = c.shiftRelativeTo();
        Cursor start{at.page, at.y + c.top()};
        size_t j = 0;
        if (rel) {
            j = indexOf(rel);
            self(self, j);
            // The layout gap is kept: with the reference at top 10, height 20 and this component
            // at top 40, the gap is 10, so a reference that ended at y=200 puts this one at 210.
            start = Cursor{ends[j].page, ends[j].y + c.top() - (rel->top() + rel->height())};
        }
        if (!c.isVisible()) {
            // A hidden component ends where its reference ended, so components shifted relative to
            // it move up.
            ends[i] = rel ? ends[j] : start;
            return;
        }
        Cursor end;
        if (c.isFlow()) {
            // A flow whose start lies on an earlier page continues below what is already placed on
            // the last page.
            if (start.page < m_page)
                start = Cursor{m_page, m_info[m_page].used};
            end = flow(c, start, x + c.left());
        } else {
            // Unshifted components lie inside the head that was already made room for.
            if (rel)
                start = ensureRoom(start, c.height());
            m_targetPage = start.page;
            c.place(*this, QPointF(x + c.left(), start.y));
            m_targetPage = m_page;
            end = Cursor{start.page, start.y + c.height()};
        }
        ends[i] = end;
        bottom = later(bottom, end);
    };
    for (size_t i = 0; i < components.size(); ++i)
        placeComponent(placeComponent, i);

    QRectF &rect = m_out.pages[at.page].items[bandItem].rect;
    // A band that ran onto a later page is recorded down to the body bottom of its first page.
    rect.setHeight((bottom.page == at.page ? bottom.y : m_bodyBottom) - at.y);
    if (!m_furniture) {
        PageInfo &info = m_info[bottom.page];
        info.used = std::max(info.used, bottom.y);
    }
    return bottom;
}

// ---- flows

Cursor Generator::flow(const Component &component, Cursor start, double x)
{
    // A sub-report runs its own section from the start cursor; a stretching memo checks room line
    // by line, so page breaks fall between lines.
    if (auto *sub = dynamic_cast<const SubReport *>(&component))
        return runSection(const_cast<Section &>(sub->section()), start, x);
    const auto &memo = dynamic_cast<const Memo &>(component);
    const double lineHeight = m_metrics.lineHeight(memo.font());
    Cursor c = start;
    for (const WrappedLine &line : m_metrics.wrap(memo.font(), memo.currentLines(), memo.width())) {
        c = ensureRoom(c, lineHeight);
        add(memo.lineItem(*this, QPointF(x, c.y), line, lineHeight));
        c.y += lineHeight;
    }
    return c;
}

// ---- keep-together

Snapshot Generator::snapshot(Cursor c) const
{
    // The item count marks where the group's items begin on its page.
    return Snapshot{c.page, m_out.pages[c.page].items.size(), c.y, m_column, m_columnTop};
}

// With a group starting at y=600 whose first part reaches 760 (160), a next-page body top of 50
// and an end at 120 there (70 more), 230 fits a page: the next page's items move down 160, the
// first part moves to 50 to 210, and the group ends at 280.
Cursor Generator::keepTogether(const Snapshot &s, Cursor end)
{
    // Only a group that started below a page top and ran onto the next page can be helped.
    if (end.page != s.page + 1 || s.y <= m_info[s.page].bodyTop + kEps)
        return end;
    std::vector<PlacedItem> &from = m_out.pages[s.page].items;
    std::vector<PlacedItem> &to = m_out.pages[end.page].items;
    double firstBottom = s.y;
    for (size_t i = s.items; i < from.size(); ++i)
        if (!from[i].pageFurniture)
            firstBottom = std::max(firstBottom, from[i].rect.bottom());
    const double firstPart = firstBottom - s.y;
    const double nextTop = m_info[end.page].bodyTop;
    if (firstPart + (end.y - nextTop) > m_bodyBottom - nextTop + kEps)
        return end; // longer than a page: leave it broken
    for (PlacedItem &item : to)
        if (!item.pageFurniture)
            item.rect.translate(0, firstPart);
    std::vector<PlacedItem> kept(from.begin(), from.begin() + long(s.items));
    std::vector<PlacedItem> moved;
    for (size_t i = s.items; i < from.size(); ++i) {
        if (from[i].pageFurniture) {
            kept.push_back(std::move(from[i]));
        } else {
            from[i].rect.translate(0, nextTop - s.y);
            moved.push_back(std::move(from[i]));
        }
    }
    from = std::move(kept);
    // The moved part goes before what the group placed on the next page: reading order.
    const auto body = std::find_if(to.begin(), to.end(),
                                   [](const PlacedItem &item) { return !item.pageFurniture; });
    to.insert(body, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    // The start page is now used only down to where the group began.
    m_info[s.page].used = s.y;
    const Cursor after{end.page, end.y + firstPart};
    m_info[end.page].used = std::max(m_info[end.page].used, after.y);
    return after;
}

void Generator::recomputeUsed(int page)
{
    PageInfo &info = m_info[page];
    info.used = info.bodyTop;
    for (const PlacedItem &item : m_out.pages[page].items)
        if (!item.pageFurniture)
            info.used = std::max(info.used, item.rect.bottom());
}

// Like keepTogether, but the first part moves to the new column's x. On the same page the items
// are only translated; on the next page they are also moved into that page's item list.
Cursor Generator::keepTogetherInColumns(const Snapshot &s, Cursor end)
{
    // Only a group that started below its column's top and ran into the next column (on the
    // same page, or the first column of the next page) can be helped.
    const bool nextColumn = end.page == s.page && m_column == s.column + 1;
    const bool nextPage =
        end.page == s.page + 1 && s.column == m_report.columns() - 1 && m_column == 0;
    if ((!nextColumn && !nextPage) || s.y <= s.columnTop + kEps)
        return end;
    const double fromX = columnX(s.column);
    const double toX = columnX(m_column);
    const double toTop = m_columnTop;
    std::vector<PlacedItem> &from = m_out.pages[s.page].items;
    std::vector<PlacedItem> &to = m_out.pages[end.page].items;
    // Moving to the same page's next column, the first part is what lies left of the new column;
    // moving to a new page, it is every body item placed from the snapshot on.
    auto inFirstPart = [&](const PlacedItem &item) {
        return !item.pageFurniture && (nextPage || item.rect.left() < toX - kEps);
    };
    double firstBottom = s.y;
    for (size_t i = s.items; i < from.size(); ++i)
        if (inFirstPart(from[i]))
            firstBottom = std::max(firstBottom, from[i].rect.bottom());
    const double firstPart = firstBottom - s.y;
    if (firstPart + (end.y - toTop) > m_bodyBottom - toTop + kEps)
        return end; // longer than a column: leave it broken
    // The part already in the new column moves down to make room for the first part.
    const size_t secondFrom = nextPage ? 0 : s.items;
    for (size_t i = secondFrom; i < to.size(); ++i)
        if (!to[i].pageFurniture && to[i].rect.left() >= toX - kEps)
            to[i].rect.translate(0, firstPart);
    if (nextColumn) {
        for (size_t i = s.items; i < from.size(); ++i)
            if (inFirstPart(from[i]))
                from[i].rect.translate(toX - fromX, toTop - s.y);
    } else {
        std::vector<PlacedItem> kept(from.begin(), from.begin() + long(s.items));
        std::vector<PlacedItem> moved;
        for (size_t i = s.items; i < from.size(); ++i) {
            if (inFirstPart(from[i])) {
                from[i].rect.translate(toX - fromX, toTop - s.y);
                moved.push_back(std::move(from[i]));
            } else {
                kept.push_back(std::move(from[i]));
            }
        }
        from = std::move(kept);
        const auto body = std::find_if(to.begin(), to.end(),
                                       [](const PlacedItem &item) { return !item.pageFurniture; });
        to.insert(body, std::make_move_iterator(moved.begin()),
                  std::make_move_iterator(moved.end()));
        // used is rebuilt from the items left, since the page may still hold other columns that
        // reach below the group's start.
        recomputeUsed(s.page);
    }
    const Cursor after{end.page, end.y + firstPart};
    m_info[end.page].used = std::max(m_info[end.page].used, after.y);
    return after;
}

// ---- page numbers

void Generator::fillPageNumbers()
{
    // The third page of seven reads "Page 3 of 7"; a PageNumber item reads "3".
    const int count = m_out.pageCount();
    for (int p = 0; p < count; ++p) {
        for (PlacedItem &item : m_out.pages[p].items) {
            if (item.pageField == PageField::PageNofM)
                item.text = QStringLiteral("Page %1 of %2").arg(p + 1).arg(count);
            else if (item.pageField == PageField::PageNumber)
                item.text = QString::number(p + 1);
        }
    }
}

} // namespace

// A new Generator per call, so no state is carried between generations; trace may be null.
PageSet layOut(Report &report, const QDateTime &printTime, QStringList *trace)
{
    return Generator(report, printTime, trace).run();
}

} // namespace rpt
