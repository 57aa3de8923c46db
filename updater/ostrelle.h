#pragma once

// Ostrelle's main sequence and the steps that move files. One run, no window:
//   arguments checked -> run values -> modules made -> the store's lock -> an interrupted
//   upgrade completed -> missing user and version tables -> (no marker) fresh install or
//   upgrade -> dealer record, client settings, version rows, key-store clean-up (every run)
//   -> marker -> the lock let go.
// The marker "<program version>_<price version>Complete.ADT" in the data directory says that
// the install or upgrade for those versions is done; it is written last, by rename. While
// Pricing holds the store's lock the run stops before its first change.

#include "updater/arguments.h"

#include <filesystem>
#include <span>
#include <string>

namespace updater {

// The values of one run, set at its start.
struct RunValues
{
    RunArguments args;
    std::string dealerId;
    bool dealerIdValid = false; // six characters of "1".."9", "A".."Z"
    std::string network;        // may be replaced during an upgrade
    std::string networkAtStart; // as read at start
    std::string transmit;       // "VerseType"; may become "Yes" during an upgrade
    std::string computerName;
    std::string userName; // upper-cased
    std::string quoteAlias;
    std::filesystem::path dataDir;
    std::filesystem::path backupDir;
};

extern RunValues Run;

// A run that cannot go on; main prints the text and exits non-zero.
class RunStopped : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The whole run over the program's arguments (without the program name). Returns the exit
// code: 0 for a completed run, 2 for refused arguments (after kUsage, nothing touched).
// Raises RunStopped and the lower layers' errors for a run that stopped.
int OstrelleMain(std::span<const std::string> args);

void pReadRegistrySettings();
// Makes DMConnections, DMQDCRoutines, Catalog, Quote and DMProgLog, in this order.
void pCreateDataModules();
// Frees them in reverse order.
void pDestroyDataModules();
void pCopyMissingUserAndVersionTables();
bool fQuoteFilesExist();
// Copies the template tables from "FloppyFiles" that `dir` lacks; each copy but
// "ImportList.ADT" ends encrypted. Raises RunStopped for a missing template.
void pCopyTemplateTables(const std::filesystem::path &dir);
// The same for one table.
void pCopyTemplateTable(const std::string &table, const std::filesystem::path &dir);
// Copies a whole file; the destination is replaced.
void pCopyFile(const std::filesystem::path &source, const std::filesystem::path &destination);

// Writes `marker` as a copy of the dealer template, by rename.
void pWriteMarker(const std::filesystem::path &marker);
// The marker's path for the run's arguments.
std::filesystem::path markerPath();

} // namespace updater
