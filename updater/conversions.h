#pragma once

// The conversions of an upgrade, run on the restored tables in `dir` (the staging folder).
// Each runs in one transaction: it changes all its rows or none.

#include <filesystem>
#include <map>
#include <string>

class TCatalog;

namespace updater {

// The room table's choice column ("Parm" + number) of each room parameter code that the room
// fix-up fills, by code.
using RoomParmNumbers = std::map<std::string, int, std::less<>>;
// The catalog's number of each of those codes where its RoomParms has the code and the room
// table a column for it; the number the room table pairs with the code otherwise (HAN 10,
// HDO 11, FSN 14, ...). The catalog must be open.
RoomParmNumbers roomParmNumbers(TCatalog &catalog);

// The network and transmit settings of the run from the store's rows (run values only).
void pMergeNetworkSetting();
// Headers without a number, rooms without a header, parts and mods without a room, mods
// without a part; add-ons are kept. "Not among" never matches a NULL key.
void pDeleteOrphanRows(const std::filesystem::path &dir);
// Side types, the mods mask, order types, transmitted replacements, ship method, salesman and
// six-week flag of every quote. The side types are remapped only when the store's own
// "ProgramVersion" row is below the setting "UpdaterSideRemapsBelow" (empty: never): a store of
// a newer version keeps its "Choose" sides for the dealer to choose.
void pConvertHeadersAndParts(const std::filesystem::path &dir);
// Headers without a number are dropped; the counter becomes the highest number + 1.
void pSetNextQuoteNo(const std::filesystem::path &dir);
// Fills the room parameters older versions left empty: the shallow drawer fronts ("NA" for
// the styles of the style list setting, "LO" for the others), the handle, the pull and the
// custom choices.
void pConvertRoomParms(const std::filesystem::path &dir, const RoomParmNumbers &numbers);
// A ship-to book without a default gets the dealer's address as its default.
void pEnsureDefaultShipTo(const std::filesystem::path &dir);

} // namespace updater
