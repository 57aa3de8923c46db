#pragma once

// A dealer's store of years of quotes, for the scale benchmarks and for a developer to try the
// program on (bench/make_scale_store): the demo's quote 2 (three Shaker rooms at AC, four part
// rows, a mod and add-ons) copied into quotes 3, 4, ... until the store holds `quotes` of them.
// Even numbers keep all three rooms and their four parts, odd ones the first two rooms and
// their three parts: 2.5 rooms and 3.5 parts a quote. Names, titles and PO numbers differ per
// quote, so the searches land anywhere in the list.

#include <filesystem>
#include <string>

namespace bench {

// The last name, quote title and PO number written into quote `quoteNo` of a grown store.
std::string scaleLastName(int quoteNo);
std::string scaleTitle(int quoteNo);
std::string scalePONo(int quoteNo);

// Copies quote 2 of the store in `quotesDir` (demo::writeRoomsDemoQuote) into quotes 3 up to
// `quotes` + 1, in one transaction, and moves the quote counter past the last. Raises db
// errors; a store without quote 2 raises std::runtime_error.
void growQuoteStore(const std::filesystem::path &quotesDir, int quotes);

} // namespace bench
