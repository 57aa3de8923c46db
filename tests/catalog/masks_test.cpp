// Mask maintenance: the calculated fields of the maintenance view, the mask edits (padding,
// positions outside the mask, whole-or-nothing), the selections by style and their grouping,
// and the switch of the room-parameter table.

#include "catalog_test_support.h"

#include "platform/db/error.h"

#include <stdexcept>

namespace {

void moveTo(db::Table &t, const std::string &column, const std::string &value)
{
    for (t.first(); !t.eof(); t.next())
        if (t.field(column).asString() == value)
            return;
    FAIL() << "no row with " << column << " " << value;
}

// Moves to the RmParmChoices row of parameter parm and choice number choice.
void moveToChoice(db::Table &t, int parm, int choice)
{
    for (t.first(); !t.eof(); t.next())
        if (t.field("ParmNo").asInt() == parm && t.field("ChoiceNo").asInt() == choice)
            return;
    FAIL() << "no choice " << parm << "/" << choice;
}

// The option masks of one column, in table order (the options table unfiltered).
std::vector<std::string> optionColumn(TCatalog &c, const std::string &column)
{
    db::Table &t = c.dataset(CatalogDs::TParmOptions);
    t.setFiltered(false);
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next())
        out.push_back(t.field(column).asString());
    return out;
}

std::vector<std::string> styleMasks(TCatalog &c, int parm)
{
    db::Table &t = c.dataset(CatalogDs::ParmChoices);
    std::vector<std::string> out;
    for (t.first(); !t.eof(); t.next())
        if (t.field("ParmNo").asInt() == parm)
            out.push_back(t.field("StyleMask").asString());
    return out;
}

} // namespace

// The sample's finish choices (parameter 2) and their options (STY-SHK of options 1 to 4:
// YYYYYNN, YYYYYNN, NYYNNNN, YYYYYNN) judged against a style, species and choice.
TEST_F(CatalogTest, CalculatedFieldsJudgeRowsByTheCurrentStyleSpeciesAndChoice)
{
    TCatalog &c = open("AB", fixtures::CatalogBuilder().withColumn(
                                 "AB", "RmParmChoiceOptions", "STY-JX*S", std::string("NNNNNNN")));
    c.pMaskEditSetupDataProcedures();
    const struct
    {
        const char *name;
        const char *style;
        const char *species;
        int choice; // finish choice number
        const char *choiceOk, *choiceSpcOk;
        const char *optionName, *optionOk, *optionSpcOk;
    } cases[] = {
        // Honey Stain: StyleMask YYNNN, no SpecieMask.
        {"second style allowed", "RPL", "MAP", 2, "Yes", "No", "Edge Wear", "Yes", "Yes"},
        {"third style refused", "JX*S", "MAP", 2, "No", "No", "Edge Wear", "No", "Yes"},
        // Espresso Stain: SpecieMask YYNYNNN; Edge Wear STY-SHK NYYNNNN at position 3.
        {"species allowed", "SHK", "MAP", 3, "Yes", "Yes", "Edge Wear", "Yes", "Yes"},
        {"Edge Wear refused at 1", "SHK", "CHR", 1, "Yes", "No", "Edge Wear", "No", "Yes"},
        // Factory Foil is choice 6: beyond the options' SPC-CHR positions marked Y.
        {"cherry option at 6", "SHK", "CHR", 6, "No", "No", "Glaze", "No", "No"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", k.style);
        moveTo(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", k.species);
        db::Table &choices = ds(CatalogDs::ParmChoices);
        moveToChoice(choices, 2, k.choice);
        EXPECT_EQ(choices.field("Ok").asString(), k.choiceOk);
        EXPECT_EQ(choices.field("SPCOk").asString(), k.choiceSpcOk);
        db::Table &options = ds(CatalogDs::TParmOptions);
        moveTo(options, "ChoiceName", k.optionName);
        EXPECT_EQ(options.field("Ok").asString(), k.optionOk);
        EXPECT_EQ(options.field("SPCOk").asString(), k.optionSpcOk);
    }
}

// What follows a move in the maintenance view, on the sample: its wall group (2) has the four
// enabled mods DEPTHR, FE, GLSP and LTR, its vanity group (4) fourteen enabled and one not;
// the wall cabinets of class 10 are W1230 to W3642 and *W30 (10), of class 12 the two glass
// doors; the vanities of class 30 are four. The class table has no group column and stays
// whole. Finish (parameter 2) has seven enabled choices, drawers (9) five of six; the four
// finish options belong to parameter 2. The group table's filter ignores case.
TEST_F(CatalogTest, DataChangeHandlersFilterByTheCurrentRows)
{
    TCatalog &c = open("AB");
    c.pSetGlobalEnabledType("");
    c.pMaskEditSetupTableProperties();
    db::Table &groups = ds(CatalogDs::CabGroups);
    groups.setFilter(db::Filter().equal("GroupAbbrev", "custcab"));
    groups.setFiltered(true);
    EXPECT_EQ(groups.recordCount(), 1);
    EXPECT_EQ(groups.field("GroupName").asString(), "Custom Cabinets");
    groups.setFiltered(false);

    const struct
    {
        const char *group, *classNo;
        int mods, cabinets, cabinetsOfNextClass;
        const char *nextClass;
    } moves[] = {
        {"WALL", "10", 4, 10, 2, "12"},
        {"VAN", "12", 14, 0, 4, "30"},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.group);
        moveTo(ds(CatalogDs::CabClasses), "ClassNo", m.classNo);
        moveTo(groups, "GroupAbbrev", m.group);
        c.CabGroupSrDataChange();
        EXPECT_EQ(ds(CatalogDs::CabMods).recordCount(), m.mods);
        EXPECT_EQ(ds(CatalogDs::CabClasses).recordCount(), 18);
        EXPECT_EQ(ds(CatalogDs::Cabinets).recordCount(), m.cabinets);
        moveTo(ds(CatalogDs::CabClasses), "ClassNo", m.nextClass);
        c.CabClassSrDataChange();
        EXPECT_EQ(ds(CatalogDs::Cabinets).recordCount(), m.cabinetsOfNextClass);
    }

    for (const auto &[parm, choices] : {std::pair{"9", 5}, std::pair{"2", 7}}) {
        SCOPED_TRACE(parm);
        moveTo(ds(CatalogDs::RmParms), "ParmNo", parm);
        c.RmParmSrDataChange();
        EXPECT_EQ(ds(CatalogDs::ParmChoices).recordCount(), choices);
    }
    // Honey Stain (choice 2) is allowed with the second style, not with the third.
    moveTo(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "MAP");
    for (const auto &[style, options] : {std::pair{"RPL", 4}, std::pair{"JX*S", 0}}) {
        SCOPED_TRACE(style);
        moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", style);
        moveToChoice(ds(CatalogDs::ParmChoices), 2, 2);
        c.ParmChoiceSrDataChange();
        EXPECT_EQ(ds(CatalogDs::TParmOptions).recordCount(), options);
    }
}

TEST_F(CatalogTest, CabinetFieldsReadTheCurrentCabinetsMasks)
{
    const struct
    {
        const char *name;
        const char *styleMask;
        int modsMask1;
        const char *style;
        const char *mod;
        const char *styleOk, *cabOk;
    } cases[] = {
        {"empty mask refuses every style", "", 4, "SHK", "ROS", "No", "Yes"},
        {"ALL allows every style", "ALL", 4, "ALU*M", "FE", "Yes", "No"},
        {"position of the style", "NY", 2, "RPL", "FE", "Yes", "Yes"},
        {"beyond the mask", "NY", 2, "JX*S", "DEPTHR", "No", "No"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open(
            "AB", fixtures::CatalogBuilder()
                      .withCell("AB", "Cabinets", "PartName", "B12", "StyleMask",
                                std::string(k.styleMask))
                      .withCell("AB", "Cabinets", "PartName", "B12", "ModsMask1", k.modsMask1));
        c.pMaskEditSetupDataProcedures();
        moveTo(ds(CatalogDs::Cabinets), "PartName", "B12");
        moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", k.style);
        EXPECT_EQ(ds(CatalogDs::CabStyles).field("Ok").asString(), k.styleOk);
        moveTo(ds(CatalogDs::CabMods), "ModCode", k.mod);
        EXPECT_EQ(ds(CatalogDs::CabMods).field("CabOk").asString(), k.cabOk);
    }
}

TEST_F(CatalogTest, ToggleFlipsOnePositionAndKeepsTheRest)
{
    TCatalog &c = open("AB");
    moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", "SHK");
    moveTo(ds(CatalogDs::TSpecieChoice), "SPCAbbrev", "CHR");
    moveToChoice(ds(CatalogDs::ParmChoices), 2, 2);
    db::Table &options = ds(CatalogDs::TParmOptions);
    options.setFilter(db::Filter().equal("ChoiceName", "Glaze"));
    options.setFiltered(true);

    c.pToggleOKStatus(); // "Y" at 2 becomes "n"
    EXPECT_EQ(options.field("STY-SHK").asString(), "YnYYYNN");
    c.pToggleOKStatus(); // "n" becomes "Y"
    EXPECT_EQ(options.field("STY-SHK").asString(), "YYYYYNN");
    c.pToggleSpecieOKStatus(); // SPC-CHR "NNNNNNN": "N" becomes "Y"
    EXPECT_EQ(options.field("SPC-CHR").asString(), "NYNNNNN");
    EXPECT_EQ(options.field("ChoiceName").asString(), "Glaze") << "the row stays current";
    EXPECT_EQ(optionColumn(c, "STY-SHK"),
              (std::vector<std::string>{"YYYYYNN", "YYYYYNN", "NYYNNNN", "YYYYYNN"}));

    options.setFilter(db::Filter().equal("ChoiceName", "none such"));
    options.setFiltered(true);
    c.pToggleOKStatus(); // no visible option: nothing
    EXPECT_EQ(optionColumn(c, "STY-SHK"),
              (std::vector<std::string>{"YYYYYNN", "YYYYYNN", "NYYNNNN", "YYYYYNN"}));
}

// Finish masks of the sample, in table order: YYYYYYYYYYYYY YYNNNYYYYYYYN YYNNNYYYYYYYN
// YNNNNYYYYYYYN YNNNNYYYYYYYN NNYYNNNNNNNNY NNNNYNNNNNNNN.
TEST_F(CatalogTest, CopyOfAMaskPositionPadsAndKeepsTheRestWhole)
{
    const std::vector<std::string> sample{"YYYYYYYYYYYYY", "YYNNNYYYYYYYN", "YYNNNYYYYYYYN",
                                          "YNNNNYYYYYYYN", "YNNNNYYYYYYYN", "NNYYNNNNNNNNY",
                                          "NNNNYNNNNNNNN"};
    const struct
    {
        const char *name;
        int from, to;
        std::vector<std::string> expected;
    } cases[] = {
        {"3 to 5",
         3,
         5,
         {"YYYYYYYYYYYYY", "YYNNNYYYYYYYN", "YYNNNYYYYYYYN", "YNNNNYYYYYYYN", "YNNNNYYYYYYYN",
          "NNYYYNNNNNNNY", "NNNNNNNNNNNNN"}},
        {"1 to 15 pads with N",
         1,
         15,
         {"YYYYYYYYYYYYYNY", "YYNNNYYYYYYYNNY", "YYNNNYYYYYYYNNY", "YNNNNYYYYYYYNNY",
          "YNNNNYYYYYYYNNY", "NNYYNNNNNNNNYNN", "NNNNYNNNNNNNNNN"}},
        {"source outside reads N",
         20,
         1,
         {"NYYYYYYYYYYYY", "NYNNNYYYYYYYN", "NYNNNYYYYYYYN", "NNNNNYYYYYYYN", "NNNNNYYYYYYYN",
          "NNYYNNNNNNNNY", "NNNNYNNNNNNNN"}},
        {"target below 1 changes nothing", 1, 0, sample},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open("AB");
        c.pCopyMaskValueToMaskValue(CatalogDs::ParmChoices, k.from, k.to);
        EXPECT_EQ(styleMasks(c, 2), k.expected);
    }
}

TEST_F(CatalogTest, MaskEditBeyondTheColumnWidthWritesNothing)
{
    TCatalog &c = open("AB");
    const auto before = styleMasks(c, 2);
    EXPECT_THROW(c.pCopyMaskValueToMaskValue(CatalogDs::ParmChoices, 1, 65), std::out_of_range);
    EXPECT_EQ(styleMasks(c, 2), before);
}

TEST_F(CatalogTest, FinishOptionCopiedFromOneStyleToAnother)
{
    const struct
    {
        const char *name;
        db::Filter filter;
        int to;
        const char *from;
        std::vector<std::string> rpl;
    } cases[] = {
        {"one option at 5",
         db::Filter().equal("ChoiceName", "Glaze"),
         5,
         "STY-SHK",
         {"YYYNNNN", "YYYNYNN", "YYYNNNN", "YYYNNNN"}},
        {"every option at 9, padded",
         db::Filter(),
         9,
         "STY-SHK",
         {"YYYNNNNNN", "YYYNNNNNN", "YYYNNNNNN", "YYYNNNNNN"}},
        {"every option at 1",
         db::Filter(),
         1,
         "STY-SHK",
         {"YYYNNNN", "YYYNNNN", "NYYNNNN", "YYYNNNN"}},
        {"no such source column",
         db::Filter(),
         1,
         "STY-OAK",
         {"YYYNNNN", "YYYNNNN", "YYYNNNN", "YYYNNNN"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open("AB");
        c.pChangeFinOptionForAll(CatalogDs::TParmOptions, k.to, k.from, "STY-RPL", k.filter);
        EXPECT_EQ(optionColumn(c, "STY-RPL"), k.rpl);
        EXPECT_EQ(optionColumn(c, "STY-SHK"),
                  (std::vector<std::string>{"YYYYYNN", "YYYYYNN", "NYYNNNN", "YYYYYNN"}));
    }
}

// RPL takes SHK's position 1; the next style has no option column, so the whole cycle fails
// and RPL's column is as it was.
TEST_F(CatalogTest, CycleOverStylesIsWholeOrNothing)
{
    TCatalog &c = open("AB");
    const std::vector<std::string> rpl = {"YYYNNNN", "YYYNNNN", "YYYNNNN", "YYYNNNN"};
    EXPECT_THROW(c.pCycleAllStylesChangeFinOption(db::Filter(), "SHK", "", 1), db::FieldNotFound);
    EXPECT_EQ(optionColumn(c, "STY-RPL"), rpl);

    // Limited to the styles of a species that only RPL carries, the cycle writes.
    TCatalog &d =
        open("AB", fixtures::CatalogBuilder().withCell("AB", "CabStyles", "StyleAbbrev", "RPL",
                                                       "SpecieColumn", std::string("BIR")));
    d.pCycleAllStylesChangeFinOption(db::Filter(), "SHK", "BIR", 1);
    EXPECT_EQ(optionColumn(d, "STY-RPL"),
              (std::vector<std::string>{"YYYNNNN", "YYYNNNN", "NYYNNNN", "YYYNNNN"}));
}

// The current style's options are filled from the StyleMask character at the style of the
// choice with the same ParmNo and ChoiceNo: the finish options 3/1 to 3/4, whose choices carry
// YYYYY, YYNNN, YYNNN (here YN) and NYNNN.
TEST_F(CatalogTest, ResetFillsTheStyleColumnFromTheChoicesMasks)
{
    const auto builder =
        fixtures::CatalogBuilder()
            .withCell("AB", "RmParmChoices", "ChoiceAbbrev", "EWR", "StyleMask", std::string("YN"))
            .withColumn("AB", "RmParmChoiceOptions", "STY-ALU*M", std::string("YYYNNNN"));
    const struct
    {
        const char *name;
        const char *style;
        const char *column;
        std::vector<std::string> expected;
    } cases[] = {
        {"style 2", "RPL", "STY-RPL", {"YYYYYYY", "YYYYYYY", "NNNNNNN", "YYYYYYY"}},
        // Style 5 lies beyond Edge Wear's two characters: its option is emptied.
        {"style 5 beyond a mask", "ALU*M", "STY-ALU*M", {"YYYYYYY", "NNNNNNN", "", "NNNNNNN"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        TCatalog &c = open("AB", builder);
        moveTo(ds(CatalogDs::CabStyles), "StyleAbbrev", k.style);
        c.pResetCurrentStyleFinOptions();
        EXPECT_EQ(optionColumn(c, k.column), k.expected);
    }
}

TEST_F(CatalogTest, LikeOptionsAreGroupedPerStyle)
{
    TCatalog &c = open("AB");
    c.pInitializeTGroupSelByStyle();
    c.pCompareAvailOpts("SHK", "", "FIN", "Natural", "[Glaze] ");
    c.pCompareAvailOpts("SHK", "", "FIN", "White Paint", "[Glaze] ");
    c.pCompareAvailOpts("SHK", "", "FIN", "Honey Stain", "[Glaze] [Edge Wear] ");
    c.pCompareAvailOpts("RPL", "", "FIN", "Natural", "[Glaze] ");
    db::Table &g = ds(CatalogDs::TGroupSelByStyle);
    std::vector<std::string> rows;
    for (g.first(); !g.eof(); g.next())
        rows.push_back(g.field("StyleName").asString() + "|" + g.field("ChoiceName").asString() +
                       "|" + g.field("MaskComment").asString());
    EXPECT_EQ(rows, (std::vector<std::string>{"SHK|Natural; White Paint|[Glaze]",
                                              "SHK|Honey Stain|[Glaze] [Edge Wear]",
                                              "RPL|Natural|[Glaze]"}));
    EXPECT_FALSE(g.filtered());
}

TEST_F(CatalogTest, SelectionsOfAStyleListItsChoicesGroupedByOptions)
{
    TCatalog &c = open("AB");
    moveTo(ds(CatalogDs::RmParms), "ParmCode", "FIN");
    db::Table &styles = ds(CatalogDs::CabStyles);
    styles.setFilter(db::Filter().equal("StyleSet", "FRM"));
    styles.setFiltered(true);
    moveTo(styles, "StyleAbbrev", "RPL");

    // Style 1 allows Natural, Honey, Espresso, White and Dove Grey; their options at positions
    // 1 to 5 of STY-SHK: No Option YYYYY, Glaze YYYYY, Edge Wear NYYNN, Distressed YYYYY.
    c.pWriteCabStyleSelections("SHK");
    db::Table &g = ds(CatalogDs::TGroupSelByStyle);
    std::vector<std::string> rows;
    for (g.first(); !g.eof(); g.next())
        rows.push_back(g.field("StyleName").asString() + "|" + g.field("ChoiceName").asString() +
                       "|" + g.field("MaskComment").asString());
    const std::vector<std::string> expected = {
        "SHK|Natural; White Paint; Dove Grey Paint|[No Option] [Glaze] [Distressed]",
        "SHK|Honey Stain; Espresso Stain|[No Option] [Glaze] [Edge Wear] [Distressed]"};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(styles.field("StyleAbbrev").asString(), "RPL") << "the walked table comes back";
    EXPECT_TRUE(styles.filtered());
    EXPECT_EQ(styles.recordCount(), 10) << "nine framed styles and the colonial one, off";

    // Judged as style 1 without an abbreviation, the species writer meets column "STY-" and
    // fails whole: the tables keep the style's rows.
    EXPECT_THROW(c.pWriteSpecieSelections("MAP"), db::FieldNotFound);
    rows.clear();
    for (g.first(); !g.eof(); g.next())
        rows.push_back(g.field("StyleName").asString() + "|" + g.field("ChoiceName").asString() +
                       "|" + g.field("MaskComment").asString());
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(styles.filtered());
    EXPECT_EQ(ds(CatalogDs::ParmChoices).filtered(), false);
}

TEST_F(CatalogTest, RoomParmsSwitchOpensTheNewTableBeforeLettingTheOldGo)
{
    TCatalog &c = open("AB", fixtures::CatalogBuilder().withoutTable("AC", "RoomParmsDuo"));
    db::Table &parms = ds(CatalogDs::RmParms);

    c.pUseDuoToneRoomParms("AB", true);
    EXPECT_EQ(parms.tableName(), "RoomParmsDuoAB");
    EXPECT_TRUE(parms.isOpen());
    moveTo(parms, "ParmCode", "FIN");
    EXPECT_EQ(c.fGetCurrParmName(), "Finish");

    c.pUseRegularRoomParms("AB", true);
    EXPECT_EQ(parms.tableName(), "RoomParmsAB");

    // No duo-tone table at AC, and a version that is not valid: a box, and RoomParms stays.
    prompts.expectMessage(ui::MessageKind::Error, "RoomParmsDuoAC");
    c.pUseDuoToneRoomParms("AC", true);
    prompts.expectMessage(ui::MessageKind::Error, "Price version \"A-B\" is not valid.");
    c.pUseDuoToneRoomParms("A-B", true);
    EXPECT_EQ(parms.tableName(), "RoomParmsAB");
    EXPECT_TRUE(parms.isOpen());
}

// The duo-tone table holds the parameters of the regular one, numbered alike, with the two
// tones' finish, option and sheen (FN1, FO1, FS1, FN2, FO2, FS2) in place of the single ones
// (FIN, FOP, FSN). AB decides by ParmEnabled alone; AC by DefaultSelection, which the duo-tone
// flag overrides where the DuoTone column is filled.
TEST_F(CatalogTest, DuoToneRoomParmsEnableTheTwoTonesInPlaceOfTheSingleFinish)
{
    const std::vector<std::string> single = {"Finish", "Finish Option", "Finish Sheen"};
    const struct
    {
        const char *version;
        bool duoTable, duoFlag;
        std::vector<std::string> finishes; // the finish parameters listed, in index order
        size_t listed;                     // every parameter listed
    } cases[] = {
        // AB on PRIMARY: 44 rows; HDO, HDR and EXT are off in both tables.
        {"AB", false, false, single, 44 - 3 - 6},
        {"AB", false, true, single, 44 - 3 - 6},
        {"AB",
         true,
         false,
         {"Two-Tone Finish 1", "Two-Tone Option 1", "Two-Tone Finish 2", "Two-Tone Option 2",
          "Two-Tone Sheen 1", "Two-Tone Sheen 2"},
         44 - 3 - 3},
        // AC on VPSORT (FIN 70, FOP 80, FSN 90, FN1 100, FO1 110, FS1 120, FN2 130, FO2 140,
        // FS2 150); besides HDO, HDR and EXT the twenty custom door rows are off by default.
        {"AC", false, false, single, 44 - 3 - 20 - 6},
        {"AC",
         false,
         true,
         {"Finish", "Finish Option", "Finish Sheen", "Two-Tone Finish 1", "Two-Tone Option 1",
          "Two-Tone Sheen 1", "Two-Tone Finish 2", "Two-Tone Option 2", "Two-Tone Sheen 2"},
         44 - 3 - 20},
        {"AC",
         true,
         false,
         {"Two-Tone Finish 1", "Two-Tone Option 1", "Two-Tone Sheen 1", "Two-Tone Finish 2",
          "Two-Tone Option 2", "Two-Tone Sheen 2"},
         44 - 3 - 20 - 3},
        {"AC",
         true,
         true,
         {"Two-Tone Finish 1", "Two-Tone Option 1", "Two-Tone Sheen 1", "Two-Tone Finish 2",
          "Two-Tone Option 2", "Two-Tone Sheen 2"},
         44 - 3 - 20 - 3},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.version) + (k.duoTable ? " duo-tone table" : " regular table") +
                     (k.duoFlag ? ", duo-tone flag" : ""));
        TCatalog &c = open(k.version);
        c.pSetRmParmsIndex("VPSort");
        if (k.duoTable)
            c.pUseDuoToneRoomParms(k.version, true);
        EXPECT_EQ(ds(CatalogDs::RmParms).tableName(),
                  std::string(k.duoTable ? "RoomParmsDuo" : "RoomParms") + k.version);
        c.pSetGlobalDuoTone(k.duoFlag);
        c.CreateParmNames();
        std::vector<std::string> finishes;
        for (const auto &item : c.ParmNames)
            if (item.name.find("Finish") != std::string::npos ||
                item.name.find("Two-Tone") != std::string::npos)
                if (item.name != "Finish Combination")
                    finishes.push_back(item.name);
        EXPECT_EQ(finishes, k.finishes);
        EXPECT_EQ(c.ParmNames.size(), k.listed);
        // A room's choice columns are named by ParmNo, so both tables number alike.
        EXPECT_EQ(c.GetParmNo("FO1"), 5);
        EXPECT_EQ(c.GetParmNo("FS2"), 16);
        EXPECT_EQ(c.GetParmNo("CAT"), 22);
    }
}

// The parameter numbers looked up in one table are not answered from the other: a duo-tone
// table that numbers FO1 45 gives 45 after the switch and 5 again after the switch back.
TEST_F(CatalogTest, RoomParmsSwitchLooksTheParameterNumbersUpAgain)
{
    TCatalog &c = open("AB", fixtures::CatalogBuilder().withCell("AB", "RoomParmsDuo", "ParmCode",
                                                                 "FO1", "ParmNo", 45));
    ASSERT_EQ(ds(CatalogDs::RmParms).indexName(), "PRIMARY");
    EXPECT_EQ(c.GetParmNo("FO1"), 5);
    c.pUseDuoToneRoomParms("AB", true);
    EXPECT_EQ(c.GetParmNo("FO1"), 45);
    c.pUseRegularRoomParms("AB", true);
    EXPECT_EQ(c.GetParmNo("FO1"), 5);
}
