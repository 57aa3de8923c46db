#pragma once

// The conversions of an upgrade, run on the restored tables in `dir` (the staging folder).
// Each runs in one transaction: it changes all its rows or none.

#include <filesystem>

namespace updater {

// The network and transmit settings of the run from the store's rows (run values only).
void pMergeNetworkSetting();
// Headers without a number, rooms without a header, parts and mods without a room, mods
// without a part; add-ons are kept. "Not among" never matches a NULL key.
void pDeleteOrphanRows(const std::filesystem::path &dir);
// Side types, the mods mask, order types, transmitted replacements, ship method, salesman and
// six-week flag of every quote.
void pConvertHeadersAndParts(const std::filesystem::path &dir);
// Headers without a number are dropped; the counter becomes the highest number + 1.
void pSetNextQuoteNo(const std::filesystem::path &dir);
// Fills the room parameters older versions left empty: the shallow drawer fronts ("NA" for
// the styles of the style list setting, "LO" for the others), the handle, the pull and the
// custom choices.
void pConvertRoomParms(const std::filesystem::path &dir);
// A ship-to book without a default gets the dealer's address as its default.
void pEnsureDefaultShipTo(const std::filesystem::path &dir);

} // namespace updater
