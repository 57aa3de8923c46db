#pragma once

// The report display preferences of "qdc.ini" in the program folder: twelve switches kept as
// the texts "True" and "False" and the note-pad line count. Reading is lenient, as the file is
// edited by hand at times: a missing file or key reads unticked, only the exact text "True"
// ticks, and a line count that is not a whole number from 1 to 20 reads "1".

#include <array>
#include <filesystem>
#include <string>

namespace pricing {

inline constexpr const char *kQdcIniName = "qdc.ini";

struct QdcSwitch
{
    const char *section;
    const char *key;
    const char *caption; // the check box of the Setup dialog
};

// The switches in the order of QdcPreferences::ticked.
inline constexpr std::array<QdcSwitch, 12> kQdcSwitches{{
    {"HEADER", "INVERT", "Invert Title and Header Bars"},
    {"GREENBAR", "VISIBLE", "Hide Grey Bar"},
    {"NOTEPAD", "VISIBLE", "Note Pad Visible"},
    {"PARTS", "FINUPCHG", "Hide Finish Upcharge"},
    {"PARTS", "DRAWERS4", "Hide 4\" Drawer Info"},
    {"PARTS", "DRAWERS7", "Hide 7\" Drawer Info"},
    {"PARTS", "HINGES", "Hide Hinge Info"},
    {"PARTS", "PULLS", "Hide Pulls Info"},
    {"PARTS", "GRIPS", "Hide Grips Info"},
    {"PARTS", "MODS", "Hide Mods Upcharge"},
    {"PARTS", "HORIZGRIDLINES", "Hide Horizontal Grid Lines"},
    {"PARTS", "VERTGRIDLINES", "Hide Vertical Grid Lines"},
}};

enum class QdcSwitchId {
    TitleBarsInverted,
    HideGreenBar,
    ShowNotePad,
    HideFinishUpCharge,
    HideDrawer4,
    HideDrawer7,
    HideHinges,
    HidePulls,
    HideGrips,
    HideModsUpCharge,
    HideHorizLines,
    HideVertLines,
};

inline constexpr int kMinNotePadLines = 1;
inline constexpr int kMaxNotePadLines = 20;

struct QdcPreferences
{
    std::array<bool, 12> ticked{};
    std::string lineCount = "1"; // [NOTEPAD] LINECOUNT

    bool operator[](QdcSwitchId id) const { return ticked[std::size_t(id)]; }
};

// The preferences of `file`; a missing or unreadable file gives the defaults.
QdcPreferences readQdcPreferences(const std::filesystem::path &file);

// Writes all thirteen keys into `file`, keeping its other lines; the new file is written
// beside it and renamed over it, so a failure leaves the old file whole. Raises os::OsError.
void writeQdcPreferences(const std::filesystem::path &file, const QdcPreferences &preferences);

} // namespace pricing
