// Users and logons, password hashes, client settings and version rows.

#include "tests/fixtures/quote_fixture.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "platform/text/strings.h"
#include "quotes/quoteschema.h"
#include "quotes/userpassword.h"
#include "tests/db/fault_vfs.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Gives the key the store's tables are opened with, taken from the key of the UserInfo table, so
// tests can read UserInfo and ClientSettings directly with db::Database.
db::Key storeKey()
{
    return quotes::tableKey(quotes::quoteTable("UserInfo"));
}

TEST(UserPassword, IsASaltedHashOfTheUpperCasedPassword)
{
    const std::string stored = quotes::hashUserPassword("Secret7");
    EXPECT_TRUE(stored.starts_with("pbkdf2-sha512$")) << stored;
    EXPECT_LE(int(stored.size()), quotes::kStoredPasswordWidth);
    EXPECT_EQ(stored.find("ecret"), std::string::npos);
    EXPECT_EQ(stored.find("ECRET"), std::string::npos);
    EXPECT_NE(quotes::hashUserPassword("Secret7"), stored); // a salt of its own
    EXPECT_TRUE(quotes::userPasswordMatches("SECRET7", stored));
    EXPECT_FALSE(quotes::userPasswordMatches("Secret7", stored)); // the logon upper-cases
    EXPECT_FALSE(quotes::userPasswordMatches("SECRET8", stored));
    EXPECT_FALSE(quotes::userPasswordMatches("", stored));
    // Nothing but the stored form matches: clear text, a damaged or foreign value.
    std::string damaged = stored;
    // Swaps the last character for one sure to differ: 'A' unless it already is 'A', then 'B'.
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    // Besides clear text, empty and the damaged copy: the value cut short by four characters;
    // "sha256" in place of "sha512", since substr(13) keeps everything from the "$" after the
    // 13-character "pbkdf2-sha512"; and a count of 0 in place of 210000, since substr(21) skips
    // the 21-character "pbkdf2-sha512$210000$".
    for (const std::string &other :
         {std::string("SECRET7"), std::string(), damaged, stored.substr(0, stored.size() - 4),
          "pbkdf2-sha256" + stored.substr(13), "pbkdf2-sha512$0$" + stored.substr(21)})
        EXPECT_FALSE(quotes::userPasswordMatches("SECRET7", other)) << other;
}

// The count goes into the stored string and matching uses that count, not the current setting: the
// hash made at 210000 still matches while the setting is 1000, and the one made at 1000 matches
// after the setting is restored.
TEST(UserPassword, EachHashIsCheckedWithTheIterationCountItCarries)
{
    const std::string strong = quotes::hashUserPassword("Secret7");
    EXPECT_TRUE(strong.starts_with("pbkdf2-sha512$210000$")) << strong;
    quotes::setPasswordHashIterationsForTests(1000);
    const std::string quick = quotes::hashUserPassword("Secret7");
    EXPECT_TRUE(quick.starts_with("pbkdf2-sha512$1000$")) << quick;
    EXPECT_TRUE(quotes::userPasswordMatches("SECRET7", strong));
    quotes::setPasswordHashIterationsForTests(quotes::kPasswordHashIterations);
    EXPECT_TRUE(quotes::userPasswordMatches("SECRET7", quick));
    // "pbkdf2-sha512$1000$" is 19 characters, so this keeps the salt and digest of `quick` under a
    // count of 1001; the digest no longer comes out the same.
    EXPECT_FALSE(quotes::userPasswordMatches("SECRET7", "pbkdf2-sha512$1001$" + quick.substr(19)));
    // A count of zero is refused; the setting was already put back, so a throw here leaves the
    // default in place.
    EXPECT_THROW(quotes::setPasswordHashIterationsForTests(0), std::invalid_argument);
}

// Gives each test an opened store and a hash count of 1000; TearDown must put the default count
// back, or a later test in this process that checks the "210000" prefix would see 1000.
class UsersTest : public fixtures::QuoteStoreTest
{
protected:
    // A quick hash: what these tests check does not depend on its cost.
    void SetUp() override
    {
        quotes::setPasswordHashIterationsForTests(1000);
        openLinked();
    }
    void TearDown() override
    {
        quotes::setPasswordHashIterationsForTests(quotes::kPasswordHashIterations);
    }

    // A user row as the setup dialog leaves it: created, then named and given a password.
    void addUser(const std::string &id, const std::string &name, const std::string &password)
    {
        // The user row is made with a login of "LOGIN" and machine "DESK1"; the toggles that
        // follow act on the row fUserExists found, so the assertion keeps them off any other row.
        m_quote.pSetDealerID(id, "LOGIN", "DESK1");
        ASSERT_TRUE(m_quote.fUserExists(id));
        m_quote.pToggleUserInfoString("UserName", name);
        m_quote.pToggleUserInfoString("Password", password);
    }

    std::string column(const std::string &id, const std::string &name)
    {
        // EXPECT rather than ASSERT, since the helper returns a value; on a miss it still reads
        // the string column of whatever row is current.
        EXPECT_TRUE(m_quote.fUserExists(id));
        return m_quote.fGetUserStringInfo(name);
    }
};

// A new row's defaults: the id itself as password, every right but AllowTransmit; logging on with
// the name and the id then makes that id the dealer id.
TEST_F(UsersTest, ANewUserGetsTheDefaultRightsAndItsIdAsPassword)
{
    m_quote.pSetDealerID("ABC123", "JSMITH", "DESK1");
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 1);
    EXPECT_EQ(column("ABC123", "MachineName"), "DESK1");
    EXPECT_EQ(column("ABC123", "UserName"), "JSMITH");
    EXPECT_TRUE(quotes::userPasswordMatches("ABC123", column("ABC123", "Password")));
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("ABC123", "SeeAllQuotes"));
    EXPECT_FALSE(m_quote.fGetUserInfoBoolean("ABC123", "AllowTransmit"));
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("ABC123", "ShowReports"));
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("ABC123", "UseClientSettings"));
    EXPECT_TRUE(m_quote.fGetAGoodUser("JSMITH", "ABC123"));
    EXPECT_EQ(m_quote.fGetDealerId(), "ABC123");
    // An existing id is left as it is.
    m_quote.pSetDealerID("ABC123", "OTHER", "DESK2");
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 1);
    EXPECT_EQ(column("ABC123", "UserName"), "JSMITH");
    EXPECT_FALSE(m_quote.fUserExists("ZZZ999"));
    // The installation's own dealer-id user may also transmit.
    m_quote.pSetDealerID("DLR777", "OWNER", "DESK1", TQuote::NewUser::DealersOwn);
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("DLR777", "AllowTransmit"));
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("DLR777", "ShowReports"));
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 2);
    // An id that could not name the user's column or log file is refused.
    for (const char *bad : {"abc123", "ABC12", "ABC1234", "AB0123", "AB\"; X", ""})
        EXPECT_THROW(m_quote.pSetDealerID(bad, "X", "Y"), std::invalid_argument) << bad;
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 2);
}

// With no row at all the rights read the other way round from a new user's: SeeAllQuotes and
// AllowTransmit true, ShowReports and UseClientSettings false.
TEST_F(UsersTest, RightsOfAnIdWithoutAUserRow)
{
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("NOSUCH", "SeeAllQuotes"));
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("NOSUCH", "AllowTransmit"));
    EXPECT_FALSE(m_quote.fGetUserInfoBoolean("NOSUCH", "ShowReports"));
    EXPECT_FALSE(m_quote.fGetUserInfoBoolean("NOSUCH", "UseClientSettings"));
}

TEST_F(UsersTest, TheLogonComparesUpperCasedNamesAndPasswords)
{
    // The O'Brien row holds quotes and SQL text in its password, so the logon must treat them as
    // plain characters.
    addUser("AAAAAA", "JSmith", "Secret7");
    addUser("BBBBBB", "O'Brien", "X' OR '1'='1");
    addUser("CCCCCC", "Twin", "SAME99");
    addUser("DDDDDD", "TWIN", "same99");
    addUser("EEEEEE", "Twin", "other9");
    struct
    {
        const char *name; // as typed; the logon dialog upper-cases both
        const char *password;
        const char *user; // "" when the logon fails
    } cases[] = {
        {"jsmith", "secret7", "AAAAAA"},
        {"JSMITH", "SeCrEt7", "AAAAAA"},
        {"jsmith", "secret8", ""},
        {"jsmit", "secret7", ""},
        {"o'brien", "x' or '1'='1", "BBBBBB"},
        {"' OR '1'='1", "' OR '1'='1", ""},
        {"o'brien", "' OR 1=1 --", ""},
        {"twin", "same99", ""}, // two users with this name and password
        {"twin", "other9", "EEEEEE"},
    };
    for (const auto &c : cases) {
        // Set to another id before each try, so the check below shows that a failed logon sets it
        // to "" and does not leave "PREV01".
        GlobalDealerID = "PREV01";
        const bool ok = m_quote.fGetAGoodUser(text::toUpper(c.name), text::toUpper(c.password));
        EXPECT_EQ(ok, *c.user != '\0') << c.name << " / " << c.password;
        EXPECT_EQ(GlobalDealerID, c.user) << c.name << " / " << c.password;
    }
}

// Mode 1 looks for a user name, mode 2 for a password; each word is found only in its own mode,
// and mode 3 finds nothing.
TEST_F(UsersTest, APartialLogonTellsWhichHalfIsKnown)
{
    addUser("AAAAAA", "JSmith", "Secret7");
    addUser("BBBBBB", "Other", "Word42");
    EXPECT_TRUE(m_quote.fGetAPartialGoodUser("JSMITH", 1));
    EXPECT_TRUE(m_quote.fGetAPartialGoodUser("OTHER", 1));
    EXPECT_FALSE(m_quote.fGetAPartialGoodUser("SECRET7", 1));
    EXPECT_FALSE(m_quote.fGetAPartialGoodUser("' OR ''='", 1));
    EXPECT_TRUE(m_quote.fGetAPartialGoodUser("SECRET7", 2));
    EXPECT_TRUE(m_quote.fGetAPartialGoodUser("WORD42", 2));
    EXPECT_FALSE(m_quote.fGetAPartialGoodUser("JSMITH", 2));
    EXPECT_FALSE(m_quote.fGetAPartialGoodUser("JSMITH", 3));
}

// BBBBBB was never given a password, so its stored one is made from its id; that is why the id is
// looked for too.
TEST_F(UsersTest, PasswordsNeverReachATableInTheClear)
{
    addUser("AAAAAA", "JSmith", "Secret7");
    m_quote.pSetDealerID("BBBBBB", "LOGIN", "DESK1");
    const std::string clear[] = {"Secret7", "SECRET7", "BBBBBB"};
    db::Database sql(m_dir.path(), storeKey());
    db::Query users = sql.query("SELECT * FROM UserInfo");
    ASSERT_EQ(users.recordCount(), 2);
    for (users.first(); !users.eof(); users.next()) {
        for (int i = 0; i < users.fieldCount(); ++i) {
            // SalesmanId is skipped, as the id "BBBBBB" rightly sits there.
            if (users.columns()[std::size_t(i)].name == "SalesmanId")
                continue;
            for (const std::string &word : clear)
                EXPECT_EQ(users.field(i).asString().find(word), std::string::npos)
                    << users.columns()[std::size_t(i)].name;
        }
    }
    // Nor the file's bytes.
    const auto file = db::findTableFile(m_dir.path(), "UserInfo");
    ASSERT_TRUE(file);
    std::ifstream in(*file, std::ios::binary);
    // Reads the whole table file, so a password left in free pages or a journal-like remnant
    // inside it would still show up.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    for (const char *word : {"Secret7", "SECRET7"})
        EXPECT_EQ(bytes.find(word), std::string::npos);
}

TEST_F(UsersTest, TheSetupGridReadsAndWritesTheCurrentUserRow)
{
    addUser("AAAAAA", "JSmith", "Secret7");
    addUser("BBBBBB", "Other", "Word42");
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 2);
    ASSERT_TRUE(m_quote.fUserExists("AAAAAA"));
    EXPECT_FALSE(m_quote.fGetUserBooleanStatus("AllowTransmit"));
    m_quote.pToggleUserInfoBoolean("AllowTransmit", true);
    EXPECT_TRUE(m_quote.fGetUserInfoBoolean("AAAAAA", "AllowTransmit"));
    EXPECT_EQ(m_quote.fGetUserStringInfo("UserName"), "JSmith");
    // Display values are empty until pSetUserInfoDisplayValues fills them; then each of the four
    // rights offers "Yes;No" and a text column such as UserName stays "".
    EXPECT_EQ(m_quote.fGetUserInfoDisplayValues("SeeAllQuotes"), "");
    m_quote.pSetUserInfoDisplayValues();
    for (const char *right : {"SeeAllQuotes", "AllowTransmit", "ShowReports", "UseClientSettings"})
        EXPECT_EQ(m_quote.fGetUserInfoDisplayValues(right), "Yes;No") << right;
    EXPECT_EQ(m_quote.fGetUserInfoDisplayValues("UserName"), "");
    // Deletes the current row, AAAAAA, found by fUserExists above; its logon then fails and the
    // other user's still works.
    m_quote.pDeleteUserInfo();
    EXPECT_EQ(m_quote.fUserInfoTableRecordCount(), 1);
    EXPECT_FALSE(m_quote.fUserExists("AAAAAA"));
    EXPECT_FALSE(m_quote.fGetAGoodUser("JSMITH", "SECRET7"));
    EXPECT_TRUE(m_quote.fGetAGoodUser("OTHER", "WORD42"));
}

TEST_F(UsersTest, AUsersClientSettingsStartFromTheDefaultsAndKeepTheirValues)
{
    // The second argument names the column: "CDefault" holds the defaults, "C" plus a user id
    // holds that user's settings.
    m_quote.pWriteToMasterClient("Oak", "CDefault", true);
    m_quote.pWriteToMasterClient("Maple", "CDefault", false);
    // A new column starts as a copy of CDefault: Oak true, Maple false.
    m_quote.pCreateClientField("ABC123");
    EXPECT_TRUE(m_quote.fGetClientData("Oak", "ABC123"));
    EXPECT_FALSE(m_quote.fGetClientData("Maple", "ABC123"));
    m_quote.pWriteToMasterClient("Maple", "CABC123", true);
    m_quote.pWriteToMasterClient("Oak", "CABC123", false);
    m_quote.pCreateClientField("ABC123"); // exists: keeps the values
    EXPECT_FALSE(m_quote.fGetClientData("Oak", "ABC123"));
    EXPECT_TRUE(m_quote.fGetClientData("Maple", "ABC123"));
    // An option the user's column does not have yet is added.
    m_quote.pWriteToMasterClient("Cherry", "CABC123", true);
    EXPECT_TRUE(m_quote.fGetClientData("Cherry", "ABC123"));
    EXPECT_FALSE(m_quote.fGetClientData("Birch", "ABC123"));
    // Several options over one reading, each in its place; no user id gives all false.
    EXPECT_EQ(m_quote.fGetClientDataOf({"Maple", "Birch", "Cherry", "Oak"}, "ABC123"),
              (std::vector<bool>{true, false, true, false}));
    // "AB C1" is no user id, so every option reads false, one result for each name asked.
    EXPECT_EQ(m_quote.fGetClientDataOf({"Maple", "Cherry"}, "AB C1"),
              (std::vector<bool>{false, false}));

    m_quote.pCreateClientField("XYZ789");
    // Copies the defaults over the users' columns: ABC123 goes back to Oak true, Maple false.
    m_quote.pPropagateToOtherUsers();
    EXPECT_TRUE(m_quote.fGetClientData("Oak", "ABC123"));
    EXPECT_FALSE(m_quote.fGetClientData("Maple", "ABC123"));
    // After the defaults are reset, copying them into CXYZ789 leaves Oak false there, while ABC123
    // keeps the true it got by propagation.
    m_quote.pResetClientDefaults();
    m_quote.pSetValuesForNewClient("CXYZ789");
    EXPECT_FALSE(m_quote.fGetClientData("Oak", "XYZ789"));
    EXPECT_TRUE(m_quote.fGetClientData("Oak", "ABC123"));

    m_quote.pDeleteClientField("ABC123");
    EXPECT_FALSE(m_quote.fGetClientData("Oak", "ABC123")); // no column: every option false
    m_quote.pDeleteClientField("ABC123");                  // gone already: nothing
    // Reopened with no index, to look at the columns themselves rather than through the helpers.
    m_quote.tClient.setIndexName("");
    quotes::openQuoteTable(m_quote.tClient, quotes::quoteTable("ClientSettings"));
    EXPECT_FALSE(m_quote.tClient.fieldExists("CABC123"));
    EXPECT_TRUE(m_quote.tClient.fieldExists("CXYZ789"));
    m_quote.tClient.close();
}

// Ids are checked before any column name is built from them: create and delete throw, a read gives
// false.
TEST_F(UsersTest, TextThatIsNotAUserIdNeverNamesAColumn)
{
    m_quote.pWriteToMasterClient("Oak", "CDefault", true);
    const char *bad[] = {"abc123", "\"Oak\"", "A\" OR 1", "ABC12", "CDefault", "../../x"};
    for (const char *id : bad) {
        EXPECT_THROW(m_quote.pCreateClientField(id), std::invalid_argument) << id;
        EXPECT_THROW(m_quote.pDeleteClientField(id), std::invalid_argument) << id;
        EXPECT_FALSE(m_quote.fGetClientData("Oak", id)) << id;
    }
    // Only "CDefault" or "C" plus a valid id names a column to write: lower case, a bare "C", a
    // plain column name and SQL text all throw.
    for (const char *column : {"OptionName", "CDefault\" = 1 --", "Cabc123", "C"})
        EXPECT_THROW(m_quote.pWriteToMasterClient("Oak", column, true), std::invalid_argument)
            << column;
    EXPECT_THROW(m_quote.pSetValuesForNewClient("CDefault"), std::invalid_argument);
    // A well-formed id without a column reads false; writing to it reports the missing column.
    EXPECT_FALSE(m_quote.fGetClientData("Oak", "NOCOL1"));
    // NOCOL1 is a valid id without a column, so the read is false and the write fails on the
    // missing field instead of a bad name.
    EXPECT_THROW(m_quote.pWriteToMasterClient("Oak", "CNOCOL1", true), db::FieldNotFound);
}

TEST_F(UsersTest, AUsersColumnAppearsFilledOrNotAtAll)
{
    m_quote.pWriteToMasterClient("Oak", "CDefault", true);
    m_quote.pWriteToMasterClient("Maple", "CDefault", true);
    const std::filesystem::path file = *db::findTableFile(m_dir.path(), "ClientSettings");
    const std::filesystem::path saved = m_dir / "ClientSettings.saved";
    std::filesystem::copy_file(file, saved);
    auto state = [&] {
        db::Database sql(m_dir.path(), storeKey());
        db::Query rows = sql.query("SELECT * FROM ClientSettings");
        if (!rows.fieldExists("CABC123"))
            return std::string("no column");
        std::string values;
        for (rows.first(); !rows.eof(); rows.next())
            values += rows.field("CABC123").isNull() ? "?" : rows.field("CABC123").asString();
        return values;
    };
    const int runs = dbtest::runWithFaults(
        [&] {
            // Before each run the table file is put back as saved and its journal removed, so
            // every run starts with no CABC123 column.
            std::filesystem::remove(file.string() + "-journal");
            std::filesystem::copy_file(saved, file,
                                       std::filesystem::copy_options::overwrite_existing);
        },
        [&] { m_quote.pCreateClientField("ABC123"); },
        [&](bool faulted) {
            // Both rows hold true in CDefault, so a filled column reads "11"; "?" would mark a row
            // left null, which must never be seen, faulted or not.
            const std::string now = state();
            if (faulted)
                EXPECT_TRUE(now == "no column" || now == "11") << now;
            else
                EXPECT_EQ(now, "11");
        });
    // More than three runs shows faults were injected at several points of adding the column.
    EXPECT_GT(runs, 3);
}

TEST_F(UsersTest, VersionRowsAreAddedOnceAndRewritten)
{
    // A category without a row reads "".
    EXPECT_EQ(m_quote.fGetVersionInfo("VersionData"), "AB");
    EXPECT_EQ(m_quote.fGetVersionInfo("NetWork"), "");
    m_quote.pOpenVersionInfoTable(); // the setup grid, on its first row
    ASSERT_TRUE(m_quote.tVersionInfo.isOpen());
    m_quote.pUpdateVersionInfo("NetWork", "True");
    m_quote.pUpdateVersionInfo("NetWork", "False");
    // The value is kept to 15 characters: "PriceUpdate-AC-".
    m_quote.pUpdateVersionInfo("DownLoadFile", "PriceUpdate-AC-full.zip");
    EXPECT_EQ(m_quote.fGetVersionInfo("NetWork"), "False");
    EXPECT_EQ(m_quote.fGetVersionInfo("DownLoadFile"), "PriceUpdate-AC-"); // 15 characters
    EXPECT_TRUE(m_quote.tVersionInfo.isOpen());
    EXPECT_EQ(m_quote.tVersionInfo.field("VersionCategory").asString(), "VersionData");
    // Three rows, VersionData, NetWork and DownLoadFile: the second NetWork update rewrote its row
    // instead of adding one, and the table stayed open on its first row.
    EXPECT_EQ(m_quote.tVersionInfo.recordCount(), 3);
    m_quote.pCloseVersionInfoTable();
    EXPECT_FALSE(m_quote.tVersionInfo.isOpen());
}

TEST_F(UsersTest, TheDealerRowsLogicalColumns)
{
    EXPECT_FALSE(m_quote.fGetDealerBoolean("AskDisk"));
    m_quote.Dealer.edit();
    m_quote.Dealer.field("AskDisk").set(true);
    m_quote.Dealer.post();
    EXPECT_TRUE(m_quote.fGetDealerBoolean("AskDisk"));
    // A column the Dealer row lacks throws FieldNotFound rather than reading false.
    EXPECT_THROW(m_quote.fGetDealerBoolean("NoSuchColumn"), db::FieldNotFound);
}

} // namespace
