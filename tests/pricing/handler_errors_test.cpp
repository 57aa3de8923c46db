// A table error in each kind of window handler (disclaimer, page change, menu item, field
// edit, button, close): it is shown in an error box in the dealer's words and the program goes
// on; closing still lets go of the record lock. A failing start is in start_failure_test.cpp.

#include "platform/db/error.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

const char kFault[] = "The quote table QuoteHeaders could not be read or written";

class HandlerErrorTest : public fixtures::QuoteManagerTest
{
protected:
    HandlerErrorTest() { dbtest::FaultVfs::install(); }
    ~HandlerErrorTest() override { dbtest::FaultVfs::disarm(); }

    void SetUp() override
    {
        setVersionRow("NetWork", "True");
        startWorking();
        m_quote = addQuote("Olsen");
    }

    // Whether this workstation holds the quote's lock.
    bool ours(int quoteNo)
    {
        EXPECT_TRUE(Quote->FindQuote(quoteNo));
        const bool held = Quote->Headers.field("Editing").asBool() &&
                          header("CurrentEditor") == state().LockIdentity;
        fixtures::windowNotices().quoteChanged();
        return held;
    }

    int m_quote = 0;
};

TEST_F(HandlerErrorTest, APageChangeThatFailsIsShownAndTheNextOneWorks)
{
    dbtest::FaultVfs::arm(1); // the lock claim of the "Customer" page
    m_prompts.expectMessage(ui::MessageKind::Error, kFault);
    tab(pricing::PageIndex::Customer);
    m_prompts.verify();
    EXPECT_TRUE(dbtest::FaultVfs::fired());
    tab(pricing::PageIndex::Quotes);
    tab(pricing::PageIndex::Customer);
    EXPECT_TRUE(ours(m_quote));
}

TEST_F(HandlerErrorTest, AMenuItemAndAButtonThatFailAreShown)
{
    dbtest::FaultVfs::arm(1); // New Quote lets go of the current quote's lock first
    m_prompts.expectMessage(ui::MessageKind::Error, kFault);
    fixtures::child<QAction>(*MainForm, "mnNewQuote")->trigger();
    m_prompts.verify();
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());

    dbtest::FaultVfs::arm(1);
    m_prompts.expectMessage(ui::MessageKind::Error, kFault);
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(Quote->Headers.recordCount(), 1);
}

TEST_F(HandlerErrorTest, AFieldEditThatFailsIsShownAndNothingIsStored)
{
    tab(pricing::PageIndex::Customer);
    dbtest::FaultVfs::arm(1); // the post of the marketing choice
    m_prompts.expectMessage(ui::MessageKind::Error, "could not be read or written");
    choose(fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo"), 1);
    m_prompts.verify();
    Quote->Headers.cancel();
    ASSERT_TRUE(Quote->FindQuote(m_quote));
    EXPECT_EQ(header("Marketing"), "Re-Modeling");
}

TEST_F(HandlerErrorTest, ClosingWithAnActivityLogThatCannotBeWrittenStillLetsGoOfTheLock)
{
    tab(pricing::PageIndex::Customer);
    ASSERT_TRUE(ours(m_quote));
    const std::filesystem::path logs = m_install.layout().logFiles();
    std::filesystem::remove_all(logs);
    std::ofstream(logs) << "a file where the log folder should be";
    m_prompts.expectMessage(ui::MessageKind::Error, "The log folder cannot be created");
    MainForm->close();
    m_prompts.verify();
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_FALSE(ours(m_quote));
}

class DisclaimerErrorTest : public fixtures::MainFormTest
{
};

TEST_F(DisclaimerErrorTest, ADisclaimerHandlerThatFailsIsShownAndTheDisclaimerStays)
{
    setVersionRow("LogonRequired", "True");
    m_install.build();
    start();
    Quote->pSetDealerID("SALES1", "ANNA", "WS1");
    // The logon reads the version rows again.
    std::filesystem::remove(m_install.layout().quotes() / "VersionInfo.ADT");
    expectTypedLogon("anna", "sales1");
    m_prompts.expectMessage(
        ui::MessageKind::Error,
        "The quote table VersionInfo could not be opened: table file not found");
    doubleClickDisclaimer();
    m_prompts.verify();
    EXPECT_FALSE(state().StartUpFailed);
    EXPECT_FALSE(state().DisclaimerAccepted);
    EXPECT_TRUE(MainForm->forms()->disclaimerShown());
    EXPECT_FALSE(menusEnabled());
}

// What the dealer reads for an error: a table by the name of its file; a statement or a folder
// the error was raised on never stands in for a table's name and is never shown.
TEST(DealerMessage, NamesATableByItsFileAndNeverShowsAStatement)
{
    const std::string insert = "INSERT INTO \"QuoteRooms\" (\"QuoteNo\", \"RoomId\") VALUES (?, ?)";
    const struct
    {
        std::function<void()> raise;
        const char *message;
    } cases[] = {
        {[&] { throw db::UniqueViolation("duplicate key: UNIQUE constraint failed", insert); },
         "A table could not take the row: it holds a row with the same key."},
        {[&] { throw db::Busy("table in use by another connection: locked", insert); },
         "A table could not be read or written: another workstation is using it."},
        // A restore or import on a full disk.
        {[&] { throw db::DiskFull("file error: database or disk is full", insert); },
         "A table could not be written: the disk is full. Make room on it and try again."},
        {[] {
             throw db::DiskFull("file error: disk I/O error: File too large",
                                "/data/quotes/QuoteParts.ADT");
         },
         "The table QuoteParts could not be written: the disk is full. Make room on it and try "
         "again."},
        {[] { throw db::Error("no such column: Parm99", "SELECT Parm99 FROM QuoteRooms"); },
         "no such column: Parm99"},
        {[] { throw db::Error("a transaction takes 1 to 10 tables", "/data/quotes"); },
         "a transaction takes 1 to 10 tables"},
        {[] {
             throw db::Busy("table in use by another connection", "/data/quotes/QuoteRooms.ADT");
         },
         "The table QuoteRooms could not be read or written: another workstation is using it."},
        {[] { throw db::UniqueViolation("duplicate key", "/data/quotes/QuoteParts.adt"); },
         "The table QuoteParts could not take the row: it holds a row with the same key."},
        {[] { throw std::runtime_error("The set cannot be read: RestoreAll.ADT names no files."); },
         "The set cannot be read: RestoreAll.ADT names no files."},
    };
    for (const auto &c : cases) {
        try {
            c.raise();
        } catch (const std::exception &e) {
            EXPECT_EQ(pricing::dealerMessage(e), c.message);
        }
    }
}

} // namespace
