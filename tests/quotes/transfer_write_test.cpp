// Writing transfer sets: names, lists, what the copies hold, the meter, and a failure at any
// step leaving the target folder as it was.

#include "transfer_fixture.h"

#include "platform/db/files.h"
#include "tests/fixtures/other_account.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using namespace transfertest;
using quotes::ListRow;

// The list rows a writer should have written for these files of `dir`: each file's name and
// its size on disk.
std::vector<ListRow> listedAsOnDisk(const std::filesystem::path &dir,
                                    const std::vector<std::string> &files)
{
    std::vector<ListRow> rows;
    for (const std::string &name : files)
        rows.push_back({name, std::int64_t(std::filesystem::file_size(dir / name))});
    return rows;
}

class TransferWriteTest : public TransferTest
{
};

TEST_F(TransferWriteTest, AnExportHoldsTheQuotesRowsOfTheFiveTablesEncrypted)
{
    EXPECT_EQ(m_quote.fExportCurrentQuoteFiles(m_set.path().string(), 1207), 5);
    const std::vector<std::string> files = {"345$1207%QuoteHeaders.ADT", "345$1207%QuoteRooms.ADT",
                                            "345$1207%QuoteParts.ADT", "345$1207%QuoteMods.ADT",
                                            "345$1207%QuoteAddOns.ADT"};
    std::vector<std::string> expected = files;
    expected.push_back("Import1207.ADT");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(m_set.path()), expected);
    EXPECT_EQ(quotes::readList(m_set / "Import1207.ADT"), listedAsOnDisk(m_set.path(), files));

    // Quote 5 stays at home; the memo text travels in the header's row.
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteHeaders",
                     "WHERE QuoteNo = 1207 AND "
                     "Notes = 'Side door'"),
              1);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteHeaders"), 1);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteRooms"), 2);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteParts"), 3);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteMods"), 2);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%QuoteAddOns"), 3);
    for (const std::string &name : files)
        EXPECT_FALSE(isPlainFile(m_set / name)) << name;
    EXPECT_TRUE(isPlainFile(m_set / "Import1207.ADT"));
    EXPECT_EQ(m_quote.fGetMeterCaption(), "Exporting Quote...   Please Wait...");
    EXPECT_EQ(m_quote.fGetMeterPercentage(), 100);
}

TEST_F(TransferWriteTest, AQuoteWithoutAddOnsGivesFourFilesAndNoAddOnRow)
{
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("DELETE FROM QuoteAddOns WHERE QuoteNo = 1207");
    EXPECT_EQ(m_quote.fExportCurrentQuoteFiles(m_set.path().string(), 1207), 4);
    const std::vector<ListRow> list = quotes::readList(m_set / "Import1207.ADT");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().fileName, "345$1207%QuoteMods.ADT");
    EXPECT_FALSE(std::filesystem::exists(m_set / "345$1207%QuoteAddOns.ADT"));
}

// The store, a backup and an export hold the dealer's password and every customer: each file
// is closed to other accounts, whatever the folder the dealer chose allows.
TEST_F(TransferWriteTest, TheStoreAndItsBackupAndExportSetsAreClosedToOtherAccounts)
{
    const std::filesystem::path backup = m_set / "backup", exported = m_set / "export";
    for (const auto &dir : {m_set.path(), backup, exported}) {
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms(0755));
    }
    EXPECT_EQ(m_quote.fExportAllQuoteFiles(backup.string()), 7);
    EXPECT_EQ(m_quote.fExportCurrentQuoteFiles(exported.string(), 1207), 5);
    std::filesystem::permissions(m_dir.path(), std::filesystem::perms(0755));
    int files = 0;
    for (const auto &dir : {backup, exported, m_dir.path()})
        for (const std::string &name : entries(dir)) {
            fixtures::expectClosedToOthers(dir / name);
            ++files;
        }
    EXPECT_GE(files, 7 + 1 + 5 + 1 + 10);
}

TEST_F(TransferWriteTest, ABackupCopiesTheEightTablesWholeAndSkipsEmptyOnes)
{
    // No ship-to entries: no ship-to file. Two quotes in every quote table.
    EXPECT_EQ(m_quote.fExportAllQuoteFiles(m_set.path().string()), 7);
    const std::vector<std::string> files = {"345$All%Dealer.ADT",      "345$All%QuoteHeaders.ADT",
                                            "345$All%QuoteRooms.ADT",  "345$All%QuoteParts.ADT",
                                            "345$All%QuoteMods.ADT",   "345$All%QuoteAddOns.ADT",
                                            "345$All%QuoteControl.ADT"};
    EXPECT_EQ(quotes::readList(m_set / "RestoreAll.ADT"), listedAsOnDisk(m_set.path(), files));
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteHeaders"), 2);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteParts"), 6);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteControl", "WHERE QuoteNo = 1300"), 1);
    EXPECT_EQ(m_quote.fGetMeterCaption(), "Quote Backup...   Please Wait...");
}

// Percentages after n files of a set of 5 or 8 tables, halves to the even neighbour.
TEST(TransferMeterTest, PercentagesRoundHalvesToEven)
{
    const struct
    {
        int files, tables, percent;
    } cases[] = {{0, 8, 0},  {1, 8, 12},  {2, 8, 25}, {3, 8, 38},  {5, 8, 62},
                 {7, 8, 88}, {8, 8, 100}, {1, 5, 20}, {9, 8, 112}, {2, 3, 67}};
    for (const auto &c : cases)
        EXPECT_EQ(quotes::meterValue(c.files, c.tables), c.percent) << c.files << "/" << c.tables;
}

TEST(TransferNamesTest, PrefixesAndTableNames)
{
    EXPECT_EQ(quotes::transferPrefix(345, "1207"), "345$1207%");
    EXPECT_EQ(quotes::transferPrefix(345, "All"), "345$All%");
    EXPECT_EQ(quotes::transferPrefix(345, "1207", "KX73PA"), "345$1207%KX73PA#");
    EXPECT_EQ(quotes::baseTableName("QuoteControl.adt"), "QuoteControl");
    EXPECT_EQ(quotes::baseTableName("QuoteShipTo"), "QuoteShipTo");
}

// The transmit set goes to the folder of the mail alias that "Ads.ini" names.
class TransmitSetTest : public TransferTest
{
protected:
    TransmitSetTest() : m_scoped(m_env), m_cwd(std::filesystem::current_path())
    {
        m_env.setFolder(os::Folder::Program, m_program.path());
        std::ofstream(m_program / "Ads.ini")
            << "[Databases]\nQdEMail=" << m_set.path().string() << ";N\nQdNothing=;N\n";
        GlobalDealerID = "KX73PA";
    }
    ~TransmitSetTest() override
    {
        GlobalDealerID.clear();
        std::filesystem::current_path(m_cwd);
    }

    fixtures::ScratchDir m_program;
    os::Env m_env;
    os::ScopedEnv m_scoped;
    std::filesystem::path m_cwd;
};

TEST_F(TransmitSetTest, TheListOpensWithTheReplyToAndPasswordAndTheFileCount)
{
    EXPECT_EQ(m_quote.fCreateEMailFiles("OutEmailAddress??", "QdEMail", "", 1207), 5);
    const std::vector<std::string> files = {
        "345$1207%KX73PA#QuoteHeaders.ADT", "345$1207%KX73PA#QuoteRooms.ADT",
        "345$1207%KX73PA#QuoteParts.ADT", "345$1207%KX73PA#QuoteMods.ADT",
        "345$1207%KX73PA#QuoteAddOns.ADT"};
    std::vector<ListRow> expected = {{"orders@demo-kitchens.example$Tz8q4m", 5}};
    for (const ListRow &row : listedAsOnDisk(m_set.path(), files))
        expected.push_back(row);
    EXPECT_EQ(quotes::readList(m_set / "345$1207%KX73PA#FTPList.ADT"), expected);
    EXPECT_EQ(entries(m_set.path()).size(), 6u);
}

TEST_F(TransmitSetTest, LongNamesAndAFullReplyToAreListedWhole)
{
    // A 60-character address and an 8-character password: 69 characters with the "$".
    const std::string address = std::string(47, 'o') + "@kitchens.biz";
    fixtures::setRow(m_quote.Dealer,
                     {{"CustomerNo", 12345}, {"EMailReplyTo", address}, {"PassWord", "Tz8q4mW2"}});
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("UPDATE QuoteHeaders SET QuoteNo = 98765 WHERE QuoteNo = 1207");
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
        db::Database(m_dir.path(), fixtures::quoteStoreKey())
            .exec(std::string("UPDATE ") + table + " SET QuoteNo = 98765 WHERE QuoteNo = 1207");
    m_quote.Headers.refresh();
    ASSERT_TRUE(m_quote.FindQuote(98765));

    EXPECT_EQ(m_quote.fCreateEMailFiles("", "QdEMail", "VTFA", 98765), 5);
    const std::vector<ListRow> list =
        quotes::readList(m_set / "12345$98765%KX73PAVTFA#FTPList.ADT");
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].fileName, address + "$Tz8q4mW2");
    EXPECT_EQ(list[5].fileName, "12345$98765%KX73PAVTFA#QuoteAddOns.ADT");
}

TEST_F(TransmitSetTest, NoFolderForTheAliasWritesNothing)
{
    EXPECT_EQ(m_quote.fCreateEMailFiles("", "QdNothing", "", 1207), 0);
    EXPECT_EQ(m_quote.fCreateEMailFiles("", "QdMissing", "", 1207), 0);
    EXPECT_TRUE(entries(m_set.path()).empty());
}

TEST_F(TransmitSetTest, AQuoteOtherThanTheCurrentOneGetsNoList)
{
    EXPECT_EQ(m_quote.fCreateEMailFiles("", "QdEMail", "", 5), 5);
    EXPECT_EQ(entries(m_set.path()).size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(m_set / "345$5%KX73PA#FTPList.ADT"));
}

TEST_F(TransferWriteTest, OneTableCopyIsNamedByItsSelectionAndListed)
{
    m_quote.pInitializeImportList();
    const std::string dir = m_set.path().string();
    EXPECT_EQ(m_quote.fCreateExpQuoteFiles("QuoteRooms.ADT", dir, "KX73PA", "", 1207), 1);
    EXPECT_EQ(m_quote.fCreateExpQuoteFiles("QuoteRooms", dir, "", "All", 0), 1);
    EXPECT_EQ(m_quote.fCreateExpQuoteFiles("QuoteShipTo.adt", dir, "", "All", 0), 0);
    EXPECT_EQ(m_quote.fCreateExpQuoteFiles("QuoteMods", dir, "", "", 999), 0);
    EXPECT_EQ(rowsIn(m_set.path(), "345$1207%KX73PA#QuoteRooms"), 2);
    EXPECT_EQ(rowsIn(m_set.path(), "345$All%QuoteRooms"), 4);
    EXPECT_EQ(entries(m_set.path()), (std::vector<std::string>{"345$1207%KX73PA#QuoteRooms.ADT",
                                                               "345$All%QuoteRooms.ADT"}));
    m_quote.pCreateImportList(dir, "Two");
    EXPECT_EQ(
        quotes::readList(m_set / "Two.ADT"),
        listedAsOnDisk(m_set.path(), {"345$1207%KX73PA#QuoteRooms.ADT", "345$All%QuoteRooms.ADT"}));
}

TEST_F(TransferWriteTest, AnOlderNarrowWorkingListIsMadeAgainAtTheNewWidth)
{
    db::deleteTable(m_dir.path(), "ImportList");
    db::createTable(
        m_dir.path(),
        db::TableDef{"ImportList", {db::charCol("FileName", 30), db::intCol("FileSize")}, {}},
        db::Key());
    m_quote.pInitializeImportList();
    const db::TableDef def = db::readTableDef(m_dir.path(), "ImportList", db::Key());
    EXPECT_EQ(def.columns.at(0), db::charCol("FileName", 70));
}

TEST_F(TransferWriteTest, TheListHelpersWriteTheWorkingListAsAPlainTable)
{
    m_quote.pInitializeImportList();
    m_quote.pAddFileToImportList("first$row", 0);
    m_quote.pAddFileToImportList("345$1207%QuoteRooms.ADT", 2048);
    m_quote.pSetNumOfFilesSent(1);
    m_quote.pCreateImportList(m_set.path().string(), "Import1207");
    EXPECT_EQ(quotes::readList(m_set / "Import1207.ADT"),
              (std::vector<ListRow>{{"first$row", 1}, {"345$1207%QuoteRooms.ADT", 2048}}));
    // Empty again for the next set.
    m_quote.pInitializeImportList();
    m_quote.pCreateImportList(m_set.path().string(), "Empty");
    EXPECT_TRUE(quotes::readList(m_set / "Empty.ADT").empty());
}

// A fault at any step of writing a backup: the folder holds what it held before, or the whole
// set; a failed run showed the message and raised.
TEST_F(TransferWriteTest, AFailureAtAnyStepLeavesTheFolderAsItWas)
{
    m_prompts.setFailureHandler([](const std::string &) {});
    std::ofstream(m_set / "notes.txt") << "kept";
    const std::vector<std::string> before = entries(m_set.path());
    std::vector<std::string> complete;
    dbtest::FaultVfs::install();
    const int runs = dbtest::runWithFaults(
        [&] {
            for (const std::string &name : entries(m_set.path()))
                if (name != "notes.txt")
                    std::filesystem::remove(m_set / name);
        },
        [&] {
            try {
                m_quote.fExportAllQuoteFiles(m_set.path().string());
            } catch (const quotes::TransferSetError &e) {
                throw db::IoError(e.what(), "backup"); // a failed run, for the fault runner
            }
        },
        [&](bool faulted) {
            if (!faulted) {
                complete = entries(m_set.path());
                EXPECT_EQ(complete.size(), 9u);
                return;
            }
            EXPECT_EQ(entries(m_set.path()), before);
            ASSERT_FALSE(m_prompts.shown().empty());
            EXPECT_EQ(m_prompts.shown().back().text, "Error Creating Quote files!!!");
        });
    EXPECT_GT(runs, 8);
}

// The program ends, as under kill -9, at its `stopAt`-th rename or removal of a file: the step
// is not taken and nothing of the program's own runs after it.
class CrashingEnv : public os::Env
{
public:
    explicit CrashingEnv(int stopAt) : m_stopAt(stopAt) {}
    void renameFile(const os::fs::path &from, const os::fs::path &to) override
    {
        step();
        Env::renameFile(from, to);
    }
    bool removeFile(const os::fs::path &path) override
    {
        step();
        return Env::removeFile(path);
    }

private:
    void step()
    {
        if (++m_steps == m_stopAt)
            std::_Exit(kCrashed);
    }
    int m_stopAt;
    int m_steps = 0;

public:
    static constexpr int kCrashed = 9;
};

// A backup over an older one, cut off at each of its renames and removals in turn (a child
// process ends there). The folder never holds a list naming files of two runs: it holds the
// old list with the old files, the new list with the new files, or no list; and the next backup
// removes the staging folder the cut-off one left and writes the whole set.
TEST_F(TransferWriteTest, ABackupCutOffAtAnyRenameLeavesNoListOfTwoRuns)
{
    m_prompts.setFailureHandler([](const std::string &) {});
    const int files = m_quote.fExportAllQuoteFiles(m_set.path().string());
    ASSERT_EQ(files, 7); // the store has no ship-to book
    const std::vector<std::string> oldSet = entries(m_set.path());
    const auto listed = [&] {
        std::vector<std::string> names;
        for (const ListRow &row : quotes::readList(m_set / "RestoreAll.ADT"))
            names.push_back(row.fileName);
        return names;
    };
    const std::vector<std::string> names = listed();
    // The quotes the old set and the new one hold; 1207 has one room less in the new one.
    const auto setQuotes = [&] {
        return fixtures::storeRows(
            m_set.path(), "SELECT h.QuoteNo, (SELECT count(*) FROM \"345$All%QuoteRooms\" r "
                          "WHERE r.QuoteNo = h.QuoteNo) FROM \"345$All%QuoteHeaders\" h "
                          "ORDER BY h.QuoteNo");
    };
    const std::string oldQuotes = setQuotes();
    fixtures::addSampleQuote(m_quote, 9);
    db::Database(m_dir.path(), fixtures::quoteStoreKey())
        .exec("DELETE FROM QuoteRooms WHERE QuoteNo = 1207 AND RoomId = 2");
    const std::string newQuotes = "5|2|\n9|2|\n1207|1|\n";
    ASSERT_EQ(oldQuotes, "5|2|\n1207|2|\n");

    const std::filesystem::path saved = m_dir / "old set";
    std::filesystem::copy(m_set.path(), saved);
    bool finished = false;
    int cutOff = 0;
    for (int stopAt = 1; !finished; ++stopAt) {
        SCOPED_TRACE("cut off at step " + std::to_string(stopAt));
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            CrashingEnv crashing(stopAt);
            os::ScopedEnv scoped(crashing);
            try {
                m_quote.fExportAllQuoteFiles(m_set.path().string());
            } catch (...) {
                std::_Exit(2);
            }
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2);
        finished = WEXITSTATUS(status) == 0;
        cutOff += !finished;
        if (os::env().fileExists(m_set / "RestoreAll.ADT")) {
            EXPECT_EQ(listed(), names);
            // Each file listed is there at the size the list gives: none of another run.
            for (const ListRow &row : quotes::readList(m_set / "RestoreAll.ADT"))
                EXPECT_EQ(std::int64_t(std::filesystem::file_size(m_set / row.fileName)),
                          row.fileSize)
                    << row.fileName;
            const std::string held = setQuotes();
            EXPECT_TRUE(held == oldQuotes || held == newQuotes) << held;
            EXPECT_TRUE(!finished || held == newQuotes);
        }
        // The next backup clears what this one left and writes the whole set.
        ASSERT_EQ(m_quote.fExportAllQuoteFiles(m_set.path().string()), files);
        EXPECT_EQ(entries(m_set.path()), oldSet);
        EXPECT_EQ(setQuotes(), newQuotes);
        std::filesystem::remove_all(m_set.path());
        std::filesystem::copy(saved, m_set.path());
    }
    EXPECT_GE(cutOff, files + 2); // the old list, each copy and the new list
}

} // namespace
