// The main window as its pages see it, through its notebook and change-notice roles: the page
// shown, the program's turn to another, and the change notices refreshing the pages after a
// change made in the store.

#include "quotes/quote.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using fixtures::QuoteManagerTest;
using pricing::PageIndex;

using WindowTest = QuoteManagerTest;

TEST_F(WindowTest, TellsThePageShownAndTurnsToAnotherByProgram)
{
    startWorking();
    addQuote("Olsen");
    const struct
    {
        PageIndex page;
        const char *caption;
    } pages[] = {{PageIndex::Customer, "Customer"},
                 {PageIndex::Forms, "Forms"},
                 {PageIndex::Quotes, "Quotes"}};
    for (const auto &p : pages) {
        fixtures::windowNotebook().showPage(p.page);
        EXPECT_EQ(currentPage(), p.caption);
        EXPECT_EQ(fixtures::windowNotebook().currentPage(), p.page) << p.caption;
    }
}

TEST_F(WindowTest, AQuoteChangeIsShownInTheListAndOnTheCustomerPage)
{
    startWorking();
    addQuote("Olsen");
    Quote->Headers.edit();
    Quote->Headers.field("LastName").set("Berg");
    Quote->Headers.post();
    ASSERT_EQ(column(2), QStringList{"Olsen"});
    fixtures::windowNotices().quoteChanged();
    EXPECT_EQ(column(2), QStringList{"Berg"});
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->text(), "Berg");
}

TEST_F(WindowTest, ARoomChangeIsShownOnTheRoomsPage)
{
    startWorking();
    addQuote("Olsen");
    Quote->AppendRoom("Bath");
    fixtures::completeRoom();
    Quote->Rooms.first();
    tab(PageIndex::Rooms);
    ASSERT_EQ(fixtures::child<QLabel>(*MainForm->rooms(), "RoomPanel")->text(),
              "Room 1  -  Kitchen");
    Quote->Rooms.last();
    fixtures::windowNotices().roomChanged();
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm->rooms(), "RoomPanel")->text(), "Room 2  -  Bath");
}

} // namespace
