// Group headers and footers on a field of the master pipeline, and keep-together.

#include "platform/report/pageset.h"
#include "platform/report/report.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

namespace rpt::test {
namespace {

constexpr double kLine = 14;

// A list of parts grouped on RoomId: a header and a footer line per room, one line per part;
// letter paper with 18 pt margins and no page header or footer, so 54 lines fill a page.
struct GroupedList
{
    explicit GroupedList(const std::vector<int> &partsPerRoom)
    {
        int id = 0;
        for (int r = 0; r < int(partsPerRoom.size()); ++r)
            for (int p = 0; p < partsPerRoom[r]; ++p)
                parts.appendRow({r + 1, ++id});
        report.setPipeline(&parts);
        group = report.addGroup("RoomId", "Room");
        group->header()->setHeight(kLine);
        group->header()->add<DBText>("hdrRoom", QRectF(0, 0, 100, 12), &parts, "RoomId");
        group->footer()->setHeight(kLine);
        group->footer()->add<Label>("lblEnd", QRectF(0, 0, 100, 12), "end of room");
        detail = report.addBand(BandKind::Detail, "Line", kLine);
        detail->add<DBText>("PartId", QRectF(0, 0, 100, 12), &parts, "PartId");
        report.setTraceEnabled(true);
    }

    MemoryPipeline parts{"P", {"RoomId", "PartId"}};
    Report report{"Grouped"};
    Group *group = nullptr;
    Band *detail = nullptr;
};

class GroupsTest : public testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
};

TEST_F(GroupsTest, HeadersAndFootersFrameEachRunOfEqualValues)
{
    GroupedList list({2, 1, 3});
    QStringList footerSaw;
    list.group->footer()->onBeforePrint([&] {
        footerSaw << list.parts.value("RoomId").toString() + u'/' +
                         list.parts.value("PartId").toString();
    });
    list.report.generate();
    EXPECT_EQ(traceOf(list.report, "BeforePrint"),
              QStringList({"RoomHeader", "Line", "Line", "RoomFooter", "RoomHeader", "Line",
                           "RoomFooter", "RoomHeader", "Line", "Line", "Line", "RoomFooter"}));
    // A footer sees the last record of its own group, also at the end of the data.
    EXPECT_EQ(footerSaw, QStringList({"1/2", "2/3", "3/6"}));
}

struct KeepCase
{
    const char *name;
    bool keepTogether;
    int secondGroupPage; // 0-based page of the second group's header
};

class KeepTogetherTest : public GroupsTest, public testing::WithParamInterface<KeepCase>
{
};

TEST_P(KeepTogetherTest, GroupThatWouldBreakStartsOnTheNextPage)
{
    const KeepCase &c = GetParam();
    // Room 1 takes 42 of the page's 54 lines; room 2 (22 lines) does not fit below it;
    // room 3 (62 lines) is longer than a page and breaks anyway.
    GroupedList list({40, 20, 60});
    list.group->setKeepTogether(c.keepTogether);
    const auto pages = list.report.generate();

    const auto headers = bandsNamed(*pages, "RoomHeader");
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[1].first, c.secondGroupPage);
    if (c.keepTogether) {
        EXPECT_NEAR(headers[1].second.top(), 18, 0.01);
        // Every line of room 2 follows its header, in order and without gaps.
        QStringList ids;
        double y = headers[1].second.bottom();
        for (const PlacedItem &item : pages->pages[1].items) {
            if (item.kind == PlacedItem::Kind::Band && item.name == "Line" && ids.size() < 20) {
                EXPECT_NEAR(item.rect.top(), y, 0.01);
                y += kLine;
                ids << item.name;
            }
        }
        EXPECT_EQ(ids.size(), 20);
        EXPECT_TRUE(pageTexts(*pages, 0).endsWith("end of room"));
    }
    // Moving output never runs an event again.
    EXPECT_EQ(traceOf(list.report, "BeforePrint").count("Line"), 120);
    EXPECT_EQ(allTexts(*pages).count("end of room"), 3);
    // Room 3 starts right below room 2 and runs over the page end.
    EXPECT_EQ(headers[2].first, 1);
    EXPECT_GE(pages->pageCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepTogetherTest,
                         testing::Values(KeepCase{"Kept", true, 1}, KeepCase{"Broken", false, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace rpt::test
