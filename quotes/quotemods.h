#pragma once

// The rows of a part's modifications as the modifications dialog and the parts import build
// them before they are written, and the part's modification masks.

#include <cstdint>
#include <string>
#include <vector>

namespace quotes {

// One QuoteMods row of a part (its quote, room and part ids come from the part).
struct QuoteModRow
{
    int ModId = 0;
    std::string ModCode;
    int ModNo = 0;
    int ModQty = 0;
    double ModDimens = 0;
    int NoStiles = 0;
    std::string ModSide;
    int ModPrompt = 0;
    std::string ModComment;
    double SingleLP = 0;
    std::string ModStyle;
    std::string ModFinish;
};

// A part's ModsMask and ModsMask2: bit (n - 1) mod 32 of word 0 (mods 1 to 32) or word 1 (33 to
// 64) set means mod n may still be added. The words are unsigned here and stored as the
// signed 32-bit integers of the columns, so bit 31 (mods 32 and 64) survives the round trip.
struct ModMasks
{
    std::uint32_t word[2] = {0, 0};

    static ModMasks fromStored(std::int64_t mask1, std::int64_t mask2);
    std::int32_t stored(int i) const { return static_cast<std::int32_t>(word[i]); }
    // A number outside 1 to 64 has no bit: never allowed, and setting it changes nothing.
    bool allows(int modNo) const;
    void set(int modNo, bool allowed);
    bool operator==(const ModMasks &) const = default;
};

// A part the parts import appends to the end of the current room, with its modifications
// (ModId 1, 2, ...). Width and Height 0 with PartType 0 leave those columns empty.
struct ImportedPart
{
    std::string PartName;
    int GroupNo = 0;
    int ClassNo = 0;
    int Qty = 1;
    ModMasks masks;
    int FinishSType = 0;
    int HingeSType = 0;
    int BlindSType = 0;
    int PartType = 0;
    double Width = 0;
    double Height = 0;
    bool hasDimensions = false;
    std::vector<QuoteModRow> mods;
};

} // namespace quotes
