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

} // namespace demo
