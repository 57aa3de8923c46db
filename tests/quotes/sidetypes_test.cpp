// Side types without a store: the display texts and letters of every number under each of the
// catalog's rules, completeness and the forced sides.

#include "quotes/sidetypes.h"

#include <gtest/gtest.h>

#include <string>

using quotes::SideKind;
using quotes::SideRules;

namespace {

// Checks the side functions of quotes against fixed expectations, with no store involved. For each
// number in one table, the first test checks the text and letter of the plain table, then of
// sideText and sideLetter for each side kind under several rule sets. The other two tests walk
// case arrays through sideChosen and forcedSide. The rule sets below are built once and shared by
// all three tests. Each loop uses SCOPED_TRACE so that a failure names its row. One row of
// kSideRows feeds many rule combinations, so editing a row moves many checks at once.
constexpr SideRules kPlain{};
// Only automatic finished sides: finish numbers that show a choice, None, Left, Right or Both in
// the plain table become BOTH/B (2BOTH for 27 to 31).
constexpr SideRules kAutoFinished{.autoFinished = true};
// Only automatic unfinished sides: the same finish numbers that kAutoFinished turns to BOTH become
// NONE/N instead.
constexpr SideRules kAutoUnfinished{.autoUnfinished = true};
// Both automatic flags set: the text test expects the finished column here, but forcedSide is
// expected to give 14, the unfinished forced side, for finish 4.
constexpr SideRules kBothAuto{.autoFinished = true, .autoUnfinished = true};
// Folding-blind parts only: finish and blind sides are expected unchanged, and hinge sides fall
// back to the plain table.
constexpr SideRules kFoldingBlinds{.foldingBlinds = true};

// One expected display: the text and its one-character letter; the letter is a blank ' ' for 0, 32
// to 35 and 99, which have no letter.
struct Shown
{
    const char *text;
    char letter;
};

// Per number: the plain table, a finish side under automatic finished sides, under automatic
// unfinished sides, and a hinge side of a style without folding-blind parts.
struct SideRow
{
    // The rows run from 0 to 35 and then 99, so a number past the table's end is expected to show
    // '- NA -' as 0 and 35 do.
    int number;
    // One expected display per rule column; row 16, for example, expects Choose/X in the first
    // three columns but NONE/N for a hinge side without folding-blind parts.
    Shown plain, autoFinished, autoUnfinished, hingeNoBlinds;
};

// clang-format off
const SideRow kSideRows[] = {
    {0,  {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}},
    {1,  {"Choose", 'X'}, {"Choose", 'X'}, {"Choose", 'X'}, {"Choose", 'X'}},
    {2,  {"Choose", 'X'}, {"Choose", 'X'}, {"Choose", 'X'}, {"Choose", 'X'}},
    {3,  {"None", 'N'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"None", 'N'}},
    {4,  {"Left", 'L'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"Left", 'L'}},
    {5,  {"Right", 'R'},  {"BOTH", 'B'},   {"NONE", 'N'},   {"Right", 'R'}},
    {6,  {"Both", 'B'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"Both", 'B'}},
    {7,  {"Left", 'L'},   {"Left", 'L'},   {"Left", 'L'},   {"Left", 'L'}},
    {8,  {"Right", 'R'},  {"Right", 'R'},  {"Right", 'R'},  {"Right", 'R'}},
    {9,  {"NONE", 'N'},   {"NONE", 'N'},   {"NONE", 'N'},   {"NONE", 'N'}},
    {10, {"LEFT", 'L'},   {"LEFT", 'L'},   {"LEFT", 'L'},   {"LEFT", 'L'}},
    {11, {"RIGHT", 'R'},  {"RIGHT", 'R'},  {"RIGHT", 'R'},  {"RIGHT", 'R'}},
    {12, {"BOTH", 'B'},   {"BOTH", 'B'},   {"BOTH", 'B'},   {"BOTH", 'B'}},
    {13, {"Choose", 'X'}, {"BOTH", 'B'},   {"NONE", 'N'},   {"Choose", 'X'}},
    {14, {"None", 'N'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"None", 'N'}},
    {15, {"Both", 'B'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"Both", 'B'}},
    {16, {"Choose", 'X'}, {"Choose", 'X'}, {"Choose", 'X'}, {"NONE", 'N'}},
    {17, {"Left", 'L'},   {"Left", 'L'},   {"Left", 'L'},   {"NONE", 'N'}},
    {18, {"Right", 'R'},  {"Right", 'R'},  {"Right", 'R'},  {"NONE", 'N'}},
    {19, {"NONE", 'N'},   {"NONE", 'N'},   {"NONE", 'N'},   {"NONE", 'N'}},
    {20, {"TOP", 'U'},    {"TOP", 'U'},    {"TOP", 'U'},    {"TOP", 'U'}},
    {21, {"BOTTOM", 'D'}, {"BOTTOM", 'D'}, {"BOTTOM", 'D'}, {"BOTTOM", 'D'}},
    {22, {"Choose", 'X'}, {"BOTH", 'B'},   {"NONE", 'N'},   {"Choose", 'X'}},
    {23, {"Both", 'B'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"Both", 'B'}},
    {24, {"None", 'N'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"None", 'N'}},
    {25, {"Left", 'L'},   {"BOTH", 'B'},   {"NONE", 'N'},   {"Left", 'L'}},
    {26, {"Right", 'R'},  {"BOTH", 'B'},   {"NONE", 'N'},   {"Right", 'R'}},
    {27, {"Choose", 'X'}, {"2BOTH", 'B'},  {"NONE", 'N'},   {"Choose", 'X'}},
    {28, {"2Both", 'B'},  {"2BOTH", 'B'},  {"NONE", 'N'},   {"2Both", 'B'}},
    {29, {"None", 'N'},   {"2BOTH", 'B'},  {"NONE", 'N'},   {"None", 'N'}},
    {30, {"2Left", 'L'},  {"2BOTH", 'B'},  {"NONE", 'N'},   {"2Left", 'L'}},
    {31, {"2Right", 'R'}, {"2BOTH", 'B'},  {"NONE", 'N'},   {"2Right", 'R'}},
    {32, {"2LEFT", ' '},  {"2LEFT", ' '},  {"2LEFT", ' '},  {"2LEFT", ' '}},
    {33, {"2RIGHT", ' '}, {"2RIGHT", ' '}, {"2RIGHT", ' '}, {"2RIGHT", ' '}},
    {34, {"2BOTH", ' '},  {"2BOTH", ' '},  {"2BOTH", ' '},  {"2BOTH", ' '}},
    {35, {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}},
    {99, {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}, {"- NA -", ' '}},
};
// clang-format on

void expectShown(SideKind kind, int number, const SideRules &rules, const Shown &shown)
{
    // EXPECT rather than ASSERT, so a wrong text still lets the letter be checked and the loop
    // continue with later rules and rows.
    EXPECT_EQ(quotes::sideText(kind, number, rules), shown.text);
    EXPECT_EQ(quotes::sideLetter(kind, number, rules), shown.letter);
}

TEST(SideTypes, TextsAndLettersOfEveryNumberUnderEachRule)
{
    for (const SideRow &row : kSideRows) {
        // Every failure in this pass carries the row's number, since expectShown adds no context
        // of its own.
        SCOPED_TRACE(row.number);
        // sideTableText and sideTableLetter take no kind and no rules, and are expected to equal
        // the plain column in every row.
        EXPECT_EQ(quotes::sideTableText(row.number), row.plain.text);
        EXPECT_EQ(quotes::sideTableLetter(row.number), row.plain.letter);
        // Finish sides.
        expectShown(SideKind::Finish, row.number, kPlain, row.plain);
        // Row 4 is a worked case: plain Left/L becomes BOTH/B here, while rows 7 to 12 keep their
        // own text.
        expectShown(SideKind::Finish, row.number, kAutoFinished, row.autoFinished);
        // Row 4 again: Left/L becomes NONE/N; rows 16 to 21 are untouched by either automatic
        // flag.
        expectShown(SideKind::Finish, row.number, kAutoUnfinished, row.autoUnfinished);
        // The finished sides win where both apply.
        expectShown(SideKind::Finish, row.number, kBothAuto, row.autoFinished);
        // Folding-blind parts change no finish side.
        expectShown(SideKind::Finish, row.number, kFoldingBlinds, row.plain);
        // Hinge sides: only a style without folding-blind parts overrides them.
        expectShown(SideKind::Hinge, row.number, kPlain, row.hingeNoBlinds);
        // With folding blinds the hinge side shows the plain table: number 17 expects Left/L here,
        // but NONE/N under kPlain.
        expectShown(SideKind::Hinge, row.number, kFoldingBlinds, row.plain);
        // An automatic finished flag has no effect on a hinge side: number 3 still expects None/N,
        // not BOTH.
        expectShown(SideKind::Hinge, row.number, {.autoFinished = true, .foldingBlinds = true},
                    row.plain);
        // Blind sides always show the table.
        expectShown(SideKind::Blind, row.number, kPlain, row.plain);
        // Even both automatic flags leave a blind side on the plain table: number 4 expects
        // Left/L, not BOTH or NONE.
        expectShown(SideKind::Blind, row.number, kBothAuto, row.plain);
    }
}

TEST(SideTypes, ANegativeNumberShowsNothing)
{
    // -1 lies below the table's first row and is expected to show the same '- NA -' and blank
    // letter as 0.
    expectShown(SideKind::Blind, -1, kPlain, {"- NA -", ' '});
}

// One sideChosen case; name is only the trace label shown on failure.
struct ChosenCase
{
    const char *name;
    SideKind kind;
    int number;
    SideRules rules;
    // The expected result. It does not follow the displayed letter: finish 16 with folding blinds
    // shows Choose/X yet is expected to count as chosen.
    bool chosen;
};

TEST(SideTypes, WhichNumbersCountAsChosen)
{
    // Numbers 1 and 2 are expected to be unchosen for every kind and rule listed. 13 is a choice
    // prompt for a finish side only while no automatic flag resolves it. 16 is a choice prompt for
    // a hinge side only without folding blinds, where it is forced. A prompt number of one kind
    // counts as chosen for another kind, so hinge 13 and blind 16 are true. Finish 0 is true
    // although it shows '- NA -'.
    const ChosenCase cases[] = {
        {"finish 1", SideKind::Finish, 1, kBothAuto, false},
        {"finish 2", SideKind::Finish, 2, kAutoFinished, false},
        {"finish 13 plain", SideKind::Finish, 13, kPlain, false},
        {"finish 13 auto finished", SideKind::Finish, 13, kAutoFinished, true},
        {"finish 22 auto unfinished", SideKind::Finish, 22, kAutoUnfinished, true},
        {"finish 27 plain", SideKind::Finish, 27, kPlain, false},
        {"finish 27 folding blinds", SideKind::Finish, 27, kFoldingBlinds, false},
        {"finish 16 (a hinge choice)", SideKind::Finish, 16, kFoldingBlinds, true},
        {"finish 0", SideKind::Finish, 0, kPlain, true},
        {"finish 6", SideKind::Finish, 6, kPlain, true},
        {"hinge 1", SideKind::Hinge, 1, kPlain, false},
        {"hinge 2", SideKind::Hinge, 2, kPlain, false},
        {"hinge 16 without folding blinds", SideKind::Hinge, 16, kPlain, true},
        {"hinge 16 with folding blinds", SideKind::Hinge, 16, kFoldingBlinds, false},
        {"hinge 13 (a finish choice)", SideKind::Hinge, 13, kPlain, true},
        {"hinge 17", SideKind::Hinge, 17, kFoldingBlinds, true},
        {"blind 1", SideKind::Blind, 1, kPlain, false},
        {"blind 2", SideKind::Blind, 2, kBothAuto, false},
        {"blind 16", SideKind::Blind, 16, kFoldingBlinds, true},
        {"blind 13", SideKind::Blind, 13, kPlain, true},
    };
    for (const ChosenCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case calls sideChosen once with its own kind, number and rules.
        EXPECT_EQ(quotes::sideChosen(c.kind, c.number, c.rules), c.chosen);
    }
}

// One forcedSide case: the side number before forcing, and the number it is expected to become.
struct ForcedCase
{
    const char *name;
    SideKind kind;
    int before;
    SideRules rules;
    // 0 is expected wherever no side is forced.
    int forced;
};

TEST(SideTypes, ForcedSides)
{
    // Under automatic finished sides, finish 3, 6 and 13 force 15, while 2, 7, 12, 16 and 22 force
    // nothing. Automatic unfinished sides force 14, and they win when both flags are set. A hinge
    // side without folding blinds keeps 16 or 18 as its forced value, but 15 and 19 give 0. A
    // blind side is never forced in these cases.
    const ForcedCase cases[] = {
        {"finish 3 auto finished", SideKind::Finish, 3, kAutoFinished, 15},
        {"finish 6 auto finished", SideKind::Finish, 6, kAutoFinished, 15},
        {"finish 13 auto finished", SideKind::Finish, 13, kAutoFinished, 15},
        {"finish 15 auto unfinished", SideKind::Finish, 15, kAutoUnfinished, 14},
        {"finish 4 both: unfinished wins", SideKind::Finish, 4, kBothAuto, 14},
        {"finish 5 plain", SideKind::Finish, 5, kPlain, 0},
        {"finish 2 auto finished", SideKind::Finish, 2, kAutoFinished, 0},
        {"finish 7 auto finished", SideKind::Finish, 7, kAutoFinished, 0},
        {"finish 12 auto finished", SideKind::Finish, 12, kAutoFinished, 0},
        {"finish 16 auto finished", SideKind::Finish, 16, kAutoFinished, 0},
        {"finish 22 auto finished", SideKind::Finish, 22, kAutoFinished, 0},
        {"hinge 16 without folding blinds", SideKind::Hinge, 16, kPlain, 16},
        {"hinge 18 without folding blinds", SideKind::Hinge, 18, kAutoFinished, 18},
        {"hinge 17 with folding blinds", SideKind::Hinge, 17, kFoldingBlinds, 0},
        {"hinge 15 without folding blinds", SideKind::Hinge, 15, kPlain, 0},
        {"hinge 19 without folding blinds", SideKind::Hinge, 19, kPlain, 0},
        {"hinge 4 auto finished", SideKind::Hinge, 4, kAutoFinished, 0},
        {"blind 16", SideKind::Blind, 16, kPlain, 0},
    };
    for (const ForcedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // forcedSide takes the number before forcing, c.before, rather than a displayed value.
        EXPECT_EQ(quotes::forcedSide(c.kind, c.before, c.rules), c.forced);
    }
}

} // namespace
