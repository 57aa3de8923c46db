// Ostrelle run as a process on demo installations: refused runs that touch nothing, the fresh
// install, a second run over its marker.

#include "ostrelle_fixture.h"

#include "platform/os/settings.h"
#include "platform/ui/scripted_prompts.h"

#include <array>

namespace updater_test {
namespace {

// The run upper-cases its first argument: the lower-case "ab" comes back as "AB" in the version
// row and the marker name. "xy" names no edition listed in EditionChoosesTheQuoteAlias, yet the
// folder test below still fails on the QdQuotes entry, so it falls to the Qd store.
const std::vector<std::string> kArgs = {"ab", "3.50", "12/01/2026", "xy"};

// Seeds eight values in the user key store. A successful run leaves only DealerID and Other (see
// the checks after each good run), so the other six are the ones a run removes, and a refused run
// must leave all eight.
void writeRegistry()
{
    os::UserKeyStore key;
    for (const auto &[name, value] : {std::pair{"DealerID", "A1B2C3"},
                                      {"Network", "True"},
                                      {"VerseType", "Yes"},
                                      {"QDCFaxNo", "555-0100"},
                                      {"VersionData", "AA"},
                                      {"VersionDate", "01/01/2020"},
                                      {"VersionNo", "3"},
                                      {"Other", "kept"}})
        key.writeString(name, value);
}

// The expected lists below give names in the order writeRegistry wrote them, so those comparisons
// count on the store returning that order.
std::vector<std::string> registryNames()
{
    return os::UserKeyStore().valueNames();
}

TEST_F(OstrelleTest, RefusedArgumentsTouchNothing)
{
    writeRegistry();
    // Taken after the registry write, so the final comparison sees only what the refused runs did.
    const auto before = snapshot();
    // No arguments, only two, "..", a five-letter price version, a version with a slash, and a
    // date that does not exist (February has no 30th). Every one must end with exit code 2 and the
    // usage line.
    const std::vector<std::string> refused[] = {
        {},
        {"AB", "3.50"},
        {"AB", "..", "12/01/2026", "Qd"},
        {"ABCDE", "3.50", "12/01/2026", "Qd"},
        {"AB", "3.50/x", "12/01/2026", "Qd"},
        {"AB", "3.50", "02/30/2026", "Qd"},
    };
    for (const auto &args : refused) {
        SCOPED_TRACE(args.size());
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.errors.find("Usage: Ostrelle <price version> <program version>"),
                  std::string::npos)
            << r.errors;
    }
    // Compared once after all six runs, so any file written by any one of them fails the test.
    EXPECT_EQ(snapshot(), before);
    // The run also keeps the key store as it was, including the six values a good run would
    // remove.
    EXPECT_EQ(registryNames(),
              (std::vector<std::string>{"DealerID", "Network", "VerseType", "QDCFaxNo",
                                        "VersionData", "VersionDate", "VersionNo", "Other"}));
}

// One way Ads.ini can fail to give the QdQuotes alias a usable folder.
struct FolderCase
{
    const char *name;
    const char *adsLine; // the QdQuotes entry of Ads.ini
    const char *message; // part of the reason shown
};

TEST_F(OstrelleTest, AliasWithoutAFolderStopsBeforeAnyFileStep)
{
    writeRegistry();
    const auto before = snapshot();
    // An empty adsLine leaves the QdQuotes entry out entirely. A value with no ";" or the value
    // "Error" counts as no directory. A well-formed entry naming a folder that does not exist
    // gives its own message.
    const FolderCase cases[] = {
        {"entry missing", "", "has no directory in ADS.Ini"},
        {"value without a semicolon", "QdQuotes=Data/Quotes\n", "has no directory in ADS.Ini"},
        {"value Error", "QdQuotes=Error\n", "has no directory in ADS.Ini"},
        {"folder missing", "QdQuotes=Data/Gone;ADT\n",
         "Data/Gone of the alias QdQuotes does not exist."},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Rewritten for each case, so cases do not build on each other; the QdPricing entry is
        // always present, so only the quotes alias is at fault.
        std::ofstream(root() / "Ads.ini") << "[Databases]\nQdPricing=Data/Pricing;ADT\n"
                                          << c.adsLine;
        const RunResult r = run(kArgs);
        // Exit code 1 marks a run that stopped for a reason, unlike the 2 given for bad arguments.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
    EXPECT_EQ(snapshot(), before);
    // All eight values remain, so the alias check fails before the registry clean-up is reached.
    EXPECT_EQ(registryNames().size(), 8u);
}

TEST_F(OstrelleTest, FreshInstallLaysDownEncryptedTemplatesAndWritesTheMarker)
{
    makeFresh();
    writeRegistry();
    // Three intake hosts and a user id. The dealer record checks below show them replacing the
    // empty hosts of the template row, with the same user id going to both user-id columns.
    writeSettings("UpdaterInternalMailHost=mail.maker.test\nUpdaterIntakeHost1=in1.maker.test\n"
                  "UpdaterIntakeHost2=in2.maker.test\nUpdaterIntakeHost3=in3.maker.test\n"
                  "UpdaterIntakeUserId=intake\n");
    const RunResult r = run(kArgs);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.errors, "");

    // The marker is a copy of the dealer template.
    const fs::path marker = quotes() / "3.50_ABComplete.ADT";
    // The marker name is the program version, "_", the price version and "Complete.ADT": "3.50"
    // and "AB" give 3.50_ABComplete.ADT. A fresh install makes no Backup folder.
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_EQ(bytes(marker), bytes(templates() / "Dealer.ADT"));
    EXPECT_FALSE(fs::exists(quotes() / "Backup"));

    // Every template table is there, encrypted but for the working list. The run held the
    // store's lock from its start, and its file was not taken for a table of a store.
    std::vector<std::string> tables;
    // Only plain files count; the marker and the store lock file are skipped, since neither is a
    // template table.
    for (const fs::directory_entry &e : fs::directory_iterator(quotes()))
        if (e.is_regular_file() && e.path() != marker &&
            e.path().filename() != quotes::kStoreLockFile)
            tables.push_back(e.path().filename().string());
    std::sort(tables.begin(), tables.end());
    EXPECT_EQ(tables, (std::vector<std::string>{
                          "ClientSettings.ADT", "Dealer.ADT", "ImportList.ADT", "QuoteAddOns.ADT",
                          "QuoteControl.ADT", "QuoteHeaders.ADT", "QuoteMods.ADT", "QuoteParts.ADT",
                          "QuoteRoomNames.ADT", "QuoteRooms.ADT", "QuoteShipTo.ADT", "UserInfo.ADT",
                          "VersionInfo.ADT"}));
    // isPlain must be true for ImportList.ADT alone and false for each other table.
    for (const std::string &t : tables)
        EXPECT_EQ(isPlain(quotes() / t), t == "ImportList.ADT") << t;

    // The dealer record, repaired from the empty template row.
    db::Table dealer;
    openStoreTable(dealer, quotes(), "Dealer");
    ASSERT_EQ(dealer.recordCount(), 1);
    EXPECT_EQ(dealer.field("EMailHostName").asString(), "in1.maker.test");
    EXPECT_EQ(dealer.field("EMailHostNameSec").asString(), "in2.maker.test");
    EXPECT_EQ(dealer.field("EMailHostNameThird").asString(), "in3.maker.test");
    EXPECT_EQ(dealer.field("EMailUserId").asString(), "intake");
    EXPECT_EQ(dealer.field("EMailUserIdThird").asString(), "intake");
    // No setting names a port, yet the run writes "999".
    EXPECT_EQ(dealer.field("EMailSMTPPortId").asString(), "999");
    // The columns of a tab-separated part list in their usual order, no manufacturer codes.
    const std::pair<const char *, int> positions[] = {
        {"TTPartIdLoc", 0}, {"TTPartNameLoc", 1}, {"TTPartQtyLoc", 2}, {"TTPartFSLoc", 3},
        {"TTPartHSLoc", 4}, {"TTPartBSLoc", 5},   {"TTPartMCLoc", 0}};
    for (const auto &[column, value] : positions)
        EXPECT_EQ(dealer.field(column).asInt(), value) << column;
    // A lead-time default is filled in rather than left NULL.
    EXPECT_FALSE(dealer.field("SixWeekLeadTimeDefault").isNull());
    dealer.close();

    db::Table options;
    openStoreTable(options, quotes(), "ClientSettings", "PRIMARY");
    std::vector<std::string> names;
    // Read through the PRIMARY index, so the names come back in key order. On a fresh install no
    // option is marked as the default.
    for (options.first(); !options.eof(); options.next()) {
        names.push_back(options.field("OptionName").asString());
        EXPECT_FALSE(options.field("CDefault").asBool());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Alder", "Ambrevin", "Caswyns", "Hickory", "Oak",
                                        "QuendarBasics", "StandardHinges", "Ultimate", "Value"}));
    options.close();

    // Only VersionData, ProgramVersion and VersionDate take values, from the first three
    // arguments; every other row is present and empty.
    EXPECT_EQ(versionRows(), (std::map<std::string, std::string>{{"VersionData", "AB"},
                                                                 {"ProgramVersion", "3.50"},
                                                                 {"VersionDate", "12/01/2026"},
                                                                 {"DownLoadFile", ""},
                                                                 {"DownLoadType", ""},
                                                                 {"DownLoadTypeInt", ""},
                                                                 {"FileSize", ""},
                                                                 {"NewVersionDate", ""},
                                                                 {"PastEffectiveDate", ""},
                                                                 {"VPDownLoaded", ""}}));
    EXPECT_EQ(registryNames(), (std::vector<std::string>{"DealerID", "Other"}));

    EXPECT_TRUE(pricingOpensTheStore());
}

// No writeRegistry here: this test checks only the tables and the marker.
TEST_F(OstrelleTest, FreshInstallKeepsTheTablesItFinds)
{
    makeFresh();
    // A settings table of the dealer's, one option already chosen.
    quotes::createQuoteTable(quotes(), quotes::quoteTable("ClientSettings"));
    {
        db::Table options;
        openStoreTable(options, quotes(), "ClientSettings");
        options.append();
        options.field("OptionName").set("Oak");
        options.field("CDefault").set(true);
        options.post();
    }
    // Price version "AC" with program version "4.0" gives the marker 4.0_ACComplete.ADT checked
    // below.
    const RunResult r = run({"AC", "4.0", "03/02/2027", "Qd"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    db::Table options;
    openStoreTable(options, quotes(), "ClientSettings", "PRIMARY");
    // The dealer's one row plus the eight template options make 9. Oak is not duplicated, and its
    // chosen default survives.
    EXPECT_EQ(options.recordCount(), 9);
    ASSERT_TRUE(options.findKey({"Oak"}));
    EXPECT_TRUE(options.field("CDefault").asBool());
    EXPECT_TRUE(fs::exists(quotes() / "4.0_ACComplete.ADT"));
}

TEST_F(OstrelleTest, MissingTemplateStopsWithoutMarkerOrCleanUp)
{
    makeFresh();
    writeRegistry();
    // With one template gone the run must stop: the error names the file, no marker is written,
    // and the registry keeps all eight values.
    fs::remove(templates() / "QuoteParts.ADT");
    const RunResult r = run(kArgs);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.errors.find("QuoteParts.ADT"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(quotes() / "3.50_ABComplete.ADT"));
    EXPECT_EQ(registryNames().size(), 8u);
}

TEST_F(OstrelleTest, SecondRunRepeatsTheFixUpsAndKeepsTheMarker)
{
    makeFresh();
    ASSERT_EQ(run(kArgs).exitCode, 0);
    const fs::path marker = quotes() / "3.50_ABComplete.ADT";
    // Recorded so the second run can be shown not to rewrite the marker.
    const auto markerTime = fs::last_write_time(marker);
    {
        db::Table dealer;
        openStoreTable(dealer, quotes(), "Dealer");
        dealer.edit();
        dealer.field("EMailSMTPPortId").set("2121");
        dealer.field("CompanyName").set("Kept Kitchens");
        dealer.post();
    }
    writeRegistry();
    // Same versions with a new date: the version row takes the new date while the marker stays.
    const RunResult r = run({"AB", "3.50", "12/24/2026", "Qd"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(fs::last_write_time(marker), markerTime);
    db::Table dealer;
    openStoreTable(dealer, quotes(), "Dealer");
    // The port is reset from 2121 to 999 again, while CompanyName, which no fix-up touches, keeps
    // the dealer's value.
    EXPECT_EQ(dealer.field("EMailSMTPPortId").asString(), "999");
    EXPECT_EQ(dealer.field("CompanyName").asString(), "Kept Kitchens");
    EXPECT_EQ(versionRows().at("VersionDate"), "12/24/2026");
    EXPECT_EQ(registryNames(), (std::vector<std::string>{"DealerID", "Other"}));
}

// The dealer record as one run leaves it: what the settings and the stored values give.
struct DealerCase
{
    // Shown by SCOPED_TRACE so a failure names its case.
    const char *name;
    const char *settings;
    // Stored before the run: host, second host, user id, port; NULL for a position not set.
    const char *host, *hostSec, *userId, *port;
    // db::Value rather than int, so a case can store NULL through the default-constructed value
    // unset.
    std::array<db::Value, 7> positions; // TTPartIdLoc .. TTPartBSLoc, TTPartMCLoc
    // After the run.
    const char *hostAfter, *hostSecAfter, *userIdAfter, *portAfter;
    std::array<int, 7> positionsAfter;
};

// Index i here matches index i of positions and positionsAfter.
const char *const kPositionColumns[] = {"TTPartIdLoc", "TTPartNameLoc", "TTPartQtyLoc",
                                        "TTPartFSLoc", "TTPartHSLoc",   "TTPartBSLoc",
                                        "TTPartMCLoc"};

TEST_F(OstrelleTest, DealerRecordKeepsWhatNoSettingReplaces)
{
    // No UpdaterIntakeHost3, so cases using this text give no third host.
    const char *const intake = "UpdaterInternalMailHost=mail.maker.test\n"
                               "UpdaterIntakeHost1=in1.maker.test\n"
                               "UpdaterIntakeHost2=in2.maker.test\n"
                               "UpdaterIntakeUserId=intake\n";
    const db::Value unset;
    // Three rules are traced here. A stored host equal to UpdaterInternalMailHost keeps the whole
    // record, even the user id and second host. The case with -1 and repeated 9s comes back as the
    // defaults 0–5 and 0. A lone -2 in TTPartMCLoc becomes 0 and leaves the other six as stored.
    const DealerCase cases[] = {
        {"no settings keep every host and the port 21",
         "",
         "ftp.dealer.test",
         "ftp2.dealer.test",
         "dealer",
         "21",
         {0, 1, 2, 3, 4, 5, 0},
         "ftp.dealer.test",
         "ftp2.dealer.test",
         "dealer",
         "21",
         {0, 1, 2, 3, 4, 5, 0}},
        {"settings replace the hosts they have; port 2121 becomes 999",
         intake,
         "ftp.dealer.test",
         "ftp2.dealer.test",
         "dealer",
         "2121",
         {7, 3, 1, 2, 0, 4, 6},
         "in1.maker.test",
         "in2.maker.test",
         "intake",
         "999",
         {7, 3, 1, 2, 0, 4, 6}},
        {"the internal mail host keeps its record",
         intake,
         "mail.maker.test",
         "ftp2.dealer.test",
         "dealer",
         "999",
         {3, 0, 1, 2, 4, 5, 0},
         "mail.maker.test",
         "ftp2.dealer.test",
         "dealer",
         "999",
         {3, 0, 1, 2, 4, 5, 0}},
        {"an empty internal host matches no host",
         "UpdaterIntakeHost1=in1.maker.test\nUpdaterIntakeUserId=intake\n",
         "",
         "ftp2.dealer.test",
         "dealer",
         "",
         {unset, unset, unset, unset, unset, unset, unset},
         "in1.maker.test",
         "ftp2.dealer.test",
         "intake",
         "999",
         {0, 1, 2, 3, 4, 5, 0}},
        {"negative positions are filled",
         "",
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {-1, 8, 9, 9, 9, 9, 9},
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {0, 1, 2, 3, 4, 5, 0}},
        {"a position of 0 is the first column, not unset",
         "",
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {0, 5, 4, 3, 2, 1, 6},
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {0, 5, 4, 3, 2, 1, 6}},
        {"only the manufacturer codes unset",
         "",
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {5, 4, 3, 2, 1, 0, -2},
         "ftp.dealer.test",
         "",
         "dealer",
         "21",
         {5, 4, 3, 2, 1, 0, 0}},
    };
    // One fresh install serves every case: each case rewrites every field it later checks before
    // its own run, so earlier cases do not leak into it.
    makeFresh();
    ASSERT_EQ(run(kArgs).exitCode, 0);
    for (const DealerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's settings replace the previous case's, and an empty text clears them.
        writeSettings(c.settings);
        {
            db::Table dealer;
            openStoreTable(dealer, quotes(), "Dealer");
            dealer.edit();
            dealer.field("EMailHostName").set(c.host);
            dealer.field("EMailHostNameSec").set(c.hostSec);
            dealer.field("EMailUserId").set(c.userId);
            dealer.field("EMailSMTPPortId").set(c.port);
            for (int i = 0; i < 7; ++i)
                dealer.field(kPositionColumns[i]).set(c.positions[i]);
            dealer.post();
        }
        const RunResult r = run(kArgs);
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        db::Table dealer;
        openStoreTable(dealer, quotes(), "Dealer");
        // The run repairs the existing row and never adds a second one.
        ASSERT_EQ(dealer.recordCount(), 1);
        EXPECT_EQ(dealer.field("EMailHostName").asString(), c.hostAfter);
        EXPECT_EQ(dealer.field("EMailHostNameSec").asString(), c.hostSecAfter);
        EXPECT_EQ(dealer.field("EMailUserId").asString(), c.userIdAfter);
        EXPECT_EQ(dealer.field("EMailSMTPPortId").asString(), c.portAfter);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(dealer.field(kPositionColumns[i]).asInt(), c.positionsAfter[i])
                << kPositionColumns[i];
    }
}

TEST_F(OstrelleTest, APricingHoldingTheStoreStopsEveryRunBeforeAChange)
{
    // The lock must block both the fresh install and an update over an existing marker.
    const std::pair<const char *, bool> cases[] = {{"fresh installation", true},
                                                   {"update over the marker", false}};
    for (const auto &[name, fresh] : cases) {
        SCOPED_TRACE(name);
        makeFresh();
        if (!fresh) {
            // The update case first needs a completed run, so that a marker exists.
            ASSERT_EQ(run(kArgs).exitCode, 0);
        }
        writeRegistry();
        const auto before = snapshot();
        {
            // As every open Pricing holds it.
            const std::unique_ptr<os::FileLock> pricing =
                quotes::lockStore(quotes(), os::LockMode::Shared);
            ASSERT_TRUE(pricing);
            const RunResult r = run(kArgs);
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.errors.find("The quote tables are open in Pricing"), std::string::npos)
                << r.errors;
            // Exit 1 with nothing changed and all eight registry values still there: the lock is
            // checked before any file or key is touched.
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(registryNames().size(), 8u);
        }
        // With the lock gone the same arguments succeed, and the registry is then cleaned.
        ASSERT_EQ(run(kArgs).exitCode, 0);
        EXPECT_EQ(registryNames(), (std::vector<std::string>{"DealerID", "Other"}));
    }
}

TEST_F(OstrelleTest, EditionChoosesTheQuoteAlias)
{
    // Each edition keeps its quotes under its own alias; the Qd store is not touched.
    const std::pair<const char *, const char *> editions[] = {
        {"vt", "VTQuotes"}, {"VM", "VMQuotes"}, {"fa", "FAQuotes"}, {"VTFA", "VTFAQuotes"}};
    for (const auto &[edition, alias] : editions) {
        SCOPED_TRACE(edition);
        const fs::path dir = root() / "Data" / alias;
        // Each edition's folder gets its own copy of the templates, and its alias line is appended
        // to Ads.ini, so earlier aliases stay listed.
        fs::create_directories(dir);
        fs::copy(templates(), dir / "FloppyFiles");
        std::ofstream(root() / "Ads.ini", std::ios::app) << alias << "=Data/" << alias << ";ADT\n";
        // Taken after the setup, so the later comparison covers only the run; the new marker and
        // tables are checked in the edition folder, and the snapshot stays equal.
        const auto before = snapshot();
        const RunResult r = run({"AB", "3.50", "12/01/2026", edition});
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(fs::exists(dir / "3.50_ABComplete.ADT"));
        EXPECT_TRUE(fs::exists(dir / "QuoteHeaders.ADT"));
        EXPECT_EQ(snapshot(), before);
    }
}

} // namespace
} // namespace updater_test
