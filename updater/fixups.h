#pragma once

// The data fix-ups of every run, over the run values (ostrelle.h).

namespace updater {

// The dealer record: order-intake hosts and account, port, import column positions, the
// six-week default. A new row when the table is empty.
void pFixDealerRecord();
// The client-settings options every installation has.
void pAddMissingClientSettings();
// Deletes "QDCFaxNo", "Network", "VerseType", "VersionData", "VersionDate" and "VersionNo"
// from the user's key "\Software\VPW\Version" (not created when missing).
void pCleanUpRegistry();

} // namespace updater
