/*
 * Tests switching the quote store to drive A:, which a settings file beside the program maps to a
 * scratch folder. The fixture writes that settings file, points the program folder at it and
 * reloads the settings before opening the hard-drive store, so `fChangeDrives` can find the
 * mapping. The tests cover a first switch that creates the tables, a drive with no mapped folder,
 * and a dealer copy that fails partway. The remaining tests run transfer sets and nearly every
 * store operation on the diskette, then compare full table dumps to show the hard-drive store is
 * unchanged.
 */
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "tests/fixtures/quote_faults.h"

#include <fstream>

namespace {

// Drive A: stands for a folder of the settings file beside the program.
class DisketteTest : public fixtures::QuoteStoreTest
{
protected:
    // The order matters: the settings file and the program folder must both exist before
    // `Settings::reload` so the A: mapping is read, and `openLinked` comes last, once that mapping
    // is in place.
    DisketteTest()
    {
        std::filesystem::create_directories(m_program.path());
        std::filesystem::create_directories(m_drive.path());
        std::ofstream(m_program.path() / "Pricing.settings.ini")
            << "[Settings]\nDriveAFolder=" << m_drive.path().string() << "\n";
        os::env().setFolder(os::Folder::Program, m_program.path());
        os::Settings::reload();
        openLinked();
    }
    // Clearing the program folder and reloading keeps this drive mapping from leaking into later
    // tests.
    ~DisketteTest() override
    {
        os::env().setFolder(os::Folder::Program, {});
        os::Settings::reload();
    }

    fixtures::ScratchDir m_program;
    fixtures::ScratchDir m_drive;
};

TEST_F(DisketteTest, QuotesAreCreatedOnTheDriveAndUsedFromThere)
{
    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes);
    // The second argument is the hard-drive store the quotes come from; switching succeeds only
    // after the confirmation above is answered Yes.
    ASSERT_TRUE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    EXPECT_TRUE(std::filesystem::exists(m_drive.path() / "QuoteHeaders.ADT"));
    EXPECT_TRUE(std::filesystem::exists(m_drive.path() / "Dealer.ADT"));
    EXPECT_EQ(m_quote.Headers.directory(), m_drive.path());
    EXPECT_EQ(m_quote.Dealer.field("CustomerNo").asInt(), 345);
}

TEST_F(DisketteTest, ADriveWithoutAFolderKeepsTheHardDriveQuotes)
{
    m_prompts.expectMessage(ui::MessageKind::Plain, "Unable to use the Drive selected.");
    EXPECT_FALSE(m_quote.fChangeDrives("B:\\", m_dir.path().string()));
    EXPECT_EQ(m_quote.Headers.directory(), m_dir.path());
}

// The dealer table's copy fails: the hard-drive store stays in use with its dealer row open.
class FailingDealerCopy : public os::Env
{
public:
    void copyFile(const os::fs::path &from, const os::fs::path &to) override
    {
        // `rfind` from position 0 is a prefix test, so "Dealer.ADT" and any other file whose name
        // starts with "Dealer" fails; every other file is copied by the base `Env`.
        if (from.filename().string().rfind("Dealer", 0) == 0)
            throw os::OsError("injected copy failure", from);
        Env::copyFile(from, to);
    }
};

TEST_F(DisketteTest, AFailedCopyLeavesTheDealerTableOpen)
{
    FailingDealerCopy failing;
    failing.setFolder(os::Folder::Program, m_program.path());
    // The injected environment gets the same program folder so the settings file, and with it the
    // A: mapping, is still found while it is installed.
    os::ScopedEnv scoped(failing);
    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "Unable to use the Drive selected.");
    EXPECT_FALSE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    ASSERT_TRUE(m_quote.Dealer.isOpen());
    EXPECT_EQ(m_quote.Dealer.field("CustomerNo").asInt(), 345);
    EXPECT_EQ(m_quote.Headers.directory(), m_dir.path());
}

// Transfer sets read and write the quotes of the drive in use; the hard drive's stay as they
// were.
TEST_F(DisketteTest, TransferSetsUseTheDrivesQuotes)
{
    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes);
    ASSERT_TRUE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    const std::string hardDrive = fixtures::storeDump(m_dir.path());
    fixtures::addSampleQuote(m_quote, m_quote.fGetNextQuoteNo()); // 1, from the drive's counter
    fixtures::ScratchDir set;
    EXPECT_EQ(m_quote.fExportAllQuoteFiles(set.path().string()), 7); // no ship-to entries
    m_quote.pRestoreAllQuotes((set / "RestoreAll.ADT").string(), true);
    db::Database drive(m_drive.path(), fixtures::quoteStoreKey());
    EXPECT_EQ(drive.query("SELECT count(*) FROM QuoteHeaders").field(0).asInt(), 2);
    // Quote 1 is restored beside itself, so the drive holds two headers and the restored copy's
    // three parts sit under quote 2.
    EXPECT_EQ(drive.query("SELECT count(*) FROM QuoteParts WHERE QuoteNo = 2").field(0).asInt(), 3);
    // The hard drive's dump taken right after the switch must match exactly, so the export and
    // restore wrote nothing there.
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), hardDrive);
}

// Every column of every row of the eight tables a diskette holds, in row order.
std::string quoteTablesDump(const std::filesystem::path &dir)
{
    db::Database sql(dir, fixtures::quoteStoreKey());
    std::string out;
    for (const char *table : {"Dealer", "QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods",
                              "QuoteAddOns", "QuoteControl", "QuoteShipTo"}) {
        out += std::string(table) + "\n";
        // Each value is followed by "|" and each row gets its own line, so any added, removed or
        // changed row changes the string.
        db::Query q = sql.query(std::string("SELECT * FROM ") + table + " ORDER BY rowid");
        for (q.first(); !q.eof(); q.next()) {
            out += " ";
            for (int i = 0; i < q.fieldCount(); ++i)
                out += q.field(i).asString() + "|";
            out += "\n";
        }
    }
    return out;
}

std::vector<int> storedQuoteNos(const std::filesystem::path &dir)
{
    // Sorted by number, so the result can be compared with a fixed list.
    db::Query q = db::Database(dir, fixtures::quoteStoreKey())
                      .query("SELECT QuoteNo FROM QuoteHeaders ORDER BY QuoteNo");
    std::vector<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers.push_back(static_cast<int>(q.field(0).asInt()));
    return numbers;
}

// The hard drive's store holds quotes 1 and 2 as the diskette does; every store operation on
// the diskette then changes the diskette only, row for row.
TEST_F(DisketteTest, EveryOperationOnTheDisketteLeavesTheHardDriveStoreAlone)
{
    fixtures::addSampleQuote(m_quote, 1);
    fixtures::addSampleQuote(m_quote, 2);
    // The snapshot is taken before the switch, while both quotes exist only on the hard drive.
    const std::string hardDrive = quoteTablesDump(m_dir.path());

    m_prompts.expectConfirm("Quotes do not exist on the selected drive", ui::Answer::Yes);
    ASSERT_TRUE(m_quote.fChangeDrives("A:\\", m_dir.path().string()));
    // After the switch only the quote tables move; the database directory still names the
    // hard-drive store.
    EXPECT_EQ(m_quote.quoteDirectory(), m_drive.path());
    EXPECT_EQ(m_quote.databaseDirectory(), m_dir.path());
    fixtures::addSampleQuote(m_quote, 1);
    fixtures::addSampleQuote(m_quote, 2);

    // Numbers: the template counter starts at 1; after the restore rule it is 2 + 1.
    EXPECT_EQ(m_quote.fGetNextQuoteNo(), 1);
    m_quote.pUpdateControlTable();

    // Locks.
    ASSERT_TRUE(m_quote.FindQuote(1));
    EXPECT_FALSE(m_quote.fIsRecordLocked("WS-A"));
    EXPECT_TRUE(m_quote.fIsRecordLockedMenu("WS-B"));
    EXPECT_TRUE(m_quote.fIsRecordLockedMenuBUOps("WS-B"));
    m_quote.pClearRecordLock("WS-A");
    EXPECT_FALSE(m_quote.fIsRecordLocked("WS-A"));
    m_quote.pClearHeadersTableOfEditingLocks();

    // Rooms and parts of quote 1.
    m_quote.AppendRoom("Den");
    EXPECT_EQ(m_quote.fGetRoomIdInteger(), 3);
    m_quote.pUpdateRoomCount();
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    m_quote.pAdjustForInsertQuote(1);
    m_quote.pSetQuotePartIdNumbers();
    m_quote.pMovePart(1, 1, 2, 1, m_quote.fGetNextPartId(1, 2));
    m_quote.pSwapPartPositions(1, 2, 1, 2);
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 2}));
    m_quote.pQuoteDeleteUnitCabinet();
    m_quote.pCycleThruPartsAndDeleteCustomCabinet();
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    m_quote.pQuoteDeleteRoom();
    m_quote.pSetQuoteRoomNumbers();

    // Add-ons and the ship-to book.
    m_quote.pAppendNewAddOnRecord();
    m_quote.AddOns.field("AddOnName").set("Crown");
    m_quote.AddOns.field("AddOnPrice").set(12.5);
    EXPECT_TRUE(m_quote.fSaveAddOn());
    EXPECT_FALSE(m_quote.fAddOnsComplete()); // the sample's add-ons have no price
    m_quote.pSetAddOnRoomNoMaxValue();
    m_quote.pAddNewAddressToShipToTable();
    m_quote.tShipTo.field("ShipName").set("Site office");
    m_quote.tShipTo.post();
    m_quote.pSetCurrentAddressAsDefault();

    // The quote's status, copies, deletes, new quotes, the last quotes.
    m_quote.pSetEMailStatus(true);
    // The copy takes number 3 because quotes 1 and 2 already exist on the diskette.
    EXPECT_EQ(m_quote.fCopyCurrentQuote("WS-A"), 3);
    m_quote.pQuoteDeleteQuote(2);
    m_quote.Headers.append();
    ASSERT_TRUE(m_quote.fAppendNewQuote("Qd"));
    EXPECT_EQ(m_quote.fGetQuoteNo(), 4);
    m_quote.pSetLastQuote();
    m_quote.SetExitQuoteNo();

    EXPECT_EQ(quoteTablesDump(m_dir.path()), hardDrive);
    // Quote 2 was deleted, 3 came from the copy and 4 from the new quote.
    EXPECT_EQ(storedQuoteNos(m_drive.path()), (std::vector<int>{1, 3, 4}));
    // The diskette's counter has moved past 4, the last number handed out.
    EXPECT_EQ(m_quote.tControl.field("QuoteNo").asInt(), 5);
    EXPECT_EQ(m_quote.Dealer.field("ShipName").asString(), "Site office");
    // An empty report means the numbering check found no fault on the diskette.
    EXPECT_EQ(fixtures::numberingFaults(m_drive.path()), "");
}

TEST_F(DisketteTest, TheTemplatesCounterNumbersADisketteFromOne)
{
    // The counter is read from the template folder beside the hard-drive store, not from the
    // diskette; exactly one row holding 1 is what a new diskette starts its numbering from.
    db::Query counter =
        db::Database(quotes::templateFolder(m_dir.path()), fixtures::quoteStoreKey())
            .query("SELECT QuoteNo FROM QuoteControl");
    ASSERT_EQ(counter.recordCount(), 1);
    EXPECT_EQ(counter.field(0).asInt(), 1);
}

} // namespace
