/*
 * Maps the side numbers 0 to 34 to a display text and a letter through a fixed table, then layers
 * the catalog's rules over it. sideText and sideLetter give fixed answers for the automatic finish
 * ranges and for the folding-blind hinge numbers, and otherwise fall back to the table. sideChosen
 * decides whether a number counts as a choice. forcedSide gives the number the rules impose. Every
 * function reads only its arguments and the table.
 */
#include "quotes/sidetypes.h"

#include <array>

namespace quotes {

namespace {

struct SideType
{
    const char *text;
    char letter;
};

// By number 0 to 34. "Choose" (1, 2, 13, 16, 22, 27) means no choice made yet.
constexpr std::array<SideType, 35> kSideTypes{{
    {"- NA -", ' '}, {"Choose", 'X'}, {"Choose", 'X'}, {"None", 'N'},   {"Left", 'L'},
    {"Right", 'R'},  {"Both", 'B'},   {"Left", 'L'},   {"Right", 'R'},  {"NONE", 'N'},
    {"LEFT", 'L'},   {"RIGHT", 'R'},  {"BOTH", 'B'},   {"Choose", 'X'}, {"None", 'N'},
    {"Both", 'B'},   {"Choose", 'X'}, {"Left", 'L'},   {"Right", 'R'},  {"NONE", 'N'},
    {"TOP", 'U'},    {"BOTTOM", 'D'}, {"Choose", 'X'}, {"Both", 'B'},   {"None", 'N'},
    {"Left", 'L'},   {"Right", 'R'},  {"Choose", 'X'}, {"2Both", 'B'},  {"None", 'N'},
    {"2Left", 'L'},  {"2Right", 'R'}, {"2LEFT", ' '},  {"2RIGHT", ' '}, {"2BOTH", ' '},
}};

// Inclusive at both ends.
bool between(int n, int low, int high)
{
    return n >= low && n <= high;
}

// The finish numbers the automatic rules turn into one text: 3-6, 13-15, 22-31.
bool autoFinishNumber(int n)
{
    return between(n, 3, 6) || between(n, 13, 15) || between(n, 22, 31);
}

// The hinge numbers that read "NONE" without folding-blind parts.
bool foldingBlindHinge(int n)
{
    return between(n, 16, 18);
}

} // namespace

std::string sideTableText(int number)
{
    // A number outside 0 to 34 never indexes the table; 35 or -1 reads "- NA -".
    return between(number, 0, 34) ? kSideTypes[std::size_t(number)].text : "- NA -";
}

char sideTableLetter(int number)
{
    return between(number, 0, 34) ? kSideTypes[std::size_t(number)].letter : ' ';
}

std::string sideText(SideKind kind, int number, const SideRules &rules)
{
    if (kind == SideKind::Finish && rules.autoFinished) {
        // Tested before the wider range because 27 to 31 lie inside 22 to 31; in the other order,
        // 28 would read BOTH instead of 2BOTH.
        if (between(number, 27, 31))
            return "2BOTH";
        if (autoFinishNumber(number))
            return "BOTH";
    } else if (kind == SideKind::Finish && rules.autoUnfinished && autoFinishNumber(number)) {
        // Reached only when autoFinished is false, so automatic finished sides win wherever both
        // rules are set.
        return "NONE";
    } else if (kind == SideKind::Hinge && !rules.foldingBlinds && foldingBlindHinge(number)) {
        return "NONE";
    }
    return sideTableText(number);
}

char sideLetter(SideKind kind, int number, const SideRules &rules)
{
    // Gives 'B' for 27 to 31 as well, although sideText reads those as 2BOTH.
    if (kind == SideKind::Finish && rules.autoFinished && autoFinishNumber(number))
        return 'B';
    if (kind == SideKind::Finish && !rules.autoFinished && rules.autoUnfinished &&
        autoFinishNumber(number))
        return 'N';
    if (kind == SideKind::Hinge && !rules.foldingBlinds && foldingBlindHinge(number))
        return 'N';
    return sideTableLetter(number);
}

bool sideChosen(SideKind kind, int number, const SideRules &rules)
{
    // Both read "Choose" in the table under every rule.
    if (number == 1 || number == 2)
        return false;
    // These also read "Choose", but under either automatic rule sideText turns them into BOTH,
    // 2BOTH or NONE.
    if (kind == SideKind::Finish && (number == 13 || number == 22 || number == 27))
        return rules.autoFinished || rules.autoUnfinished;
    // 16 reads "Choose", but without folding-blind parts sideText shows it as NONE.
    if (kind == SideKind::Hinge && number == 16)
        return !rules.foldingBlinds;
    return true;
}

int forcedSide(SideKind kind, int before, const SideRules &rules)
{
    // autoUnfinished is tested first, so with both rules set, side 5 becomes 14. With only
    // autoFinished set, it becomes 15.
    if (kind == SideKind::Finish && (between(before, 3, 6) || between(before, 13, 15))) {
        if (rules.autoUnfinished)
            return 14;
        if (rules.autoFinished)
            return 15;
    }
    // Without folding-blind parts, hinge 17 stays 17; with them, forcedSide returns 0.
    if (kind == SideKind::Hinge && !rules.foldingBlinds && foldingBlindHinge(before))
        return before;
    return 0;
}

} // namespace quotes
