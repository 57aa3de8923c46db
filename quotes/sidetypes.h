#pragma once

// Side types: the small numbers 0 to 34 in a part's FinishSType, HingeSType and BlindSType,
// each with a display text and a letter, and the catalog's rules that override them for the
// current cabinet. Widget-free and store-free, so every rule can be checked on its own; TQuote
// reads the rules from the catalog and the room and calls these.

#include <string>

namespace quotes {

enum class SideKind { Finish, Hinge, Blind };

// The catalog's rules for the current cabinet (catalog on the room's style and box
// construction).
struct SideRules
{
    // TCatalog::AutoFinishedSides, or the room has a finished exterior.
    bool autoFinished = false;
    // TCatalog::AutoUNFinishedSides (yields to autoFinished where both apply to a text).
    bool autoUnfinished = false;
    // TCatalog::fFolBlsParts: the style has folding-blind parts.
    bool foldingBlinds = false;
};

// The plain display text of a number ("- NA -" below 0 and above 34).
std::string sideTableText(int number);
// The plain letter of a number (' ' for 0, for numbers above 31 and below 0).
char sideTableLetter(int number);

// Display text and letter of a side number with the rules applied.
std::string sideText(SideKind kind, int number, const SideRules &rules);
char sideLetter(SideKind kind, int number, const SideRules &rules);

// Whether the side counts as chosen: 1 and 2 never; a finish side 13, 22 or 27 only when the
// automatic finished or unfinished sides apply; a hinge side 16 only without folding-blind
// parts; every other number is chosen.
bool sideChosen(SideKind kind, int number, const SideRules &rules);

// The side number the rules force for a cabinet whose side number is `before`, 0 when none:
// a finish side 3 to 6 or 13 to 15 becomes 14 under automatic unfinished sides, else 15 under
// automatic finished sides; a hinge side 16 to 18 stays itself without folding-blind parts.
int forcedSide(SideKind kind, int before, const SideRules &rules);

} // namespace quotes
