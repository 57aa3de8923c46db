// Quote numbers, new quotes, copies, deletes, record locks, the quote list filter, the last
// quote and the transmission status.

#include "tests/fixtures/quote_faults.h"

#include "platform/db/database.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "quotes/quoteschema.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace {

using fixtures::addRow;
using fixtures::addSampleQuote;

using fixtures::storeDump;

// The key every direct db::Database in these tests opens the store with, so the helpers below read
// the file itself rather than the quote object's datasets.
db::Key storeKey()
{
    return fixtures::quoteStoreKey();
}

// Rows of a table under one quote number, read from the file.
int rowsOf(const std::filesystem::path &dir, const std::string &table, int quoteNo)
{
    // A new connection per call, so the count is what the file holds at that moment, whatever the
    // quote's own tables show.
    db::Database sql(dir, storeKey());
    // The table name is spliced into the text because only values can be bound; the one row's
    // field(0) is the count.
    return static_cast<int>(
        sql.query("SELECT count(*) FROM " + table + " WHERE QuoteNo = ?", {quoteNo})
            .field(0)
            .asInt());
}

std::string todayIso()
{
    // The local date as year-month-day text, the form QuoteDate reads back as a string; for
    // example 4 March 2020 gives "2020-03-04". Ten characters and the terminator fit the 16-byte
    // buffer.
    const text::Date d = text::decodeDate(os::env().nowLocal());
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buffer;
}

class LifecycleTest : public fixtures::QuoteStoreTest
{
protected:
    // The tests below expect 41 as the first number handed out, so this argument seeds the
    // counter.
    LifecycleTest() : QuoteStoreTest(41) {}

    // Sets columns straight on the current header and posts them, without going through the lock
    // methods; the lock tests use it to put the starting lock state back.
    void editHeader(fixtures::Row values)
    {
        m_quote.Headers.edit();
        for (const auto &[column, value] : values)
            m_quote.Headers.field(column).set(value);
        m_quote.Headers.post();
    }

    std::string storedEditor(int quoteNo)
    {
        db::Database sql(m_dir.path(), storeKey());
        db::Query q = sql.query("SELECT Editing, CurrentEditor FROM QuoteHeaders WHERE QuoteNo = ?",
                                {quoteNo});
        // Both lock columns as one string, so one comparison checks both: Editing false with
        // CurrentEditor "WS-B" gives "free:WS-B", Editing true with no editor gives "editing:".
        return (q.field(0).asBool() ? "editing:" : "free:") + q.field(1).asString();
    }
};

TEST_F(LifecycleTest, NumbersAreHandedOutInOrderAndTheCounterHoldsTheNext)
{
    openLinked();
    // Each call returns the stored counter and advances it: 41, then 42, leaving 43 in tControl.
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 41);
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 42);
    EXPECT_EQ(m_quote.tControl.field("QuoteNo").asInt(), 43);
    // Another workstation's view of the store sees the number taken.
    TQuote other;
    openLinked(other, m_dir.path());
    // The second object reads 43 from the store, and the first one's next call then gets 44, so
    // neither works from a cached counter.
    EXPECT_EQ(other.fGetNextQuoteNo(), 43);
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 44);
}

TEST_F(LifecycleTest, ANewQuoteIsNumberedDatedAndTakesTheDealerMultipliers)
{
    openLinked();
    m_quote.Dealer.edit();
    m_quote.Dealer.field("QuoteMultpl1").set(1.75);
    m_quote.Dealer.field("DealerMultpl1").set(0.5);
    m_quote.Dealer.post();
    m_quote.Headers.append();
    m_quote.Headers.field("SalesManId").set("ABC123");
    m_quote.Headers.field("SixWeekLeadTime").set(true);
    // Posts the appended header and returns to Browse. It fills the number into QuoteNo and
    // InvoiceNo, today's date, both multipliers from the Dealer row and the given program type. It
    // keeps SalesManId but sets SixWeekLeadTime back to false.
    ASSERT_TRUE(m_quote.fAppendNewQuote("Qd"));
    EXPECT_EQ(m_quote.Headers.state(), db::Table::State::Browse);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 41);
    EXPECT_EQ(m_quote.InvoiceNo(), 41);
    EXPECT_EQ(m_quote.Headers.field("QuoteDate").asString(), todayIso());
    EXPECT_EQ(m_quote.Multiplier(), 1.75);
    EXPECT_EQ(m_quote.DealerMultiplier(), 0.5);
    EXPECT_EQ(m_quote.Headers.field("ProgramType").asString(), "Qd");
    EXPECT_FALSE(m_quote.Headers.field("SixWeekLeadTime").asBool());
    EXPECT_EQ(m_quote.Headers.field("SalesManId").asString(), "ABC123");
}

TEST_F(LifecycleTest, ANewQuoteThatCannotBePostedIsReportedAndDropped)
{
    openLinked();
    addSampleQuote(m_quote, 41); // the counter is behind: the next number is in use
    m_quote.Headers.append();
    // The message text ends in two carriage returns; pending() at zero afterwards shows the
    // expected message was consumed.
    m_prompts.expectMessage(ui::MessageKind::Plain,
                            "There was a problem creating a new Quote.\rThe following error "
                            "occurred:\r\r");
    EXPECT_FALSE(m_quote.fAppendNewQuote("Qd"));
    EXPECT_EQ(m_prompts.pending(), 0u);
    // The failed append is cancelled: the table is browsing again and only the sample quote 41
    // remains.
    EXPECT_EQ(m_quote.Headers.state(), db::Table::State::Browse);
    EXPECT_EQ(m_quote.NoHeaders(), 1);
    // The number taken is not given back.
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 42);
}

TEST_F(LifecycleTest, AfterARestoreTheCounterFollowsTheLastHeader)
{
    openLinked();
    addSampleQuote(m_quote, 9, {{"LastName", "Adams"}});
    addSampleQuote(m_quote, 5, {{"LastName", "Zeller"}});
    m_quote.pSetHeaderTableIndex("LASTNAME"); // the last row in name order is quote 5
    m_quote.Headers.setFilter(db::Filter().equal("LastName", "Zeller"));
    m_quote.Headers.setFiltered(true);
    // Quotes 9 and 5 are in the store; the counter becomes 9 + 1 = 10 from the highest number, not
    // 5 + 1 from the filtered list's last row.
    m_quote.pUpdateControlTable();
    // The counter follows the store's last quote; the list keeps its filter and shows its own
    // last quote.
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 10);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 5);
    EXPECT_EQ(m_quote.NoHeaders(), 1);
    EXPECT_EQ(m_quote.Headers.indexName(), "LASTNAME");
}

TEST_F(LifecycleTest, ACopyTakesEveryRowUnderTheNewNumberAndIsClaimedUnlocked)
{
    openLinked();
    // The original has a lock held by WS-B, a transmission status and an old date, so each can be
    // checked as not carried over.
    addSampleQuote(m_quote, 7,
                   {{"SalesManId", "ABC123"},
                    {"EmailStatus", "FAXED"},
                    {"QuoteDate", db::Value::date(std::chrono::year{2020} / 3 / 4)},
                    {"Notes", "Deliver after noon"},
                    {"Editing", true},
                    {"CurrentEditor", "WS-B"}});
    ASSERT_TRUE(m_quote.FindQuote(7));
    // The copy takes the next counter value, 41, and becomes the current quote.
    const int copy = m_quote.fCopyCurrentQuote("WS-A");
    EXPECT_EQ(copy, 41);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 41);
    // Each of the five tables has as many rows under 41 as under 7.
    for (const char *table :
         {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
        EXPECT_EQ(rowsOf(m_dir.path(), table, 41), rowsOf(m_dir.path(), table, 7)) << table;
    EXPECT_EQ(m_quote.InvoiceNo(), 7); // every column but the number is copied
    EXPECT_EQ(m_quote.Headers.field("SalesManId").asString(), "ABC123");
    EXPECT_EQ(m_quote.Headers.field("Notes").asString(), "Deliver after noon");
    // The transmission status is cleared and the date set to today rather than copied.
    EXPECT_EQ(m_quote.fGetEMailStatus(), "");
    EXPECT_EQ(m_quote.Headers.field("QuoteDate").asString(), todayIso());
    // Not the original's lock: the copy started free and this workstation claimed it.
    EXPECT_EQ(storedEditor(41), "editing:WS-A");
    EXPECT_EQ(storedEditor(7), "editing:WS-B");
    // The sample quote's two rooms; the counter has moved past the number the copy took.
    EXPECT_EQ(m_quote.NoRooms(), 2);
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 42);
}

TEST_F(LifecycleTest, ACopyOfAQuoteWithoutRoomsCopiesItsHeaderAndAddOns)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 3}, {"InvoiceNo", 3}});
    // An add-on with RoomId 0 belongs to no room; it is still copied though the quote has no
    // rooms.
    addRow(m_quote.AddOns, {{"QuoteNo", 3}, {"AddOnId", 1}, {"RoomId", 0}});
    ASSERT_TRUE(m_quote.FindQuote(3));
    const int copy = m_quote.fCopyCurrentQuote("");
    EXPECT_EQ(rowsOf(m_dir.path(), "QuoteHeaders", copy), 1);
    EXPECT_EQ(rowsOf(m_dir.path(), "QuoteAddOns", copy), 1);
    EXPECT_EQ(rowsOf(m_dir.path(), "QuoteRooms", copy), 0);
    EXPECT_EQ(storedEditor(copy), "free:"); // no identity, no claim
}

TEST_F(LifecycleTest, DeletingAQuoteRemovesItsRowsOnly)
{
    openLinked();
    addSampleQuote(m_quote, 1);
    addSampleQuote(m_quote, 2);
    addRow(m_quote.Rooms, {{"QuoteNo", 0}, {"RoomId", 1}}); // left over by a restore
    const std::string before2 = storeDump(m_dir.path());
    // Quote 0 has only the stray room row; deleting it leaves quote 1's two rooms.
    m_quote.pQuoteDeleteQuote(0);
    EXPECT_EQ(rowsOf(m_dir.path(), "QuoteRooms", 0), 0);
    EXPECT_EQ(rowsOf(m_dir.path(), "QuoteRooms", 1), 2);
    // Afterwards nothing under 1 is left in any of the five tables, every table still has rows
    // under 2, and the list holds one header with 2 current.
    m_quote.pQuoteDeleteQuote(1);
    for (const char *table :
         {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"}) {
        EXPECT_EQ(rowsOf(m_dir.path(), table, 1), 0) << table;
        EXPECT_GT(rowsOf(m_dir.path(), table, 2), 0) << table;
    }
    EXPECT_EQ(m_quote.NoHeaders(), 1);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 2);
}

// Copies and deletes under an injected I/O fault at every step: the store is as it was, or
// the change is complete.
class LifecycleFaultTest : public LifecycleTest
{
protected:
    // Two quotes are written, then every table and tUserInfo are closed before runFaulted, which
    // is handed only the folder.
    void SetUp() override
    {
        openLinked();
        addSampleQuote(m_quote, 1, {{"Notes", "first"}});
        addSampleQuote(m_quote, 2);
        m_quote.CloseAllTables();
        m_quote.tUserInfo.close();
    }

    // The first function positions each run on quote 1; the second is the change made under the
    // fault.
    void runFaulted(const std::function<void(TQuote &)> &change)
    {
        fixtures::runFaulted(
            m_dir.path(), [](TQuote &quote) { ASSERT_TRUE(quote.FindQuote(1)); }, change);
    }
};

TEST_F(LifecycleFaultTest, ACopyHappensWholeOrNotAtAll)
{
    runFaulted([](TQuote &quote) { quote.fCopyCurrentQuote("WS-A"); });
}

TEST_F(LifecycleFaultTest, ADeleteHappensWholeOrNotAtAll)
{
    runFaulted([](TQuote &quote) { quote.pQuoteDeleteQuote(1); });
}

// The lock states: a header's Editing and CurrentEditor before, what the tests answer for the
// workstation "WS-A" and what each leaves in the row.
struct LockCase
{
    // Also the suffix of each parameterised test's name.
    const char *name;
    bool editing;
    const char *editor;
    bool locked;            // fIsRecordLocked
    // OthersNotEditing stays "free:WS-B": another editor's name on a free row is neither reported
    // as a lock nor replaced.
    const char *afterClaim; // the row after fIsRecordLocked
    // Differs from locked for OthersNotEditing: the menu checks call a row named for WS-B locked
    // even with Editing false.
    bool menuLocked;        // fIsRecordLockedMenu and fIsRecordLockedMenuBUOps
    // MineNotEditing ends as "free:WS-A": clearing resets Editing but leaves the editor's name.
    const char *afterClear; // the row after pClearRecordLock, from the state before
};

const LockCase kLockCases[] = {
    {"Free", false, "", false, "editing:WS-A", false, "free:"},
    {"HeldByMe", true, "WS-A", false, "editing:WS-A", false, "free:"},
    {"MineNotEditing", false, "WS-A", false, "editing:WS-A", false, "free:WS-A"},
    {"HeldByOther", true, "WS-B", true, "editing:WS-B", true, "editing:WS-B"},
    {"OthersNotEditing", false, "WS-B", false, "free:WS-B", true, "free:WS-B"},
    {"EditingWithoutEditor", true, "", false, "editing:WS-A", false, "free:"},
};

class LockStateTest : public LifecycleTest, public ::testing::WithParamInterface<LockCase>
{
protected:
    // Each case starts from a single header 1 holding that case's lock columns.
    void SetUp() override
    {
        openLinked();
        addRow(m_quote.Headers, {{"QuoteNo", 1},
                                 {"Editing", GetParam().editing},
                                 {"CurrentEditor", GetParam().editor}});
    }
};

TEST_P(LockStateTest, TestsClaimsAndReleases)
{
    const LockCase &c = GetParam();
    EXPECT_EQ(m_quote.fIsRecordLockedMenu("WS-A"), c.menuLocked);
    EXPECT_EQ(m_quote.fIsRecordLockedMenuBUOps("WS-A"), c.menuLocked);
    // The stored row is still the starting state, so the two menu checks only read.
    EXPECT_EQ(storedEditor(1), std::string(c.editing ? "editing:" : "free:") + c.editor);
    // When it reports no lock for WS-A, the call also writes WS-A's claim, as afterClaim shows.
    EXPECT_EQ(m_quote.fIsRecordLocked("WS-A"), c.locked);
    EXPECT_EQ(storedEditor(1), c.afterClaim);
    // The dataset shows what was written.
    EXPECT_EQ(std::string(m_quote.Headers.field("Editing").asBool() ? "editing:" : "free:") +
                  m_quote.Headers.field("CurrentEditor").asString(),
              c.afterClaim);
    // Asking again changes nothing more.
    EXPECT_EQ(m_quote.fIsRecordLocked("WS-A"), c.locked);
    EXPECT_EQ(storedEditor(1), c.afterClaim);

    // Puts the starting lock columns back, so afterClear is measured from the state before the
    // claim.
    editHeader({{"Editing", c.editing}, {"CurrentEditor", c.editor}});
    m_quote.pClearRecordLock("WS-A");
    EXPECT_EQ(storedEditor(1), c.afterClear);
}

// Names each instance after the case, for example
// States/LockStateTest.TestsClaimsAndReleases/HeldByOther.
INSTANTIATE_TEST_SUITE_P(States, LockStateTest, ::testing::ValuesIn(kLockCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AnIdentityLongerThanTheColumnStillRecognisesItsOwnLock)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 1}});
    // A 63-character identity, more than the 50 the stored editor keeps.
    const std::string identity = "WORKSTATION-WITH-A-VERY-LONG-NAME" + std::string(30, 'X');
    EXPECT_EQ(TQuote::fFitLockIdentity(identity), identity.substr(0, 50));
    EXPECT_EQ(TQuote::fFitLockIdentity("ab   "), "ab");
    // The limit counts characters, not bytes: 49 'a' and two two-byte characters are 51 characters
    // in 53 bytes, and 50 characters, 51 bytes, are kept.
    EXPECT_EQ(TQuote::fFitLockIdentity(std::string(49, 'a') + "\xc3\xa9\xc3\xa9"),
              std::string(49, 'a') + "\xc3\xa9");
    // The first call claims with the cut identity; the second still finds its own lock because the
    // identity is cut the same way before the comparison.
    EXPECT_FALSE(m_quote.fIsRecordLocked(identity));
    EXPECT_FALSE(m_quote.fIsRecordLocked(identity));
    EXPECT_FALSE(m_quote.fIsRecordLockedMenu(identity));
    EXPECT_FALSE(m_quote.fIsRecordLockedMenuBUOps(identity));
    EXPECT_TRUE(m_quote.fIsRecordLocked("WS-B"));
    // Clearing with the full identity frees the row it claimed under the cut one.
    m_quote.pClearRecordLock(identity);
    EXPECT_EQ(storedEditor(1), "free:");
}

TEST_F(LifecycleTest, TheBackupProbeSeesEveryHeaderAndLeavesTheCurrentOne)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 1}, {"Editing", true}, {"CurrentEditor", "WS-A"}});
    addRow(m_quote.Headers, {{"QuoteNo", 2}, {"SalesManId", "ZZZZZZ"}});
    addRow(m_quote.Headers, {{"QuoteNo", 3}});
    m_quote.pFilterQuotes("AAAAAA"); // quote 2 is not in the list
    ASSERT_TRUE(m_quote.FindQuote(1));
    // Quote 1 is locked only by WS-A itself, so the probe reports no lock.
    EXPECT_FALSE(m_quote.fIsRecordLockedMenuBUOps("WS-A"));
    ASSERT_TRUE(m_quote.FindQuote(3));
    // Written outside the quote object, on quote 2, which the list's filter hides.
    db::Database(m_dir.path(), storeKey())
        .exec("UPDATE QuoteHeaders SET CurrentEditor = 'WS-B', Editing = 1 WHERE QuoteNo = 2");
    // The probe finds the other workstation's lock on a hidden header, and the current quote stays
    // 3.
    EXPECT_TRUE(m_quote.fIsRecordLockedMenuBUOps("WS-A"));
    EXPECT_EQ(m_quote.fGetQuoteNo(), 3);
    // Clears every header's lock, this workstation's own included.
    m_quote.pClearHeadersTableOfEditingLocks();
    EXPECT_EQ(storedEditor(1), "free:");
    EXPECT_EQ(storedEditor(2), "free:");
    EXPECT_FALSE(m_quote.fIsRecordLockedMenuBUOps("WS-A"));
}

TEST_F(LifecycleTest, TheQuoteListShowsTheUsersQuotesAndThoseWithoutASalesman)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 1}, {"SalesManId", "AAAAAA"}});
    addRow(m_quote.Headers, {{"QuoteNo", 2}, {"SalesManId", "BBBBBB"}});
    addRow(m_quote.Headers, {{"QuoteNo", 3}});
    addRow(m_quote.Headers, {{"QuoteNo", 4}, {"SalesManId", "O'NEIL"}});
    addRow(m_quote.Headers, {{"QuoteNo", 5}, {"SalesManId", "AAAAAA"}});
    struct
    {
        const char *id;
        std::vector<int> visible;
    } cases[] = {{"AAAAAA", {1, 3, 5}}, {"O'NEIL", {3, 4}}, {"' OR 1=1 --", {3}}, {"CCCCCC", {3}}};
    for (const auto &c : cases) {
        m_quote.pFilterQuotes(c.id);
        std::vector<int> visible;
        for (m_quote.Headers.first(); !m_quote.Headers.eof(); m_quote.Headers.next())
            visible.push_back(m_quote.fGetQuoteNo());
        EXPECT_EQ(visible, c.visible) << c.id;
        // NoHeaders counts the filtered list, not the store.
        EXPECT_EQ(m_quote.NoHeaders(), int(c.visible.size())) << c.id;
    }
    // Another salesman's quote written after the filter was set stays out of the list.
    m_quote.pFilterQuotes("AAAAAA");
    addRow(m_quote.Headers, {{"QuoteNo", 6}, {"SalesManId", "DDDDDD"}});
    // After a refresh quote 6 stays hidden, so the filter applies to rows written after it was
    // set.
    m_quote.Headers.refresh();
    std::vector<int> visible;
    for (m_quote.Headers.first(); !m_quote.Headers.eof(); m_quote.Headers.next())
        visible.push_back(m_quote.fGetQuoteNo());
    EXPECT_EQ(visible, (std::vector<int>{1, 3, 5}));
}

TEST_F(LifecycleTest, TheDealerRowRemembersTheLastQuote)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 3}, {"LastName", "Zeller"}});
    addRow(m_quote.Headers, {{"QuoteNo", 7}, {"LastName", "Adams"}, {"SalesManId", "BBBBBB"}});
    // In last-name order Adams (7) comes before Zeller (3); the filter hides 7, which has another
    // salesman.
    m_quote.pSetHeaderTableIndex("LASTNAME");
    m_quote.pFilterQuotes("AAAAAA");
    // Stores 7, the store's highest number, whatever the index or filter; the list and its current
    // row are left as they were.
    m_quote.pSetLastQuote();
    // The number is the store's; the salesman's list still hides quote 7.
    EXPECT_EQ(m_quote.Dealer.field("LastQuoteNo").asInt(), 7);
    EXPECT_EQ(m_quote.NoHeaders(), 1);
    EXPECT_EQ(m_quote.fGetQuoteNo(), 3);
    m_quote.pUpdateControlTable();
    // The counter becomes 7 + 1 = 8, and the list still holds one header.
    EXPECT_EQ(m_quote.tControl.field("QuoteNo").asInt(), 8);
    EXPECT_EQ(m_quote.NoHeaders(), 1);
    m_quote.Headers.setFiltered(false);
    // Adds 2 to the stored 7 and writes 9 back to the dealer row.
    EXPECT_EQ(m_quote.IncLastQuoteNo(2), 9);
    EXPECT_EQ(m_quote.Dealer.field("LastQuoteNo").asInt(), 9);
    m_quote.SetExitQuoteNo();
    EXPECT_EQ(m_quote.Dealer.field("OnExitQuoteNo").asInt(), 7);
    // The exit quote gone: the last header takes its place.
    m_quote.Dealer.edit();
    m_quote.Dealer.field("OnExitQuoteNo").set(99);
    m_quote.Dealer.post();
    // No header 99 exists, so 7 is written: the highest number, not quote 3, which ends the
    // last-name order still in use.
    m_quote.pFindOnExitQuote();
    EXPECT_EQ(m_quote.Dealer.field("OnExitQuoteNo").asInt(), 7);
    ASSERT_TRUE(m_quote.FindQuote(3));
    m_quote.Dealer.edit();
    m_quote.Dealer.field("OnExitQuoteNo").set(3);
    m_quote.Dealer.post();
    m_quote.pSetHeaderTableIndex("PRIMARY");
    m_quote.pHeadersLast();
    ASSERT_EQ(m_quote.fGetQuoteNo(), 7);
    // Quote 3 exists, so the call moves the current row from 7 to 3.
    m_quote.pFindOnExitQuote();
    EXPECT_EQ(m_quote.fGetQuoteNo(), 3);
}

TEST_F(LifecycleTest, TransmissionStatusAndProgramType)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 1}});
    // True writes a time-stamped text; the pattern takes two-digit months 01 to 12 and a 12-hour
    // clock with AM or PM.
    m_quote.pSetEMailStatus(true);
    // The pattern's blanks outside its quoted " at " are kept: two on each side of "at".
    const std::regex transmitted(R"(Successfully Transmitted (0[1-9]|1[0-2])/[0-3]\d/\d{4})"
                                 R"(  at  (0[1-9]|1[0-2]):[0-5]\d (AM|PM))");
    EXPECT_TRUE(std::regex_match(m_quote.fGetEMailStatus(), transmitted))
        << m_quote.fGetEMailStatus();
    // False writes "FAXED"; the reset leaves an empty status.
    m_quote.pSetEMailStatus(false);
    EXPECT_EQ(m_quote.fGetEMailStatus(), "FAXED");
    m_quote.pReSetEMailStatus();
    EXPECT_EQ(m_quote.fGetEMailStatus(), "");
    m_quote.pSetHeaderProgramType("VTFA");
    EXPECT_EQ(m_quote.Headers.field("ProgramType").asString(), "VTFA");
    // One call sets the dealer id fGetDealerId returns, the other the global GlobalDealerID.
    m_quote.pSetGlobalDealer("ABC123");
    EXPECT_EQ(m_quote.fGetDealerId(), "ABC123");
    m_quote.pSetGlobalDealerID("XYZ789");
    EXPECT_EQ(GlobalDealerID, "XYZ789");
}

TEST_F(LifecycleTest, ALockIsClaimedWhileTheHeaderIsBeingEdited)
{
    openLinked();
    addRow(m_quote.Headers, {{"QuoteNo", 1}, {"LastName", "Adams"}});
    m_quote.Headers.edit();
    m_quote.Headers.field("LastName").set("Baker");
    // Called while the header is in Edit: the lock is claimed and the edit goes on, and after the
    // post both the claim and "Baker" are stored.
    EXPECT_FALSE(m_quote.fIsRecordLocked("WS-A"));
    EXPECT_EQ(m_quote.Headers.state(), db::Table::State::Edit);
    m_quote.Headers.post();
    EXPECT_EQ(storedEditor(1), "editing:WS-A");
    EXPECT_EQ(m_quote.Headers.field("LastName").asString(), "Baker");
    m_quote.pClearRecordLock("WS-A");
    EXPECT_EQ(storedEditor(1), "free:");
}

} // namespace
