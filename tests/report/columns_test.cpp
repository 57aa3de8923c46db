// Several columns: the main section's groups and details run down one column, then the next,
// then onto the next page; the title and summary keep the page's width; a kept-together group
// that would break moves to the next column.

#include "platform/report/pageset.h"
#include "platform/report/report.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

namespace rpt::test {
namespace {

constexpr double kLine = 14;

// Letter paper, 18 pt margins, three columns of 192 pt; a 28 pt title, so the first page's
// columns start at 46 and hold 52 lines (to 774), later pages' columns start at 18 and hold 54.
struct ColumnList
{
    explicit ColumnList(const std::vector<int> &linesPerRoom, bool grouped)
    {
        int id = 0;
        for (int r = 0; r < int(linesPerRoom.size()); ++r)
            for (int p = 0; p < linesPerRoom[r]; ++p)
                rows.appendRow({r + 1, ++id});
        report.setPipeline(&rows);
        report.setColumns(3);
        Band *title = report.addBand(BandKind::Title, "Title", 28);
        title->add<Label>("lblTitle", QRectF(0, 0, 300, 12), "A C R O S S");
        if (grouped) {
            group = report.addGroup("RoomId", "Room");
            group->header()->setHeight(kLine);
            group->header()->add<DBText>("hdrRoom", QRectF(0, 0, 100, 12), &rows, "RoomId");
            group->footer()->setHeight(0);
        }
        Band *detail = report.addBand(BandKind::Detail, "Line", kLine);
        detail->add<DBText>("LineId", QRectF(0, 0, 100, 12), &rows, "LineId");
        report.addBand(BandKind::Summary, "Summary", kLine)
            ->add<Label>("lblEnd", QRectF(0, 0, 500, 12), "exceptions");
    }

    MemoryPipeline rows{"AAS", {"RoomId", "LineId"}};
    Report report{"Columns"};
    Group *group = nullptr;
};

struct Spot
{
    int page;
    double x, y;
};

void expectAt(const std::pair<int, QRectF> &band, Spot spot, const char *what)
{
    EXPECT_EQ(band.first, spot.page) << what;
    EXPECT_NEAR(band.second.left(), spot.x, 0.01) << what;
    EXPECT_NEAR(band.second.top(), spot.y, 0.01) << what;
}

class ColumnsTest : public testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(ColumnsTest, LinesFillEachColumnThenTheNextThenTheNextPage)
{
    ColumnList list({170}, false);
    const auto pages = list.report.generate();
    const auto lines = bandsNamed(*pages, "Line");
    ASSERT_EQ(lines.size(), 170u);
    const struct
    {
        int line; // 0-based
        Spot at;
    } cases[] = {
        {0, {0, 18, 46}},    {51, {0, 18, 760}},   {52, {0, 210, 46}}, {103, {0, 210, 760}},
        {104, {0, 402, 46}}, {155, {0, 402, 760}}, {156, {1, 18, 18}}, {169, {1, 18, 200}},
    };
    for (const auto &c : cases)
        expectAt(lines[size_t(c.line)], c.at, ("line " + std::to_string(c.line)).c_str());
    // A line's band is one column wide; the title and the summary span the page.
    EXPECT_NEAR(lines[0].second.width(), 192, 0.01);
    EXPECT_NEAR(bandsNamed(*pages, "Title")[0].second.width(), 576, 0.01);
    const auto summary = bandsNamed(*pages, "Summary");
    ASSERT_EQ(summary.size(), 1u);
    // The summary goes below the longest column: page 2's first column ends at 214.
    expectAt(summary[0], {1, 18, 214}, "summary");
    EXPECT_NEAR(summary[0].second.width(), 576, 0.01);
}

struct KeepCase
{
    const char *name;
    bool keepTogether;
    std::vector<Spot> headers;
};

class ColumnsKeepTest : public ColumnsTest, public testing::WithParamInterface<KeepCase>
{
};

TEST_P(ColumnsKeepTest, AGroupThatWouldBreakStartsTheNextColumn)
{
    const KeepCase &c = GetParam();
    // Four rooms of a header and 30 lines (434 pt): one fits in a column, two do not.
    ColumnList list({30, 30, 30, 30}, true);
    list.group->setKeepTogether(c.keepTogether);
    const auto pages = list.report.generate();
    const auto headers = bandsNamed(*pages, "RoomHeader");
    ASSERT_EQ(headers.size(), c.headers.size());
    for (size_t i = 0; i < headers.size(); ++i)
        expectAt(headers[i], c.headers[i], ("room " + std::to_string(i + 1)).c_str());
    // Every room's lines follow its header without a gap, in its column.
    const auto lines = bandsNamed(*pages, "Line");
    ASSERT_EQ(lines.size(), 120u);
    if (c.keepTogether) {
        for (size_t room = 0; room < 4; ++room)
            for (size_t k = 0; k < 30; ++k) {
                const auto &line = lines[room * 30 + k];
                const Spot &h = c.headers[room];
                expectAt(line, {h.page, h.x, h.y + kLine * double(k + 1)},
                         ("room line " + std::to_string(room * 30 + k)).c_str());
            }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsKeepTest,
    testing::Values(
        KeepCase{"Kept", true, {{0, 18, 46}, {0, 210, 46}, {0, 402, 46}, {1, 18, 18}}},
        // Broken: room 2 starts right below room 1 (46 + 31 lines) and puts ten lines in
        // column 2, room 3 follows them (186) and ends at 620, where room 4 starts.
        KeepCase{"Broken", false, {{0, 18, 46}, {0, 18, 480}, {0, 210, 186}, {0, 210, 620}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rpt::test
