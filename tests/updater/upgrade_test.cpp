// Ostrelle upgrading an existing store: the backup set, the rows restored under their own
// numbers into the new tables, the conversions, and the refusals that leave the store as it
// was.

#include "ostrelle_fixture.h"

#include "catalog/catalog.h"
#include "demo/previous_store.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/scripted_prompts.h"
#include "quotes/quote.h"
#include "quotes/userpassword.h"
#include "tests/fixtures/quote_fixture.h"

#include <sys/resource.h>

namespace updater_test {
namespace {

db::Key key()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

const std::vector<std::string> kArgs = {"AC", "3.50", "12/01/2026", "Qd"};

class UpgradeTest : public OstrelleTest
{
protected:
    fs::path marker() const { return quotes() / "3.50_ACComplete.ADT"; }

    void exec(const std::vector<std::string> &tables, const std::string &sql,
              const db::Params &params = {})
    {
        db::Transaction tx(quotes(), key(), tables);
        tx.database().exec(sql, params);
        tx.commit();
    }

    long long count(const std::string &sql)
    {
        return db::Database(quotes(), key()).query(sql).field(0).asInt();
    }

    // Quotes 5 and 250 with a room each, parts and mods; orphans of every kind.
    void addQuotes()
    {
        exec({"QuoteHeaders"},
             "INSERT INTO QuoteHeaders (QuoteNo, OrderType, RushOrder, Replacement, EmailStatus, "
             "ShipMethod) VALUES (5, 'Sample', 0, 0, '', 'Air'), (250, '', 0, 1, 'sent', NULL), "
             "(251, 'Rush', 0, 0, '', NULL), (252, 'Regular', 1, 0, '', NULL)");
        exec({"QuoteRooms"}, "INSERT INTO QuoteRooms (QuoteNo, RoomId) VALUES (5, 1), (250, 1), "
                             "(999, 1)");
        exec({"QuoteParts"},
             "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, FinishSType, HingeSType, "
             "BlindSType, PONC) VALUES (5, 1, 1, 13, 1, 2, NULL), (5, 1, 2, 12, 16, 3, NULL), "
             "(250, 1, 1, 0, 2, 0, NULL), (250, 1, 2, 0, 0, 0, 'KEEP'), (5, 2, 1, 0, 0, 0, NULL)");
        exec({"QuoteMods"}, "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId) VALUES (5, 1, 1), "
                            "(5, 1, 9), (5, 3, 1), (NULL, 1, 1)");
    }
};

TEST_F(UpgradeTest, RestoresEveryRowUnderItsNumberAndConverts)
{
    addQuotes();
    os::UserKeyStore registry;
    registry.writeString("DealerID", "A1B2C3");
    registry.writeString("VerseType", "Yes");
    registry.writeString("Network", "True");
    const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    EXPECT_TRUE(fs::exists(quotes() / "3.50_ACComplete.ADT"));
    EXPECT_TRUE(fs::exists(quotes() / "Backup" / "RestoreAll.ADT"));
    EXPECT_TRUE(fs::exists(quotes() / "Backup" / "1001$All%QuoteHeaders.ADT"));

    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders"), 4);
    EXPECT_EQ(count("SELECT QuoteNo FROM QuoteControl"), 253);
    // The room of quote 999 has no header; part (5, 2, 1) no room; mods (5, 1, 9) no part,
    // (5, 3, 1) no room and the one without a number no room either.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteRooms"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteParts"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteMods"), 1);

    struct HeaderCase
    {
        int quoteNo;
        const char *orderType;
        bool rush;
        const char *originalOrderNo;
        const char *shipMethod;
    };
    const HeaderCase headers[] = {
        {5, "Sample", false, "", "Air"},
        {250, "Replacement Rush", true, "999999-1", "Truck"},
        {251, "Regular", false, "", "Truck"},
        {252, "Rush", true, "", "Truck"},
    };
    db::Database sql(quotes(), key());
    for (const HeaderCase &h : headers) {
        SCOPED_TRACE(h.quoteNo);
        db::Query q = sql.query("SELECT OrderType, RushOrder, OriginalOrderNo, ShipMethod, "
                                "SixWeekLeadTime FROM QuoteHeaders WHERE QuoteNo = ?",
                                {h.quoteNo});
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(0).asString(), h.orderType);
        EXPECT_EQ(q.field(1).asBool(), h.rush);
        EXPECT_EQ(q.field(2).asString(), h.originalOrderNo);
        EXPECT_EQ(q.field(3).asString(), h.shipMethod);
        EXPECT_FALSE(q.field(4).isNull());
    }

    struct PartCase
    {
        int quoteNo, partId, finish, hinge, blind;
        const char *ponc;
    };
    // Without the remap setting the sides stay as the dealer left them.
    const PartCase parts[] = {
        {5, 1, 13, 1, 2, ""},
        {5, 2, 12, 16, 3, ""},
        {250, 1, 0, 2, 0, "No Data - Prior to 2.15BX"},
        {250, 2, 0, 0, 0, "KEEP"},
    };
    for (const PartCase &p : parts) {
        SCOPED_TRACE(std::to_string(p.quoteNo) + "/" + std::to_string(p.partId));
        db::Query q = sql.query("SELECT FinishSType, HingeSType, BlindSType, PONC, ModsMask2 "
                                "FROM QuoteParts WHERE QuoteNo = ? AND PartId = ?",
                                {p.quoteNo, p.partId});
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(0).asInt(), p.finish);
        EXPECT_EQ(q.field(1).asInt(), p.hinge);
        EXPECT_EQ(q.field(2).asInt(), p.blind);
        EXPECT_EQ(q.field(3).asString(), p.ponc);
        EXPECT_EQ(q.field(4).asInt(), -1);
    }

    // The dealer's address became the default ship-to; the network row was switched on; a
    // transmitting dealer got a user row. The network setting keeps the salesman empty.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteShipTo WHERE \"Default\" = 1 AND RecNo = 1"), 1);
    EXPECT_EQ(versionRows().at("NetWork"), "True");
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserInfo WHERE SalesmanId = 'A1B2C3' AND "
                    "AllowTransmit = 1 AND ShowReports = 1 AND UseClientSettings = 0"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders WHERE SalesManId = 'A1B2C3'"), 0);

    EXPECT_TRUE(pricingOpensTheStore());
}

TEST_F(UpgradeTest, PricingRestoresTheBackupSetTheUpgradeWrote)
{
    addQuotes();
    ASSERT_EQ(run({"AC", "3.50", "12/01/2026", "Qd"}).exitCode, 0);
    ASSERT_TRUE(pricingOpensTheStore());
    ui::ScriptedPrompts prompts;
    ui::ScopedPrompts scoped(prompts);
    TQuote quote;
    quote.pSetAllTableAlias(quotes().string());
    ASSERT_TRUE(quote.OpenAllTables());
    quote.pRestoreAllQuotes((quotes() / "Backup" / "RestoreAll.ADT").string(), false);
    quote.CloseAllTables();
    // The set holds the quotes before the upgrade; rows no header owns (which a restore
    // refuses) were left out of it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteRooms"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteParts"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteMods"), 1);
    EXPECT_EQ(count("SELECT QuoteNo FROM QuoteControl"), 253);
}

TEST_F(UpgradeTest, RoomParametersLeftEmptyAreFilled)
{
    writeSettings("UpdaterStyleCodes=*AB, OAK,MAP ,CHR\n");
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES (1)");
    // RoomId, STY, FSN, FS1, HAN, HDR, HDO, Parm10, Parm11, FPR, CAT, Parm22
    exec({"QuoteRooms"},
         "INSERT INTO QuoteRooms (QuoteNo, RoomId, STY, FSN, FS1, HAN, HDR, HDO, Parm10, "
         "Parm11, FPR, CAT, Parm22) VALUES "
         "(1, 1, '*AB', NULL, NULL, NULL, 'H1', 'H1', 0, 4, NULL, NULL, 7), "
         "(1, 2, 'MAP', 'SN', NULL, NULL, 'H1', 'H2', 3, 4, 'PR', 'C1', 2), "
         "(1, 3, 'WAL', NULL, 'S1', 'HX', 'H1', 'H2', 3, 4, '', '', 5), "
         "(1, 4, NULL, '', '', NULL, NULL, NULL, 6, 8, NULL, NULL, NULL), "
         "(1, 5, 'ZAB', NULL, NULL, 'HX', NULL, NULL, 0, 0, 'PR', 'C1', 1)");
    ASSERT_EQ(run({"AC", "3.50", "12/01/2026", "Qd"}).exitCode, 0);

    struct RoomCase
    {
        int roomId;
        const char *fsn;
        int parm14;
        const char *fs1;
        int parm15;
        const char *han;
        int parm10;
        const char *fpr;
        int parm17;
        int parm22;
    };
    const RoomCase rooms[] = {
        // A listed style keeps its FS1 empty; the handle follows equal HDR and HDO.
        {1, "NA", 1, "", 0, "H1", 4, "NA", 1, 0},
        {2, "SN", 0, "", 0, "XXX", 3, "PR", 0, 2},
        {3, "LO", 2, "S1", 0, "HX", 3, "NA", 1, 0},
        {4, "LO", 2, "LO", 2, "", 8, "NA", 1, 0},
        // "*AB" is a code, not a pattern.
        {5, "LO", 2, "LO", 2, "HX", 0, "PR", 0, 1},
    };
    db::Database sql(quotes(), key());
    for (const RoomCase &c : rooms) {
        SCOPED_TRACE(c.roomId);
        db::Query q = sql.query("SELECT FSN, COALESCE(Parm14, 0), FS1, COALESCE(Parm15, 0), "
                                "HAN, Parm10, FPR, COALESCE(Parm17, 0), Parm22 FROM QuoteRooms "
                                "WHERE RoomId = ?",
                                {c.roomId});
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.field(0).asString(), c.fsn);
        EXPECT_EQ(q.field(1).asInt(), c.parm14);
        EXPECT_EQ(q.field(2).asString(), c.fs1);
        EXPECT_EQ(q.field(3).asInt(), c.parm15);
        EXPECT_EQ(q.field(4).asString(), c.han);
        EXPECT_EQ(q.field(5).asInt(), c.parm10);
        EXPECT_EQ(q.field(6).asString(), c.fpr);
        EXPECT_EQ(q.field(7).asInt(), c.parm17);
        EXPECT_EQ(q.field(8).asInt(), c.parm22);
    }
}

// An older version left the sheen of these rooms empty, so they carried no sheen up-charge; the
// sheen the run fills in is the sample's standard one, free in both price versions, so each
// room's finish up-charge stays Honey's 5 % alone (the finish option is
// "No Option", free).
TEST_F(UpgradeTest, TheSheenFilledInAddsNoUpCharge)
{
    writeSettings("UpdaterStyleCodes=JX*S,WZ*S,ALU*M,*SHK\n");
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo, PriceVers, RoomCount) VALUES "
                           "(1, 'AB', 3), (2, 'AC', 3)");
    // Shaker and Cambria Cherry are outside the list, Jasmine White Thermofoil in it.
    exec({"QuoteRooms"},
         "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, STY, Parm1, FIN, Parm2, FOP, Parm3, "
         "FSN) VALUES (1, 1, 1, 'SHK', 1, 'HON', 2, 'NP', 1, NULL), "
         "(1, 2, 2, 'CB*C', 6, 'HON', 2, 'NP', 1, ''), (1, 3, 3, 'JX*S', 3, 'HON', 2, 'NP', 1, "
         "NULL), "
         "(2, 1, 1, 'SHK', 1, 'HON', 2, 'NP', 1, NULL), (2, 2, 2, 'CB*C', 6, 'HON', 2, 'NP', 1, "
         "''), "
         "(2, 3, 3, 'JX*S', 3, 'HON', 2, 'NP', 1, NULL)");
    ASSERT_EQ(run({"AC", "3.50", "12/01/2026", "Qd"}).exitCode, 0);

    supplyPricingTables();
    ui::ScriptedPrompts prompts;
    prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
    ui::ScopedPrompts scoped(prompts);
    const std::pair<int, const char *> versions[] = {{1, "AB"}, {2, "AC"}};
    for (const auto &[quoteNo, version] : versions) {
        SCOPED_TRACE(version);
        TCatalog catalog;
        catalog.pSetCatalogDirectory(m_install.layout().pricing());
        ASSERT_TRUE(catalog.OpenAllTables(version, true));
        Catalog = &catalog;
        TQuote quote;
        fixtures::openLinkedQuote(quote, quotes());
        ASSERT_TRUE(quote.Headers.findKey({quoteNo}));
        std::vector<std::string> sheens;
        for (quote.Rooms.first(); !quote.Rooms.eof(); quote.Rooms.next()) {
            ASSERT_TRUE(catalog.FindStyle(quote.StyleNo()));
            sheens.push_back(catalog.ChoiceName(14, quote.fGetCurrRoomParmNo("FSN")));
            EXPECT_DOUBLE_EQ(quote.fGetFinishUpPercent(), 0.05) << sheens.back();
        }
        EXPECT_EQ(sheens, (std::vector<std::string>{"Low Sheen", "Low Sheen", "Satin"}));
        quote.CloseAllTables();
        Catalog = nullptr;
    }
}

TEST_F(UpgradeTest, PreviousLayoutIsWidenedAndItsPasswordsHashed)
{
    addQuotes();
    demo::makePreviousLayout(quotes(), key(), "A1B2C3");
    {
        // Pricing refuses the older store until it is upgraded.
        ui::ScriptedPrompts prompts;
        ui::ScopedPrompts scoped(prompts);
        prompts.expectMessage(ui::MessageKind::Error, "column SixWeekLeadTime is missing");
        TQuote quote;
        quote.pSetAllTableAlias(quotes().string());
        EXPECT_FALSE(quote.OpenAllTables());
    }
    const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;

    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders WHERE SixWeekLeadTime = 0"), 4);
    db::Query users = db::Database(quotes(), key()).query("SELECT Password FROM UserInfo");
    ASSERT_EQ(users.recordCount(), 1);
    EXPECT_TRUE(quotes::userPasswordMatches("A1B2C3", users.field(0).asString()));
    EXPECT_EQ(db::readTableDef(quotes(), "UserInfo", key()).columns[3].width,
              quotes::kStoredPasswordWidth);
    // No clear-text copy stays behind: the replaced UserInfo is gone, the backup set's copy
    // holds the hash, and the set's list names only files it holds.
    std::vector<std::string> kept;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(quotes() / "Backup"))
        if (e.is_regular_file())
            kept.push_back(e.path().filename().string());
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "UserInfo.ADT"), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "1001$All%UserInfo.ADT"), 1);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "QuoteHeaders.ADT"), 1);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "1001$All%QuoteHeaders.ADT"), 1);
    const fs::path backup = quotes() / "Backup";
    db::Query copy =
        db::Database(backup, key()).query("SELECT Password FROM \"1001$All%UserInfo\"");
    ASSERT_EQ(copy.recordCount(), 1);
    EXPECT_TRUE(quotes::userPasswordMatches("A1B2C3", copy.field(0).asString()));
    const std::vector<quotes::ListRow> list = quotes::readList(backup / "RestoreAll.ADT");
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](const quotes::ListRow &row) {
        return row.fileName == "1001$All%UserInfo.ADT";
    }));
    for (const quotes::ListRow &row : list) {
        SCOPED_TRACE(row.fileName);
        ASSERT_TRUE(fs::exists(backup / row.fileName));
        EXPECT_EQ(row.fileSize, std::int64_t(fs::file_size(backup / row.fileName)));
    }
}

TEST_F(UpgradeTest, LeftoversOfCutOffRunsAreRemovedAndKeptSetsHashed)
{
    addQuotes();
    ASSERT_EQ(run(kArgs).exitCode, 0);
    // A set kept by an older updater, its UserInfo copy in the clear.
    const fs::path kept = quotes() / "Backup" / "Set-20250101-000000";
    fs::create_directories(kept);
    db::TableDef users = quotes::toTableDef(quotes::quoteTable("UserInfo"), "1001$All%UserInfo");
    for (db::Column &column : users.columns)
        if (column.name == "Password")
            column.width = 10;
    db::createTable(kept, users, key());
    {
        db::Transaction tx(kept, key(), {"1001$All%UserInfo"});
        tx.database().exec("INSERT INTO \"1001$All%UserInfo\" (SalesmanId, Password) VALUES "
                           "('A1B2C3', 'secret')");
        tx.commit();
    }
    quotes::TransferList list;
    list.pAddFileToImportList("1001$All%UserInfo.ADT", 1);
    list.pCreateImportList(kept, "RestoreAll");
    // What runs killed while writing a marker, a backup set or staged tables leave.
    const fs::path leftovers[] = {quotes() / "3.60_ACComplete.ADT.5f0c9e2a.tmp",
                                  quotes() / "Upgrade.5f0c9e2a.tmp" / "QuoteRooms.ADT",
                                  quotes() / "Backup" / "Pending.5f0c9e2a.tmp" / "RestoreAll.ADT",
                                  quotes() / "Backup" / ".set.5f0c9e2a.tmp" / "1001$All%Dealer.ADT",
                                  kept / "Hashing.5f0c9e2a.tmp" / "1001$All%UserInfo.ADT"};
    for (const fs::path &file : leftovers) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "left";
    }

    ASSERT_EQ(run(kArgs).exitCode, 0);
    for (const fs::path &file : leftovers)
        EXPECT_FALSE(fs::exists(file.parent_path() == quotes() ? file : file.parent_path()))
            << file;
    db::Query copy = db::Database(kept, key()).query("SELECT Password FROM \"1001$All%UserInfo\"");
    ASSERT_EQ(copy.recordCount(), 1);
    EXPECT_TRUE(quotes::userPasswordMatches("SECRET", copy.field(0).asString()));
    const std::vector<quotes::ListRow> rows = quotes::readList(kept / "RestoreAll.ADT");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileSize, std::int64_t(fs::file_size(kept / "1001$All%UserInfo.ADT")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteRooms"), 2);
}

// A run cut off during the swap: the journal is written, Dealer is in place already,
// QuoteHeaders and the rest still wait in the staging folder.
TEST_F(UpgradeTest, NextRunCompletesACutOffSwap)
{
    addQuotes();
    const fs::path staging = quotes() / "Upgrade.cut.tmp";
    const fs::path replaced = quotes() / "Backup" / "Replaced-1";
    fs::create_directories(replaced);
    fs::create_directory(staging);
    for (const char *t :
         {"Dealer", "QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns",
          "QuoteShipTo", "QuoteControl", "VersionInfo", "UserInfo", "ImportList"})
        fs::copy_file(templates() / (std::string(t) + ".ADT"), staging / (std::string(t) + ".ADT"));
    {
        db::Transaction tx(staging, key(), {"QuoteHeaders"});
        tx.database().exec("INSERT INTO QuoteHeaders (QuoteNo) VALUES (77)");
        tx.commit();
    }
    const std::string oldHeaders = bytes(quotes() / "QuoteHeaders.ADT");
    const std::string oldDealer = bytes(quotes() / "Dealer.ADT");
    fs::rename(quotes() / "Dealer.ADT", replaced / "Dealer.ADT");
    fs::rename(staging / "Dealer.ADT", quotes() / "Dealer.ADT");
    std::ofstream(quotes() / "Upgrade.journal")
        << "staging=Upgrade.cut.tmp\nreplaced=Replaced-1\nmarker=3.50_ACComplete.ADT\n";
    // A staging folder of an upgrade cut off before its swap.
    fs::create_directory(quotes() / "Upgrade.early.tmp");
    fs::copy_file(templates() / "QuoteRooms.ADT",
                  quotes() / "Upgrade.early.tmp" / "QuoteRooms.ADT");

    const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FALSE(fs::exists(quotes() / "Upgrade.journal"));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(quotes() / "Upgrade.early.tmp"));
    EXPECT_TRUE(fs::exists(quotes() / "3.50_ACComplete.ADT"));
    // The staged tables are live, the replaced ones kept; no second upgrade ran.
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders"), 1);
    EXPECT_EQ(count("SELECT QuoteNo FROM QuoteHeaders"), 77);
    EXPECT_EQ(bytes(replaced / "QuoteHeaders.ADT"), oldHeaders);
    EXPECT_EQ(bytes(replaced / "Dealer.ADT"), oldDealer);
    EXPECT_FALSE(fs::exists(quotes() / "Backup" / "RestoreAll.ADT"));
}

TEST_F(UpgradeTest, AJournalNamingAnotherFolderIsRefused)
{
    addQuotes();
    std::ofstream(quotes() / "Upgrade.journal")
        << "staging=../../Pricing\nreplaced=Replaced-1\nmarker=3.50_ACComplete.ADT\n";
    const auto before = snapshot();
    const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("cannot be read"), std::string::npos) << r.errors;
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UpgradeTest, SalesmanIsFilledOnlyWithAValidDealerId)
{
    const std::pair<const char *, long long> cases[] = {
        {"A1B2C3", 4}, {"", 0}, {"a1b2c3", 0}, {"A1B2C", 0}};
    for (const auto &[dealer, filled] : cases) {
        SCOPED_TRACE(dealer);
        for (const fs::directory_entry &e : fs::directory_iterator(quotes()))
            if (e.is_regular_file() &&
                e.path().filename().string().find("Complete") != std::string::npos)
                fs::remove(e.path());
        exec({"QuoteHeaders"}, "DELETE FROM QuoteHeaders");
        exec({"QuoteRooms"}, "DELETE FROM QuoteRooms");
        exec({"QuoteParts"}, "DELETE FROM QuoteParts");
        exec({"QuoteMods"}, "DELETE FROM QuoteMods");
        addQuotes();
        os::UserKeyStore().writeString("DealerID", dealer);
        const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders WHERE SalesManId = '" +
                        std::string(dealer) + "' AND SalesManId <> ''"),
                  filled);
        EXPECT_EQ(count("SELECT COUNT(*) FROM UserInfo"), 0);
    }
}

TEST_F(UpgradeTest, AnEarlierBackupSetIsKept)
{
    addQuotes();
    ASSERT_EQ(run({"AC", "3.50", "12/01/2026", "Qd"}).exitCode, 0);
    const std::string firstHeaders = bytes(quotes() / "Backup" / "1001$All%QuoteHeaders.ADT");
    ASSERT_EQ(run({"AB", "3.60", "12/01/2026", "Qd"}).exitCode, 0);
    int kept = 0;
    for (const fs::directory_entry &e : fs::directory_iterator(quotes() / "Backup"))
        if (e.is_directory() && e.path().filename().string().starts_with("Set-")) {
            ++kept;
            EXPECT_EQ(bytes(e.path() / "1001$All%QuoteHeaders.ADT"), firstHeaders);
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteHeaders"), 4);
    EXPECT_EQ(count("SELECT QuoteNo FROM QuoteControl"), 253);
}

TEST_F(UpgradeTest, RefusalsLeaveTheStoreAsItWas)
{
    addQuotes();
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        const char *message;
    };
    const Case cases[] = {
        {"template without a column the store holds",
         [&] {
             exec({"QuoteMods"}, "UPDATE QuoteMods SET ModFinish = 'OAKNAT'");
             db::dropColumn(templates(), "QuoteMods", key(), "ModFinish");
         },
         "lacks the column ModFinish"},
        {"backup folder not creatable",
         [&] { std::ofstream(quotes() / "Backup") << "a file in the way"; },
         "Unable to create Backup directory."},
        {"missing catalog table",
         [&] {
             for (const fs::directory_entry &e :
                  fs::directory_iterator(m_install.layout().pricing()))
                 if (e.path().filename().string().starts_with("CabStylesAC"))
                     fs::remove(e.path());
         },
         "the catalog or the quote tables did not open"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const auto before = snapshot();
        const RunResult r = run({"AC", "3.50", "12/01/2026", "Qd"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(fs::exists(quotes() / "3.50_ACComplete.ADT"));
        fs::remove(quotes() / "Backup");
    }
}

// A value of the store that its column cannot hold is found in the backup before anything is
// restored: the run ends with exit 1 and the tables as they were.
TEST_F(UpgradeTest, ABadValueInTheBackupStopsTheUpgradeBeforeTheSwap)
{
    addQuotes();
    exec({"QuoteParts"}, "UPDATE QuoteParts SET Qty = 'abc' WHERE QuoteNo = 250 AND PartId = 2");
    const auto tables = [this] {
        auto files = snapshot();
        std::erase_if(files, [](const auto &file) { return file.first.starts_with("Backup"); });
        return files;
    };
    const auto before = tables();
    const RunResult r = run(kArgs);
    EXPECT_EQ(r.exitCode, 1);
    // The parts in the order added: (5, 1, 1), (5, 1, 2), (250, 1, 1), (250, 1, 2).
    EXPECT_NE(r.errors.find("1001$All%QuoteParts.ADT row 4, column Qty: \"abc\" is not a whole "
                            "number from -32768 to 32767."),
              std::string::npos)
        << r.errors;
    EXPECT_EQ(tables(), before);
    EXPECT_FALSE(fs::exists(marker()));
}

// A catalog that numbers the handle parameter as the case says (and the upper stile width 10).
struct HandleCase
{
    int number;
    const char *handleChoice; // the column that takes the handle's choice
};

class RenumberedCatalogTest : public UpgradeTest, public ::testing::WithParamInterface<HandleCase>
{
protected:
    void SetUp() override
    {
        m_install.catalog
            .withCell("AC", "RoomParms", "ParmCode", "HAN", "ParmNo", db::Value(GetParam().number))
            .withCell("AC", "RoomParms", "ParmCode", "CSW-U", "ParmNo", db::Value(10));
        UpgradeTest::SetUp();
    }
};

TEST_P(RenumberedCatalogTest, RoomParametersAreNumberedAsTheCatalogNumbersThem)
{
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES (1)");
    exec({"QuoteRooms"}, "INSERT INTO QuoteRooms (QuoteNo, RoomId, HDR, HDO, Parm10, Parm11, "
                         "Parm30) VALUES (1, 1, 'H1', 'H1', 6, 4, 0)");
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    db::Query q = db::Database(quotes(), key())
                      .query("SELECT HAN, Parm30, Parm10 FROM QuoteRooms WHERE RoomId = 1");
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asString(), "H1");
    // The handle's choice follows the door hardware's; the other column keeps its value.
    const bool inParm30 = std::string(GetParam().handleChoice) == "Parm30";
    EXPECT_EQ(q.field(1).asInt(), inParm30 ? 4 : 0);
    EXPECT_EQ(q.field(2).asInt(), inParm30 ? 6 : 4);
}

// 30 is a column of the room table; 60 is beyond its columns, so the choice goes to the
// column the room table pairs with the handle.
INSTANTIATE_TEST_SUITE_P(HandleNumbers, RenumberedCatalogTest,
                         ::testing::Values(HandleCase{30, "Parm30"}, HandleCase{60, "Parm10"}),
                         [](const auto &info) {
                             return "Handle" + std::to_string(info.param.number);
                         });

TEST_F(UpgradeTest, TheDemoStyleListKeepsNAForItsStyles)
{
    // The demo installation's list: JX*S, WZ*S, ALU*M and *SHK.
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES (1)");
    exec({"QuoteRooms"}, "INSERT INTO QuoteRooms (QuoteNo, RoomId, STY) VALUES (1, 1, '*SHK'), "
                         "(1, 2, 'SHK'), (1, 3, 'JX*S'), (1, 4, 'JXXS'), (1, 5, 'ALU*M')");
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    db::Query q =
        db::Database(quotes(), key()).query("SELECT FSN, Parm14 FROM QuoteRooms ORDER BY RoomId");
    std::vector<std::pair<std::string, long long>> sheens;
    for (q.first(); !q.eof(); q.next())
        sheens.emplace_back(q.field(0).asString(), q.field(1).asInt());
    // A "*" in a code is a letter of it, never a pattern: JXXS is no listed style.
    EXPECT_EQ(sheens, (std::vector<std::pair<std::string, long long>>{
                          {"NA", 1}, {"LO", 2}, {"NA", 1}, {"LO", 2}, {"NA", 1}}));
}

TEST_F(UpgradeTest, SidesAreRemappedOnlyForStoresBelowTheSetting)
{
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES (1)");
    exec({"QuoteRooms"}, "INSERT INTO QuoteRooms (QuoteNo, RoomId) VALUES (1, 1)");
    struct Case
    {
        const char *name;
        const char *setting;
        const char *storeVersion; // nullptr: the store has no ProgramVersion row
        bool remapped;
    };
    const Case cases[] = {
        {"no setting", "", "1.0", false},
        {"store below", "2.15", "1.0", true},
        {"store at the setting", "1.0", "1.0", false},
        {"numbers as numbers", "10.0", "9.5", true},
        {"store above", "9.5", "10.0", false},
        {"letters after the number", "2.15BX", "2.15", true},
        {"store without a version", "2.15", nullptr, false},
        {"store with an empty version", "2.15", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(marker());
        writeSettings(std::string("UpdaterSideRemapsBelow=") + c.setting + "\n");
        exec({"VersionInfo"}, "DELETE FROM VersionInfo WHERE VersionCategory = 'ProgramVersion'");
        if (c.storeVersion)
            exec({"VersionInfo"},
                 "INSERT INTO VersionInfo (VersionCategory, VersionInfo) VALUES "
                 "('ProgramVersion', ?)",
                 {std::string(c.storeVersion)});
        exec({"QuoteParts"}, "DELETE FROM QuoteParts");
        // Every "Choose" number the remap knows, and numbers it leaves alone.
        exec({"QuoteParts"},
             "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, FinishSType, HingeSType, "
             "BlindSType) VALUES (1, 1, 1, 13, 1, 2), (1, 1, 2, 22, 2, 13), "
             "(1, 1, 3, 14, 16, 1)");
        const RunResult r = run(kArgs);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        // FinishSType 13 -> 14; HingeSType 1 -> 3, 2 -> 4, 16 -> 17; BlindSType 2 -> 4.
        const std::vector<std::vector<long long>> expected =
            c.remapped ? std::vector<std::vector<long long>>{{14, 3, 4}, {22, 4, 13}, {14, 17, 1}}
                       : std::vector<std::vector<long long>>{{13, 1, 2}, {22, 2, 13}, {14, 16, 1}};
        db::Query q = db::Database(quotes(), key())
                          .query("SELECT FinishSType, HingeSType, BlindSType FROM QuoteParts "
                                 "ORDER BY PartId");
        std::vector<std::vector<long long>> sides;
        for (q.first(); !q.eof(); q.next())
            sides.push_back({q.field(0).asInt(), q.field(1).asInt(), q.field(2).asInt()});
        EXPECT_EQ(sides, expected);
    }
}

TEST_F(UpgradeTest, AnOpenPricingKeepsTheUpgradeOut)
{
    addQuotes();
    supplyPricingTables();
    const auto before = snapshot();
    {
        ui::ScriptedPrompts prompts;
        ui::ScopedPrompts scoped(prompts);
        TQuote pricing;
        pricing.pSetAllTableAlias(quotes().string());
        ASSERT_TRUE(pricing.OpenAllTables());
        const RunResult r = run(kArgs);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find("The quote tables are open in Pricing"), std::string::npos)
            << r.errors;
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(fs::exists(quotes() / "Backup"));
        EXPECT_FALSE(fs::exists(marker()));
        pricing.CloseAllTables();
    }
    // Once Pricing has closed its store the same run upgrades it.
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(count("SELECT COUNT(*) FROM QuoteRooms"), 2);
}

// Where an upgrade is killed, and whether it has begun to put the new tables in place.
struct StopCase
{
    const char *point;
    bool swapBegun; // the journal is written: the next run completes the swap
    bool marked = false;
    bool userWritten = false; // the dealer's user row and the network mode
};

class KilledUpgradeTest : public UpgradeTest, public ::testing::WithParamInterface<StopCase>
{
protected:
    // The quote folder and the key store, put aside and put back.
    void saveState(const fs::path &to)
    {
        fs::create_directories(to);
        fs::copy(quotes(), to / "quotes", fs::copy_options::recursive);
        fs::copy(m_install.root() / "config", to / "config", fs::copy_options::recursive);
    }
    void restoreState(const fs::path &from)
    {
        fs::remove_all(quotes());
        fs::remove_all(m_install.root() / "config");
        fs::copy(from / "quotes", quotes(), fs::copy_options::recursive);
        fs::copy(from / "config", m_install.root() / "config", fs::copy_options::recursive);
    }
};

TEST_P(KilledUpgradeTest, TheNextRunEndsAsAnUninterruptedRun)
{
    const StopCase &c = GetParam();
    addQuotes();
    supplyPricingTables();
    // An earlier upgrade's set lies in "Backup"; the new one, of a store with one quote more,
    // takes its place.
    ASSERT_EQ(run({"AB", "3.40", "11/01/2026", "Qd"}).exitCode, 0);
    exec({"QuoteHeaders"}, "INSERT INTO QuoteHeaders (QuoteNo) VALUES (253)");
    os::UserKeyStore registry;
    registry.writeString("DealerID", "A1B2C3");
    registry.writeString("VerseType", "Yes");
    registry.writeString("Network", "True");
    install(binaryDir() / "tests" / "updater" / "stoppable_ostrelle", "StoppableOstrelle");
    const fs::path saved = m_install.root() / "saved";
    saveState(saved);
    const std::string oldHeaders = bytes(quotes() / "QuoteHeaders.ADT");

    QProcess upgrade;
    start(upgrade, "StoppableOstrelle", kArgs, {{"OSTRELLE_STOP_AT", c.point}});
    // The program says where it stopped, and waits there.
    while (!upgrade.canReadLine())
        ASSERT_TRUE(upgrade.waitForReadyRead(120000))
            << upgrade.readAllStandardError().toStdString();
    EXPECT_EQ(upgrade.readLine().trimmed().toStdString(), c.point);
    // Meanwhile Pricing stays out of the store.
    EXPECT_FALSE(pricingOpensTheStore("The quote tables are being updated."));
    upgrade.kill(); // SIGKILL
    ASSERT_TRUE(upgrade.waitForFinished(120000));
    EXPECT_EQ(upgrade.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(fs::exists(marker()), c.marked);
    if (c.userWritten) {
        // The marker says the upgrade is done: the dealer's user row and the network mode
        // were written before it.
        EXPECT_EQ(count("SELECT COUNT(*) FROM UserInfo WHERE SalesmanId = 'A1B2C3'"), 1);
        EXPECT_EQ(versionRows().at("NetWork"), "True");
    }
    EXPECT_EQ(fs::exists(quotes() / "Upgrade.journal"), c.swapBegun);
    if (c.swapBegun) {
        // Old and new tables side by side: Pricing refuses the store until the next run.
        EXPECT_FALSE(pricingOpensTheStore("An update of the quote tables was cut off"));
    } else {
        // The old tables, as they were.
        EXPECT_EQ(bytes(quotes() / "QuoteHeaders.ADT"), oldHeaders);
        EXPECT_TRUE(pricingOpensTheStore());
    }

    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_TRUE(fs::exists(marker()));
    // The dealer's user row and the network mode were written before the marker.
    EXPECT_EQ(count("SELECT COUNT(*) FROM UserInfo WHERE SalesmanId = 'A1B2C3'"), 1);
    EXPECT_EQ(versionRows().at("NetWork"), "True");
    EXPECT_TRUE(pricingOpensTheStore());
    const auto tables = folderValues();
    const auto keys = registryValues();

    // The same upgrade, not interrupted, on the same store.
    restoreState(saved);
    ASSERT_EQ(run(kArgs).exitCode, 0);
    supplyPricingTables();
    const auto uninterrupted = folderValues();
    EXPECT_EQ(registryValues(), keys);
    ASSERT_EQ(tables.size(), uninterrupted.size());
    for (const auto &[file, rows] : uninterrupted) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(tables.contains(file));
        EXPECT_EQ(tables.at(file), rows);
    }
    // The earlier set (four quotes) was kept; the backup of this upgrade (five) took its
    // place.
    ASSERT_TRUE(tables.contains("Backup/Set-1/1001$All%QuoteHeaders.ADT"));
    EXPECT_EQ(tables.at("Backup/Set-1/1001$All%QuoteHeaders.ADT").size(), 4u);
    EXPECT_EQ(tables.at("Backup/1001$All%QuoteHeaders.ADT").size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, KilledUpgradeTest,
                         ::testing::Values(StopCase{"rekeyed", false}, StopCase{"backed-up", false},
                                           StopCase{"staged", false}, StopCase{"journal", true},
                                           StopCase{"swapping", true}, StopCase{"moving-set", true},
                                           StopCase{"swapped", true},
                                           StopCase{"user-written", true, false, true},
                                           StopCase{"marked", true, true, true}),
                         [](const auto &info) {
                             std::string name = info.param.point;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace

namespace {

// Under a file-size limit (ulimit -f) a write that passes it fails as a write to a full disk
// does: the run stops with its reason and exit code 1, never ended by the limit's signal with
// no word.
TEST_F(UpgradeTest, AFileSizeLimitStopsTheRunWithItsReason)
{
    QProcess process;
    process.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    start(process, "Ostrelle", kArgs);
    ASSERT_TRUE(process.waitForFinished(120000));
    const std::string errors = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1) << errors;
    EXPECT_NE(errors.find("File too large"), std::string::npos) << errors;
}

} // namespace
} // namespace updater_test
