// Importing an export set: the decision between a new number and an overwrite, what the
// imported quote looks like, and the sets a reader refuses before it changes anything.

#include "transfer_fixture.h"

#include "platform/db/files.h"
#include "quotes/activitylog.h"

#include <fstream>

namespace {

using namespace transfertest;

// Tests fImportQuotes on sets that fExportCurrentQuoteFiles writes from the fixture's store, which
// holds quotes 1207 and 5. Each test exports 1207 into m_set and changes the store or the set. It
// then queues the confirmations and messages it expects in m_prompts, imports, and reads the store
// back by SQL. Two parameterised tables cover the choice between a new number and an overwrite,
// and the spoiled sets that are refused with no change to the store. Other tests cover the
// activity log, edit locks, older layouts, per-column value checks, the list's name rule and
// injected I/O faults. kTransmitted is an EmailStatus that blocks writing a quote under its stored
// number.
const char *const kTransmitted = "Successfully Transmitted 01/02/2026 at 10:15 AM";

// Helpers shared by every import test; each reaches the store through a fresh db::Database opened
// with the fixture's key.
class TransferImportTest : public TransferTest
{
protected:
    // The list file the export writes beside its table files; import takes this path, not the
    // folder.
    std::string list() const { return (m_set / "Import1207.ADT").string(); }
    void exportQuote()
    {
        // Five files: the header and the four tables that shape() counts.
        ASSERT_EQ(m_quote.fExportCurrentQuoteFiles(m_set.path().string(), 1207), 5);
    }
    void exec(const std::string &sql, const db::Params &params = {})
    {
        db::Database(m_dir.path(), fixtures::quoteStoreKey()).exec(sql, params);
        // The change went through a separate connection, so m_quote is refreshed to see it before
        // it acts.
        m_quote.pRefreshAll();
    }
    int count(const std::string &select)
    {
        // Reads the first field of the first row; meant for SELECT count(*) or single-value
        // queries.
        return static_cast<int>(
            db::Database(m_dir.path(), fixtures::quoteStoreKey()).query(select).field(0).asInt());
    }
    // Rooms, parts, modifications and add-ons of a quote in the store.
    std::string shape(int quoteNo)
    {
        // Four counts, each followed by a space; the sample quote gives "2 3 2 3 " (2 rooms, 3
        // parts, 2 modifications, 3 add-ons).
        std::string out;
        for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"})
            out += std::to_string(count(std::string("SELECT count(*) FROM ") + table +
                                        " WHERE QuoteNo = " + std::to_string(quoteNo))) +
                   " ";
        return out;
    }
};

// Each case: the store as the set finds it, the dealer's answers, and where the quote goes.
struct ImportCase
{
    const char *name;
    const char *setStatus;   // EmailStatus of the exported header
    const char *storeChange; // run on the store after the export
    const char *filter;      // the quote list's user filter, or ""
    // Confirmations queued in order, each with the answer the dealer gives.
    std::vector<std::pair<const char *, ui::Answer>> answers;
    int importedAs;             // 0: nothing imported
    int counterAfter;           // QuoteControl afterwards
    const char *lastNameOf1207; // the store's quote 1207 afterwards ("" when it has none)
};

// A new number is spent in three cases: no stored 1207, a transmitted header answered Yes, or No
// to the overwrite question. Each goes to 1300 and moves the counter to 1301. An overwrite keeps
// 1207 and leaves the counter at 1300. Answering No on a transmitted quote imports nothing. So
// does an overwrite of a quote the list filter hides, whose stored row keeps its changed name.
const ImportCase kImportCases[] = {
    {"NotInTheStoreTakesTheNextNumber",
     "",
     "DELETE FROM QuoteHeaders WHERE QuoteNo = 1207",
     "",
     {},
     1300,
     1301,
     ""},
    {"TransmittedAnsweredYesBecomesNew",
     kTransmitted,
     "",
     "",
     {{"The Quote cannot be written with the Current Stored QuoteNo.\r\rReason: \r"
       "Successfully Transmitted 01/02/2026 at 10:15 AM\r\r"
       "Do You want to Import this Quote as a new quote?",
       ui::Answer::Yes}},
     1300,
     1301,
     "Okafor"},
    {"TransmittedAnsweredNoImportsNothing",
     kTransmitted,
     "",
     "",
     {{"Do You want to Import this Quote as a new quote?", ui::Answer::No}},
     0,
     1300,
     "Okafor"},
    {"NoOverwriteBecomesNew",
     "",
     "UPDATE QuoteHeaders SET LastName = 'Changed' WHERE QuoteNo = 1207",
     "",
     {{"The Quote you are importing already exists.\r\rDo you want to Overwrite this quote?",
       ui::Answer::No}},
     1300,
     1301,
     "Changed"},
    {"OverwriteKeepsTheNumberAndReplacesEveryRow",
     "",
     "UPDATE QuoteHeaders SET LastName = 'Changed' WHERE QuoteNo = 1207",
     "",
     {{"Do you want to Overwrite this quote?", ui::Answer::Yes}},
     1207,
     1300,
     "Okafor"},
    {"OverwriteOfAQuoteTheFilterHidesImportsNothing",
     "",
     "UPDATE QuoteHeaders SET SalesManId = 'AB1234', LastName = 'Changed' WHERE QuoteNo = 1207",
     "KX73PA",
     {{"Do you want to Overwrite this quote?", ui::Answer::Yes}},
     0,
     1300,
     "Changed"},
};

// The import fixture combined with gtest's parameter, so each ImportCase runs with a fresh store
// and set.
class ImportDecisionTest : public TransferImportTest,
                           public ::testing::WithParamInterface<ImportCase>
{
};

TEST_P(ImportDecisionTest, TheQuoteGoesWhereTheDealerSays)
{
    const ImportCase &c = GetParam();
    // Only for a non-empty status, and before the export, so the status travels inside the set's
    // header.
    if (*c.setStatus)
        exec("UPDATE QuoteHeaders SET EmailStatus = ? WHERE QuoteNo = 1207", {c.setStatus});
    exportQuote();
    // Runs after the export, so the set still carries the original quote while the stored copy
    // differs.
    if (*c.storeChange)
        exec(c.storeChange);
    // The overwritten quote carries a room the set does not have.
    if (c.importedAs == 1207)
        exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo) VALUES (1207, 3, 3)");
    // The filter is applied to the quote list before import, which is what makes the last case
    // import nothing.
    if (*c.filter)
        m_quote.pFilterQuotes(c.filter);
    for (const auto &[question, answer] : c.answers)
        m_prompts.expectConfirm(question, answer);
    // A confirmation message is expected only when a quote is actually imported.
    if (c.importedAs)
        m_prompts.expectMessage(ui::MessageKind::Plain,
                                "The Quote has been imported as QuoteNo.:  " +
                                    std::to_string(c.importedAs));

    // fImportQuotes reports true exactly when the case expects a quote to arrive.
    EXPECT_EQ(m_quote.fImportQuotes(list(), "", "WS-A"), c.importedAs != 0);
    m_prompts.verify();
    // QuoteControl holds the next free number: 1300 before, 1301 once a new number has been spent.
    EXPECT_EQ(count("SELECT QuoteNo FROM QuoteControl"), c.counterAfter);
    // storeRows writes each row as its values each followed by '|', then a newline, so no row at
    // all gives the empty string.
    EXPECT_EQ(storeRows("SELECT LastName FROM QuoteHeaders WHERE QuoteNo = 1207"),
              *c.lastNameOf1207 ? std::string(c.lastNameOf1207) + "|\n" : "");
    if (c.importedAs) {
        // Even when overwriting, the room 3 added just before is gone (2 rooms, not 3): an
        // overwrite replaces the quote's rows instead of merging them.
        EXPECT_EQ(shape(c.importedAs), "2 3 2 3 ");
        // The imported quote becomes m_quote's current quote.
        EXPECT_EQ(m_quote.fGetQuoteNo(), c.importedAs);
        // The imported header arrives with an empty EmailStatus, even in the transmitted case.
        EXPECT_EQ(
            storeRows("SELECT LastName, Notes, EmailStatus FROM QuoteHeaders WHERE QuoteNo = " +
                      std::to_string(c.importedAs)),
            "Okafor|Side door||\n");
    }
    EXPECT_EQ(shape(5), "2 3 2 3 "); // another quote is never touched
}

// Test names come from ImportCase::name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, ImportDecisionTest, ::testing::ValuesIn(kImportCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The activity log of the current user says where an imported quote went: a new number names
// the number it came from, an overwrite the quote it replaced.
TEST_F(TransferImportTest, TheActivityLogSaysWhereTheImportWent)
{
    // The log is written under the working directory, so a scratch program folder keeps it apart
    // and lets it be read back.
    fixtures::ScratchDir program;
    os::Env env;
    os::ScopedEnv scoped(env);
    env.setWorkingDirectory(program.path());
    TCL log;
    // CL and GlobalDealerID are globals the import logs through; the dealer id names the log file,
    // C_KX73PA_Log.qdc.
    CL = &log;
    GlobalDealerID = "KX73PA";
    // Restore's destructor clears the globals however the test ends, including on an early ASSERT
    // return.
    struct Restore
    {
        ~Restore()
        {
            CL = nullptr;
            GlobalDealerID.clear();
        }
    } restore;
    // The first import answers No and becomes 1300; the second, from the same set, answers Yes and
    // overwrites 1207.
    const struct
    {
        const char *name;
        ui::Answer overwrite;
        const char *entry;
    } cases[] = {
        {"as a new quote", ui::Answer::No, "Quote # 1300 created  from  Import Quote # 1207"},
        {"over the stored quote", ui::Answer::Yes,
         "Quote # 1207 overwritten by Import Quote # 1207"},
    };
    exportQuote();
    // The log file keeps earlier entries, so the expected lines pile up across the two passes.
    std::vector<std::string> expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.expectConfirm("Do you want to Overwrite this quote?", c.overwrite);
        // Only the start of the message is given, since the number differs between the two passes.
        m_prompts.expectMessage(ui::MessageKind::Plain,
                                "The Quote has been imported as QuoteNo.:  ");
        ASSERT_TRUE(m_quote.fImportQuotes(list(), "", "WS-A"));
        m_prompts.verify();
        // Newest first; each line is date, time, the heading of entry type 10, the text.
        expected.insert(expected.begin(), "\t" + TCL::fGetHeadingType(10) + "\t" + c.entry);
        // The whole log is reread after each import, so each pass checks every entry written so
        // far.
        std::ifstream in(program.path() / "LogFiles" / "C_KX73PA_Log.qdc");
        std::vector<std::string> tails;
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) {
                // Strips a trailing carriage return, so CRLF lines compare equal to the expected
                // text.
                if (line.back() == '\r')
                    line.pop_back();
                // Skips the date and the time. For "d\tt\th\ttext" the first tab is at 1 and the
                // second at 3, so the kept tail is "\th\ttext".
                const auto time = line.find('\t', line.find('\t') + 1);
                tails.push_back(line.substr(time));
            }
        EXPECT_EQ(tails, expected);
    }
}

TEST_F(TransferImportTest, TheHeaderArrivesUnlockedUntransmittedInTheEditionWhateverTheFilter)
{
    // The stored header is transmitted, locked by WS-B, owned by salesman AB1234 and marked 'Qd',
    // and the export carries all of this.
    exec("UPDATE QuoteHeaders SET EmailStatus = ?, SalesManId = 'AB1234', Editing = 1, "
         "CurrentEditor = 'WS-B', ProgramType = 'Qd' WHERE QuoteNo = 1207",
         {kTransmitted});
    exportQuote();
    // Deleting the stored quote means the import takes a new number without any question.
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 1207");
    m_quote.pFilterQuotes("KX73PA"); // the list does not show quotes of AB1234
    m_prompts.expectMessage(ui::MessageKind::Plain, "imported as QuoteNo.:  1300");
    // "VT" is expected to become the header's ProgramType; no workstation is passed here.
    EXPECT_TRUE(m_quote.fImportQuotes(list(), "VT"));
    // Status, lock and editor are cleared, and the salesman survives the filter. InvoiceNo records
    // 1207, the number the quote came from.
    EXPECT_EQ(storeRows("SELECT EmailStatus, ProgramType, Editing, CurrentEditor, SalesManId, "
                        "InvoiceNo FROM QuoteHeaders WHERE QuoteNo = 1300"),
              "|VT|0||AB1234|1207|\n");
}

// An overwrite waits on the edit lock: another workstation's lock refuses it, while the importing
// workstation's own lock lets it through.
TEST_F(TransferImportTest, AnOverwriteIsRefusedWhileAnotherWorkstationHoldsTheQuote)
{
    exportQuote();
    exec("UPDATE QuoteHeaders SET Editing = 1, CurrentEditor = 'WS-B', LastName = 'Held' "
         "WHERE QuoteNo = 1207");
    // A dump of the whole store, taken after the lock is set, to prove the refusal writes nothing.
    const std::string before = fixtures::storeDump(m_dir.path());
    m_prompts.expectConfirm("Do you want to Overwrite this quote?", ui::Answer::Yes);
    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the
    // TransferSetError.
    EXPECT_THROW(
        {
            try {
                m_quote.fImportQuotes(list(), "", "WS-A");
            } catch (const quotes::TransferSetError &e) {
                EXPECT_STREQ(e.what(), "This operation can not be performed!!!\r\r"
                                       "Record is currently being edited by another user.");
                throw;
            }
        },
        quotes::TransferSetError);
    // The dealer has already answered Yes, yet the store is byte for byte as before: the lock
    // check runs before any write.
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    // Held by this workstation itself: the overwrite goes ahead.
    exec("UPDATE QuoteHeaders SET CurrentEditor = 'WS-A' WHERE QuoteNo = 1207");
    m_prompts.expectConfirm("Do you want to Overwrite this quote?", ui::Answer::Yes)
        .expectMessage(ui::MessageKind::Plain, "imported as QuoteNo.:  1207");
    EXPECT_TRUE(m_quote.fImportQuotes(list(), "", "WS-A"));
    // The stored name 'Held' is replaced by the set's 'Okafor'.
    EXPECT_EQ(storeRows("SELECT LastName FROM QuoteHeaders WHERE QuoteNo = 1207"), "Okafor|\n");
}

TEST_F(TransferImportTest, ASetWithoutAHeaderImportsNothing)
{
    exportQuote();
    // A new list naming only the rooms file takes the place of the exported list; its header file
    // stays in the folder but is no longer listed.
    quotes::TransferList rows;
    rows.pAddFileToImportList("345$1207%QuoteRooms.ADT", 1);
    std::filesystem::remove(m_set / "Import1207.ADT");
    rows.pCreateImportList(m_set.path(), "Import1207");
    // A set without a header is not an error here: the call returns false rather than throwing.
    EXPECT_FALSE(m_quote.fImportQuotes(list(), ""));
    // Both stored quotes, 1207 and 5, remain and nothing is added.
    EXPECT_EQ(count("SELECT count(*) FROM QuoteHeaders"), 2);
}

// Sets a reader refuses: each change to a good export set, and the refusal's words.
struct RefusedCase
{
    const char *name;
    // Spoils a good set; it gets the set's folder and the store's folder (copyWhole reads the
    // store).
    std::function<void(const std::filesystem::path &set, const std::filesystem::path &store)> spoil;
    // A part of the expected message; the test looks for it as a substring of what().
    const char *refusal;
};

// Rewrites the list with one row's name changed.
void relist(const std::filesystem::path &set, const std::string &from, const std::string &to)
{
    quotes::TransferList rows;
    for (const quotes::ListRow &row : quotes::readList(set / "Import1207.ADT"))
        rows.pAddFileToImportList(row.fileName == from ? to : row.fileName, row.fileSize);
    // The old list is removed first, so the rewritten list takes its place under the same name.
    std::filesystem::remove(set / "Import1207.ADT");
    rows.pCreateImportList(set, "Import1207");
}

void replaceFile(const std::filesystem::path &from, const std::filesystem::path &to)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// Replaces a copy of the set with every row of the store's table (quotes 1207 and 5).
void copyWhole(const std::filesystem::path &set, const std::filesystem::path &store,
               const std::string &table)
{
    // Rows of every quote are copied, so a header copy holds 2 quotes (1207 and 5) and a parts
    // copy holds parts of quote 5.
    const std::string stem = "345$1207%" + table;
    db::deleteTable(set, stem);
    db::Database(store, fixtures::quoteStoreKey())
        .copyQueryToTable("SELECT * FROM " + table, {}, set, stem, fixtures::quoteStoreKey());
}

// Each spoil breaks one rule: a name leaving the folder, a table an import may not fill, two files
// for one table, a missing file, a file the key does not open, a column the table lacks, a header
// with two quotes, rows of another quote, and a value of the wrong type.
const RefusedCase kRefused[] = {
    {"ANameOutsideTheFolder",
     [](auto &set, auto &) {
         relist(set, "345$1207%QuoteRooms.ADT", "../345$1207%QuoteRooms.ADT");
     },
     "../345$1207%QuoteRooms.ADT is not a file of the list's folder."},
    {"ATableAnImportDoesNotFill",
     [](auto &set, auto &) {
         // The file is renamed as well as relisted, so the refusal comes from the target table,
         // not from a missing file.
         std::filesystem::rename(set / "345$1207%QuoteRooms.ADT", set / "345$1207%Dealer.ADT");
         relist(set, "345$1207%QuoteRooms.ADT", "345$1207%Dealer.ADT");
     },
     "345$1207%Dealer.ADT is not aimed at a table this set may fill."},
    {"TwoFilesForOneTable",
     [](auto &set, auto &) {
         // Table matching ignores case and the text before '%', so this copy of the rooms file
         // aims at QuoteRooms a second time; the mods row it replaces leaves the mods file
         // unlisted.
         replaceFile(set / "345$1207%QuoteRooms.ADT", set / "x%QUOTEROOMS.adt");
         relist(set, "345$1207%QuoteMods.ADT", "x%QUOTEROOMS.adt");
     },
     "x%QUOTEROOMS.adt fills a table a file before it fills."},
    {"AFileThatIsNotThere",
     [](auto &set, auto &) { std::filesystem::remove(set / "345$1207%QuoteParts.ADT"); },
     "345$1207%QuoteParts.ADT cannot be opened"},
    {"APlainCopy",
     [](auto &set, auto &) {
         db::decryptTable(set, "345$1207%QuoteMods", fixtures::quoteStoreKey());
     },
     "345$1207%QuoteMods.ADT cannot be opened (not encrypted"},
    {"AColumnTheTableLacks",
     [](auto &set, auto &) {
         db::addColumn(set, "345$1207%QuoteAddOns", fixtures::quoteStoreKey(),
                       db::charCol("Stray", 5));
     },
     "345$1207%QuoteAddOns.ADT does not fit table QuoteAddOns (column Stray"},
    {"AHeaderCopyWithTwoQuotes",
     [](auto &set, auto &store) { copyWhole(set, store, "QuoteHeaders"); },
     "345$1207%QuoteHeaders.ADT holds 2 quotes, an export holds one."},
    {"RowsOfAnotherQuote", [](auto &set, auto &store) { copyWhole(set, store, "QuoteParts"); },
     "345$1207%QuoteParts.ADT holds rows of another quote than its header."},
    {"AQuantityThatIsNoNumber",
     [](auto &set, auto &) {
         // Room 2's part is the third row of the parts copy, which the refusal names as row 3.
         db::Database(set, fixtures::quoteStoreKey())
             .exec("UPDATE \"345$1207%QuoteParts\" SET Qty = 'abc' WHERE RoomId = 2");
     },
     "345$1207%QuoteParts.ADT row 3, column Qty: \"abc\" is not a whole number"},
};

// The import fixture with a RefusedCase parameter; each case gets its own store and set.
class RefusedImportTest : public TransferImportTest,
                          public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedImportTest, TheSetIsRefusedBeforeAnyChange)
{
    exportQuote();
    // Spoiled after the export, so the list and the other files stay as the export wrote them.
    GetParam().spoil(m_set.path(), m_dir.path());
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 1207"); // an import would need no question
    const std::string before = fixtures::storeDump(m_dir.path());
    // No prompts are queued: a refusal must come before any question or message, and reaching the
    // next line is a failure.
    try {
        m_quote.fImportQuotes(list(), "");
        ADD_FAILURE() << "imported";
    } catch (const quotes::TransferSetError &e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().refusal), std::string::npos) << e.what();
    }
    // Nothing may change, because every check runs before the first write.
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
}

// The case names become test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedImportTest, ::testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TransferImportTest, ACopyFromAnOlderNarrowerLayoutIsReadByName)
{
    exportQuote();
    // The rooms copy with a RoomName of 10 characters.
    const std::string stem = "345$1207%QuoteRooms";
    // The definition comes from the store's own QuoteRooms layout, renamed to the set's stem.
    db::TableDef def = quotes::toTableDef(quotes::quoteTable("QuoteRooms"), stem);
    def.indexes.clear();
    // Only this column is narrowed; the copy keeps the rest of the layout.
    def.columns[3] = db::charCol("RoomName", 10);
    db::deleteTable(m_set.path(), stem);
    db::createTable(m_set.path(), def, fixtures::quoteStoreKey());
    // The one row names its columns, so the copy's order need not match the store's.
    db::Database(m_set.path(), fixtures::quoteStoreKey())
        .exec("INSERT INTO " + db::quoteName(stem) +
              " (QuoteNo, RoomId, RoomNo, RoomName) VALUES (1207, 1, 1, 'Pantry')");
    // With no stored 1207 the import needs no question and lands on 1300.
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 1207");
    m_prompts.expectMessage(ui::MessageKind::Plain, "imported as QuoteNo.:  1300");
    EXPECT_TRUE(m_quote.fImportQuotes(list(), ""));
    // Only the one room of the replaced copy arrives, with its text read by column name.
    EXPECT_EQ(storeRows("SELECT RoomId, RoomName FROM QuoteRooms WHERE QuoteNo = 1300"),
              "1|Pantry|\n");
}

TEST_F(TransferImportTest, MissingFilesAreNamedOnePerLine)
{
    exportQuote();
    // All listed files present gives "". Each missing name is added after a carriage return, in
    // list order.
    EXPECT_EQ(m_quote.fFindAllFiles(list()), "");
    std::filesystem::remove(m_set / "345$1207%QuoteMods.ADT");
    std::filesystem::remove(m_set / "345$1207%QuoteAddOns.ADT");
    EXPECT_EQ(m_quote.fFindAllFiles(list()), "\r345$1207%QuoteMods.ADT\r345$1207%QuoteAddOns.ADT");
    // A name that leaves the folder is never looked for outside it.
    std::ofstream(m_set.path().parent_path() / "outside.ADT") << "x";
    // A file named ../outside.ADT exists one level up, yet the name is still reported missing,
    // because lookups stay inside the set's folder.
    relist(m_set.path(), "345$1207%QuoteRooms.ADT", "../outside.ADT");
    EXPECT_NE(m_quote.fFindAllFiles(list()).find("\r../outside.ADT"), std::string::npos);
    std::filesystem::remove(m_set.path().parent_path() / "outside.ADT");
}

// Each value of a set held to its column: the file, column and value put into a good export
// set of quote 1207, and the words of the refusal ("" when the value is taken).
TEST_F(TransferImportTest, EveryValueIsHeldToItsColumn)
{
    exportQuote();
    // 6001 characters: over every column limit here except Notes, which accepts it.
    const std::string wide(6001, 'X');
    const struct
    {
        const char *table;
        const char *column;
        db::Value value;
        const char *refusal;
    } cases[] = {
        {"QuoteParts", "Qty", "abc",
         "column Qty: \"abc\" is not a whole number from -32768 to 32767."},
        {"QuoteParts", "Qty", 40000,
         "column Qty: \"40000\" is not a whole number from -32768 to 32767."},
        {"QuoteParts", "Qty", 2.5,
         "column Qty: \"2.5\" is not a whole number from -32768 to 32767."},
        {"QuoteParts", "Qty", 32768,
         "column Qty: \"32768\" is not a whole number from -32768 to 32767."},
        {"QuoteParts", "Qty", -32769,
         "column Qty: \"-32769\" is not a whole number from -32768 to 32767."},
        {"QuoteParts", "Qty", 32767, ""},
        {"QuoteParts", "Qty", -32768, ""},
        {"QuoteParts", "Qty", " ", ""},
        {"QuoteParts", "PartName", wide,
         "column PartName: a text of 6001 characters is longer than the column's 16."},
        {"QuoteParts", "PartName", "B15-1234567890AB    ", ""},
        {"QuoteParts", "PartName", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", ""},
        {"QuoteParts", "PartName", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ",
         "column PartName: a text of 17 characters is longer than the column's 16."},
        {"QuoteParts", "PartName", db::Blob{"\x01"},
         "column PartName: binary data is no value of this column."},
        {"QuoteParts", "Height", "wide", "column Height: \"wide\" is not a number."},
        {"QuoteParts", "Height", 30, ""},
        {"QuoteParts", "ModsMask", 3000000000LL,
         "column ModsMask: \"3000000000\" is not a whole number from -2147483648 to 2147483647."},
        {"QuoteParts", "ModsMask", 2147483648LL,
         "column ModsMask: \"2147483648\" is not a whole number from -2147483648 to 2147483647."},
        {"QuoteParts", "ModsMask", -2147483649LL,
         "column ModsMask: \"-2147483649\" is not a whole number from -2147483648 to 2147483647."},
        {"QuoteParts", "ModsMask", 2147483647LL, ""},
        {"QuoteParts", "ModsMask", -2147483648LL, ""},
        {"QuoteHeaders", "QuoteDate", "not a date",
         "column QuoteDate: \"not a date\" is not a date."},
        {"QuoteHeaders", "QuoteDate", "2026-02-30",
         "column QuoteDate: \"2026-02-30\" is not a date."},
        {"QuoteHeaders", "QuoteDate", "2026-02-28", ""},
        {"QuoteHeaders", "RushOrder", 7, "column RushOrder: \"7\" is not True or False."},
        {"QuoteHeaders", "RushOrder", 2, "column RushOrder: \"2\" is not True or False."},
        {"QuoteHeaders", "RushOrder", -1, "column RushOrder: \"-1\" is not True or False."},
        {"QuoteHeaders", "RushOrder", 1, ""},
        {"QuoteHeaders", "RushOrder", 0, ""},
        {"QuoteHeaders", "Notes", db::Blob{"\x01"},
         "column Notes: binary data is no value of this column."},
        {"QuoteHeaders", "Notes", wide, ""},
    };
    // Cases show the limits: Qty holds -32768 to 32767 and ModsMask -2147483648 to 2147483647.
    // PartName counts 16 characters, not bytes, so sixteen Å pass and seventeen fail. It also
    // passes a 20-character value whose last 4 are spaces, so trailing blanks are not counted. A
    // blank Qty is taken, RushOrder takes only 0 and 1, and a date with a day past the month's end
    // is refused.
    const std::filesystem::path set = m_set.path();
    for (const auto &c : cases) {
        const std::string stem = std::string("345$1207%") + c.table;
        // A copy kept aside so each case starts from the good file; it is moved back at the end of
        // the pass.
        const std::filesystem::path kept = set.parent_path() / "kept.ADT";
        std::filesystem::copy_file(set / (stem + ".ADT"), kept);
        // The last row: the header's only one, room 2's part.
        db::Database(set, fixtures::quoteStoreKey())
            .exec("UPDATE " + db::quoteName(stem) + " SET " + db::quoteName(c.column) +
                      " = ? WHERE rowid = (SELECT max(rowid) FROM " + db::quoteName(stem) + ")",
                  {c.value});
        const std::string row = c.table == std::string("QuoteParts") ? "row 3, " : "row 1, ";
        try {
            // The list is checked and then its values, with no import; a bad value throws
            // TransferSetError.
            quotes::checkSetValues(
                set,
                quotes::checkSet(list(), quotes::quoteSetTables(), {}, fixtures::quoteStoreKey()),
                fixtures::quoteStoreKey());
            // Reaching here means the value was taken, which only cases with an empty refusal
            // allow.
            EXPECT_EQ(*c.refusal, '\0') << c.column << " taken";
        } catch (const quotes::TransferSetError &e) {
            // The full message is compared: a fixed prefix, the file, the row, then the case's
            // words.
            EXPECT_EQ(e.what(), "The set cannot be read: " + stem + ".ADT " + row + c.refusal)
                << c.column;
        }
        // rename moves the kept copy back over the changed file, ready for the next case.
        std::filesystem::rename(kept, set / (stem + ".ADT"));
    }
}

// A list of an older installation: FileName of 30 characters.
TEST_F(TransferImportTest, AListOfThirtyCharactersIsReadAlike)
{
    exportQuote();
    // The current list's rows, to be written back in a table of the older width.
    const std::vector<quotes::ListRow> rows = quotes::readList(m_set / "Import1207.ADT");
    std::filesystem::remove(m_set / "Import1207.ADT");
    db::createTable(
        m_set.path(),
        db::TableDef{"Import1207", {db::charCol("FileName", 30), db::intCol("FileSize")}, {}},
        db::Key());
    db::Database sql(m_set.path(), db::Key());
    for (const quotes::ListRow &row : rows)
        sql.exec("INSERT INTO Import1207 VALUES (?, ?)", {row.fileName, row.fileSize});
    // The older list must read back to the same rows before the import relies on it.
    EXPECT_EQ(quotes::readList(m_set / "Import1207.ADT"), rows);
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 1207");
    m_prompts.expectMessage(ui::MessageKind::Plain, "imported as QuoteNo.:  1300");
    EXPECT_TRUE(m_quote.fImportQuotes(list(), ""));
}

// An import under an I/O fault at every step: the store as it was (no number spent, no part of
// a quote) or the quote complete under its new number.
TEST_F(TransferImportTest, AFailureHalfwaySpendsNoNumberAndLeavesNoPartialQuote)
{
    exportQuote();
    // With no stored 1207 the import needs no question and would take a new number.
    exec("DELETE FROM QuoteHeaders WHERE QuoteNo = 1207");
    // m_quote's tables are closed before fixtures::runFaulted works on the same store folder
    // through its own TQuote.
    m_quote.CloseAllTables();
    m_quote.tUserInfo.close();
    // Prompts that fail under a fault are ignored, so no step is cut short by a prompt error.
    m_prompts.setFailureHandler([](const std::string &) {});
    // The set's names before the runs; each run must leave the folder exactly as it was.
    const std::vector<std::string> set = entries(m_set.path());
    fixtures::runFaulted(
        m_dir.path(), [](TQuote &) {},
        [&](TQuote &quote) {
            try {
                quote.fImportQuotes(list(), "");
            } catch (const quotes::TransferSetError &e) {
                // A refusal caused by a fault is rethrown as db::IoError, so the harness sees
                // every failure as one kind.
                throw db::IoError(e.what(), "import");
            }
        },
        [&](const std::filesystem::path &) { EXPECT_EQ(entries(m_set.path()), set); });
}

} // namespace

namespace {

// The name rule of a set's list, row by row: what a reader makes of each name (the file itself
// is there for the names it accepts).
TEST_F(TransferImportTest, EveryListedNameIsHeldToTheNameRule)
{
    exportQuote();
    const struct
    {
        const char *name;
        const char *refusal; // "" when the row is taken
    } cases[] = {
        {"345$1207%QuoteRooms.ADT", ""},
        {"345$1207%QuoteHeaders.ADM", ""}, // a memo file of an older set: passed over
        {"345$1207%quoterooms.adt", ""},   // case ignored, the file found as it is spelt
        {"", "is not a file of the list's folder."},
        {".", "is not a file of the list's folder."},
        {"..", "is not a file of the list's folder."},
        {"sub/345$1207%QuoteRooms.ADT", "is not a file of the list's folder."},
        {"sub\\345$1207%QuoteRooms.ADT", "is not a file of the list's folder."},
        {"345$1207QuoteRooms.ADT", "names no table."},
        {"345$1207%QuoteRooms.TXT", "is not a table file."},
        {"345$1207%QuoteRooms", "is not a table file."},
        {"345$1207%.ADT", "is not aimed at a table this set may fill."},
        {"345$1207%a%QuoteRooms.ADT", "is not aimed at a table this set may fill."},
        {"345$1207%ImportList.ADT", "is not aimed at a table this set may fill."},
        {"345$1207%UserInfo.ADT", "is not aimed at a table this set may fill."},
    };
    // The cases run from accepted names (case ignored, an older memo file passed over) through
    // names leaving the folder, names with no table, names that are not table files, and names
    // aimed at tables an import may not fill.
    const quotes::TransferTarget store{m_dir.path(), fixtures::quoteStoreKey()};
    for (const auto &c : cases) {
        quotes::TransferList rows;
        // The size is 0 because only the name rule is under test.
        rows.pAddFileToImportList(c.name, 0);
        // A list per case ("Case0", "Case1", ...), named from the case's index so no two lists
        // collide.
        const std::string stem = "Case" + std::to_string(&c - cases);
        rows.pCreateImportList(m_set.path(), stem);
        const std::filesystem::path path = m_set / (stem + ".ADT");
        try {
            // checkSet alone applies the name rule; no import runs.
            const std::vector<quotes::SetFile> files =
                quotes::checkSet(path, quotes::quoteSetTables(), {}, store.key);
            EXPECT_EQ(*c.refusal, '\0') << c.name << " taken";
            // A name taken with an ADT ending yields exactly one file; the .ADM memo file yields
            // none.
            if (std::string(c.name).ends_with("ADT") || std::string(c.name).ends_with("adt")) {
                EXPECT_EQ(files.size(), 1u) << c.name;
            }
        } catch (const quotes::TransferSetError &e) {
            // A throw is only allowed for a case that names a refusal, and then what() must
            // contain its words.
            EXPECT_NE(*c.refusal, '\0') << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

} // namespace
