// The demo store's quote 1, priced at AB, updated to AC through the window: whichever way the
// dealer reaches the question, the "Rooms" page then shows each room's converted choices, and
// a room that lost a choice is reported before the dealer sees it.

#include "demo/demo_quote.h"
#include "quotes/quote.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QLabel>
#include <QTableWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A way the dealer reaches "Would you like to Update the Current Quote to Current Prices?"
// for the selected quote.
struct Way
{
    const char *name;
    std::function<void()> act;
};

void PrintTo(const Way &w, std::ostream *os)
{
    *os << w.name;
}

class DemoConversionTest : public fixtures::QuoteManagerTest,
                           public ::testing::WithParamInterface<Way>
{
protected:
    // The parameter grid as the dealer reads it, "name|selection" per row.
    static std::vector<std::string> parmGrid()
    {
        std::vector<std::string> rows;
        QTableWidget *grid = fixtures::child<QTableWidget>(*MainForm->rooms(), "RoomParmGrid");
        for (int r = 1; r < grid->rowCount(); ++r) {
            const QTableWidgetItem *name = grid->item(r, 0);
            const QTableWidgetItem *choice = grid->item(r, 1);
            rows.push_back(((name ? name->text() : "?") + "|" + (choice ? choice->text() : "?"))
                               .toStdString());
        }
        return rows;
    }

    static void clickRoom(int row)
    {
        QTableWidget *grid = fixtures::child<QTableWidget>(*MainForm->rooms(), "RoomNameGrid");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 1)).center());
    }
};

// The AC parameter set of a room in the standard line, in its sort order, with the choices of
// the demo's rooms at AC: both share all but style, box and door type.
std::vector<std::string> roomAtAC(const std::string &style, const std::string &box,
                                  const std::string &door)
{
    return {"Door Style|" + style,
            "Species|Maple",
            "Catalog|Standard Line",
            "Box Construction|" + box,
            "Door Type|" + door,
            "Drawer Front|Five-Piece Drawer Front",
            "Finish|Natural",
            "Finish Combination|Standard",
            "Exterior Finish|Standard Exterior",
            "Finish Option|No Option",
            "Finish Sheen|Satin",
            "Frame Profile|Standard Frame",
            "Drawer Box|Standard Drawer Box",
            "Hinge|Concealed Hinge",
            "Handles|No Pulls",
            "Packaging Method|Assembled"};
}

TEST_P(DemoConversionTest, TheRoomsPageShowsTheConvertedChoicesAndTheLossIsReported)
{
    m_install.build();
    demo::writeDemoQuote(m_install.layout().quotes());
    start();
    doubleClickDisclaimer();
    select(1);
    ASSERT_EQ(Quote->fGetQuoteNo(), 1);
    m_prompts.expectConfirm("Would you like to Update", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "The PartName \"B9OLD\" was not found !")
        .expectMessage(ui::MessageKind::Plain,
                       "Please check the Rooms Page!!!\r\rSome of the Room Parameters for "
                       "Room: Kitchen\rhave been Discontinued!");
    GetParam().act();
    m_prompts.verify();
    EXPECT_EQ(header("PriceVers"), "AC");
    EXPECT_EQ(currentPage(), "Rooms");
    // Kitchen: OLD is RPL at AC with the value box and no door type; its empty catalog is
    // the first that RPL allows.
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm->rooms(), "RoomPanel")->text(),
              "Room 1  -  Kitchen");
    EXPECT_EQ(parmGrid(), roomAtAC("Raised Panel", "Framed - Value Box", ""));
    clickRoom(1);
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm->rooms(), "RoomPanel")->text(), "Room 2  -  Bath");
    EXPECT_EQ(parmGrid(), roomAtAC("Shaker", "Framed - Standard Box", "Flat Recessed Panel"));
    // The bath is complete, so the dealer may go on to its cabinets.
    tab(pricing::PageIndex::Cabinets);
    EXPECT_EQ(currentPage(), "Cabinets");
}

const Way kWays[] = {
    {"RoomsTab", [] { fixtures::clickTab(pricing::PageIndex::Rooms); }},
    {"CabinetsTab", [] { fixtures::clickTab(pricing::PageIndex::Cabinets); }},
    {"ReturnOnTheQuoteList",
     [] {
         QTest::keyClick(fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid"),
                         Qt::Key_Return);
     }},
};

INSTANTIATE_TEST_SUITE_P(Ways, DemoConversionTest, ::testing::ValuesIn(kWays),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
