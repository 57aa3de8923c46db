#pragma once

// The upgrade of an existing quote store to the templates of a new version.

namespace updater {

// Completes a swap that an earlier run began (its journal "Upgrade.journal" in the data
// directory), up to its marker, and removes what runs cut off earlier left: staging folders,
// unfinished backup sets, marker copies; clear-text UserInfo copies of kept sets are hashed.
// The store's lock must be held.
void pCompleteInterruptedUpgrade();

// Opens the catalog at the run's price version on the edition's pricing alias, then re-keys
// and opens the ten quote tables. False when either did not open (the reason was shown).
bool pOpenCatalogAndQuoteTables();

// Backs the ten tables up into a set of its own (its UserInfo copy with hashed passwords
// only), lays the templates down in a staging folder, restores the set into them, runs the
// conversions and puts the staged tables in place of the live ones, which move to a
// time-stamped folder under "Backup"; the new set takes the place of the earlier one in
// "Backup", which moves to a time-stamped folder. Then the dealer's user row and the network
// mode are written, and the marker last. Raises RunStopped, or the lower layers' errors, when
// the upgrade cannot go on; until the staged tables are put in place the live ones and the
// earlier set are as they were. The store's lock must be held.
void pUpgradeQuoteDatabase();

} // namespace updater
