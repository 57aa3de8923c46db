// The across-all-styles comparison on the demo installation: the dialogs it opens, the rows it
// writes for each room in each checked style and admitted box construction, the report that
// shows them, and that the quote is left as it was, also when a pass fails.

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "platform/report/pageset.h"
#include "pricecalc/part_pricer.h"
#include "pricing/base/handler_guard.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "quotes/quote.h"
#include "reports/qr.h"
#include "reports/quote_review.h"
#include "style_pick.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using fixtures::QuoteManagerTest;

// Every row of the quote's rooms, parts and modifications, as text.
std::vector<std::string> quoteRows()
{
    db::Database sql(Quote->quoteDirectory(), fixtures::quoteStoreKey());
    std::vector<std::string> rows;
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods"}) {
        db::Query q = sql.query(std::string("SELECT * FROM ") + table);
        for (q.first(); !q.eof(); q.next()) {
            std::string row = table;
            for (int i = 0; i < q.fieldCount(); ++i)
                row += "|" + q.field(i).asString();
            rows.push_back(row);
        }
    }
    return rows;
}

struct AASRow
{
    int room;
    std::string style;
    std::string amount;
    bool operator==(const AASRow &) const = default;
};

std::vector<AASRow> aasRows()
{
    std::vector<AASRow> rows;
    db::Table &t = Quote->tAcrossAllStyles;
    t.refresh();
    for (t.first(); !t.eof(); t.next())
        rows.push_back({int(t.field("RoomID").asInt()), t.field("StyleName").asString(),
                        t.field("Amount").isNull() ? "" : t.field("Amount").asString()});
    return rows;
}

class AcrossStylesTest : public QuoteManagerTest
{
protected:
    // A quote of two complete rooms with a cabinet each.
    void twoRoomQuote()
    {
        startWorking();
        addQuote("Across");
        MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
        Quote->AppendRoom("Bath");
        fixtures::completeRoom();
        MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
        Quote->Rooms.first();
    }

    // The dealer presses OK in the print options, ticks `styles` in the pick list and answers
    // the sort question.
    void answerDialogs(std::vector<QString> styles, ui::Answer sortByStyle)
    {
        m_prompts.expectDialog("Select Options", [](QDialog &d) {
            d.show();
            QTest::mouseClick(static_cast<TQuoteReview &>(d).btnOk, Qt::LeftButton);
            return d.result();
        });
        m_prompts.expectDialog("Across Styles Selection", [styles](QDialog &d) {
            pricing_test::tickStylesAndOk(static_cast<TfrmAcrossStyles &>(d), styles);
            return int(QDialog::Accepted);
        });
        if (!styles.empty())
            m_prompts.expectConfirm("To Sort by Style click Yes", sortByStyle);
    }

    std::vector<std::string> m_passes; // "room style/box" of each pass
    int m_failAt = 0;                  // the pass that fails (1-based); 0: none
    int m_shown = 0;
    std::shared_ptr<const rpt::PageSet> m_aasPages; // what the preview would show

    void recordPasses()
    {
        m_services.acrossAllStylesPass = [this](int RoomNo) {
            m_passes.push_back(std::to_string(RoomNo) + " " + Quote->Rooms.field("STY").asString() +
                               "/" + Quote->Rooms.field("CBX").asString());
            // What a report pass does to the store: the room's parts repriced and stored, the
            // room total recorded in the style and box construction the room now has.
            pricecalc::positionCatalogOnRoom(*Catalog, *Quote);
            for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next()) {
                Quote->Parts.edit();
                Quote->Parts.field("TotalPrice").set(1000.0 + double(m_passes.size()));
                Quote->Parts.post();
            }
            Quote->pWriteToAcrossAllStyles(100.0 * double(m_passes.size()));
            return int(m_passes.size()) != m_failAt;
        };
        m_services.showAcrossAllStyles = [this] {
            ++m_shown;
            m_aasPages = QR->rbAAS.generate();
        };
    }
};

TEST_F(AcrossStylesTest, EachRoomGetsSixLeadingRowsItsStylesAndPaddingToFour)
{
    twoRoomQuote();
    recordPasses();
    const std::vector<std::string> before = quoteRows();
    // Raised Panel (style 2) admits the two boxes whose StyleMask has "Y" at 2: the standard
    // and the value box; the plywood box ("YNNNN") and the frameless box ("NNNYN") refuse it.
    answerDialogs({"Raised Panel"}, ui::Answer::Yes);
    MainForm->hiddenFeatures()->ViewAcrossAllStylesClick();
    m_prompts.verify();
    EXPECT_EQ(m_passes, (std::vector<std::string>{"1 RPL/F", "1 RPL/V1", "2 RPL/F", "2 RPL/V1"}));
    const std::vector<AASRow> rows = aasRows();
    // 6 leading rows + 2 priced = 8 per room, a multiple of 4: no "Z" row.
    ASSERT_EQ(rows.size(), 16u);
    for (int room = 1; room <= 2; ++room) {
        int leading = 0, priced = 0;
        for (const AASRow &r : rows)
            if (r.room == room)
                (r.style.empty() ? leading : priced) += 1;
        EXPECT_EQ(leading, 6) << room;
        EXPECT_EQ(priced, 2) << room;
    }
    const std::vector<std::string> styles = {"Raised Panel Framed - Standard Box",
                                             "Raised Panel Framed - Value Box"};
    // PRIMARY: by room, then style name (the empty names first).
    EXPECT_EQ(rows[6], (AASRow{1, styles[0], "100"}));
    EXPECT_EQ(rows[7], (AASRow{1, styles[1], "200"}));
    EXPECT_EQ(rows[15], (AASRow{2, styles[1], "400"}));
    // The quote is as it was, and the report showed the rows.
    EXPECT_EQ(quoteRows(), before);
    EXPECT_EQ(m_shown, 1);
    ASSERT_TRUE(m_aasPages);
    const QStringList texts = [this] {
        QStringList all;
        for (const auto &page : m_aasPages->pages)
            for (const auto &item : page.items)
                if (item.kind == rpt::PlacedItem::Kind::Text)
                    all << item.text;
        return all;
    }();
    EXPECT_TRUE(texts.contains("A C R O S S    A L L   S T Y L E S"));
    EXPECT_TRUE(texts.contains("R O O M   NO -  1"));
    EXPECT_TRUE(texts.contains("R O O M   NO -  2"));
    EXPECT_EQ(texts.count(QString::fromStdString(styles[1])), 2);
    EXPECT_TRUE(texts.contains("Across All Styles Exceptions"));
    EXPECT_FALSE(fixtures::windowWorkstation().priceRun().SideMessageOff);
}

// The sample's frameless woodgrain slab admits the two frameless boxes of the thirteenth mask
// position, the grey one too though the edition has it off; its name and a box name run past
// the 40 characters of the column, which keeps the first 40 of them.
TEST_F(AcrossStylesTest, AStyleAndBoxNameLongerThanTheColumnIsCutTo40)
{
    twoRoomQuote();
    recordPasses();
    answerDialogs({"Wenzel Woodgrain Slab Full Access"}, ui::Answer::No);
    MainForm->hiddenFeatures()->ViewAcrossAllStylesClick();
    m_prompts.verify();
    EXPECT_EQ(m_passes,
              (std::vector<std::string>{"1 WG*S/FM", "1 WG*S/FG", "2 WG*S/FM", "2 WG*S/FG"}));
    std::vector<AASRow> named;
    for (const AASRow &r : aasRows())
        if (!r.style.empty())
            named.push_back(r);
    const std::string cut = "Wenzel Woodgrain Slab Full Access Framel";
    EXPECT_EQ(named, (std::vector<AASRow>{
                         {1, cut, "100"}, {1, cut, "200"}, {2, cut, "300"}, {2, cut, "400"}}));
}

TEST_F(AcrossStylesTest, NoCheckedStyleWritesNothing)
{
    twoRoomQuote();
    recordPasses();
    Quote->pWriteToAcrossAllStyles(5); // a row of an earlier comparison
    const std::vector<AASRow> earlier = aasRows();
    answerDialogs({}, ui::Answer::Yes);
    MainForm->hiddenFeatures()->PrnAcrossAllStylesClick();
    m_prompts.verify();
    EXPECT_TRUE(m_passes.empty());
    EXPECT_EQ(m_shown, 0);
    EXPECT_EQ(aasRows(), earlier);
}

TEST_F(AcrossStylesTest, AFailedPassLeavesTheQuoteAsItWas)
{
    twoRoomQuote();
    recordPasses();
    const std::vector<std::string> before = quoteRows();
    // Each run fails at a later pass of the four; the quote is the same before every run.
    for (int failAt : {1, 2, 3, 4}) {
        SCOPED_TRACE(failAt);
        m_failAt = failAt;
        m_passes.clear();
        answerDialogs({"Raised Panel"}, ui::Answer::No);
        m_prompts.expectMessage(ui::MessageKind::Error, "across-all-styles pricing of room");
        pricing::runGuarded([] { MainForm->hiddenFeatures()->ViewAcrossAllStylesClick(); });
        m_prompts.verify();
        EXPECT_EQ(int(m_passes.size()), failAt);
        EXPECT_EQ(quoteRows(), before);
        EXPECT_EQ(m_shown, 0);
        EXPECT_FALSE(fixtures::windowWorkstation().priceRun().SideMessageOff);
    }
}

} // namespace
