#pragma once

// The install of a price archive as a whole. An install first extracts every file into the
// staging folder "PriceArchive.staging" of the pricing folder, then writes there a journal of
// the moves it is about to make (each file it replaces moved into the staging folder, each new
// file moved into its place), makes them, and marks the journal done. A process that stops
// half-way (killed, a power cut) leaves the staging folder behind; settlePriceArchive finds it
// and undoes the moves of an unfinished install, or clears what a finished one left, so the
// folder holds the old version or the new one, never a mix. The lock file
// "PriceArchive.lck" keeps a second program from settling an install that is still running.

#include <filesystem>
#include <string>

namespace catalog {

// The names an install keeps in the pricing folder; an archive entry may not take them.
inline constexpr const char *kArchiveStaging = "PriceArchive.staging";
inline constexpr const char *kArchiveLock = "PriceArchive.lck";

// Why a price archive was not installed: in the dealer's words (a sentence part, "the disk
// is full"), and the technical text for the activity log.
struct UnZipFailure
{
    std::string message;
    std::string technical;
};

// Completes or undoes an install that was cut off in `dir`. Costs one look-up when nothing
// was left. Returns false, with `failure` filled when given, when the leftovers could not be
// settled (or the lock not taken while another program installs): the tables of `dir` must
// not be read then.
bool settlePriceArchive(const std::filesystem::path &dir, UnZipFailure *failure = nullptr);

} // namespace catalog
