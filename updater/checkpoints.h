#pragma once

// Named points of an upgrade where a crash must leave the old tables or the new ones whole:
//   "rekeyed"   the store locked, its tables re-keyed and open, nothing else changed
//   "backed-up" the backup set written
//   "staged"    the staged tables restored and converted, the journal not yet written
//   "journal"   the journal written, no table swapped
//   "swapping"  the first table swapped in, the others not
//   "moving-set" the first file of the new backup set moved in, the others not
//   "swapped"   every table and the new backup set in place, no user row, network mode or
//               marker written yet
//   "user-written" the user row and network mode written, the marker not yet
//   "marked"    the user row, network mode and marker written, the journal not yet removed
// A test program stops Ostrelle at one of them (tests/updater); Ostrelle itself sets no hook
// and passes them by.

#include <functional>
#include <string_view>

namespace updater {

void setCheckpointHook(std::function<void(std::string_view)> hook);
// Calls the hook with `name`, if one is set.
void checkpoint(std::string_view name);

} // namespace updater
