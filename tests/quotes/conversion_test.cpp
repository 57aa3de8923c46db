// Converting a quote priced at AB to the catalog's numbers at AC: the room parameters (the
// special codes with the translation table, an empty catalog, the generic choices), parts and
// their masks, modifications, the held messages, and that a failure leaves the quote whole.

#include "tests/fixtures/catalog_quote_fixture.h"
#include "tests/fixtures/quote_faults.h"

#include "demo/demo_quote.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fixtures::Row;
using Values = std::vector<std::pair<std::string, db::Value>>;

// Translation rows added to RmParmTranslateAC: (ParmType, STY, GoodVal).
struct Translation
{
    // The three texts are written unchanged into one RmParmTranslateAC row by build's callback, so
    // an empty goodVal stores an empty value, which the room cases use to empty a choice.
    const char *type, *style, *goodVal;
};

// A room that is consistent with the sample catalog at AC: every special code and generic
// choice carries the number AC gives its abbreviation.
void addRoom(TQuote &quote, int roomId, const std::string &name)
{
    // Each code column is paired with the Parm column holding its number, e.g. STY with Parm1 and
    // CUPD with Parm24, and RoomNo is set equal to RoomId.
    fixtures::addRow(quote.Rooms,
                     {{"QuoteNo", 1},  {"RoomId", roomId}, {"RoomNo", roomId}, {"RoomName", name},
                      {"STY", "SHK"},  {"Parm1", 1},       {"FIN", "NAT"},     {"Parm2", 1},
                      {"FOP", "NP"},   {"Parm3", 1},       {"HIN", "CON"},     {"Parm8", 1},
                      {"CBX", "F"},    {"Parm18", 1},      {"UPD", "F"},       {"Parm19", 1},
                      {"DRF", "5"},    {"Parm20", 1},      {"SPC", "MAP"},     {"Parm21", 1},
                      {"CAT", "STD"},  {"Parm22", 1},      {"CUPD", "CUP2"},   {"Parm24", 2},
                      {"COE-U", "OG"}, {"Parm28", 2}});
}

// Group, class and both mask words are stored as given, so a test can give a part values the
// catalog does not hold and see whether conversion replaces them.
void addPart(TQuote &quote, int roomId, int partId, const std::string &name, int group, int cls,
             int mask, int mask2)
{
    fixtures::addRow(quote.Parts, {{"QuoteNo", 1},
                                   {"RoomId", roomId},
                                   {"PartId", partId},
                                   {"PartName", name},
                                   {"GroupNo", group},
                                   {"ClassNo", cls},
                                   {"ModsMask", mask},
                                   {"ModsMask2", mask2}});
}

// no is the mod's number at AB; the conversion rewrites ModNo by looking the code up in the
// catalog at AC.
void addMod(TQuote &quote, int roomId, int partId, int modId, const std::string &code, int no)
{
    fixtures::addRow(quote.Mods, {{"QuoteNo", 1},
                                  {"RoomId", roomId},
                                  {"PartId", partId},
                                  {"ModId", modId},
                                  {"ModCode", code},
                                  {"ModNo", no}});
}

// Each test calls build, or openCatalog itself, first; the helpers below read the store through a
// separate db::Database, so they see only what has been posted.
class ConversionTest : public fixtures::CatalogQuoteTest
{
protected:
    // The catalog built from `builder` with `translations` added at AC, opened at AC; quote 1
    // at AB with room 1 "Kitchen" (part 1 B15 with the mods FE and ROS, part 2 W3030) and
    // room 2 "Bath" (part 1 V24), all consistent with AC.
    void build(const fixtures::CatalogBuilder &builder = {},
               const std::vector<Translation> &translations = {})
    {
        // The callback runs on the built catalog directory before it is opened, so the translation
        // rows are part of the AC tables that OpenAllTables then loads.
        openCatalog(builder, [&](const std::filesystem::path &dir) {
            db::Table t;
            t.setDirectory(dir);
            t.setTableName("RmParmTranslateAC");
            t.setKey(fixtures::catalogKey());
            t.open();
            for (const Translation &r : translations)
                fixtures::addRow(t,
                                 {{"ParmType", r.type}, {"STY", r.style}, {"GoodVal", r.goodVal}});
        });
        // The catalog is opened at AC before the quote store; converting to a version the catalog
        // is not open at throws, as the CatalogNotOpenAtTheVersion failure case shows.
        ASSERT_TRUE(m_catalog.OpenAllTables("AC", true));
        openLinked();
        // Quote 1 is the only header and starts at AB, the version the conversion replaces.
        m_quote.Headers.append();
        m_quote.Headers.field("QuoteNo").set(1);
        m_quote.Headers.field("PriceVers").set("AB");
        m_quote.Headers.post();
        // Both rooms are consistent with AC, so any change a test sees in them comes from its own
        // edits.
        addRoom(m_quote, 1, "Kitchen");
        addRoom(m_quote, 2, "Bath");
        // B15 offers mods 1-9 (511); FE (2) and ROS (3) are on it: 511 - 2 - 4.
        addPart(m_quote, 1, 1, "B15", 1, 1, 505, 0);
        addPart(m_quote, 1, 2, "W3030", 2, 10, 15, 0);
        addPart(m_quote, 2, 1, "V24", 4, 30, 3, 0);
        addMod(m_quote, 1, 1, 1, "FE", 2);
        addMod(m_quote, 1, 1, 2, "ROS", 3);
        // Leaves the header dataset on quote 1 before a test adds rows or converts.
        ASSERT_TRUE(m_quote.Headers.findKey({1}));
    }

    // Sets columns of a stored room.
    void setRoom(int roomId, const Values &values)
    {
        // Fails the test when the room is not stored; otherwise the values are posted at once, so
        // the SQL helpers see them.
        ASSERT_TRUE(m_quote.Rooms.findKey({1, roomId}));
        m_quote.Rooms.edit();
        for (const auto &[column, value] : values)
            m_quote.Rooms.field(column).set(value);
        m_quote.Rooms.post();
    }

    std::string stored(const std::string &select)
    {
        db::Database sql(m_dir.path(), fixtures::quoteStoreKey());
        db::Query q = sql.query(select);
        return q.isEmpty() ? "<none>" : q.field(0).asString();
    }
    std::string room(int roomId, const std::string &column)
    {
        // Column names are double-quoted because some, such as COE-U, contain a hyphen that SQL
        // would otherwise read as a minus.
        return stored("SELECT \"" + column +
                      "\" FROM QuoteRooms WHERE RoomId = " + std::to_string(roomId));
    }
    std::string part(int roomId, int partId, const std::string &column)
    {
        return stored("SELECT \"" + column + "\" FROM QuoteParts WHERE RoomId = " +
                      std::to_string(roomId) + " AND PartId = " + std::to_string(partId));
    }
    // Always reads room 1; room 2's mods are queried directly where a test needs them.
    std::string mod(int partId, int modId)
    {
        return stored("SELECT ModNo FROM QuoteMods WHERE RoomId = 1 AND PartId = " +
                      std::to_string(partId) + " AND ModId = " + std::to_string(modId));
    }

    // Every test converts to AC with the same date text; the first test shows it stored month
    // first in ISO form, and a text that is no date makes the whole call throw.
    quotes::ConversionResult convert() { return m_quote.pConvertQuoteInfo("AC", "12/01/2026"); }

    // Keeps only the text of each held message, in the order held, so tests compare the sequence
    // without the kind.
    static std::vector<std::string> texts(const quotes::ConversionResult &r)
    {
        std::vector<std::string> out;
        for (const ui::HeldMessage &m : r.messages)
            out.push_back(m.text);
        return out;
    }
};

// The held texts use carriage returns as line breaks; a room is reported once however many of its
// parameters were discontinued, as TwoDiscontinuedGenericsOneMessage checks.
const std::string kKitchenDiscontinued =
    "Please check the Rooms Page!!!\r\rSome of the Room Parameters for Room: Kitchen\r"
    "have been Discontinued!";
const std::string kBathDiscontinued =
    "Please check the Rooms Page!!!\r\rSome of the Room Parameters for Room: Bath\r"
    "have been Discontinued!";

// With the sample catalog unchanged at AC, no row of the dump differs, no message is held and no
// problem reported; only the header's version and effective date are checked as new.
TEST_F(ConversionTest, AQuoteWhoseNumbersDidNotChangeReadsBackIdenticalAndIsLabelled)
{
    build();
    const std::string before = fixtures::storeDump(m_dir.path());
    const quotes::ConversionResult result = convert();
    EXPECT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    EXPECT_EQ(stored("SELECT PriceVers FROM QuoteHeaders"), "AC");
    EXPECT_EQ(stored("SELECT EffectiveDate FROM QuoteHeaders"), "2026-12-01");
    // The datasets show the stored rows, on the first room.
    EXPECT_EQ(m_quote.Headers.field("PriceVers").asString(), "AC");
    EXPECT_EQ(m_quote.fGetRoomNo(), 1);
}

// The catalog edits exercise each branch of part conversion: a part found in its group, a part
// whose group and class change, a mod absent from its group, and a part the catalog lacks.
TEST_F(ConversionTest, PartsTakeTheNewGroupClassAndMasksAndTheirModsTheNewNumbers)
{
    build(fixtures::CatalogBuilder()
              // W3030 moves to group 3, class 12; its FE is number 1 there.
              .withCell("AC", "Cabinets", "PartName", "W3030", "GroupNo", 3)
              .withCell("AC", "Cabinets", "PartName", "W3030", "ClassNo", 12)
              // ROS is renumbered 40 in every group (1 and 3), so its bit is in the second word.
              .withCell("AC", "CabMods", "ModCode", "ROS", "ModNo", 40)
              .withCell("AC", "Cabinets", "PartName", "B15", "ModsMask2", 255));
    // LTR is stored as 4, but group 1 has no LTR at AC, so its number becomes 0 and it removes no
    // bit from the rebuilt mask.
    addMod(m_quote, 1, 1, 3, "LTR", 4); // a code group 1 lacks
    addMod(m_quote, 1, 2, 1, "FE", 2);
    addPart(m_quote, 2, 2, "ZZ9", 5, 50, 77, 88);
    addMod(m_quote, 2, 2, 1, "ROS", 3);
    const quotes::ConversionResult result = convert();

    // B15: mask 511 less FE (bit 1); ROS 40 clears bit 7 of 255; LTR became 0 and clears none.
    EXPECT_EQ(mod(1, 1), "2");
    // The expected masks follow mod n standing for bit n-1 across 32-bit words: FE 2 is bit 1, so
    // 511 - 2 = 509; ROS 40 is bit 39, bit 7 of the second word, so 255 - 128 = 127, and the first
    // word's bit 2 is no longer cleared.
    EXPECT_EQ(mod(1, 2), "40");
    EXPECT_EQ(mod(1, 3), "0");
    EXPECT_EQ(part(1, 1, "ModsMask"), "509");
    EXPECT_EQ(part(1, 1, "ModsMask2"), "127");
    // W3030: group 3, class 12, mask 15 less FE as number 1 there (bit 0).
    EXPECT_EQ(part(1, 2, "GroupNo"), "3");
    EXPECT_EQ(part(1, 2, "ClassNo"), "12");
    EXPECT_EQ(mod(2, 1), "1");
    EXPECT_EQ(part(1, 2, "ModsMask"), "14");
    // ZZ9 is not in the catalog: its row stays, its mod is looked up in group 1.
    EXPECT_EQ(part(2, 2, "GroupNo"), "5");
    EXPECT_EQ(part(2, 2, "ClassNo"), "50");
    EXPECT_EQ(part(2, 2, "ModsMask"), "77");
    EXPECT_EQ(part(2, 2, "ModsMask2"), "88");
    // The missing part yields only a held message; the walk does not stop at it and still
    // renumbers that part's mod.
    EXPECT_EQ(stored("SELECT ModNo FROM QuoteMods WHERE RoomId = 2 AND PartId = 2"), "40");
    EXPECT_EQ(texts(result),
              std::vector<std::string>{"The PartName \"ZZ9\" was not found !\r\r"
                                       "Please choose another part from the parts list."});
}

// Each of these calls converts only the record its dataset is on, so the test positions room 1,
// part 1 and mod 2 first, and the header keeps AB.
TEST_F(ConversionTest, TheCurrentModPartAndRoomConvertAlone)
{
    build(fixtures::CatalogBuilder().withCell("AC", "CabMods", "ModCode", "ROS", "ModNo", 40));
    setRoom(1, {{"STY", "SHKR"}, {"Parm1", 9}});
    ASSERT_TRUE(m_quote.Rooms.findKey({1, 1}));
    ASSERT_TRUE(m_quote.Parts.findKey({1, 1, 1}));
    ASSERT_TRUE(m_quote.Mods.findKey({1, 1, 1, 2}));
    m_quote.pConvertQuoteMods();
    EXPECT_EQ(mod(1, 2), "40");
    EXPECT_EQ(mod(1, 1), "2");
    EXPECT_EQ(m_quote.Mods.field("ModId").asInt(), 2); // still the current mod
    // FE (2) and ROS, now 40, on B15: 511 less bit 1; bit 7 of the second word was clear.
    m_quote.pConvertQuoteParts();
    // The part step counts ROS at its new number 40, so bit 2 is no longer cleared: 511 - 2 = 509.
    EXPECT_EQ(part(1, 1, "ModsMask"), "509");
    EXPECT_EQ(part(1, 1, "ModsMask2"), "0");
    // SHKR becomes SHK at number 1 without any translation row, so the room step reports nothing.
    EXPECT_TRUE(m_quote.pConvertQuoteRooms().empty());
    EXPECT_EQ(room(1, "STY"), "SHK");
    EXPECT_EQ(room(1, "Parm1"), "1");
    // Nothing else moved: the header keeps its version.
    EXPECT_EQ(stored("SELECT PriceVers FROM QuoteHeaders"), "AB");
}

// A room's parts are walked before its parameters, and room 1 before room 2, so the Kitchen
// message falls between the two missing-part messages.
TEST_F(ConversionTest, MessagesAreHeldInTheOrderOfTheWalkAndShownByNoOne)
{
    build();
    addPart(m_quote, 1, 3, "GONE1", 1, 1, 0, 0);
    addPart(m_quote, 2, 2, "GONE2", 1, 1, 0, 0);
    setRoom(1, {{"FIN", "OLDFIN"}});
    // Nothing is expected by the script: a message shown during the walk would fail the test.
    const quotes::ConversionResult result = convert();
    const auto missing = [](const std::string &name) {
        return "The PartName \"" + name +
               "\" was not found !\r\r"
               "Please choose another part from the parts list.";
    };
    EXPECT_EQ(texts(result),
              (std::vector<std::string>{missing("GONE1"), kKitchenDiscontinued, missing("GONE2")}));
    EXPECT_EQ(result.messages[0].kind, ui::MessageKind::Plain);
}

// One way the conversion can fail, given by the catalog edit, the target version and the date text
// passed to it.
struct FailureCase
{
    const char *name;
    fixtures::CatalogBuilder catalog;
    std::string version, date;
};

// googletest uses this overload to print the parameter in failure output, so a failing case shows
// its name instead of the struct's bytes.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailedConversionTest : public ConversionTest,
                             public ::testing::WithParamInterface<FailureCase>
{
};

// Room 1 is changed before room 2, where the style failure is provoked, so an unchanged dump shows
// that work already done in the walk is undone, not merely left unstarted.
TEST_P(FailedConversionTest, LeavesTheWholeQuoteAsItWas)
{
    const FailureCase &c = GetParam();
    build(c.catalog);
    // Room 1 would change (SHKR is translated) before room 2 is reached.
    setRoom(1, {{"STY", "SHKR"}, {"Parm1", 9}});
    // RPL at number 2 is the style whose AC number the first failure case makes too large for
    // Parm1.
    setRoom(2, {{"STY", "RPL"}, {"Parm1", 2}});
    // GONE makes the walk hold a message in room 2 before the failure.
    addPart(m_quote, 2, 2, "GONE", 1, 1, 0, 0);
    const std::string before = fixtures::storeDump(m_dir.path());
    // The script expects nothing: the held messages are dropped.
    EXPECT_ANY_THROW(m_quote.pConvertQuoteInfo(c.version, c.date));
    EXPECT_EQ(fixtures::storeDump(m_dir.path()), before);
    EXPECT_EQ(stored("SELECT PriceVers FROM QuoteHeaders"), "AB");
    EXPECT_EQ(room(1, "STY"), "SHKR");
}

// Two cases store numbers too large for their columns, one gives a date text that is no date, one
// converts to a version the catalog is not open at; each must throw and leave the store as it was.
const FailureCase kFailures[] = {
    {"StyleNumberTooBigForParm1InRoom2",
     fixtures::CatalogBuilder().withCell("AC", "CabStyles", "StyleAbbrev", "RPL", "StyleNo", 40000),
     "AC", "12/01/2026"},
    {"GroupTooBigForItsColumn",
     fixtures::CatalogBuilder().withCell("AC", "Cabinets", "PartName", "V24", "GroupNo", 70000),
     "AC", "12/01/2026"},
    {"DateThatIsNotOne", {}, "AC", "13/45/2026"},
    {"CatalogNotOpenAtTheVersion", {}, "AD", "12/01/2026"},
};

// Case names become test names, so each must be made only of letters, digits or underscores, as
// googletest requires.
INSTANTIATE_TEST_SUITE_P(Failures, FailedConversionTest, ::testing::ValuesIn(kFailures),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs the whole conversion on the store demo::writeDemoQuote writes, against the unedited sample
// catalog at AC.
TEST_F(ConversionTest, TheDemoQuoteConvertsToTheSampleCatalogAtAC)
{
    openCatalog();
    ASSERT_TRUE(m_catalog.OpenAllTables("AC", true));
    demo::writeDemoQuote(m_dir.path());
    openLinked();
    ASSERT_TRUE(m_quote.FindQuote(1));
    const quotes::ConversionResult result = convert();
    // Kitchen: "OLD" becomes "RPL" (2) with box "V1" (2); its upper door "F" is emptied by
    // AC's row for OLD, so the room is reported; the empty catalog is the first that RPL
    // allows (mask "YNNN": STD, 1). Bath in SHK has no translation row: nothing changes.
    // Both rooms keep every generic choice, all number 1 at AB and AC.
    const std::map<std::string, std::string> kitchen = {
        {"STY", "RPL"}, {"Parm1", "2"},  {"CBX", "V1"},  {"Parm18", "2"},
        {"UPD", ""},    {"Parm19", "0"}, {"DRF", "5"},   {"Parm20", "1"},
        {"SPC", "MAP"}, {"Parm21", "1"}, {"CAT", "STD"}, {"Parm22", "1"}};
    const std::map<std::string, std::string> bath = {
        {"STY", "SHK"}, {"Parm1", "1"},  {"CBX", "F"},   {"Parm18", "1"},
        {"UPD", "F"},   {"Parm19", "1"}, {"DRF", "5"},   {"Parm20", "1"},
        {"SPC", "MAP"}, {"Parm21", "1"}, {"CAT", "STD"}, {"Parm22", "1"}};
    const std::map<std::string, std::string> generics = {
        {"FIN", "NAT"},  {"Parm2", "1"},  {"FOP", "NP"},   {"Parm3", "1"},  {"HIN", "CON"},
        {"Parm8", "1"},  {"DRA", "STD"},  {"Parm9", "1"},  {"HAN", "NP"},   {"Parm10", "1"},
        {"PAK", "ASM"},  {"Parm13", "1"}, {"FSN", "SAT"},  {"Parm14", "1"}, {"FPR", "STD"},
        {"Parm17", "1"}, {"EXT", "STD"},  {"Parm23", "1"}, {"FCB", "STD"},  {"Parm44", "1"}};
    // Each room is checked against its own expected columns and then against the generic choices
    // both rooms share.
    for (const auto &[roomId, expect] : {std::pair{1, kitchen}, std::pair{2, bath}}) {
        for (const auto &[column, value] : expect)
            EXPECT_EQ(room(roomId, column), value) << "room " << roomId << " " << column;
        for (const auto &[column, value] : generics)
            EXPECT_EQ(room(roomId, column), value) << "room " << roomId << " " << column;
    }
    // B9OLD is a demo part the catalog at AC lacks; its message comes before Kitchen's because
    // parts are walked before parameters.
    EXPECT_EQ(texts(result),
              (std::vector<std::string>{"The PartName \"B9OLD\" was not found !\r\r"
                                        "Please choose another part from the parts list.",
                                        kKitchenDiscontinued}));
    EXPECT_EQ(stored("SELECT QuoteNo FROM QuoteControl"), "2");
}

// The sample AB quote is what AB priced: each room's style, box, species and catalog numbers
// name, at AB, the code the room holds, so a dealer who keeps the quote at AB sees its choices.
TEST_F(ConversionTest, TheDemoQuoteNamesItsChoicesByTheNumbersOfAB)
{
    // Opened at AB, so the catalog tables read below hold AB's numbering.
    openCatalog();
    ASSERT_TRUE(m_catalog.OpenAllTables("AB", true));
    demo::writeDemoQuote(m_dir.path());
    const struct
    {
        CatalogDs table;
        const char *number, *abbrev, *code, *parm;
    } choices[] = {{CatalogDs::CabStyles, "StyleNo", "StyleAbbrev", "STY", "Parm1"},
                   {CatalogDs::TCabBoxConst, "CBXNo", "CBXAbbrev", "CBX", "Parm18"},
                   {CatalogDs::TSpecieChoice, "SPCNo", "SPCAbbrev", "SPC", "Parm21"},
                   {CatalogDs::TCatalogChoice, "CATNo", "CATAbbrev", "CAT", "Parm22"}};
    // Codes per room in the order of choices; room 1 has no catalog, so its number must be stored
    // as 0.
    const std::pair<int, std::vector<std::string>> rooms[] = {{1, {"OLD", "F", "MAP", ""}},
                                                              {2, {"SHK", "F", "MAP", "STD"}}};
    for (const auto &[roomId, codes] : rooms) {
        for (std::size_t i = 0; i < std::size(choices); ++i) {
            const auto &c = choices[i];
            ASSERT_EQ(room(roomId, c.code), codes[i]) << "room " << roomId << " " << c.code;
            const int number = std::stoi(room(roomId, c.parm));
            if (codes[i].empty()) {
                EXPECT_EQ(number, 0) << "room " << roomId << " " << c.code;
                continue;
            }
            // Each choice table names its number and abbreviation columns differently, hence the
            // column names carried in choices.
            db::Table &t = m_catalog.dataset(c.table);
            std::string named = "<none>";
            for (t.first(); !t.eof(); t.next())
                if (t.field(c.number).asInt() == number)
                    named = t.field(c.abbrev).asString();
            EXPECT_EQ(named, codes[i]) << "room " << roomId << " " << c.parm << " " << number;
        }
    }
}

// Room 1's parameters after a conversion, one catalog variant per case.
struct RoomCase
{
    // Only the columns listed in expect are checked, so a case names just what it is about;
    // problems are matched as substrings, one per reported problem, in order.
    const char *name;
    fixtures::CatalogBuilder catalog;
    std::vector<Translation> translations;
    Values room;                               // room 1 before
    std::map<std::string, std::string> expect; // room 1 after
    std::vector<std::string> messages;         // held, in order
    std::vector<std::string> problems;         // substrings, in order
};

void PrintTo(const RoomCase &c, std::ostream *os)
{
    *os << c.name;
}

class RoomConversionTest : public ConversionTest, public ::testing::WithParamInterface<RoomCase>
{
};

// Every case starts from the same consistent quote, edits room 1 only, and converts the whole
// quote.
TEST_P(RoomConversionTest, StoresTheNewNumbers)
{
    const RoomCase &c = GetParam();
    build(c.catalog, c.translations);
    setRoom(1, c.room);
    const quotes::ConversionResult result = convert();
    for (const auto &[column, value] : c.expect)
        EXPECT_EQ(room(1, column), value) << column;
    EXPECT_EQ(texts(result), c.messages);
    // The counts must match exactly, so a problem reported more often than listed fails the case.
    ASSERT_EQ(result.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i)
        EXPECT_NE(result.problems[i].find(c.problems[i]), std::string::npos) << result.problems[i];
    // Room 2 had nothing to change.
    EXPECT_EQ(room(2, "Parm1"), "1");
}

// Worked cases: a style mask picks the empty catalog by the place of its Y, so "NYN" gives number
// 2 (ECS) and "NNY" number 3 (CUS); a translation to an empty value empties the choice and reports
// every room that held it, hence both rooms for UPD but only Bath when room 1's UPD was already
// empty; a code whose column is missing is reported once per room, hence two identical problems.
const RoomCase kRoomCases[] = {
    {"StyleMappedAndItsBoxRow",
     {},
     {{"CBX", "SHKR", "V1"}},
     {{"STY", "SHKR"}, {"Parm1", 9}},
     {{"STY", "SHK"}, {"Parm1", "1"}, {"CBX", "V1"}, {"Parm18", "2"}},
     {},
     {}},
    {"RowWhoseValueIsTheOldStyleTextApplies",
     fixtures::CatalogBuilder().withCell("AC", "CabBoxConstruction", "CBXAbbrev", "F", "CBXAbbrev",
                                         "SHK"),
     {{"CBX", "SHK", "SHK"}},
     {{"CBX", "V1"}, {"Parm18", 2}},
     {{"CBX", "SHK"}, {"Parm18", "1"}},
     {},
     {}},
    {"EmptyValueEmptiesAChoiceAndTellsTheDealer",
     {},
     {{"UPD", "SHK", ""}},
     {},
     {{"UPD", ""}, {"Parm19", "0"}, {"CBX", "F"}, {"Parm18", "1"}},
     {kKitchenDiscontinued, kBathDiscontinued},
     {}},
    {"EmptyValueOnAnUnchosenParameterSaysNothing",
     {},
     {{"UPD", "SHK", ""}},
     {{"UPD", ""}, {"Parm19", 0}},
     {{"UPD", ""}, {"Parm19", "0"}},
     {kBathDiscontinued},
     {}},
    {"RenumberedChoices",
     fixtures::CatalogBuilder()
         .withCell("AC", "CabBoxConstruction", "CBXAbbrev", "F", "CBXNo", 17)
         .withCell("AC", "UpperDoorChoices", "UPDAbbrev", "F", "UPDNo", 8)
         .withCell("AC", "DrawerFrontChoices", "DRFAbbrev", "5", "DRFNo", 9)
         .withCell("AC", "SpecieChoices", "SPCAbbrev", "MAP", "SPCNo", 20)
         .withCell("AC", "CustomUpperDoorChoices", "UPDAbbrev", "CUP2", "UPDNo", 5)
         .withCell("AC", "CustomOutsideEdgeChoices", "COEAbbrev", "OG", "COENo", 4),
     {},
     {},
     {{"Parm1", "1"},
      {"Parm18", "17"},
      {"Parm19", "8"},
      {"Parm20", "9"},
      {"Parm21", "20"},
      {"Parm24", "5"},
      {"Parm28", "4"}},
     {},
     {}},
    {"SpecialValueTheCatalogLacksCountsAsDiscontinued",
     {},
     {},
     {{"SPC", "OLD"}},
     {{"SPC", "OLD"}, {"Parm21", "0"}},
     {kKitchenDiscontinued},
     {}},
    {"EmptyCatalogFromTheStyleMaskMidway",
     fixtures::CatalogBuilder().withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "CatalogMask",
                                         "NYN"),
     {},
     {{"CAT", ""}, {"Parm22", 0}},
     {{"CAT", "ECS"}, {"Parm22", "2"}},
     {},
     {}},
    {"EmptyCatalogFromTheStyleMaskLast",
     fixtures::CatalogBuilder().withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "CatalogMask",
                                         "NNY"),
     {},
     {{"CAT", ""}, {"Parm22", 0}},
     {{"CAT", "CUS"}, {"Parm22", "3"}},
     {},
     {}},
    {"EmptyCatalogWhoseStyleIsNotFound",
     {},
     {},
     {{"STY", "GONE"}, {"CAT", ""}, {"Parm22", 5}},
     {{"STY", "GONE"}, {"Parm1", "0"}, {"CAT", ""}, {"Parm22", "0"}},
     {kKitchenDiscontinued},
     {}},
    {"TwoDiscontinuedGenericsOneMessage",
     {},
     {},
     {{"FIN", "OLDFIN"}, {"HIN", "XX"}},
     {{"FIN", "OLDFIN"}, {"Parm2", "0"}, {"HIN", "XX"}, {"Parm8", "0"}, {"Parm3", "1"}},
     {kKitchenDiscontinued},
     {}},
    {"GenericRefusedByItsStyleMask",
     {},
     {},
     {{"STY", "RPL"}, {"FIN", "WHP"}, {"Parm2", 4}},
     {{"Parm1", "2"}, {"Parm2", "0"}},
     {kKitchenDiscontinued},
     {}},
    {"GenericDisabled",
     fixtures::CatalogBuilder().withCell("AC", "RmParmChoices", "ChoiceAbbrev", "CON",
                                         "ChoiceEnabled", false),
     {},
     {},
     {{"HIN", "CON"}, {"Parm8", "0"}},
     {kKitchenDiscontinued, kBathDiscontinued},
     {}},
    {"RenumberedGeneric",
     fixtures::CatalogBuilder().withCell("AC", "RmParmChoices", "ChoiceAbbrev", "CON", "ChoiceNo",
                                         6),
     {},
     {},
     {{"HIN", "CON"}, {"Parm8", "6"}},
     {},
     {}},
    {"SpecialCodeWithoutParameterIsSkipped",
     fixtures::CatalogBuilder().withCell("AC", "RoomParms", "ParmCode", "CDFD", "ParmCode", "XDFD"),
     {},
     {{"CDFD", "ABC"}, {"Parm27", 5}},
     {{"CDFD", "ABC"}, {"Parm27", "5"}},
     {},
     {"room parameter XDFD (27): the room table has no column XDFD",
      "room parameter XDFD (27): the room table has no column XDFD"}},
    {"NumberBeyondTheLastParmColumn",
     fixtures::CatalogBuilder().withCell("AC", "RoomParms", "ParmCode", "FCB", "ParmNo", 45),
     {},
     {{"FCB", "STD"}, {"Parm44", 1}},
     {{"FCB", "STD"}, {"Parm44", "1"}},
     {},
     {"room parameter FCB (45): the room table has no column Parm45",
      "room parameter FCB (45): the room table has no column Parm45"}},
};

// Named the same way as the failure suite, one test per room case.
INSTANTIATE_TEST_SUITE_P(Rooms, RoomConversionTest, ::testing::ValuesIn(kRoomCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
