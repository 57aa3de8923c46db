/*
 * Checks the quote store's table descriptions, its layout check and the store it builds. The first
 * test pins column counts, a few column positions, the encryption flag and name lookup. The second
 * starts each case from toTableDef of a description, edits it with the case's change, and matches
 * layoutMismatch's message by substring, where an empty string means accepted. The last test calls
 * createQuoteStore in a scratch directory and only then reads each table and template back with
 * tableKey, comparing them with their descriptions.
 */
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "platform/db/files.h"
#include "platform/db/table.h"
#include "tests/fixtures/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

using quotes::layoutMismatch;
using quotes::quoteTable;
using quotes::toTableDef;

// The definition is taken by value, so the caller's copy is untouched. erase_if drops every column
// of that name, and a name that is not there leaves the definition unchanged.
db::TableDef without(db::TableDef def, std::string_view column)
{
    std::erase_if(def.columns, [&](const db::Column &c) { return c.name == column; });
    return def;
}

TEST(QuoteSchema, ColumnCountsAndOrderOfTheMainTables)
{
    // Each pair is a table name, as quoteTable looks it up, and the column count its description
    // must yield.
    const std::pair<const char *, size_t> counts[] = {
        {"QuoteHeaders", 59}, {"QuoteRooms", 98},  {"QuoteParts", 47}, {"QuoteMods", 17},
        {"QuoteAddOns", 10},  {"Dealer", 75},      {"UserInfo", 8},    {"VersionInfo", 2},
        {"ImportList", 2},    {"QuoteShipTo", 12},
    };
    for (const auto &[name, count] : counts)
        EXPECT_EQ(toTableDef(quoteTable(name)).columns.size(), count) << name;
    const db::TableDef rooms = toTableDef(quoteTable("QuoteRooms"));
    // Indexes are zero-based: COE-U is the 65th of QuoteRooms' 98 columns, and index 97 is the
    // last.
    EXPECT_EQ(rooms.columns[64].name, "COE-U");
    EXPECT_EQ(rooms.columns[97].name, "Parm44");
    EXPECT_EQ(rooms.columns[97].type, db::ColumnType::Integer);
    EXPECT_FALSE(quoteTable("ImportList").encrypted);
    // The lowercase name still finds QuoteHeaders, so the lookup ignores case.
    EXPECT_TRUE(quoteTable("quoteheaders").encrypted);
    // An unknown name throws rather than yielding an empty description.
    EXPECT_THROW(quoteTable("NoSuchTable"), std::out_of_range);
}

// One scenario: change receives the description's own definition and returns the edited copy that
// layoutMismatch judges.
struct LayoutCase
{
    const char *what;
    const char *table;
    std::function<db::TableDef(db::TableDef)> change;
    const char *complaint; // empty: the layout is accepted
};

TEST(QuoteSchema, LayoutCheckAcceptsWhatTheStoreCanReadAndRefusesTheRest)
{
    // Builds a change that appends the given column after the described ones.
    auto add = [](db::Column c) {
        return [c](db::TableDef d) {
            d.columns.push_back(c);
            return d;
        };
    };
    const LayoutCase cases[] = {
        {"as described", "QuoteParts", [](db::TableDef d) { return d; }, ""},
        {"older dealer table", "Dealer",
         [](db::TableDef d) {
             // Dropping these seven Dealer columns is still accepted, so the check lets each of
             // them be absent.
             for (const char *c :
                  {"EMailHostNameSec", "EMailUserIdSec", "EMailHostNameThird", "EMailUserIdThird",
                   "RoomParmHeight", "TTPartMCLoc", "SearchTextSize"})
                 d = without(d, c);
             return d;
         },
         ""},
        {"required column missing", "QuoteParts", [](db::TableDef d) { return without(d, "PONC"); },
         "PONC is missing"},
        {"last column missing", "QuoteParts",
         [](db::TableDef d) { return without(d, "DeepDFAmt"); }, "DeepDFAmt is missing"},
        {"wrong type", "QuoteMods",
         [](db::TableDef d) {
             // Keeps the name ModDimens but makes it an integer column. The complaint starts with
             // the column's name followed by "is".
             d.columns[7] = db::intCol("ModDimens");
             return d;
         },
         "ModDimens is"},
        {"wrong width", "QuoteHeaders",
         [](db::TableDef d) {
             // Same name at the same place with width 20, which differs from the described width
             // and is refused.
             d.columns[2] = db::charCol("PONo", 20);
             return d;
         },
         "PONo is"},
        {"unknown column", "QuoteMods", add(db::charCol("Stray", 5)), "Stray"},
        {"columns swapped", "QuoteAddOns",
         [](db::TableDef d) {
             // Both columns are still present, yet the complaint names AddOnId, so position is
             // checked as well as presence.
             std::swap(d.columns[1], d.columns[2]);
             return d;
         },
         "AddOnId"},
        {"user settings column", "ClientSettings", add(db::logicalCol("CKX73PA")), ""},
        {"user settings column not an id", "ClientSettings", add(db::logicalCol("Cbad;")), "Cbad;"},
        {"user settings column not Logical", "ClientSettings", add(db::charCol("CKX73PA", 1)),
         "CKX73PA"},
        {"another program's reason column", "PONCCodes", add(db::logicalCol("OE")), ""},
        {"older customer number", "Dealer",
         [](db::TableDef d) {
             // A ShortInt CustomerNo is accepted, but below the same allowance does not cover a
             // character CustomerNo or a ShortInt QuoteNo.
             d.columns[3] = db::shortIntCol("CustomerNo");
             return d;
         },
         ""},
        {"customer number of another type", "Dealer",
         [](db::TableDef d) {
             d.columns[3] = db::charCol("CustomerNo", 6);
             return d;
         },
         "CustomerNo is"},
        {"another ShortInt where a whole number belongs", "QuoteHeaders",
         [](db::TableDef d) {
             d.columns[0] = db::shortIntCol("QuoteNo");
             return d;
         },
         "QuoteNo is"},
    };
    for (const LayoutCase &c : cases) {
        const db::TableDesc &spec = quoteTable(c.table);
        // An empty message means accepted; otherwise the case's fragment must occur somewhere in
        // it.
        const std::string complaint = layoutMismatch(spec, c.change(toTableDef(spec)));
        if (std::string_view(c.complaint).empty())
            EXPECT_EQ(complaint, "") << c.what;
        else
            EXPECT_NE(complaint.find(c.complaint), std::string::npos)
                << c.what << ": " << complaint;
    }
}

TEST(QuoteStore, NewStoreAndTemplatesMatchTheirLayouts)
{
    fixtures::ScratchDir dir;
    quotes::createQuoteStore(
        dir.path(),
        {345, "Demo Kitchens", 1001, {{"VersionData", "AB"}, {"ProgramVersion", "3.50"}}});
    // A freshly created table must match its description and carry as many indexes as the
    // description lists.
    for (const db::TableDesc &spec : quotes::quoteTables()) {
        const db::TableDef file = db::readTableDef(dir.path(), spec.name, quotes::tableKey(spec));
        EXPECT_EQ(layoutMismatch(spec, file), "") << spec.name;
        EXPECT_EQ(file.indexes.size(), spec.indexes.size()) << spec.name;
    }
    const auto templates = quotes::templateTables();
    EXPECT_EQ(templates.size(), 13u);
    const auto folder = quotes::templateFolder(dir.path());
    // Each template is opened from the template folder. Directory, name and key are set before
    // open().
    for (const db::TableDesc *spec : templates) {
        db::Table table;
        table.setDirectory(folder);
        table.setTableName(std::string(spec->name));
        table.setKey(quotes::tableKey(*spec));
        table.open();
        EXPECT_EQ(layoutMismatch(*spec, table.definition()), "") << spec->name;
        // Only the counter has its one row, so a diskette made from the templates numbers.
        EXPECT_EQ(table.recordCount(), spec->name == "QuoteControl" ? 1 : 0) << spec->name;
    }
    // This table is left out of the templates.
    EXPECT_FALSE(db::tableExists(folder, "CabStyleForecast"));

    // The plain working list opens without a key; the encrypted tables do not.
    db::readTableDef(dir.path(), "ImportList", db::Key());
    EXPECT_THROW(db::readTableDef(dir.path(), "Dealer", db::Key()), db::BadPassword);

    // Creating a second time over the existing store, with an empty set-up record, throws
    // db::Error.
    EXPECT_THROW(quotes::createQuoteStore(dir.path(), {}), db::Error);
}

} // namespace
