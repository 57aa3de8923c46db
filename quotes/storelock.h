#pragma once

// The lock that keeps the programs of an installation apart while Ostrelle replaces the quote
// tables. Every Pricing holds a shared lock on "QuoteStore.lck" in the quote folder while its
// store is open; Ostrelle holds it exclusively from re-keying the tables until the upgraded
// ones are in place, so neither opens the store while the other changes its files. The kernel
// drops a lock with its holder, so a program that crashed never keeps the store shut.
//
// An upgrade that was cut off while it put the new tables in place leaves its journal
// "Upgrade.journal" in the quote folder: the store is then a mix of old and new tables, and
// Pricing refuses it until the next Ostrelle run has finished the swap.

#include "platform/os/env.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace quotes {

inline constexpr std::string_view kStoreLockFile = "QuoteStore.lck";
inline constexpr std::string_view kUpgradeJournalFile = "Upgrade.journal";

// The lock of the store in `dir`, taken at once or not at all: empty while another program
// holds it in a conflicting mode. Raises os::OsError when the lock file cannot be made.
std::unique_ptr<os::FileLock> lockStore(const std::filesystem::path &dir, os::LockMode mode);

// Whether an upgrade's journal lies in `dir`.
bool upgradeJournalExists(const std::filesystem::path &dir);

} // namespace quotes
