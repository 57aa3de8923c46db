// Restoring a backup set, appending and replacing; the updater's ten-table set; refused sets
// and a failure halfway.

#include "transfer_fixture.h"

#include "platform/db/files.h"
#include "tests/db/fault_vfs.h"

namespace {

using namespace transfertest;

class TransferRestoreTest : public TransferTest
{
protected:
    TransferRestoreTest()
    {
        // Two ship-to entries, the first the default; quote 1207 locked by another
        // workstation; a modification left under a quote without a header.
        fixtures::addRow(m_quote.tShipTo,
                         {{"ShipName", "Dock A"}, {"RecNo", 1}, {"Default", true}});
        fixtures::addRow(m_quote.tShipTo,
                         {{"ShipName", "Dock B"}, {"RecNo", 2}, {"Default", false}});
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
        EXPECT_EQ(
            storeRows(std::string("SELECT count(*) FROM ") + table + " WHERE QuoteNo = 1300"),
            storeRows(std::string("SELECT count(*) FROM ") + table + " WHERE QuoteNo = 1207"));
    }
    // The modification of quote 77 has no header: the backup left it out, so nothing went to
    // quote 0.
    EXPECT_EQ(storeRows("SELECT QuoteNo, count(*) FROM QuoteMods WHERE QuoteNo IN (0, 77) "
                        "GROUP BY QuoteNo"),
              "77|1|\n");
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
    // Quote 77's modification, which no header owns, was not in the backup.
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteMods WHERE QuoteNo = 77"), "");
    EXPECT_EQ(storeRows("SELECT ShipName, RecNo FROM QuoteShipTo ORDER BY RecNo"),
              "Dock A|1|\nDock B|2|\n");
    EXPECT_EQ(storeRows("SELECT CompanyName FROM Dealer"), "Demo Kitchens|\n");
    // One counter row, where it stood: numbers up to 1299 may have been handed out since the
    // backup, so the highest restored number + 1 (1208) would give them out again.
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteControl"), "1300|\n");
    EXPECT_EQ(m_quote.fGetQuoteNo(), 1207);
    // A counter below the set's numbers goes past them.
    exec("UPDATE QuoteControl SET QuoteNo = 3");
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteControl"), "1208|\n");
}

// A backup on a read-only medium (a CD, a folder the dealer may only read) restores as one in
// the dealer's own folder does, in both modes.
TEST_F(TransferRestoreTest, ASetOnAReadOnlyMediumRestores)
{
    backup();
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    dbtest::FaultVfs::install();
    const std::string medium = m_set.path().string();
    dbtest::FaultVfs::openReadOnly(
        [&](const std::string &name) { return name.rfind(medium, 0) == 0; });
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT QuoteNo, count(*) FROM QuoteParts GROUP BY QuoteNo"),
              "5|3|\n1207|3|\n");
    m_quote.pRestoreAllQuotes(list(), true);
    dbtest::FaultVfs::openReadOnly({});
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteHeaders ORDER BY QuoteNo"),
              "5|\n1207|\n1300|\n1301|\n");
}

TEST_F(TransferRestoreTest, AnOlderDealerCopyWithoutOptionalColumnsIsRestoredByName)
{
    fixtures::setRow(m_quote.Dealer, {{"EMailHostNameThird", "ftp3.example"}, {"TTPartIdLoc", 4}});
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
    EXPECT_EQ(quotes::writeTransferSet(
                  {m_dir.path(), fixtures::quoteStoreKey(), m_dir.path()}, m_set.path(),
                  {.tables = tables, .listName = "RestoreAll", .wholeQuotes = true}),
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
    std::filesystem::copy_file(m_set / "345$All%QuoteRooms.ADT",
                               m_set / "345$All%QuoteRoomNames.ADT");
    rows.pAddFileToImportList("345$All%QuoteRoomNames.ADT", 1);
    std::filesystem::remove(list());
    rows.pCreateImportList(m_set.path(), "RestoreAll");
    for (bool append : {false, true}) {
        const std::string before = fixtures::storeDump(m_dir.path());
        EXPECT_THROW(m_quote.pRestoreAllQuotes(list(), append), quotes::TransferSetError);
        EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    }
}

// A set whose header copy is of the layout before SixWeekLeadTime: every quote comes back,
// the column it lacks False (not empty), in both modes.
TEST_F(TransferRestoreTest, AnOlderLayoutsHeaderCopyRestoresWithTheColumnItLacksFalse)
{
    exec("UPDATE QuoteHeaders SET SixWeekLeadTime = 1");
    backup();
    db::dropColumn(m_set.path(), "345$All%QuoteHeaders", fixtures::quoteStoreKey(),
                   "SixWeekLeadTime");
    m_quote.pRestoreAllQuotes(list(), false);
    const char *select = "SELECT QuoteNo, LastName, typeof(SixWeekLeadTime), SixWeekLeadTime "
                         "FROM QuoteHeaders ORDER BY QuoteNo";
    EXPECT_EQ(storeRows(select), "5|Lindqvist|integer|0|\n1207|Okafor|integer|0|\n");
    EXPECT_EQ(storeRows("SELECT count(*) FROM QuoteParts"), "6|\n");
    m_quote.pRestoreAllQuotes(list(), true);
    EXPECT_EQ(storeRows(select), "5|Lindqvist|integer|0|\n1207|Okafor|integer|0|\n"
                                 "1300|Okafor|integer|0|\n1301|Lindqvist|integer|0|\n");
}

// A set written without the dealer table (it had no rows then): a replacing restore refills
// the quotes and keeps the store's one dealer row.
TEST_F(TransferRestoreTest, AReplacingRestoreOfASetWithoutADealerCopyKeepsTheDealerRow)
{
    std::vector<std::string> tables(quotes::backupSetTables().begin() + 1,
                                    quotes::backupSetTables().end());
    ASSERT_EQ(quotes::writeTransferSet(
                  {m_dir.path(), fixtures::quoteStoreKey(), m_dir.path()}, m_set.path(),
                  {.tables = tables, .listName = "RestoreAll", .wholeQuotes = true}),
              7);
    fixtures::setRow(m_quote.Dealer, {{"CompanyName", "Kept Kitchens"}});
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT CustomerNo, CompanyName FROM Dealer"), "345|Kept Kitchens|\n");
    EXPECT_EQ(storeRows("SELECT QuoteNo FROM QuoteHeaders ORDER BY QuoteNo"), "5|\n1207|\n");
}

// The store holds a room no header owns under 1300, the number the counter hands out next:
// an append that gives quote 1207 that number is refused by quote and room before anything
// changes.
TEST_F(TransferRestoreTest, AnAppendMeetingARowNoHeaderOwnsIsRefusedByQuoteAndRoom)
{
    backup();
    exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo) VALUES (1300, 1, 1)");
    const std::string before = fixtures::storeDump(m_dir.path());
    try {
        m_quote.pRestoreAllQuotes(list(), true);
        ADD_FAILURE() << "restored";
    } catch (const quotes::TransferSetError &e) {
        EXPECT_STREQ(e.what(), "The set cannot be read: 345$All%QuoteRooms.ADT row 1, room 1 of "
                               "quote 1207, cannot be stored as room 1 of quote 1300: the store "
                               "holds a row with its key already.");
    }
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
}

// A store with rows no header owns (a room, a part, a modification, an add-on of quote 77):
// the backup holds only the rows of its quotes, and restores in both modes.
TEST_F(TransferRestoreTest, ABackupLeavesOutRowsNoHeaderOwns)
{
    exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo) VALUES (77, 1, 1), (5, 9, 9)");
    exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId) VALUES (77, 1, 1), (1207, 7, 1)");
    exec("INSERT INTO QuoteAddOns (QuoteNo, AddOnId, RoomId) VALUES (77, 1, 0)");
    exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId) VALUES (5, 1, 9, 1)");
    backup();
    // Quote 5's room 9 has its header and stays; 1207's room 7 and 5's part 9 do not exist.
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteRooms"), 5);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteRooms", "WHERE QuoteNo = 77"), 0);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteParts"), 6);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteMods"), 4);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteAddOns"), 6);
    m_quote.pRestoreAllQuotes(list(), false);
    EXPECT_EQ(storeRows("SELECT QuoteNo, RoomId FROM QuoteRooms ORDER BY QuoteNo, RoomId"),
              "5|1|\n5|2|\n5|9|\n1207|1|\n1207|2|\n");
    m_quote.pRestoreAllQuotes(list(), true);
    EXPECT_EQ(storeRows("SELECT count(*) FROM QuoteParts"), "12|\n");
}

// Sets a restore refuses before any change: each spoils a good backup set; the words of the
// refusal, and whether an append (which passes over the dealer copy) refuses it too.
struct RefusedRestore
{
    const char *name;
    std::function<void(const std::filesystem::path &set)> spoil;
    const char *refusal;
    bool appendToo = true;
    const char *list = "RestoreAll.ADT"; // the list restored
};

void inSet(const std::filesystem::path &set, const std::string &sql)
{
    db::Database(set, fixtures::quoteStoreKey()).exec(sql);
}

// Rewrites the list without the rows `keep` refuses.
void relist(const std::filesystem::path &set, const std::function<bool(const std::string &)> &keep)
{
    quotes::TransferList rows;
    for (const quotes::ListRow &row : quotes::readList(set / "RestoreAll.ADT"))
        if (keep(row.fileName))
            rows.pAddFileToImportList(row.fileName, row.fileSize);
    std::filesystem::remove(set / "RestoreAll.ADT");
    rows.pCreateImportList(set, "RestoreAll");
}

// Puts quote 1207's export (which the test writes into "export") beside the backup.
void copyExportIn(const std::filesystem::path &set)
{
    for (const auto &entry : std::filesystem::directory_iterator(set / "export"))
        std::filesystem::copy_file(entry.path(), set / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
}

const RefusedRestore kRefusedRestores[] = {
    {"AnEmptyList", [](auto &set) { relist(set, [](auto &) { return false; }); },
     "The set cannot be read: RestoreAll.ADT names no files."},
    {"NoHeaderCopy",
     [](auto &set) {
         relist(set, [](auto &name) { return !name.ends_with("%QuoteHeaders.ADT"); });
         std::filesystem::remove(set / "345$All%QuoteHeaders.ADT");
     },
     "The set cannot be read: RestoreAll.ADT names no copy of QuoteHeaders."},
    {"ADealerCopyWithNoRows", [](auto &set) { inSet(set, "DELETE FROM \"345$All%Dealer\""); },
     "The set cannot be read: 345$All%Dealer.ADT holds no rows.", false},
    {"ARoomsCopyWithNoRows", [](auto &set) { inSet(set, "DELETE FROM \"345$All%QuoteRooms\""); },
     "The set cannot be read: 345$All%QuoteRooms.ADT holds no rows."},
    {"ACounterCopyThatIsNotThere",
     [](auto &set) { std::filesystem::remove(set / "345$All%QuoteControl.ADT"); },
     "The set cannot be read: 345$All%QuoteControl.ADT is not in the list's folder."},
    {"APartsCopyThatIsNotThere",
     [](auto &set) { std::filesystem::remove(set / "345$All%QuoteParts.ADT"); },
     "The set cannot be read: 345$All%QuoteParts.ADT cannot be opened"},
    {"ARoomsCopyWithoutItsKey",
     [](auto &set) {
         db::dropColumn(set, "345$All%QuoteRooms", fixtures::quoteStoreKey(), "RoomId");
     },
     "345$All%QuoteRooms.ADT does not fit table QuoteRooms (column RoomId is missing)."},
    // Parts 1 to 3 are quote 1207's; room 2's part of quote 5 is row 6.
    {"AQuantityThatIsNoNumber",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteParts\" SET Qty = 'abc' WHERE QuoteNo = 5 AND "
                    "RoomId = 2");
     },
     "The set cannot be read: 345$All%QuoteParts.ADT row 6, column Qty: \"abc\" is not a whole "
     "number from -32768 to 32767."},
    // A one-quote export restored as all quotes would replace every quote with the one.
    {"AOneQuoteExport", copyExportIn,
     "Import1207.ADT is the export of Quote # 1207, not a backup of all quotes.\rAn exported "
     "quote is brought in with File > Import Quote from...",
     true, "Import1207.ADT"},
    // Quote 1207's parts have modifications: without the parts copy they hang on nothing.
    {"NoPartsCopy",
     [](auto &set) {
         relist(set, [](auto &name) { return !name.ends_with("%QuoteParts.ADT"); });
         std::filesystem::remove(set / "345$All%QuoteParts.ADT");
     },
     "The set cannot be read: 345$All%QuoteMods.ADT row 1, modification 1 of part 1 of room 1 "
     "of quote 1207, has no part in the set (the list names no copy of it)."},
    {"NoRoomsOrPartsCopies",
     [](auto &set) {
         relist(set, [](auto &name) {
             return !name.ends_with("%QuoteParts.ADT") && !name.ends_with("%QuoteRooms.ADT");
         });
     },
     "The set cannot be read: 345$All%QuoteHeaders.ADT row 1, quote 1207, counts 2 rooms but "
     "the set holds 0 (the list names no copy of QuoteRooms)."},
    // Rooms 1 and 2 are quote 1207's: quote 5's first room is row 3.
    {"AHeaderRowRemoved",
     [](auto &set) { inSet(set, "DELETE FROM \"345$All%QuoteHeaders\" WHERE QuoteNo = 5"); },
     "The set cannot be read: 345$All%QuoteRooms.ADT row 3, room 1 of quote 5, has no header "
     "in the set (345$All%QuoteHeaders.ADT lacks it)."},
    {"ARoomRowRemoved",
     [](auto &set) {
         inSet(set, "DELETE FROM \"345$All%QuoteRooms\" WHERE QuoteNo = 5 AND RoomId = 2");
     },
     "The set cannot be read: 345$All%QuoteHeaders.ADT row 2, quote 5, counts 2 rooms but the "
     "set holds 1 (345$All%QuoteRooms.ADT lacks them)."},
    {"APartWithoutItsRoom",
     [](auto &set) { inSet(set, "UPDATE \"345$All%QuoteParts\" SET RoomId = 3 WHERE rowid = 3"); },
     "The set cannot be read: 345$All%QuoteParts.ADT row 3, part 1 of room 3 of quote 1207, has "
     "no room in the set (345$All%QuoteRooms.ADT lacks it)."},
    {"AnAddOnWithoutItsHeader",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteAddOns\" SET QuoteNo = 8 WHERE rowid = 2");
     },
     "The set cannot be read: 345$All%QuoteAddOns.ADT row 2, add-on 2 of quote 8, has no header "
     "in the set (345$All%QuoteHeaders.ADT lacks it)."},
    {"TwoDealerRows",
     [](auto &set) {
         inSet(set, "INSERT INTO \"345$All%Dealer\" SELECT * FROM \"345$All%Dealer\"");
     },
     "The set cannot be read: 345$All%Dealer.ADT holds 2 dealer rows; a backup holds the one "
     "dealer row.",
     false},
    // Parts numbered past a ShortInt cannot be stored.
    {"APartIdPastTheShortInt",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteParts\" SET PartId = 32768 WHERE rowid = 2");
     },
     "The set cannot be read: 345$All%QuoteParts.ADT row 2, column PartId: \"32768\" is not a "
     "whole number from -32768 to 32767."},
    // Rooms 1 to 4 are quote 1207's and quote 5's: room 1 of 1207 comes again as row 5.
    {"ARoomTwice",
     [](auto &set) {
         inSet(set, "INSERT INTO \"345$All%QuoteRooms\" SELECT * FROM \"345$All%QuoteRooms\" "
                    "WHERE rowid = 1");
     },
     "The set cannot be read: 345$All%QuoteRooms.ADT row 5, room 1 of quote 1207, cannot be "
     "stored as room 1 of quote 1"},
    {"AQuoteDateThatIsNoDate",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteHeaders\" SET QuoteDate = 'not a date' WHERE "
                    "QuoteNo = 5");
     },
     "The set cannot be read: 345$All%QuoteHeaders.ADT row 2, column QuoteDate: \"not a date\" "
     "is not a date."},
    {"AQuoteDateOnADayFebruaryLacks",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteHeaders\" SET QuoteDate = '2026-02-29' WHERE "
                    "QuoteNo = 5");
     },
     "The set cannot be read: 345$All%QuoteHeaders.ADT row 2, column QuoteDate: \"2026-02-29\" "
     "is not a date."},
    // Twenty characters fit RoomName; "ü" is two bytes but one character.
    {"ARoomNameLongerThanItsColumn",
     [](auto &set) {
         inSet(set, "UPDATE \"345$All%QuoteRooms\" SET RoomName = 'Küche und Eßzimmer 2' "
                    "WHERE rowid = 1");
         inSet(set, "UPDATE \"345$All%QuoteRooms\" SET RoomName = 'Küche und Eßzimmer 23' "
                    "WHERE rowid = 2");
     },
     "The set cannot be read: 345$All%QuoteRooms.ADT row 2, column RoomName: a text of 21 "
     "characters is longer than the column's 20."},
};

class RefusedRestoreTest : public TransferRestoreTest,
                           public ::testing::WithParamInterface<RefusedRestore>
{
};

TEST_P(RefusedRestoreTest, TheSetIsRefusedBeforeAnyChange)
{
    exec("UPDATE QuoteHeaders SET RoomCount = 2");
    backup();
    std::filesystem::create_directory(m_set / "export");
    m_quote.fExportCurrentQuoteFiles((m_set / "export").string(), 1207);
    GetParam().spoil(m_set.path());
    for (bool append : {false, true}) {
        if (append && !GetParam().appendToo)
            continue;
        const std::string before = fixtures::storeDump(m_dir.path());
        try {
            m_quote.pRestoreAllQuotes((m_set / GetParam().list).string(), append);
            ADD_FAILURE() << "restored, append " << append;
        } catch (const quotes::TransferSetError &e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().refusal), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRestoreTest, ::testing::ValuesIn(kRefusedRestores),
                         [](const auto &info) { return std::string(info.param.name); });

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

// Both restores of a set that brings back quote 5, interrupted at every step.
class RestoreFaultTest : public TransferRestoreTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        TransferRestoreTest::SetUp();
        backup();
        exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 5");
        m_quote.CloseAllTables();
        m_quote.tUserInfo.close();
        m_setEntries = entries(m_set.path());
    }
    // The set is never touched.
    void checkSet(const std::filesystem::path &) { EXPECT_EQ(entries(m_set.path()), m_setEntries); }
    std::vector<std::string> m_setEntries;
};

// Under an I/O fault at every step: the store as it was, or the restore whole.

TEST_P(RestoreFaultTest, AFailureHalfwayLeavesTheStoreAndTheSetAsTheyWere)
{
    fixtures::runFaulted(
        m_dir.path(), [](TQuote &) {},
        [&](TQuote &quote) {
            try {
                quote.pRestoreAllQuotes(list(), GetParam());
            } catch (const quotes::TransferSetError &e) {
                throw db::IoError(e.what(), "restore"); // the list could not be read
            }
        },
        [&](const std::filesystem::path &live) { checkSet(live); });
}

// Both restores cut off, as by kill -9, at each step in turn: the store, opened again, as it was
// or with the whole restore, and the set untouched.
TEST_P(RestoreFaultTest, ACrashAtAnyStepLeavesTheStoreAsItWasOrWholeRestored)
{
    fixtures::runCrashed(
        m_dir.path(), [](TQuote &) {},
        [&](TQuote &quote) { quote.pRestoreAllQuotes(list(), GetParam()); },
        [&](const std::filesystem::path &live) { checkSet(live); });
}

INSTANTIATE_TEST_SUITE_P(Modes, RestoreFaultTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Append" : "Replace"; });

} // namespace
