// The compatibility rules against the sample catalog at both price versions: how a mask is
// read, every room-parameter code, the twin, finish and custom-door options, the cabinet in
// the room, the mullion doors and the choices judged from abbreviations. Each table holds rows
// that allow, rows that refuse, empty masks and positions outside the mask.

#include "catalog_test_support.h"

#include "catalog/masks.h"
#include "platform/db/error.h"

namespace {

using Ds = CatalogDs;

using Room = catalog::RoomChoices;

// The sample's Shaker room in maple: the first of each choice, no custom doors.
constexpr Room kShaker = {.style = 1,
                          .box = 1,
                          .upperDoor = 1,
                          .drawerFront = 1,
                          .species = 1,
                          .catalog = 1,
                          .custUpDoor = 0,
                          .custLoDoor = 0,
                          .custShallowDF = 0,
                          .custDeepDF = 0};

// Passes the room's ten fields in the order ChoiceAllowed takes them, so each case only has to
// state the parameter, the choice and the code. The code string decides which masks are read, and
// a choice that is not found may show an error box that the test has to expect.
bool allowed(TCatalog &c, int parm, int choice, const Room &r, const std::string &code)
{
    return c.ChoiceAllowed(parm, choice, r.style, r.box, r.upperDoor, r.drawerFront, r.species,
                           r.catalog, r.custUpDoor, r.custLoDoor, r.custShallowDF, r.custDeepDF,
                           code);
}

// Takes the same arguments as allowed, but goes to the twin that shows nothing. The scripted
// prompts fail the test on any box they were not told to expect, so every call through here also
// checks that no message appears.
bool twinAllowed(TCatalog &c, int parm, int choice, const Room &r, const std::string &code)
{
    return c.ChoiceAllowedNoErrorMsg(parm, choice, r.style, r.box, r.upperDoor, r.drawerFront,
                                     r.species, r.catalog, r.custUpDoor, r.custLoDoor,
                                     r.custShallowDF, r.custDeepDF, code);
}

// The choice number pGetNewChoiceInfo / pGetImportNewChoiceInfo answer for an abbreviation.
int newChoice(TCatalog &c, const std::string &code, const std::string &abbrev, const Room &r)
{
    // Starts at -1 so that a call that never writes the out parameter shows up in the result. -1
    // cannot be mistaken for the 0 newChoice gives for a refused or unknown abbreviation, nor for
    // a real choice number.
    int out = -1;
    // The answer comes back only through `out`; the call's own return value is not used.
    c.pGetNewChoiceInfo(code, abbrev, r.style, r.box, r.upperDoor, r.drawerFront, r.species,
                        r.catalog, r.custUpDoor, r.custLoDoor, r.custShallowDF, r.custDeepDF, out);
    return out;
}

// The style abbreviation is fixed at "SHK" to match kShaker. Where newChoice answers 0 for a
// refused or unknown abbreviation, the import path answers 999, as
// ChoicesFromAbbreviationsAreJudgedInTheRoom shows.
int importChoice(TCatalog &c, const std::string &code, const std::string &abbrev, const Room &r)
{
    int out = -1;
    c.pGetImportNewChoiceInfo(code, abbrev, "SHK", r.style, r.box, r.upperDoor, r.drawerFront,
                              r.species, r.catalog, r.custUpDoor, r.custLoDoor, r.custShallowDF,
                              r.custDeepDF, out);
    return out;
}

// The Shaker room with `change` applied.
template <class F> Room with(F change)
{
    // Starts from a copy of kShaker, so each case differs from the sample room only in the fields
    // its lambda sets. For example, `with([](Room &r) { r.catalog = 2; })` is the Shaker room in
    // catalog 2.
    Room r = kShaker;
    change(r);
    return r;
}

// Runs every TEST_P below once for each price version given in INSTANTIATE_TEST_SUITE_P at the end
// of the file ("AB" and "AC"). Each test opens the sample at that version.
class CompatibilityTest : public CatalogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // Read once when each test object is built, so every open(version) in a test uses the same
    // version.
    const std::string version = GetParam();
};

// Needs no catalog: it compares the three mask readers position by position on literal masks.
// Positions count from 1, so "YNY" at 3 reads the third letter 'Y', and all three readers allow
// it.
TEST(MaskTest, OnlyYInsideTheMaskAllows)
{
    // Each row gives a mask, a position and the expected result of the plain, the optional and the
    // cabinet reader. In these rows the optional reader also allows at positions below 1 and on an
    // empty mask; the cabinet reader allows any position when the mask starts with "A" ("ALL" at
    // 7, or at 0). An "A" in second place ("NAY" at 2) does not count.
    const struct
    {
        const char *mask;
        int n;
        bool plain, optional, cabinet;
    } cases[] = {
        {"YNY", 1, true, true, true},    {"YNY", 2, false, false, false},
        {"YNY", 3, true, true, true},    {"YNY", 4, false, false, false}, // beyond the end
        {"YNY", 0, false, true, false},  {"YNY", -1, false, true, false}, // below 1
        {"", 1, false, true, false},     {"", 0, false, true, false},     // empty
        {"yNY", 1, false, false, false}, {"?Y", 1, false, false, false},  // only upper "Y"
        {"ALL", 7, false, false, true},  {"ANN", 2, false, false, true},  // "A" first
        {"NAY", 2, false, false, false}, {"ALL", 0, false, true, true},
    };
    // Each row is checked against all three readers, so one row states how they differ on the same
    // input.
    for (const auto &k : cases) {
        // Names the mask and the position in any failure, because the rows have no names of their
        // own.
        SCOPED_TRACE(std::string(k.mask) + " at " + std::to_string(k.n));
        EXPECT_EQ(catalog::maskAllows(k.mask, k.n), k.plain);
        EXPECT_EQ(catalog::optionalMaskAllows(k.mask, k.n), k.optional);
        EXPECT_EQ(catalog::cabinetMaskAllows(k.mask, k.n), k.cabinet);
    }
}

// One room-parameter choice judged in one room; `message` is the not-found box it shows.
struct ChoiceCase
{
    // Only used in SCOPED_TRACE, to tell the rows apart in a failure.
    const char *name;
    // The parameter and choice numbers that are looked up; `code` below picks which masks the
    // lookup reads.
    int parm, choice;
    const char *code;
    Room room;
    bool expected;
    // Left null, no box may appear for the row. When set, the test registers the box before the
    // call, and the call must show it.
    const char *message = nullptr;
};

// The rows are grouped by code and follow the order in which that code reads its masks. For CBX,
// the row for style 4 with catalog 2 is allowed, the same row with catalog 1 is refused, and with
// catalog 0 it is allowed again, because a room without a catalog is not restricted by the
// optional catalog mask. "STY not found refuses" has no message, so that refusal must show no box,
// unlike the other not-found rows.
const ChoiceCase kChoiceCases[] = {
    // Styles: the style's catalog mask at the room's catalog.
    {"STY allowed", 1, 1, "STY", kShaker, true},
    {"STY refused", 1, 1, "STY", with([](Room &r) { r.catalog = 2; }), false},
    {"STY beyond its mask", 2, 2, "STY", with([](Room &r) { r.catalog = 5; }), false},
    {"STY without a catalog", 1, 2, "STY", with([](Room &r) { r.catalog = 0; }), true},
    {"STY not found refuses", 1, 42, "STY", kShaker, false},
    {"CAT is never judged", 22, 1, "CAT", kShaker, false},
    // Box constructions: style mask, then optional catalog and species masks.
    {"CBX allowed", 18, 1, "CBX", kShaker, true},
    {"CBX refused by style", 18, 1, "CBX", with([](Room &r) { r.style = 4; }), false},
    {"CBX catalog mask allows", 18, 4, "CBX", with([](Room &r) { r.style = 4, r.catalog = 2; }),
     true},
    {"CBX catalog mask refuses", 18, 4, "CBX", with([](Room &r) { r.style = 4; }), false},
    {"CBX catalog 0 is not restricted", 18, 4, "CBX",
     with([](Room &r) { r.style = 4, r.catalog = 0; }), true},
    {"CBX empty catalog mask", 18, 1, "CBX", with([](Room &r) { r.catalog = 2; }), true},
    {"CBX species mask refuses", 18, 3, "CBX", with([](Room &r) { r.species = 3; }), false},
    {"CBX species mask allows", 18, 3, "CBX", with([](Room &r) { r.species = 5; }), true},
    {"CBX no species", 18, 3, "CBX", with([](Room &r) { r.species = 0; }), true},
    {"CBX species beyond the mask", 18, 3, "CBX", with([](Room &r) { r.species = 8; }), false},
    {"CBX not found", 18, 10, "CBX", kShaker, false, "Cabinet Box Const. No:  \"10 Not Found"},
    // Door and drawer-front choices: the style mask only.
    {"UPD allowed", 19, 1, "UPD", kShaker, true},
    {"UPD refused", 19, 1, "UPD", with([](Room &r) { r.style = 2; }), false},
    {"UPD no style", 19, 1, "UPD", with([](Room &r) { r.style = 0; }), false},
    {"UPD not found", 19, 9, "UPD", kShaker, false, "Upper Door Choice No:  \"9 Not Found"},
    {"DRF allowed", 20, 2, "DRF", with([](Room &r) { r.style = 3; }), true},
    {"DRF refused", 20, 1, "DRF", with([](Room &r) { r.style = 3; }), false},
    // Species: style, then catalog, upper-door and drawer-front masks.
    {"SPC allowed", 21, 2, "SPC", with([](Room &r) { r.style = 2; }), true},
    {"SPC drawer front refuses", 21, 2, "SPC",
     with([](Room &r) { r.style = 2, r.drawerFront = 2; }), false},
    {"SPC no drawer front", 21, 2, "SPC", with([](Room &r) { r.style = 2, r.drawerFront = 0; }),
     true},
    {"SPC catalog refuses", 21, 4, "SPC", with([](Room &r) { r.style = 2, r.catalog = 2; }), false},
    {"SPC catalog allows", 21, 4, "SPC", with([](Room &r) { r.style = 2; }), true},
    {"SPC upper door allows", 21, 6, "SPC", with([](Room &r) { r.style = 3, r.upperDoor = 3; }),
     true},
    {"SPC upper door refuses", 21, 6, "SPC", with([](Room &r) { r.style = 3; }), false},
    {"SPC refused by style", 21, 1, "SPC", with([](Room &r) { r.style = 2; }), false},
    {"SPC not found", 21, 15, "SPC", kShaker, false, "Specie Choice No:  \"15 Not Found"},
    // Custom doors and drawer fronts: style, then species.
    {"CUPD allowed", 24, 2, "CUPD", kShaker, true},
    {"CUPD species refuses", 24, 2, "CUPD", with([](Room &r) { r.species = 6; }), false},
    {"CUPD style refuses", 24, 2, "CUPD", with([](Room &r) { r.style = 3; }), false},
    {"CLOD species refuses", 25, 2, "CLOD", with([](Room &r) { r.species = 6; }), false},
    {"CLOD empty species mask", 25, 1, "CLOD", with([](Room &r) { r.species = 5; }), true},
    {"CDFS species refuses", 26, 1, "CDFS", with([](Room &r) { r.species = 6; }), false},
    {"CDFS species allows", 26, 1, "CDFS", with([](Room &r) { r.species = 2; }), true},
    {"CDFD species allows", 27, 1, "CDFD", with([](Room &r) { r.species = 3; }), true},
    {"CDFD species refuses", 27, 1, "CDFD", with([](Room &r) { r.species = 7; }), false},
    {"CLOD not found", 25, 7, "CLOD", kShaker, false,
     "Custom Lower Door Choice No:  \"7 Not Found"},
    // Custom door parts: the door mask at the custom door, the drawer-front mask at the front.
    {"COE-U allowed", 28, 2, "COE-U", with([](Room &r) { r.custUpDoor = 1; }), true},
    {"COE-U refused", 28, 2, "COE-U", with([](Room &r) { r.custUpDoor = 2; }), false},
    {"COE-U no custom door", 28, 1, "COE-U", kShaker, false},
    {"COE-L refused", 32, 2, "COE-L", with([](Room &r) { r.custLoDoor = 2; }), false},
    {"COE-L allowed", 32, 2, "COE-L", with([](Room &r) { r.custLoDoor = 1; }), true},
    {"COE-S allowed", 36, 1, "COE-S", with([](Room &r) { r.custShallowDF = 1; }), true},
    {"COE-S beyond the mask", 36, 1, "COE-S", with([](Room &r) { r.custShallowDF = 3; }), false},
    {"COE-D allowed", 40, 1, "COE-D", with([](Room &r) { r.custDeepDF = 1; }), true},
    {"CSW-S refused", 38, 2, "CSW-S", with([](Room &r) { r.custShallowDF = 1; }), false},
    {"CPN-U allowed", 31, 2, "CPN-U", with([](Room &r) { r.custUpDoor = 2; }), true},
    {"CPN-U refused", 31, 2, "CPN-U", with([](Room &r) { r.custUpDoor = 1; }), false},
    {"CPN-D not found", 43, 5, "CPN-D", with([](Room &r) { r.custDeepDF = 1; }), false,
     "Custom Panel Choice No:  \"5 Not Found"},
    // The shallow inside edge reads the full-access mask in the full-access catalog.
    {"CIE-S full access", 37, 2, "CIE-S", with([](Room &r) { r.catalog = 2, r.custShallowDF = 1; }),
     true},
    {"CIE-S standard", 37, 2, "CIE-S", with([](Room &r) { r.custShallowDF = 1; }), false},
    {"CIE-S no catalog", 37, 2, "CIE-S", with([](Room &r) { r.catalog = 0, r.custShallowDF = 1; }),
     false},
    {"CIE-D never full access", 41, 2, "CIE-D",
     with([](Room &r) { r.catalog = 2, r.custDeepDF = 1; }), false},
    {"CIE-D allowed", 41, 1, "CIE-D", with([](Room &r) { r.custDeepDF = 1; }), true},
    // Generic parameters: species, style, catalog, box, then the door masks.
    {"FIN allowed", 2, 1, "FIN", with([](Room &r) { r.style = 5; }), true},
    {"FIN refused by style", 2, 2, "FIN", with([](Room &r) { r.style = 3; }), false},
    {"FIN species refuses", 2, 3, "FIN", with([](Room &r) { r.species = 3; }), false},
    {"FIN species allows", 2, 3, "FIN", with([](Room &r) { r.species = 4; }), true},
    {"FIN no species", 2, 3, "FIN", with([](Room &r) { r.species = 0; }), true},
    {"FIN catalog allows", 2, 5, "FIN", kShaker, true},
    {"FIN catalog refuses", 2, 5, "FIN", with([](Room &r) { r.catalog = 2; }), false},
    {"FIN catalog mask without catalog", 2, 5, "FIN", with([](Room &r) { r.catalog = 0; }), false},
    {"FIN empty catalog mask", 2, 1, "FIN", with([](Room &r) { r.catalog = 0; }), true},
    {"DRA box refuses", 9, 2, "DRA", with([](Room &r) { r.box = 2; }), false},
    {"DRA no box", 9, 2, "DRA", with([](Room &r) { r.box = 0; }), true},
    {"DRA drawer front refuses", 9, 3, "DRA", with([](Room &r) { r.drawerFront = 2; }), false},
    {"HIN upper door refuses", 8, 3, "HIN", with([](Room &r) { r.upperDoor = 4; }), false},
    {"HIN upper door allows", 8, 3, "HIN", kShaker, true},
    {"HAN custom upper door refuses", 10, 5, "HAN", with([](Room &r) { r.custUpDoor = 1; }), false},
    {"HAN custom upper door allows", 10, 5, "HAN", with([](Room &r) { r.custUpDoor = 2; }), true},
    {"HAN custom lower door refuses", 10, 5, "HAN", with([](Room &r) { r.custLoDoor = 2; }), false},
    {"HAN shallow front refuses", 10, 4, "HAN", with([](Room &r) { r.custShallowDF = 1; }), false},
    {"HAN deep front beyond the mask", 10, 4, "HAN", with([](Room &r) { r.custDeepDF = 2; }),
     false},
    {"HAN no custom fronts", 10, 4, "HAN", kShaker, true},
    {"FIN not found", 2, 42, "FIN", kShaker, false, "Parameter/Choice: \"2/42\"  Not Found "},
};

// Walks kChoiceCases in one opened catalog, so every row also runs on whatever row the previous
// lookup left current.
TEST_P(CompatibilityTest, EachRoomParameterCodeReadsItsMasks)
{
    TCatalog &c = open(version);
    // Turns on the custom door parameters; without this call the rows for CUPD, COE-U and the
    // other custom door codes are not judged as listed.
    c.pSetGlobalCustomStyleParms(true); // the custom door parameters are enabled
    for (const ChoiceCase &k : kChoiceCases) {
        SCOPED_TRACE(k.name);
        // Registered before the call, since the box is shown during the call.
        if (k.message)
            prompts.expectMessage(ui::MessageKind::Error, k.message);
        EXPECT_EQ(allowed(c, k.parm, k.choice, k.room, k.code), k.expected);
        // With nothing left pending, every box the row expected was shown by this call and not
        // carried into the next row.
        EXPECT_EQ(prompts.pending(), 0u);
    }
}

// A failed find must not leave the check judging the row that was current before it. Each step
// first makes a row current that would allow, then asks for a choice that does not exist.
TEST_P(CompatibilityTest, AFinderThatFindsNothingRefusesWhateverRowItStandsOn)
{
    TCatalog &c = open(version);
    // The box construction and the choice row found before would allow; the missing ones refuse.
    ASSERT_TRUE(c.fFindCabBoxConst(1));
    // The lookup of construction 0 fails, and it must show this box even though row 1 is still
    // current.
    prompts.expectMessage(ui::MessageKind::Error, "Cabinet Box Const. No:  \"0 Not Found");
    EXPECT_FALSE(allowed(c, 18, 0, kShaker, "CBX"));
    ASSERT_TRUE(c.FindParmChoice(2, 1));
    // The twin refuses choice 99 while row (2, 1) is current, and shows no box, because none is
    // registered.
    EXPECT_FALSE(twinAllowed(c, 2, 99, kShaker, "FIN"));
    ASSERT_TRUE(c.FindStyle(1));
    // Style 1 is current, but choice 0 refuses without a box, which matches "STY not found
    // refuses" in kChoiceCases.
    EXPECT_FALSE(allowed(c, 1, 0, kShaker, "STY"));
}

// A door mask only restricts while its parameter is enabled. The builder turns off UPD and CUPD in
// RoomParms; at AC, DefaultSelection and CustomStyleParms are turned off as well.
TEST_P(CompatibilityTest, DoorMasksCountOnlyWhileTheirParameterIsEnabled)
{
    fixtures::CatalogBuilder b;
    for (const char *code : {"UPD", "CUPD"}) {
        // ParmEnabled is the only flag the AB tables are given; the two extra flags exist only in
        // the AC tables.
        b.withCell(version, "RoomParms", "ParmCode", code, "ParmEnabled", false);
        if (version == "AC")
            b.withCell(version, "RoomParms", "ParmCode", code, "DefaultSelection", false)
                .withCell(version, "RoomParms", "ParmCode", code, "CustomStyleParms", false);
    }
    // open() builds the changed sample before it opens it, so the change is already in place when
    // the tables are first read.
    TCatalog &c = open(version, b);
    c.pSetGlobalCustomStyleParms(true);
    // The same call as "HIN upper door refuses" in kChoiceCases; it is allowed here because UPD is
    // off.
    EXPECT_TRUE(allowed(c, 8, 3, with([](Room &r) { r.upperDoor = 4; }), "HIN"));
    // The same call as "HAN custom upper door refuses"; it is allowed here because CUPD is off.
    EXPECT_TRUE(allowed(c, 10, 5, with([](Room &r) { r.custUpDoor = 1; }), "HAN"));
    // The parameters still enabled go on restricting.
    EXPECT_FALSE(allowed(c, 10, 5, with([](Room &r) { r.custLoDoor = 2; }), "HAN"));
    // The drawer-front parameter is still on, so this row, refused in kChoiceCases, is still
    // refused.
    EXPECT_FALSE(allowed(c, 9, 3, with([](Room &r) { r.drawerFront = 2; }), "DRA"));
}

// With catalog 0 the two calls take different paths for STY: allowed refuses nothing here, while
// the twin looks up the row (parameter, choice) and reads its style mask. Neither is expected to
// show a box.
TEST_P(CompatibilityTest, TheTwinJudgesStylesWithoutACatalogByTheChoiceRowAndShowsNothing)
{
    TCatalog &c = open(version);
    const Room noCatalog = with([](Room &r) { r.catalog = 0; });
    // Style 1 with no catalog is allowed by the plain check, even for choice 1 under parameter 1.
    EXPECT_TRUE(allowed(c, 1, 1, noCatalog, "STY"));
    EXPECT_FALSE(twinAllowed(c, 1, 1, noCatalog, "STY")); // no row (1, 1): refused, no message
    EXPECT_TRUE(twinAllowed(c, 2, 2, noCatalog, "STY"));  // row (2, 2) allows style 1
    // The same row (2, 2) refuses style 3, so the twin really does read the style mask of the
    // choice row.
    EXPECT_FALSE(twinAllowed(c, 2, 2, with([](Room &r) { r.catalog = 0, r.style = 3; }), "STY"));
    // With a catalog both judge the style; for the other codes they agree.
    EXPECT_FALSE(twinAllowed(c, 1, 1, with([](Room &r) { r.catalog = 2; }), "STY"));
    // With the sample's catalog 1, both calls judge the style itself, and the twin now agrees with
    // "STY allowed".
    EXPECT_TRUE(twinAllowed(c, 1, 1, kShaker, "STY"));
    EXPECT_FALSE(twinAllowed(c, 22, 1, kShaker, "CAT"));
    EXPECT_FALSE(twinAllowed(c, 2, 42, kShaker, "FIN"));
    EXPECT_FALSE(twinAllowed(c, 2, 5, with([](Room &r) { r.catalog = 2; }), "FIN"));
    EXPECT_TRUE(twinAllowed(c, 19, 1, kShaker, "UPD"));
}

// OptionAllowed takes the finish as a position in the masks, and the style and species as
// abbreviations that name the mask columns. Positions 0 and 8 refuse; a missing column, or no
// option row at all, allows.
TEST_P(CompatibilityTest, FinishOptionsByTheSpeciesAndStyleColumns)
{
    TCatalog &c = open(version);
    const struct
    {
        const char *name;
        int parm, choice, finish;
        const char *style, *species;
        bool expected;
    } cases[] = {
        {"both allow", 3, 1, 1, "SHK", "MAP", true},
        {"species refuses", 3, 1, 6, "SHK", "MAP", false},
        {"style refuses", 3, 1, 5, "RPL", "MAP", false},
        {"species column all N", 3, 2, 1, "SHK", "CHR", false},
        {"style column refuses first finish", 3, 3, 1, "SHK", "MAP", false},
        {"finish 0", 3, 1, 0, "SHK", "MAP", false},
        {"finish beyond the masks", 3, 1, 8, "SHK", "MAP", false},
        {"no such columns", 3, 1, 4, "JX*S", "WHT", true},
        {"only a species column", 3, 2, 2, "JX*S", "OAK", true},
        {"no option row", 3, 9, 6, "SHK", "CHR", true},
        {"no option row for the parameter", 2, 1, 6, "SHK", "CHR", true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Makes a restricting option row current before each case, so a case that finds no row of
        // its own must not be judged by that one.
        ASSERT_TRUE(c.FindParmOption(3, 2)); // a restricting row current before
        // The expected value is checked against the leftover row in place each time, because of
        // the find just above.
        EXPECT_EQ(c.OptionAllowed(k.parm, k.choice, k.finish, k.style, k.species), k.expected);
    }
}

// fCustDoorOptionAllowed reads the door's column at the position of the associated choice (the
// edge or the stile width). A missing column for the door allows, but an empty mask refuses.
TEST_P(CompatibilityTest, CustomDoorOptionsByTheDoorColumn)
{
    TCatalog &c = open(version);
    const struct
    {
        const char *name;
        int parm, choice, assoc;
        const char *door;
        bool expected;
    } cases[] = {
        // The sample's rows. The bead inside edge by the outside edge chosen (28): with the
        // square edge only, on the mitered door; never on the slab door.
        {"bead with square edge, mitered door", 29, 2, 1, "CUP1", true},
        {"bead with ogee edge, mitered door", 29, 2, 2, "CUP1", false},
        {"bead with square edge, slab door", 29, 2, 1, "CUP2", false},
        {"beyond the mask", 29, 2, 3, "CUP1", false},
        {"associated 0", 29, 2, 0, "CUP1", false},
        {"no column for the door", 29, 2, 1, "CUP9", true},
        {"an empty mask refuses", 29, 2, 1, "CLO1", false},
        // The raised panel by stile width (30): on the slab door only with 3" stiles.
        {"raised panel, narrow stiles, slab door", 31, 2, 1, "CUP2", false},
        {"raised panel, wide stiles, slab door", 31, 2, 2, "CUP2", true},
        {"lower bead, square edge", 33, 2, 1, "CLO1", true},
        {"lower bead, slab door", 33, 2, 1, "CLO2", false},
        {"lower raised panel, narrow stiles", 35, 2, 1, "CLO2", false},
        {"lower raised panel, wide stiles", 35, 2, 2, "CLO2", true},
        {"no option row", 29, 1, 2, "CUP2", true},
        {"no option row for the parameter", 36, 2, 2, "CUP2", true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // As in the finish test, a restricting row is made current first, so "no option row" cases
        // cannot borrow it.
        ASSERT_TRUE(c.FindCustDoorParmOption(33, 2)); // a restricting row current before
        EXPECT_EQ(c.fCustDoorOptionAllowed(k.parm, k.choice, k.assoc, k.door), k.expected);
    }
}

// What a room passes to fCabinetAllowed: a Shaker room that allows everything it can.
struct CabinetRoom
{
    // The defaults give a Shaker room that allows everything it can: the plain cabinet B12 is
    // allowed with them at both versions.
    int style = 1, box = 1, catalog = 1, species = 1;
    // The flags set to false stand for custom door and layout choices that some cabinets refuse;
    // the flags set to true stand for features that some cabinets require.
    bool mulDoors = true, cut4Gls = true, mint = true, handicap = true, inset = false,
         fivePCWidth = false, nineWidth = false, upMiter = false, loMiter = false, upSlab = false,
         loSlab = false;
    // A vertical grain, an "S" drawer-front choice and a three-letter construction code. "B36MD"
    // accepts "FRM" by its first two characters and refuses "EU" and the one-letter "F".
    std::string grain = "V", dfChoice = "S", bomp = "FRM";
};

// Forwards the eighteen fields in the order fCabinetAllowed takes them. The part judged is
// whichever one the last FindPart made current.
bool cabinetAllowed(TCatalog &c, const CabinetRoom &r)
{
    return c.fCabinetAllowed(r.style, r.box, r.catalog, r.species, r.mulDoors, r.cut4Gls, r.mint,
                             r.handicap, r.inset, r.fivePCWidth, r.nineWidth, r.upMiter, r.loMiter,
                             r.upSlab, r.loSlab, r.grain, r.dfChoice, r.bomp);
}

// Like with() for rooms: a default CabinetRoom with only the lambda's changes.
template <class F> CabinetRoom cab(F change)
{
    CabinetRoom r;
    change(r);
    return r;
}

// Each row finds its part and judges it in the room, one requirement at a time. Rows expected
// `!ac` are refused only at AC; at AB the column behind them is missing and nothing refuses.
// "handicap flag missing reads set" is the reverse: B12 is refused without handicap only at AB.
TEST_P(CompatibilityTest, ACabinetFitsTheRoomByItsMasksAndRequirements)
{
    TCatalog &c = open(version);
    const bool ac = version == "AC"; // AB lacks Handicap, 5PCHeightRule and the Allow flags
    const struct
    {
        const char *name;
        const char *part;
        CabinetRoom room;
        bool expected;
    } cases[] = {
        {"plain cabinet", "B12", {}, true},
        {"ALL masks take any number", "B12",
         cab([](CabinetRoom &r) { r.style = 99, r.box = 0, r.catalog = -1, r.species = 42; }),
         true},
        {"catalog mask refuses", "V36", cab([](CabinetRoom &r) { r.catalog = 3; }), false},
        {"catalog mask allows", "V36", cab([](CabinetRoom &r) { r.catalog = 2; }), true},
        {"catalog beyond the mask", "V36", cab([](CabinetRoom &r) { r.catalog = 4; }), false},
        {"box mask refuses", "B36MD", cab([](CabinetRoom &r) { r.box = 3; }), false},
        {"box mask allows", "B36MD", cab([](CabinetRoom &r) { r.box = 2; }), true},
        {"multiple doors needed", "B36MD", cab([](CabinetRoom &r) { r.mulDoors = false; }), false},
        {"construction code matches two characters", "B36MD", {}, true},
        {"construction code differs", "B36MD", cab([](CabinetRoom &r) { r.bomp = "EU"; }), false},
        {"style code too short", "B36MD", cab([](CabinetRoom &r) { r.bomp = "F"; }), false},
        {"style mask refuses", "WGD3036", cab([](CabinetRoom &r) { r.style = 3; }), false},
        {"species mask refuses", "WGD3036", cab([](CabinetRoom &r) { r.species = 6; }), false},
        {"glass doors needed", "WGD3036", cab([](CabinetRoom &r) { r.cut4Gls = false; }), false},
        {"door grain differs", "WGD3036", cab([](CabinetRoom &r) { r.grain = "H"; }), false},
        {"door grain empty", "WGD3036", cab([](CabinetRoom &r) { r.grain = ""; }), false},
        {"glass cabinet allowed", "WGD3036", {}, true},
        {"metal insert needs MINT", "B18MT",
         cab([](CabinetRoom &r) { r.catalog = 2, r.mint = false, r.bomp = "FR"; }), false},
        {"three-character construction code never matches", "B18MT",
         cab([](CabinetRoom &r) { r.catalog = 2; }), false},
        {"five-piece width rule, five-piece fronts", "DB18-5",
         cab([](CabinetRoom &r) { r.fivePCWidth = true, r.dfChoice = "5"; }), false},
        {"five-piece width rule, no front chosen", "DB18-5",
         cab([](CabinetRoom &r) { r.fivePCWidth = true, r.dfChoice = ""; }), false},
        {"five-piece width rule, slab fronts", "DB18-5",
         cab([](CabinetRoom &r) { r.fivePCWidth = true; }), true},
        {"nine-width rule", "DB18-5", cab([](CabinetRoom &r) { r.nineWidth = true; }), false},
        {"nine-width rule, other cabinet", "DB18", cab([](CabinetRoom &r) { r.nineWidth = true; }),
         true},
        {"five-piece height rule", "DB18-5", cab([](CabinetRoom &r) { r.dfChoice = "5"; }), !ac},
        // DB15 has the height rule alone: only five-piece fronts refuse it, no choice does not.
        {"five-piece height rule alone", "DB15", cab([](CabinetRoom &r) { r.dfChoice = "5"; }),
         !ac},
        {"five-piece height rule, no front chosen", "DB15",
         cab([](CabinetRoom &r) { r.dfChoice = ""; }), true},
        {"handicap cabinet", "V24H", cab([](CabinetRoom &r) { r.handicap = false; }), false},
        {"handicap flag missing reads set", "B12", cab([](CabinetRoom &r) { r.handicap = false; }),
         ac},
        {"inset style", "V24H", cab([](CabinetRoom &r) { r.inset = true; }), !ac},
        {"mitered upper door", "V24H", cab([](CabinetRoom &r) { r.upMiter = true; }), !ac},
        {"mitered lower door", "V24H", cab([](CabinetRoom &r) { r.loMiter = true; }), !ac},
        {"slab upper door", "V24H", cab([](CabinetRoom &r) { r.upSlab = true; }), !ac},
        {"slab lower door", "V24H", cab([](CabinetRoom &r) { r.loSlab = true; }), !ac},
        {"custom doors on a plain cabinet", "B12",
         cab([](CabinetRoom &r) { r.inset = r.upMiter = r.loMiter = r.upSlab = r.loSlab = true; }),
         true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.name) + " " + k.part);
        // Making the part current is what puts the row under judgment, since cabinetAllowed names
        // no part.
        ASSERT_TRUE(c.FindPart(k.part));
        EXPECT_EQ(cabinetAllowed(c, k.room), k.expected);
    }
}

// A mask column that is missing reads as "ALL" and allows any number, while a mask that is present
// but empty refuses. A construction code that is empty refuses nothing.
TEST_P(CompatibilityTest, CabinetMasksMissingReadAllAndEmptyRefuses)
{
    TCatalog &c =
        open(version,
             fixtures::CatalogBuilder()
                 .withoutColumn(version, "Cabinets", "CatalogMask")
                 .withoutColumn(version, "Cabinets", "StyleMask")
                 .withCell(version, "Cabinets", "PartName", "B12", "SpecieMask", std::string())
                 .withCell(version, "Cabinets", "PartName", "B18MT", "BompConst", std::string()));
    ASSERT_TRUE(c.FindPart("V36"));
    // With the column gone the catalog mask reads "ALL", which the cabinet reader allows at any
    // position.
    EXPECT_EQ(c.fGetCabinetsCatalogMask(), "ALL");
    // Catalog 3 refuses V36 in the full sample ("catalog mask refuses"); here it is allowed.
    EXPECT_TRUE(cabinetAllowed(c, cab([](CabinetRoom &r) { r.catalog = 3; })));
    ASSERT_TRUE(c.FindPart("WGD3036"));
    // Style 3 refuses WGD3036 in the full sample; without StyleMask it is allowed.
    EXPECT_TRUE(cabinetAllowed(c, cab([](CabinetRoom &r) { r.style = 3; })));
    ASSERT_TRUE(c.FindPart("B12"));
    // Only B12's species mask was emptied, and the default room (species 1) is refused by it.
    EXPECT_FALSE(cabinetAllowed(c, {})); // an empty cabinet mask refuses
    ASSERT_TRUE(c.FindPart("B18MT"));
    // B18MT is refused in the full sample with catalog 1; with its construction code emptied, the
    // default room is allowed.
    EXPECT_TRUE(cabinetAllowed(c, {})); // without its construction code nothing refuses it
}

// The lists answer by number: 1 and 2 give different mullion doors, and 0 and 4 give none. After
// each validation, the mullion table must be left on its PRIMARY index.
TEST_P(CompatibilityTest, MullionDoorsOfTheCorrandLine)
{
    TCatalog &c = open(version);
    using Names = std::vector<std::string>;
    EXPECT_EQ(c.fLoadCorrandMullDoorList(1), (Names{"Two-Lite Mullion", "Four-Lite Mullion"}));
    EXPECT_EQ(c.fLoadCorrandMullDoorList(2), (Names{"Two-Lite Mullion", "Prairie Mullion"}));
    EXPECT_EQ(c.fLoadCorrandMullDoorList(4), Names{});
    EXPECT_EQ(c.fLoadCorrandMullDoorList(0), Names{});
    EXPECT_EQ(c.fLoadCorrandMullInsideList(2), Names{"Square Inside Edge"});
    EXPECT_EQ(c.fLoadCorrandMullInsideList(3),
              (Names{"Square Inside Edge", "Bead Inside Edge", "Cove Inside Edge"}));

    // Kept so each validation can be checked for leaving this table on its PRIMARY index.
    db::Table &mullions = ds(Ds::TModMullionDoorChoice);
    // Cabinet mod (1, 9) is a Corrand mullion door of door type "F", which the checks below rely
    // on.
    ASSERT_TRUE(c.FindCabMod(1, 9));
    ASSERT_TRUE(c.fCurrModIsCorrandMullDoor());
    EXPECT_EQ(c.fGetCabModsDoorType(), "F");
    const struct
    {
        int door;
        const char *type, *value;
        bool expected;
    } cases[] = {{1, "F", "Two-Lite Mullion", true},
                 {3, "F", "Two-Lite Mullion", false},
                 {1, "F", "No Such Mullion", false},
                 {1, "R", "No Such Mullion", true}, // another door type is not judged
                 {3, "F", "Prairie Mullion", true}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(c.fValidCorrandMullDoorMod(k.door, k.type, k.value), k.expected);
        // Checked after every call, so a validation that changes the index and does not change it
        // back fails at that case.
        EXPECT_EQ(mullions.indexName(), "PRIMARY");
    }
    // Mod (1, 1) is not a mullion door, so even an unknown mullion name passes for it.
    ASSERT_TRUE(c.FindCabMod(1, 1));
    EXPECT_FALSE(c.fCurrModIsCorrandMullDoor());
    EXPECT_TRUE(c.fValidCorrandMullDoorMod(3, "F", "No Such Mullion"));

    // A second catalog, built without ModType, replaces the first one in the fixture, and only `d`
    // is used from here on.
    TCatalog &d =
        open(version, fixtures::CatalogBuilder().withoutColumn(version, "CabMods", "ModType"));
    ASSERT_TRUE(d.FindCabMod(1, 9));
    // A missing ModType column throws FieldNotFound rather than being read as "not a mullion
    // door".
    EXPECT_THROW(d.fCurrModIsCorrandMullDoor(), db::FieldNotFound);
}

// Turns an abbreviation into a choice number in the room. newChoice answers 0 when the choice is
// unknown or refused, while the import path answers 999. The match needs both the code and the
// abbreviation: "HON" is a finish, not a handle.
TEST_P(CompatibilityTest, ChoicesFromAbbreviationsAreJudgedInTheRoom)
{
    const Room styleThree = with([](Room &r) { r.style = 3; });
    {
        TCatalog &c = open(version);
        // "HON" under FIN is choice 2, and the Shaker room allows it.
        EXPECT_EQ(newChoice(c, "FIN", "HON", kShaker), 2);
        // The same choice refused in style 3 makes the answer 0, not 2.
        EXPECT_EQ(newChoice(c, "FIN", "HON", styleThree), 0);
        EXPECT_EQ(newChoice(c, "FIN", "XYZ", kShaker), 0);
        EXPECT_EQ(newChoice(c, "HAN", "HON", kShaker), 0); // code and abbreviation both count
        EXPECT_EQ(importChoice(c, "FIN", "HON", kShaker), 2);
        // The import path answers 999 for the same refusal.
        EXPECT_EQ(importChoice(c, "FIN", "HON", styleThree), 999);
        EXPECT_EQ(importChoice(c, "FIN", "XYZ", kShaker), 999);

        int out = -1;
        // Row (3, 2) restricts the Chery species, so the import option check answers 999 for "CHR"
        // and 2 for "MAP".
        ASSERT_TRUE(c.FindParmChoice(3, 2));
        c.pGetImportNewChoiceOptionInfo("SHK", "CHR", 0, 1, out);
        EXPECT_EQ(out, 999);
        c.pGetImportNewChoiceOptionInfo("SHK", "MAP", 0, 1, out);
        EXPECT_EQ(out, 2);
        // Row (2, 4) has no option row, so even "CHR" passes and the answer is the choice, 4.
        ASSERT_TRUE(c.FindParmChoice(2, 4)); // no option row: allowed
        c.pGetImportNewChoiceOptionInfo("SHK", "CHR", 0, 6, out);
        EXPECT_EQ(out, 4);
    }
    // Two "SAT" sheens: the first one decides, the second is never looked at.
    const auto twoSatins = [&] {
        return fixtures::CatalogBuilder().withCell(version, "RmParmChoices", "ChoiceName", "Matte",
                                                   "ChoiceAbbrev", "SAT");
    };
    {
        TCatalog &c = open(version, twoSatins());
        // Satin (1) is found first and decides, even though Matte (3) also matches.
        EXPECT_EQ(newChoice(c, "FSN", "SAT", kShaker), 1);
    }
    {
        // Satin's style mask now refuses every style, so its match is refused.
        TCatalog &c = open(version, twoSatins().withCell(version, "RmParmChoices", "ChoiceName",
                                                         "Satin", "StyleMask", "NNNNN"));
        // The answer is 0, not 3: the refused first match ends the search.
        EXPECT_EQ(newChoice(c, "FSN", "SAT", kShaker), 0)
            << "the first match is refused; the second is not considered";
    }
    {
        // Satin is also disabled, so the two lookups now part ways on it.
        TCatalog &c = open(
            version,
            twoSatins()
                .withCell(version, "RmParmChoices", "ChoiceName", "Satin", "StyleMask", "NNNNN")
                .withCell(version, "RmParmChoices", "ChoiceName", "Satin", "ChoiceEnabled", false));
        // newChoice skips the disabled Satin and settles on Matte, choice 3.
        EXPECT_EQ(newChoice(c, "FSN", "SAT", kShaker), 3) << "a disabled first match is skipped";
        // The import takes the disabled Satin and answers 999, because Satin's style mask refuses
        // the Shaker room.
        EXPECT_EQ(importChoice(c, "FSN", "SAT", kShaker), 999)
            << "the import takes the first match, enabled or not";
    }
}

// Gives every CompatibilityTest both versions; the test names carry an index that stands for "AB"
// or "AC".
INSTANTIATE_TEST_SUITE_P(Versions, CompatibilityTest, ::testing::Values("AB", "AC"));

} // namespace
