#pragma once

// The amount of one modification of a part, priced the one way the part price calculation
// and the quote report share: the catalog's modification price under the room's price columns
// and the part's door and front counts, times the part's quantity; a modification the catalog
// prices at 0 that carries its own single list price takes that price times the quantity.

class TCatalog;
class TQuote;

namespace pricecalc {

struct PartInputs;

// The current Mods row of the current part; the catalog's CabMods stands on the modification
// and its Cabinets on the part. `customStyle` is RoomInputs::styleCustomOrdered.
double fModAmount(TCatalog &catalog, TQuote &quote, const PartInputs &in, bool customStyle,
                  int qty);

// A part's drawer counts (per cabinet, and of its whole quantity so far).
struct PartDrawers
{
    int qty = 0, per4 = 0, per7 = 0, perRollOut = 0;
    int no4 = 0, no7 = 0, rollOuts = 0;
};
// The counts of the catalog's current part times `qty`.
PartDrawers partDrawers(TCatalog &catalog, int qty);
// A priced modification that removes drawers (a front-only or box-only cabinet): each kind
// still counted loses the part's drawers of that kind.
void removeDrawers(PartDrawers &d);

} // namespace pricecalc
