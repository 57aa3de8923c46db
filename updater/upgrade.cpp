#include "updater/upgrade.h"

#include "updater/ostrelle.h"

namespace updater {

void pUpgradeQuoteDatabase()
{
    throw RunStopped("The quote store in " + Run.dataDir.string() +
                     " has no marker for this version and cannot be upgraded by this build.");
}

} // namespace updater
