#pragma once

// The rules of the "Cabinets" page's part grid and its dialogs that need no widget: the side
// cycle of the side buttons, the quantity override, the add-on dialog's modes.

#include <optional>
#include <string>

namespace pricing {

// The side number a side toggles to: "Choose" -> "Left" -> "Right" -> "None" -> "Left" for a
// finish side ("Both" -> "None"), "Choose" -> "Left" -> "Right" -> "Left" for a hinge side, and
// the other families in their own numbers; a number outside the cycle stays itself.
int fGetNextSideValue(int Value);

// The answer to a typed quantity override: the new quantity, or the message that refuses it.
struct QuantityOverride
{
    std::optional<int> qty;
    std::string message;
};
// A whole number (optional sign, decimal digits, within 32 bits) from 1 to 999 is taken; any
// other number gives "InValid Value: value must be between 1 and 999"; other text gives the
// conversion error "'<text>' is not a valid integer value".
QuantityOverride quantityOverride(const std::string &typed);

// Which controls of the add-on dialog are enabled: browse mode enables "Add", "Edit",
// "Delete", "Done" and the grid; edit mode "Save", "Cancel", the room list and the three edits.
struct AddOnsEnables
{
    bool add, edit, remove, done, grid;
    bool save, cancel, roomList, edits;
};
AddOnsEnables addOnsEnables(bool browse);

} // namespace pricing
