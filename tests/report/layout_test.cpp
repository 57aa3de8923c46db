// The layout pass over in-memory pipelines: event order, sums, stacking, page breaks.

#include "platform/report/error.h"
#include "platform/report/pageset.h"
#include "platform/report/painter.h"
#include "platform/report/textmetrics.h"
#include "platform/report/units.h"
#include "tests/report/report_test_support.h"
#include "tests/report/sample_report.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace rpt::test {
namespace {

class LayoutTest : public testing::Test
{
protected:
    void SetUp() override { ensureApplication(); }
};

// With rooms of two parts and one part, the parts band's event sees the current room and part rows
// together. Parts are numbered across rooms, so room 2 starts at Part 3.
TEST_F(LayoutTest, EventsFollowMasterDetailOrderAndSeeTheCurrentRows)
{
    SampleQuote q({2, 1});
    q.report.setTraceEnabled(true);
    QStringList seen;
    q.partsDetail->onBeforePrint([&] {
        seen << q.rooms.value("RoomName").toString() + u'/' + q.parts.value("PartName").toString();
    });
    q.report.generate();

    EXPECT_EQ(seen, QStringList({"Room 1/Part 1", "Room 1/Part 2", "Room 2/Part 3"}));
    // These are the bands for one room with two parts; the second room repeats them with a single
    // PartsDetail.
    const QStringList roomBands = {"RoomDetail",    "RoomHeaderBand", "PartsDetail",
                                   "PartsDetail",   "PartsSummary",   "AddOnsDetail",
                                   "AddOnsSummary", "RmTotalsDetail"};
    QStringList expected = {"Title", "QuoteDetail"};
    expected << roomBands;
    expected << QStringList{"RoomDetail",   "RoomHeaderBand", "PartsDetail",   "PartsSummary",
                            "AddOnsDetail", "AddOnsSummary",  "RmTotalsDetail"};
    // The quote summary follows the last room, then the page footer. On a one-page report no page
    // header is printed.
    expected << QStringList{"QuoteSummary", "Footer"};
    EXPECT_EQ(traceOf(q.report, "BeforePrint"), expected);
    // Every printed band's AfterPrint follows its BeforePrint; none fires twice.
    EXPECT_EQ(traceOf(q.report, "AfterPrint").size(), expected.size());
}

// A hidden detail band still runs its event for every record, and the sums of its
// sub-report still count every record; each room's sum starts again from 0.
class HiddenDetailTest : public LayoutTest, public testing::WithParamInterface<bool>
{
};

// Runs once with the parts detail shown and once hidden. BeforePrint fires for all five parts
// either way, while AfterPrint fires only for bands that actually print.
TEST_P(HiddenDetailTest, EventsAndSumsCoverHiddenRecords)
{
    const bool hidden = GetParam();
    SampleQuote q({3, 2});
    q.report.setTraceEnabled(true);
    q.partsDetail->setVisible(!hidden);
    int fired = 0;
    q.partsDetail->onBeforePrint([&] { ++fired; });
    const auto pages = q.report.generate();

    EXPECT_EQ(fired, 5);
    EXPECT_EQ(traceOf(q.report, "BeforePrint").count("PartsDetail"), 5);
    EXPECT_EQ(traceOf(q.report, "AfterPrint").count("PartsDetail"), hidden ? 0 : 5);
    const QStringList texts = allTexts(*pages);
    EXPECT_EQ(texts.contains("Part 1"), !hidden);
    // Room 1: parts 100+200+300 and add-on 10; room 2: parts 400+500 and add-on 20.
    const qsizetype first = texts.indexOf("610.00");
    const qsizetype second = texts.indexOf("920.00");
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
}

INSTANTIATE_TEST_SUITE_P(Visibility, HiddenDetailTest, testing::Bool(),
                         [](const auto &info) { return info.param ? "Hidden" : "Shown"; });

// Three rooms with one part and one add-on each. Every add-on appears exactly once, after its own
// room's heading and before the next room's, so the add-ons follow the room printing at that
// moment.
TEST_F(LayoutTest, FilterSetByAnEarlierEventLimitsALaterSubReport)
{
    SampleQuote q({1, 1, 1});
    const QStringList texts = allTexts(*q.report.generate());
    // Each room prints its own add-on only, after its own parts.
    for (int room = 1; room <= 3; ++room) {
        const qsizetype heading = texts.indexOf(QStringLiteral("Room %1").arg(room));
        const qsizetype addOn = texts.indexOf(QStringLiteral("AddOn %1").arg(room));
        ASSERT_GE(heading, 0);
        EXPECT_GT(addOn, heading);
        EXPECT_EQ(texts.count(QStringLiteral("AddOn %1").arg(room)), 1);
        if (room < 3) {
            EXPECT_LT(addOn, texts.indexOf(QStringLiteral("Room %1").arg(room + 1)));
        }
    }
}

// The room band's event rewrites TotalPrice to 1000 and 1001 just before the parts print. The sum
// 2,011.00 shows that both the field text and the total read the rows when the band prints, not
// when they were loaded.
TEST_F(LayoutTest, ValuesAreReadWhenTheBandPrints)
{
    SampleQuote q({2});
    // The room band reprices its parts just before they print, as the application does.
    q.roomDetail->onBeforePrint([&] {
        for (int row = 0; row < q.parts.rowCount(); ++row)
            q.parts.setField(row, "TotalPrice", 1000.0 + row);
    });
    const QStringList texts = allTexts(*q.report.generate());
    EXPECT_TRUE(texts.contains("1,000.00"));
    EXPECT_TRUE(texts.contains("1,001.00"));
    EXPECT_TRUE(texts.contains("2,011.00")); // the sum read the new prices
    EXPECT_TRUE(texts.contains("QUOTE # 1001"));
}

// The terms sub-report sits in the room band and is shifted below the room totals. With two rooms,
// each of the two terms must print twice, once per room.
TEST_F(LayoutTest, EverySubReportStartsFromItsFirstRecord)
{
    SampleQuote q({1, 1});
    // An unlinked pipeline printed once per room: each instance walks it from the start,
    // although the previous instance left it at its end.
    MemoryPipeline terms("T", {"Line"}, {{"term a"}, {"term b"}});
    auto *sub = q.roomDetail->add<SubReport>("Terms", QRectF(0, 0, 300, 12));
    sub->setShiftRelativeTo(q.roomTotals);
    sub->section().setPipeline(&terms);
    sub->section()
        .addBand(BandKind::Detail, "TermsDetail", 12)
        ->add<DBText>("Line", QRectF(0, 0, 200, 12), &terms, "Line");
    const QStringList texts = allTexts(*q.report.generate());
    EXPECT_EQ(texts.count("term a"), 2);
    EXPECT_EQ(texts.count("term b"), 2);
}

// Rooms of one, two and one part give room 2 Part 2 and Part 3. first() and next() move the cursor
// to the second room, and the CurrentRecord range then limits the master to that one row.
TEST_F(LayoutTest, CurrentRecordRangePrintsOnlyTheCurrentRoom)
{
    SampleQuote q({1, 2, 1});
    q.rooms.first();
    q.rooms.next(); // the application's current room: room 2
    q.rooms.setRange(Range::CurrentRecord);
    const QStringList texts = allTexts(*q.report.generate());
    EXPECT_FALSE(texts.contains("Room 1"));
    EXPECT_TRUE(texts.contains("Room 2"));
    EXPECT_FALSE(texts.contains("Room 3"));
    EXPECT_TRUE(texts.contains("Part 2"));
    EXPECT_TRUE(texts.contains("Part 3"));
    EXPECT_FALSE(texts.contains("Part 1"));
}

// Each case gives a part count and which of the parts and add-ons sub-reports are hidden.
struct StackCase
{
    const char *name;
    int parts;
    bool addOnsHidden;
    bool partsHidden;
};

class StackingTest : public LayoutTest, public testing::WithParamInterface<StackCase>
{
};

// Sub-reports placed one below the other move down as the one above grows and up when it
// is hidden, keeping the layout's gaps.
TEST_P(StackingTest, TotalsFollowTheSubReportsAbove)
{
    // The expected offset from the heading top to the totals top adds, for each visible
    // sub-report, one gap plus its lines, then a final gap. For example, five parts with add-ons
    // shown gives heading + gap + 5 lines + gap + 1 line + gap.
    const StackCase &c = GetParam();
    SampleQuote q({c.parts});
    q.addOnsSub->setVisible(!c.addOnsHidden);
    q.partsSub->setVisible(!c.partsHidden);
    const auto pages = q.report.generate();
    const auto heading = bandsNamed(*pages, "RoomHeaderBand");
    const auto totals = bandsNamed(*pages, "RmTotalsDetail");
    ASSERT_EQ(heading.size(), 1u);
    ASSERT_EQ(totals.size(), 1u);
    using S = SampleQuote;
    double expected = S::kHeadingHeight;
    if (!c.partsHidden)
        expected += S::kGap + c.parts * S::kLineHeight;
    if (!c.addOnsHidden)
        expected += S::kGap + S::kLineHeight;
    expected += S::kGap;
    EXPECT_NEAR(totals[0].second.top() - heading[0].second.top(), expected, 0.01);
    // The room band ends where the totals end.
    const auto room = bandsNamed(*pages, "RoomDetail");
    // The room band stretches to the totals' bottom, so the next room starts below them.
    EXPECT_NEAR(room[0].second.bottom(), totals[0].second.bottom(), 0.01);
    EXPECT_EQ(bandsNamed(*pages, "AddOnsDetail").size(), c.addOnsHidden ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, StackingTest,
                         testing::Values(StackCase{"OnePart", 1, false, false},
                                         StackCase{"FiveParts", 5, false, false},
                                         StackCase{"NoParts", 0, false, false},
                                         StackCase{"AddOnsHidden", 3, true, false},
                                         StackCase{"PartsAndAddOnsHidden", 3, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Hiding the parts sub-report skips its records entirely: no detail event fires and its total
// stays at 0.
TEST_F(LayoutTest, HiddenSubReportWalksNothing)
{
    SampleQuote q({2});
    q.report.setTraceEnabled(true);
    q.partsSub->setVisible(false);
    q.report.generate();
    EXPECT_FALSE(traceOf(q.report, "BeforePrint").contains("PartsDetail"));
    EXPECT_EQ(q.dbcPartsTotal->value(), 0.0);
}

// 150 memo lines run over at least three pages. Each printed piece must end above the body bottom,
// which is the paper height less a quarter-inch margin and 20 pt.
TEST_F(LayoutTest, StretchingMemoSplitsOverPageBreaks)
{
    SampleQuote q({1});
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("note line %1").arg(i);
    q.memNotes->setLines(lines);
    const auto pages = q.report.generate();
    ASSERT_GE(pages->pageCount(), 3);

    const double bodyBottom = pages->paperSize.height() - inch(0.25) - 20;
    QStringList printed;
    for (int p = 0; p < pages->pageCount(); ++p) {
        const auto header = bandsNamed(*pages, "Header");
        for (const PlacedItem &item : pages->pages[p].items) {
            if (item.name != "memNotes")
                continue;
            printed << item.text;
            EXPECT_LE(item.rect.bottom(), bodyBottom + 0.01) << item.text.toStdString();
            // On continuation pages a memo line may not overlap that page's header band.
            if (p > 0) { // continued lines start below the page header
                const auto h = std::find_if(header.begin(), header.end(),
                                            [p](const auto &b) { return b.first == p; });
                ASSERT_NE(h, header.end());
                EXPECT_GE(item.rect.top(), h->second.bottom() - 0.01);
            }
        }
    }
    // Comparing the whole list shows that no line is lost or repeated across the breaks.
    EXPECT_EQ(printed, lines); // every line once, in order
}

// A long sentence, an empty line and one overlong word. The sentence wraps into several pieces,
// the empty line survives as an empty piece, and the overlong word is left whole, overflowing
// rather than split.
TEST_F(LayoutTest, LongMemoLinesWrapAtWords)
{
    SampleQuote q({0});
    q.memNotes->setLines({"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu "
                          "nu xi omicron pi rho sigma tau upsilon phi chi psi omega",
                          "",
                          "Supercalifragilisticexpialidociousandmoreandmoreandmoreandmoreand"
                          "moreandmoreandmore"});
    const auto pages = q.report.generate();
    QStringList printed;
    for (const PlacedItem &item : pages->pages[0].items)
        if (item.name == "memNotes")
            printed << item.text;
    ASSERT_GE(printed.size(), 4);
    EXPECT_TRUE(printed[0].startsWith("alpha beta"));
    EXPECT_TRUE(printed.contains(""));                              // the empty line is kept
    EXPECT_TRUE(printed.last().startsWith("Supercalifragilistic")); // never broken inside
    // Joining the pieces and collapsing the spaces gives back every original word in order, so
    // wrapping neither drops nor splits a word.
    EXPECT_EQ(printed.join(u' ').simplified(),
              QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda "
                             "mu nu xi omicron pi rho sigma tau upsilon phi chi psi omega "
                             "Supercalifragilisticexpialidociousandmoreandmoreandmoreandmore"
                             "andmoreandmoreandmore"));
}

// Two copies of a paragraph separated by an empty line wrap into two lines each. Only the first
// line of each paragraph is flagged justify; the empty line and each paragraph's last line are
// not.
TEST_F(LayoutTest, JustifiedMemoSpreadsAllButTheLastLineOfEachParagraph)
{
    SampleQuote q({0});
    q.memNotes->setAlignment(Qt::AlignJustify);
    const QString paragraph = "Prices are subject to change without notice and are valid for "
                              "thirty days from the date of this quote unless otherwise stated.";
    q.memNotes->setLines({paragraph, "", paragraph});
    const auto pages = q.report.generate();
    std::vector<bool> justified;
    std::vector<QRectF> rects;
    for (const PlacedItem &item : pages->pages[0].items)
        if (item.name == "memNotes") {
            justified.push_back(item.justify);
            rects.push_back(item.rect);
        }
    ASSERT_EQ(justified.size(), 5u); // two lines, the empty line, two lines
    EXPECT_EQ(justified, std::vector<bool>({true, false, false, true, false}));
    // Painted, a justified line reaches the memo's right edge; the paragraph's last does not.
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, *pages, 0, 1.0);
    painter.end();
    // Looks for any non-white pixel in the six pixel columns just left of the rect's right edge,
    // over the rect's height.
    auto inkNearRightEdge = [&](const QRectF &r) {
        for (int x = int(r.right()) - 6; x < int(r.right()); ++x)
            for (int y = int(r.top()); y < int(r.bottom()); ++y)
                if (image.pixel(x, y) != QColor(Qt::white).rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(inkNearRightEdge(rects[0]));
    EXPECT_FALSE(inkNearRightEdge(rects[1]));
}

// Ninety parts fire their event exactly once each, even though the page count must be known for
// "Page N of M". The title prints once, the footer on every page and the header on every page but
// the first.
TEST_F(LayoutTest, PageNofMWithEventsFiredOnce)
{
    SampleQuote q({30, 30, 30});
    q.report.setTraceEnabled(true);
    int partEvents = 0;
    q.partsDetail->onBeforePrint([&] { ++partEvents; });
    const auto pages = q.report.generate();
    const int n = pages->pageCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(partEvents, 90);
    const QStringList before = traceOf(q.report, "BeforePrint");
    EXPECT_EQ(before.count("Title"), 1);
    EXPECT_EQ(before.count("Footer"), n);
    EXPECT_EQ(before.count("Header"), n - 1);
    for (int p = 0; p < n; ++p) {
        const QStringList texts = pageTexts(*pages, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(n)));
        EXPECT_EQ(texts.contains("QUOTE continued"), p > 0);
    }
    // The first page shows its "Page 1 of N" text twice.
    EXPECT_EQ(pageTexts(*pages, 0).count(QStringLiteral("Page 1 of %1").arg(n)), 2);
}

// The child band prints once for each parent record even while the parent is hidden, and it
// follows the parent in the event order.
TEST_F(LayoutTest, ChildBandPrintsAfterItsParentEvenWhenTheParentIsHidden)
{
    SampleQuote q({2});
    q.report.setTraceEnabled(true);
    Band *child = q.partsDetail->addChild("PartsChild", 10);
    child->add<Label>("lblChild", QRectF(0, 0, 100, 10), "child line");
    q.partsDetail->setVisible(false);
    const auto pages = q.report.generate();
    EXPECT_EQ(allTexts(*pages).count("child line"), 2);
    const QStringList before = traceOf(q.report, "BeforePrint");
    EXPECT_EQ(before.mid(before.indexOf("PartsDetail"), 4),
              QStringList({"PartsDetail", "PartsChild", "PartsDetail", "PartsChild"}));
}

// With no device, print() still generates once and runs every band event. It returns the laid-out
// pages without painting them anywhere.
TEST_F(LayoutTest, NoDevicePassRunsEveryEventAndPaintsNothing)
{
    SampleQuote q({2, 1});
    q.report.setDevice(DeviceType::None);
    q.report.setTraceEnabled(true);
    const auto pages = q.report.print();
    EXPECT_EQ(q.report.generationCount(), 1);
    EXPECT_EQ(traceOf(q.report, "BeforePrint").count("RmTotalsDetail"), 2);
    EXPECT_EQ(pages->pageCount(), 1);
    EXPECT_TRUE(allTexts(*pages).contains("ROOM TOTAL"));
}

// A font spec naming Arial resolves to kDefaultFontFamily, so measuring either spec gives the same
// width.
TEST_F(LayoutTest, ArialIsMeasuredWithTheStandInFamily)
{
    TextMetrics metrics;
    FontSpec arial;
    arial.family = "Arial";
    arial.size = 16;
    FontSpec liberation = arial;
    liberation.family = kDefaultFontFamily;
    const QString text = "Quendar Cabinets, Velto Pricing";
    EXPECT_EQ(QFontInfo(arial.toFont()).family(), QString(kDefaultFontFamily));
    EXPECT_DOUBLE_EQ(metrics.width(arial, text), metrics.width(liberation, text));
    // Metric-compatible with the layout's font: 16 pt text of this length is about 3.2 in.
    EXPECT_NEAR(metrics.width(arial, text), 230, 15);
}

// A field missing from the pipeline makes generation throw, and the message names that field.
// Shifting relative to an item in another band, a second title band, and a page header inside a
// sub-report section also throw ReportError.
TEST_F(LayoutTest, ErrorsNameTheirCause)
{
    SampleQuote q({1});
    q.partsDetail->add<DBText>("Bad", QRectF(0, 0, 10, 10), &q.parts, "NoSuchField");
    try {
        q.report.generate();
        FAIL() << "expected ReportError";
    } catch (const ReportError &e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchField"), std::string::npos);
    }

    SampleQuote other({1});
    auto *stray = other.title->add<Label>("stray", QRectF(0, 20, 10, 10));
    stray->setShiftRelativeTo(other.varRmTotal); // in another band
    EXPECT_THROW(other.report.generate(), ReportError);
    EXPECT_THROW(other.report.addBand(BandKind::Title, "Again", 10), ReportError);
    EXPECT_THROW(other.room->section().addBand(BandKind::PageHeader, "PH", 10), ReportError);
}

} // namespace
} // namespace rpt::test
