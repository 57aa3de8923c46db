// The quote list and another workstation on the same store (a real second process, its path in
// PRICING_STORE_WRITER): what the other committed shows when the dealer turns to the list or
// chooses a row, and a quote it deleted is never replaced by its neighbour under the dealer.

#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using fixtures::QuoteManagerTest;

namespace {

class QuoteListTest : public QuoteManagerTest
{
protected:
    // Six quotes, "Abara" to "Fontaine", numbered 1 to 6.
    void SetUp() override
    {
        startWorking();
        for (const char *name : {"Abara", "Bergstrom", "Castillo", "Dimitrov", "Eze", "Fontaine"})
            addQuote(name);
    }

    // The other workstation runs once: "delete 5", "add Haddad".
    void otherWorkstation(const QStringList &args)
    {
        QProcess other;
        other.start(PRICING_STORE_WRITER,
                    QStringList{QString::fromStdString(m_install.layout().quotes().string())} +
                        args);
        ASSERT_TRUE(other.waitForFinished(20000));
        ASSERT_TRUE(other.readAllStandardOutput().trimmed().endsWith("done"));
    }

    // Every row of the headers and rooms, as stored.
    std::vector<std::string> storeRows()
    {
        std::vector<std::string> rows;
        db::Database sql(m_install.layout().quotes(),
                         quotes::tableKey(quotes::quoteTable("QuoteHeaders")));
        for (const char *table : {"QuoteHeaders", "QuoteRooms"}) {
            db::Query q = sql.query(std::string("SELECT * FROM ") + table + " ORDER BY rowid");
            for (; !q.eof(); q.next()) {
                std::string row = table;
                for (int c = 0; c < q.fieldCount(); ++c)
                    row += "|" + q.field(c).asString();
                rows.push_back(row);
            }
        }
        return rows;
    }

    static std::string gone(int n)
    {
        return "Quote # " + std::to_string(n) + " was deleted or replaced at another workstation";
    }
};

TEST_F(QuoteListTest, TheChosenQuoteDeletedElsewhereIsNeverReplacedByItsNeighbour)
{
    select(5);
    ASSERT_EQ(Quote->fGetQuoteNo(), 5);
    otherWorkstation({"delete", "5"});
    const std::vector<std::string> before = storeRows();

    // Turning to the quote's page: told, kept on the list, which no longer shows it.
    m_prompts.expectMessage(ui::MessageKind::Plain, gone(5));
    tab(pricing::PageIndex::Customer);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "6"}));
    EXPECT_EQ(storeRows(), before);

    // The quote the list now shows selected is the one the next page opens.
    const int selected =
        fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->currentIndex().row();
    ASSERT_GE(selected, 0);
    const QString shown = column(0)[selected];
    tab(pricing::PageIndex::Customer);
    EXPECT_EQ(currentPage(), "Customer");
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), shown);
}

TEST_F(QuoteListTest, ARowWhoseQuoteWasDeletedElsewhereChangesNothingWhenClicked)
{
    select(6);
    otherWorkstation({"delete", "2", "3", "4"});
    const std::vector<std::string> before = storeRows();

    m_prompts.expectMessage(ui::MessageKind::Plain, gone(3));
    select(3);
    m_prompts.verify();
    EXPECT_EQ(column(0), (QStringList{"1", "5", "6"}));
    // Still on quote 6, and the list says so.
    EXPECT_EQ(Quote->fGetQuoteNo(), 6);
    EXPECT_EQ(
        fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->currentIndex().row(),
        2);
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), "6");
    EXPECT_EQ(storeRows(), before);

    // A title typed now goes into quote 6, the one shown.
    tab(pricing::PageIndex::Customer);
    type(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteTitle"), "Boat house");
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(column(4)[2], "Boat house");
    EXPECT_EQ(column(4)[1], "Kitchen remodel");
}

// A click reads the store in one read, which keeps other workstations' writes waiting for the
// click's end; a box the click shows ends that read first, so their writes never wait on the
// dealer (here the other workstation adds a quote while the box is up, and would fail after its
// busy timeout were the read kept).
TEST_F(QuoteListTest, AnotherWorkstationWritesWhileABoxOfAQuoteClickIsUp)
{
    select(6);
    otherWorkstation({"delete", "3"});
    m_prompts.expectMessage(ui::MessageKind::Plain, gone(3), [&] {
        otherWorkstation({"add", "Haddad"});
    });
    select(3);
    m_prompts.verify();
    EXPECT_EQ(column(0), (QStringList{"1", "2", "4", "5", "6", "7"}));
    EXPECT_EQ(Quote->fGetQuoteNo(), 6);
}

TEST_F(QuoteListTest, AQuoteDeletedElsewhereWhileItsCustomerPageIsOpenTakesNoneOfTheTyping)
{
    // The dealer is on quote 5's page when the other workstation deletes it (or a restore there
    // replaces every quote): what the dealer changes next goes into no other quote.
    struct Change
    {
        const char *name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a key typed in the title",
         [] {
             fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteTitle")->setFocus();
             QTest::keyClick(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteTitle"),
                             Qt::Key_X);
         }},
        {"a ship method",
         [] { choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"), 2); }},
        {"an order type",
         [] { choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"), 3); }},
    };
    int quoteNo = 5;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        select(quoteNo);
        tab(pricing::PageIndex::Customer);
        ASSERT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(),
                  QString::number(quoteNo));
        otherWorkstation({"delete", QString::number(quoteNo)});
        const std::vector<std::string> before = storeRows();

        m_prompts.expectMessage(ui::MessageKind::Plain, gone(quoteNo));
        change.make();
        m_prompts.verify();
        EXPECT_EQ(storeRows(), before);
        EXPECT_EQ(currentPage(), "Quotes");
        EXPECT_FALSE(column(0).contains(QString::number(quoteNo)));
        // The page shows the quote now current, which the next change is for.
        EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(),
                  QString::number(Quote->fGetQuoteNo()));
        quoteNo -= 1;
    }
}

TEST_F(QuoteListTest, BackOnTheListFromAQuoteDeletedElsewhereTheDealerIsToldAndThePagesFollow)
{
    select(5);
    tab(pricing::PageIndex::Rooms);
    ASSERT_EQ(currentPage(), "Rooms");
    otherWorkstation({"delete", "5"});
    const std::vector<std::string> before = storeRows();

    m_prompts.expectMessage(ui::MessageKind::Plain, gone(5));
    tab(pricing::PageIndex::Quotes);
    m_prompts.verify();
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4", "6"}));
    // The quote bar and the "Customer" page name the quote the list now selects, not quote 5.
    const QString shown =
        column(0)[fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")
                      ->currentIndex()
                      .row()];
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), shown);
    const QString bar = fixtures::child<QLabel>(*MainForm, "ActiveQuotePanel")->text();
    EXPECT_TRUE(bar.contains(" " + shown + "(AC)")) << bar.toStdString();
    EXPECT_EQ(storeRows(), before);
}

TEST_F(QuoteListTest, AQuoteAddedElsewhereShowsWhenTheDealerTurnsToTheListOrChoosesARow)
{
    // Turning to the list from the quote's page.
    select(2);
    tab(pricing::PageIndex::Customer);
    otherWorkstation({"add", "Haddad"});
    tab(pricing::PageIndex::Quotes);
    EXPECT_EQ(column(2).back(), "Haddad");
    EXPECT_EQ(column(0).size(), 7);

    // Choosing a row: the row chosen becomes current and stays selected in the new list.
    otherWorkstation({"add", "Ivanova"});
    select(4);
    EXPECT_EQ(column(2).back(), "Ivanova");
    EXPECT_EQ(Quote->fGetQuoteNo(), 4);
    EXPECT_EQ(
        fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid")->currentIndex().row(),
        3);
    EXPECT_EQ(fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteNo")->text(), "4");
}

} // namespace
