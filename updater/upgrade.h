#pragma once

// The upgrade of an existing quote store to the templates of a new version.

namespace updater {

// Completes a swap that an earlier run began (its journal "Upgrade.journal" in the data
// directory) and removes staging folders of upgrades cut off before their swap.
void pCompleteInterruptedUpgrade();

// Opens the catalog at the run's price version on the edition's pricing alias, then re-keys
// and opens the ten quote tables. False when either did not open (the reason was shown).
bool pOpenCatalogAndQuoteTables();

// Backs the ten tables up into "Backup" (an earlier set there moves to a time-stamped
// folder), lays the templates down in a staging folder, restores the set into them, runs the
// conversions and puts the staged tables in place of the live ones, which move to a
// time-stamped folder under "Backup". Raises RunStopped, or the lower layers' errors, when
// the upgrade cannot go on; until the staged tables are put in place the live ones are as
// they were.
void pUpgradeQuoteDatabase();

} // namespace updater
