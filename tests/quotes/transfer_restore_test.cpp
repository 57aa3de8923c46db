// Restoring a backup set, appending and replacing; the updater's ten-table set; refused sets
// and a failure halfway.

#include "transfer_fixture.h"

#include "platform/db/files.h"

namespace {

using namespace transfertest;

class TransferRestoreTest : public TransferTest
{
protected:
    TransferRestoreTest()
    {
        // Two ship-to entries, the first the default; quote 1207 locked by another
        // workstation; a modification left under a quote without a header.
        fixtures::addRow(m_quote.tShipTo, {{"ShipName", "Dock A"}, {"RecNo", 1}, {"Default", true}});
        fixtures::addRow(m_quote.tShipTo, {{"ShipName", "Dock B"}, {"RecNo", 2}, {"Default", false}});
        exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'WS-B' WHERE QuoteNo = 1207");
        exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId) VALUES (77, 1, 1, 1)");
    }

    std::string list() const { return (m_set / "RestoreAll.ADT").string(); }
    void backup() { ASSERT_EQ(m_quote.fExportAllQuoteFiles(m_set.path().string()), 8); }
    void exec(const std::string &sql)
    {
        db::Database(m_dir.path(), fixtures::quoteStoreKey()).exec(sql);
        m_quote.pRefreshAll();
    }
};

TEST_F(TransferRestoreTest, AppendingGivesEveryQuoteTheNextNumbersInTheSetsOrder)
{
    backup();
    // After the backup the book holds one other entry and the dealer is renamed.
    exec("DELETE FROM QuoteShipTo");
    fixtures::addRow(m_quote.tShipTo, {{"ShipName", "Yard"}, {"RecNo", 4}, {"Default", true}});
    fixtures::setRow(m_quote.Dealer, {{"CompanyName", "Renamed Kitchens"}});

    m_quote.pRestoreAllQuotes(list(), true);
    EXPECT_EQ(storeRows("SELECT QuoteNo, LastName, Editing, CurrentEditor FROM QuoteHeaders "
                        "ORDER BY QuoteNo"),
              "5|Lindqvist|||\n"
              "1207|Okafor|1|WS-B|\n"
              "1300|Okafor|0||\n"
              "1301|Lindqvist|0||\n");
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"}) {
        const std::string counts = storeRows(std::string("SELECT QuoteNo, count(*) FROM ") + table +
                                             " GROUP BY QuoteNo ORDER BY QuoteNo");
        EXPECT_NE(counts.find("1300|"), std::string::npos) << table;
        EXPECT_EQ(storeRows(std::string("SELECT count(*) FROM ") + table + " WHERE QuoteNo = 1300"),
                  storeRows(std::string("SELECT count(*) FROM ") + table + " WHERE QuoteNo = 1207"));
    }
    // The modification of quote 77 had no header in the set: it went to quote 0.
    EXPECT_EQ(storeRows("SELECT QuoteNo, count(*) FROM QuoteMods WHERE QuoteNo IN (0, 77) "
                        "GROUP BY QuoteNo"),
              "0|1|\n77|1|\n");
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteControl"), "1302|\n");
    EXPECT_EQ(storeRows("SELECT ShipName, RecNo, \"Default\" FROM QuoteShipTo ORDER BY RecNo"),
              "Yard|4|1|\nDock A|5|0|\nDock B|6|0|\n");
    EXPECT_EQ(storeRows("SELECT CompanyName FROM Dealer"), "Renamed Kitchens|\n");
}

TEST_F(TransferRestoreTest, AppendingIntoAnEmptyBookKeepsTheSetsDefault)
{
    backup();
    exec("DELETE FROM QuoteShipTo");
    m_quote.pRestoreAllQuotes(list(), true);
    EXPECT_EQ(storeRows("SELECT ShipName, RecNo, \"Default\" FROM QuoteShipTo ORDER BY RecNo"),
              "Dock A|1|1|\nDock B|2|0|\n");
}

TEST_F(TransferRestoreTest, ReplacingBringsBackEveryQuoteUnderItsOwnNumber)
{
    backup();
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    fixtures::addSampleQuote(m_quote, 9);
    fixtures::setRow(m_quote.Dealer, {{"CompanyName", "Renamed Kitchens"}});
    exec("DELETE FROM QuoteShipTo WHERE RecNo = 2");

    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT QuoteNo, Editing, CurrentEditor FROM QuoteHeaders ORDER BY "
                        "QuoteNo"),
              "5|0||\n1207|0||\n");
    EXPECT_EQ(storeRows("SELECT count(*) FROM QuoteParts WHERE QuoteNo = 9"), "0|\n");
    EXPECT_EQ(storeRows("SELECT QuoteNo, count(*) FROM QuoteParts GROUP BY QuoteNo"),
              "5|3|\n1207|3|\n");
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteMods WHERE QuoteNo = 77"), "77|\n");
    EXPECT_EQ(storeRows("SELECT ShipName, RecNo FROM QuoteShipTo ORDER BY RecNo"),
              "Dock A|1|\nDock B|2|\n");
    EXPECT_EQ(storeRows("SELECT CompanyName FROM Dealer"), "Demo Kitchens|\n");
    // One counter row: the highest restored number + 1.
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteControl"), "1208|\n");
    EXPECT_EQ(m_quote.fGetQuoteNo(), 1207);
}

TEST_F(TransferRestoreTest, AnOlderDealerCopyWithoutOptionalColumnsIsRestoredByName)
{
    fixtures::setRow(m_quote.Dealer,
                     {{"EMailHostNameThird", "ftp3.example"}, {"TTPartIdLoc", 4}});
    backup();
    for (const char *column : {"EMailHostNameSec", "EMailUserIdSec", "RoomParmHeight"})
        db::dropColumn(m_set.path(), "345$All%Dealer", fixtures::quoteStoreKey(), column);
    fixtures::setRow(m_quote.Dealer, {{"EMailHostNameSec", "ftp2.example"}});
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT EMailHostNameSec, EMailHostNameThird, TTPartIdLoc, "
                        "RoomParmHeight, CompanyName FROM Dealer"),
              "|ftp3.example|4||Demo Kitchens|\n");
}

// The updater's set also carries the version rows and the users; a restore passes over them
// as it passes over the counter row.
TEST_F(TransferRestoreTest, TheUpdatersTenTableSetRestores)
{
    std::vector<std::string> tables(quotes::backupSetTables().begin(),
                                    quotes::backupSetTables().end());
    tables.push_back("VersionInfo");
    tables.push_back("UserInfo");
    m_quote.pSetDealerID("KX73PA", "Kim", "DESK1");
    EXPECT_EQ(quotes::writeTransferSet({m_dir.path(), fixtures::quoteStoreKey(), m_dir.path()},
                                       m_set.path(), {.tables = tables, .listName = "RestoreAll"}),
              10);
    exec("UPDATE VersionInfo SET VersionInfo = 'AC'");
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteHeaders ORDER BY QuoteNo"), "5|\n1207|\n");
    EXPECT_EQ(storeRows("SELECT VersionInfo FROM VersionInfo"), "AC|\n");
    EXPECT_EQ(storeRows("SELECT count(*) FROM UserInfo"), "1|\n");
}

TEST_F(TransferRestoreTest, ASetAimedAtAnotherTableIsRefusedBeforeAnyChange)
{
    backup();
    quotes::TransferList rows;
    for (const quotes::ListRow &row : quotes::readList(list()))
        rows.pAddFileToImportList(row.fileName, row.fileSize);
    std::filesystem::copy_file(m_set / "345$All%QuoteRooms.ADT", m_set / "345$All%QuoteRoomNames.ADT");
    rows.pAddFileToImportList("345$All%QuoteRoomNames.ADT", 1);
    std::filesystem::remove(list());
    rows.pCreateImportList(m_set.path(), "RestoreAll");
    for (bool append : {false, true}) {
        const std::string before = fixtures::storeDump(m_dir.path());
        EXPECT_THROW(m_quote.pRestoreAllQuotes(list(), append), quotes::TransferSetError);
        EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    }
}

// Quote 1207 is held by WS-B: a replacing restore for any other workstation is refused inside
// its transaction and changes nothing; for WS-B itself, and an append for anyone, it goes on.
TEST_F(TransferRestoreTest, AReplacingRestoreIsRefusedWhileAnotherWorkstationHoldsAQuote)
{
    backup();
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    const std::string before = fixtures::storeDump(m_dir.path());
    try {
        m_quote.pRestoreAllQuotes(list(), false, std::string("WS-A"));
        ADD_FAILURE() << "restored over a held quote";
    } catch (const quotes::TransferSetError &e) {
        EXPECT_STREQ(e.what(), "A record is currently being edited by another user.");
    }
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);

    m_quote.pRestoreAllQuotes(list(), false, std::string("WS-B"));
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteHeaders ORDER BY QuoteNo"), "5|\n1207|\n");
    exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'WS-B' WHERE QuoteNo = 1207");
    m_quote.pRestoreAllQuotes(list(), true, std::string("WS-A"));
    EXPECT_EQ(storeRows("SELECT count(*) FROM QuoteHeaders"), "4|\n");
}

TEST_F(TransferRestoreTest, DeletingAllQuotesEmptiesTheSevenTablesAndKeepsTheCounter)
{
    m_quote.pDeleteAllQuotes();
    for (const char *table : {"Dealer", "QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods",
                              "QuoteAddOns", "QuoteShipTo"})
        EXPECT_EQ(storeRows(std::string("SELECT count(*) FROM ") + table), "0|\n") << table;
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteControl"), "1300|\n");
}

// Both restores under an I/O fault at every step: the store as it was, or the restore whole.
class RestoreFaultTest : public TransferRestoreTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RestoreFaultTest, AFailureHalfwayLeavesTheStoreAndTheSetAsTheyWere)
{
    backup();
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    m_quote.CloseAllTables();
    m_quote.tUserInfo.close();
    const std::vector<std::string> set = entries(m_set.path());
    fixtures::runFaulted(
        m_dir.path(), [](TQuote &) {},
        [&](TQuote &quote) {
            try {
                quote.pRestoreAllQuotes(list(), GetParam());
            } catch (const quotes::TransferSetError &e) {
                throw db::IoError(e.what(), "restore"); // the list could not be read
            }
        },
        [&](const std::filesystem::path &) { EXPECT_EQ(entries(m_set.path()), set); });
}

INSTANTIATE_TEST_SUITE_P(Modes, RestoreFaultTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Append" : "Replace"; });

} // namespace
