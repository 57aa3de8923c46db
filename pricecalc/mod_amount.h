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

} // namespace pricecalc
