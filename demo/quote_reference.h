#pragma once

// The reference rows a quote store is supplied with: the inch-fraction tables (PosFracDec in
// 32nds, PosFracDecMetric in tenths) and the sample style price forecasts.

#include "platform/text/dates.h"

#include <filesystem>

namespace demo {

// Fills PosFracDec (positions 1-31: "1/32", "1/16" ... "31/32", reduced; no row for 0),
// PosFracDecMetric (positions 1-9: "1/10" ... "9/10") and CabStyleForecast (SHK 3.5% up from
// 60 days after `today`, RPL 5% up since 30 days before it, ALU at 1.0) and PONCCodes (reason
// codes of groups 100 to 1200 but 700, two of them not offered by this program) in the store
// `dir`.
void writeQuoteReferenceRows(const std::filesystem::path &dir, text::DateTime today);

} // namespace demo
