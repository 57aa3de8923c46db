#pragma once

// What the "Cabinets" page shows and checks of a catalog part in the current room, without a
// widget: the colour of a part in the catalog tree and the search list, the description line
// under the part grid, and the price check before a part is added. Each prices the part with
// the shared part pricing inputs (part_inputs.h).

#include "pricecalc/part_inputs.h"

#include <string>

class TCatalog;
class TQuote;

namespace pricecalc {

// The colours of a part name in the tree and the list.
enum class PartColour {
    Plain,      // the view's own colours
    AutoGreen,  // white on green: stock in the premier styles, custom in the others
    AutoYellow, // black on yellow: may need a custom lead-time in every style
    NoPrice,    // red on white: the part has no price in this room
};

// The colour of part PartName in the room `room` describes. Unless the style is custom-ordered,
// the part's auto-custom flags ("EU" columns for a frameless box construction) give green, else
// yellow; a price of exactly -1 gives red over either. Painting calls it: it never prompts and
// never raises. A part the catalog lacks, and any look-up that fails or would show a message
// on the way, give Plain.
PartColour fPartColour(TCatalog &catalog, const RoomInputs &room, const std::string &PartName);

// The price text of the description line for a price of the current part (CurrentPartType):
// "       Custom" for -2, "       $" and the price in the picture "###,###.##" for 0 or more,
// "       N/A" for any other negative price; then, unless the part has a fixed price, " per sq
// in" for a square-inch part (80-99) and " per sq ft" for a square-foot or metric part.
std::string fPriceText(const TCatalog &catalog, double price);

// The description line of part PartName in the current room of `quote`: the part's "VP"
// description, or its name when that is empty, followed by the price text. A part the catalog
// lacks shows the not-found error and gives "".
std::string fCabinetDescription(TCatalog &catalog, TQuote &quote, const std::string &PartName);

// The error box of a part name the catalog lacks: "Part:  \"<name>\"  Not Found in Price List".
void pShowPartNotFound(const std::string &PartName);

// Whether the current part (named PartName) has a price in the room; each refusal shows its
// information box. A drawer-box part (55) is priced by the room's drawer box: -1 refuses with
// "Part:  <name>  Not Available with Room - Drawer Box Type". Any other part is priced with
// the inputs: -1 refuses with "Part:  <name>  Not Available with <style name>"; every other
// price passes, -2 and other negative prices included. A square-inch part is priced once more
// and refused, with the same box, for any price below 0, so one priced -1 shows it twice.
bool fPartPriceAvailable(TCatalog &catalog, const std::string &PartName, const PartInputs &in);

} // namespace pricecalc
