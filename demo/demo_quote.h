#pragma once

// The demo installation's sample quote: quote 1, priced at the older version AB, to try the
// update to current prices on. Its "Kitchen" is in the style "OLD" that the current version
// translates to "RPL" (with the box construction "V1" and no upper door) and has no catalog
// chosen; its "Bath" keeps numbers that the current version shares. A part "B9OLD" is one the
// current version does not have.

#include <filesystem>

namespace demo {

// Writes the quote into the empty store `dir` and moves the quote counter past it.
void writeDemoQuote(const std::filesystem::path &dir);

// The demo's quote to print: quote 2 at the current version AC for "Dana Okafor", a rush
// replacement order (PONC on its parts) with customer multiplier 1.5 and dealer multiplier
// 0.5, three Shaker rooms (standard box, maple, flat recessed doors, five-piece fronts) with
// every other parameter on its first choice unless named:
//   1 "Kitchen"  Honey Stain (5 % finish up-charge): B15 with a finished end, W3030; a taxed
//                add-on of 120
//   2 "Bath"     duo-tone (10 % finish up-charge):   V24;        an untaxed add-on of 45
//   3 "Laundry"  Glaze (2 % finish up-charge):        F330 x 2
// and a taxed job add-on of 75. Written into the
// store `dir` (which must not hold quote 2); the quote counter moves past it.
void writeRoomsDemoQuote(const std::filesystem::path &dir);

} // namespace demo
