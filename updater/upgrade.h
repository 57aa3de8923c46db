#pragma once

// The upgrade of an existing quote store to the templates of a new version.

namespace updater {

// Raises RunStopped (ostrelle.h) when the store cannot be upgraded; the live tables are
// then as they were.
void pUpgradeQuoteDatabase();

} // namespace updater
