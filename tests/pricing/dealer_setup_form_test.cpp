// The dealer-specific set-up on a demo installation: the current user's client column turns
// catalog choices off, from the edition's flags each time.

#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "quotes/userid.h"
#include "tests/fixtures/quote_manager_fixture.h"

namespace {

using fixtures::QuoteManagerTest;

class DealerSetUpTest : public QuoteManagerTest
{
protected:
    // The option rows of ClientSettings with the current user's column, and no others: an
    // option without a row is off.
    void setOptions(const std::vector<std::pair<std::string, bool>> &rows)
    {
        const std::string column = quotes::userColumn(state().CurrentUserId);
        db::Database sql(Quote->databaseDirectory(),
                         quotes::tableKey(quotes::quoteTable("ClientSettings")));
        sql.exec("DELETE FROM ClientSettings");
        for (const auto &[option, on] : rows)
            sql.exec("INSERT INTO ClientSettings (OptionName, CDefault, " + db::quoteName(column) +
                         ") VALUES (?, 0, ?)",
                     {option, on});
    }

    // The client flag of room-parameter choice code/abbrev.
    static bool choiceOn(const std::string &code, const std::string &abbrev)
    {
        db::Table &t = Catalog->dataset(CatalogDs::ParmChoices);
        for (t.first(); !t.eof(); t.next())
            if (t.field("ChoiceCode").asString() == code &&
                t.field("ChoiceAbbrev").asString() == abbrev)
                return t.field("ChoiceEnabledClient").asBool();
        ADD_FAILURE() << "no choice " << code << "/" << abbrev;
        return false;
    }
};

TEST_F(DealerSetUpTest, TheUsersOptionsTurnTheirChoicesOffAndTheCatalogReadsTheClientFlags)
{
    startWorking();
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, bool>> options;
        bool fiberDrawers, noPulls; // DRA/RF and HAN/NP for the dealer afterwards
    };
    const Case cases[] = {
        {"no option rows", {}, true, true},
        {"fiber drawers off", {{"FiberDrawers", true}, {"DoorNoPrep", false}}, false, true},
        // The set-up starts from the edition's flags: the drawers are back.
        {"pulls off", {{"DoorNoPrep", true}}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setOptions(c.options);
        MainForm->pGoSetUpCustomerSpecifics();
        EXPECT_EQ(Catalog->GlobalEnabledType, "Client");
        EXPECT_EQ(choiceOn("DRA", "RF"), c.fiberDrawers);
        EXPECT_EQ(choiceOn("HAN", "NP"), c.noPulls);
    }
}

// The client flag of the row of table id whose keyColumn reads key (and, for room-parameter
// choices, whose ChoiceCode reads parm).
bool clientFlag(CatalogDs id, const char *parm, const char *keyColumn, const char *key,
                const char *flagColumn)
{
    db::Table &t = Catalog->dataset(id);
    for (t.first(); !t.eof(); t.next())
        if (t.field(keyColumn).asString() == key &&
            (!*parm || t.field("ChoiceCode").asString() == parm))
            return t.field(flagColumn).asBool();
    ADD_FAILURE() << "no row " << parm << " " << key << " in " << t.tableName();
    return false;
}

// The key and client columns of the tables a client option clears.
const char *const box[] = {"CBXAbbrev", "CBXEnabledClient"};
const char *const line[] = {"CATAbbrev", "CATEnabledClient"};
const char *const specie[] = {"SPCAbbrev", "SPCEnabledClient"};
const char *const choice[] = {"ChoiceAbbrev", "ChoiceEnabledClient"};
const char *const style[] = {"StyleAbbrev", "StyleEnabledClient"};

// A sample row and its client flag after the set-up.
struct Row
{
    CatalogDs table;
    const char *const *columns;
    const char *parm;
    const char *key;
    bool on; // for the dealer afterwards
};

// The sample catalog's rows after the set-up: each row an option on names is off for the
// dealer, a row of the same code under another parameter is not, and every other row takes
// its edition flag again, on or off. A set code matches only as written ("dlx" is not "DLX"),
// and a species option clears its one-letter code and the styles of its species column.
TEST_F(DealerSetUpTest, EachOptionTurnsOffTheSampleRowsItNames)
{
    startWorking();
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, bool>> options;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"drawers, hinges and handles",
         {{"FA_Plywood", true},
          {"FiberDrawers", true},
          {"DoorFingerGrip", true},
          {"Oak", true},
          {"DoorNoPrep", false},
          {"Cherry", false},
          {"Hickory", false},
          {"DovetailMid", true},
          {"StandardHinges", true}},
         {
             {CatalogDs::TCabBoxConst, box, "", "F", true},
             {CatalogDs::TCabBoxConst, box, "", "V1", true},
             {CatalogDs::TCabBoxConst, box, "", "FBY", false}, // FA_Plywood, by abbreviation
             {CatalogDs::TCabBoxConst, box, "", "EU", true},
             {CatalogDs::TCatalogChoice, line, "", "STD", true},
             // on in the edition, off in the file
             {CatalogDs::TCatalogChoice, line, "", "CUS", true},
             {CatalogDs::TSpecieChoice, specie, "", "OAK", true}, // Oak names the code "O" only
             {CatalogDs::TSpecieChoice, specie, "", "CHR", true},
             {CatalogDs::ParmChoices, choice, "DRA", "STD", true},
             {CatalogDs::ParmChoices, choice, "DRA", "RF", false},  // FiberDrawers
             {CatalogDs::ParmChoices, choice, "DRA", "DF2", false}, // DovetailMid: DF2, DF2S, DE2
             {CatalogDs::ParmChoices, choice, "DRA", "DF2S", false},
             {CatalogDs::ParmChoices, choice, "DRA", "DE2", false},
             {CatalogDs::ParmChoices, choice, "DRA", "DOV", true},
             {CatalogDs::ParmChoices, choice, "HIN", "EHS", false}, // StandardHinges
             {CatalogDs::ParmChoices, choice, "HIN", "CON", true},
             {CatalogDs::ParmChoices, choice, "HAN", "FGU", false}, // DoorFingerGrip
             {CatalogDs::ParmChoices, choice, "HAN", "FG", true},
             {CatalogDs::ParmChoices, choice, "HAN", "NP", true},
             {CatalogDs::ParmChoices, choice, "FOP", "NP", true},
             {CatalogDs::ParmChoices, choice, "PAK", "FLT", false}, // off in the edition
         }},
        {"box sets, lines, species and styles",
         {{"Regular", true},
          {"Deluxe", true},
          {"FA_WoodGrain", true},
          {"Kobrant", true},
          {"Oak", true},
          {"Hickory", true},
          {"Caswyns", true},
          {"Cherry", false},
          {"Maple", false}},
         {
             {CatalogDs::TCabBoxConst, box, "", "F", true}, // set FRM
             {CatalogDs::TCabBoxConst, box, "", "FBY", true},
             {CatalogDs::TCabBoxConst, box, "", "R", false},  // Regular: set STD
             {CatalogDs::TCabBoxConst, box, "", "D", false},  // Deluxe: set DLX
             {CatalogDs::TCabBoxConst, box, "", "DP", true},  // set "dlx"
             {CatalogDs::TCabBoxConst, box, "", "FM", false}, // FA_WoodGrain, by abbreviation
             {CatalogDs::TCabBoxConst, box, "", "FG", false}, // off in the edition
             {CatalogDs::TCabBoxConst, box, "", "EU", true},
             {CatalogDs::TCatalogChoice, line, "", "STD", true},
             {CatalogDs::TCatalogChoice, line, "", "KBF", false}, // Kobrant
             {CatalogDs::TCatalogChoice, line, "", "HOC", false}, // off in the edition
             {CatalogDs::TSpecieChoice, specie, "", "MAP", true},
             {CatalogDs::TSpecieChoice, specie, "", "OAK", true},
             {CatalogDs::TSpecieChoice, specie, "", "HKY", true},
             {CatalogDs::TSpecieChoice, specie, "", "O", false}, // Oak
             {CatalogDs::TSpecieChoice, specie, "", "H", false}, // Hickory
             {CatalogDs::TSpecieChoice, specie, "", "Y", false}, // Caswyns: Y, E, K, I
             {CatalogDs::TSpecieChoice, specie, "", "E", false},
             {CatalogDs::TSpecieChoice, specie, "", "K", false},
             {CatalogDs::TSpecieChoice, specie, "", "I", false},
             {CatalogDs::CabStyles, style, "", "SHK", true},
             {CatalogDs::CabStyles, style, "", "CB*C", true}, // cherry, Cherry not chosen
             {CatalogDs::CabStyles, style, "", "MR*M", true},
             {CatalogDs::CabStyles, style, "", "OH*O", false}, // Oak: the styles of OAK
             {CatalogDs::CabStyles, style, "", "OQ*O", false}, // oak, off in the edition as well
             {CatalogDs::CabStyles, style, "", "HT*H", false}, // hickory, off in the edition too
             {CatalogDs::CabStyles, style, "", "PX*P", true},
             {CatalogDs::CabStyles, style, "", "WG*S", true},
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setOptions(c.options);
        MainForm->pGoSetUpCustomerSpecifics();
        for (const Row &r : c.rows)
            EXPECT_EQ(clientFlag(r.table, r.parm, r.columns[0], r.key, r.columns[1]), r.on)
                << r.parm << " " << r.key;
    }
}

// On AB, whose catalog choices have no client column, the set-up applies what it can; only a
// catalog line to turn off cannot be, and then nothing is written.
TEST_F(DealerSetUpTest, AnOlderVersionWithoutACatalogClientColumnTakesTheOtherOptions)
{
    setVersionRow("VersionData", "AB");
    startWorking();
    ASSERT_EQ(Catalog->priceVersion(), "AB");
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, bool>> options;
        const char *error; // "" when none
        const char *enabledType;
        bool fiberDrawers;
    };
    const Case cases[] = {
        {"no option on", {}, "", "Client", true},
        {"fiber drawers off", {{"FiberDrawers", true}}, "", "Client", false},
        {"a catalog line off",
         {{"FiberDrawers", false}, {"Kobrant", true}},
         "Field 'CATEnabledClient' not found (CatalogChoicesAB)",
         "",
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Catalog->pSetGlobalEnabledType("");
        setOptions(c.options);
        if (*c.error)
            m_prompts.expectMessage(ui::MessageKind::Error, c.error);
        MainForm->pGoSetUpCustomerSpecifics();
        m_prompts.verify();
        EXPECT_EQ(Catalog->GlobalEnabledType, c.enabledType);
        EXPECT_EQ(choiceOn("DRA", "RF"), c.fiberDrawers);
    }
}

} // namespace
