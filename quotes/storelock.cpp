/*
 * Takes the store's lock file without waiting, and tests for an interrupted upgrade's journal, in
 * a given folder.
 */
#include "quotes/storelock.h"

namespace quotes {

std::unique_ptr<os::FileLock> lockStore(const std::filesystem::path &dir, os::LockMode mode)
{
    return os::env().lockFile(dir / kStoreLockFile, std::chrono::milliseconds(0), mode);
}

bool upgradeJournalExists(const std::filesystem::path &dir)
{
    return os::env().fileExists(dir / kUpgradeJournalFile);
}

} // namespace quotes
