#pragma once

// TCL: the activity log. Per user id a text file "LogFiles/C_<id>_Log.qdc" under the program's
// working directory at start-up records what was done with quotes, newest entry first:
//     date <tab> time <tab> heading <tab> message
// The file is never read back by the programs.
//
// A new entry never costs the file its history: the whole new text (entry, then the old
// lines) is written to "C_<id>_Temp_Log.qdc" and renamed over the log, so a crash at any
// step leaves the old log or the new one. Workstations that share the folder and a user id
// take turns through a kernel lock on the file "C_<id>_Log.lck" beside the log (see
// os::Env::lockFile); the file stays, the lock goes with its holder.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

class TCL
{
public:
    // FormCreate: the base directory is the working directory at creation.
    TCL();

    // Writes one entry for `DealerId`. Raises std::invalid_argument when DealerId is neither
    // empty (no user logged on yet: "C__Log.qdc") nor a user id (six of "1".."9", "A".."Z")
    // before any path is built from it; os::OsError (naming
    // the file) when the log folder cannot be made, a file cannot be written, or another
    // writer holds the lock beyond the lock wait.
    void pWriteLog(const std::string &DealerId, const std::string &InMessage, int InType);

    // The 19-character heading of an entry type; empty for a type without one.
    static std::string fGetHeadingType(int InType);

    void FormCreate();
    const std::filesystem::path &baseDirectory() const { return m_baseDir; }
    std::filesystem::path logDirectory() const;
    std::filesystem::path logFileName(const std::string &DealerId) const;
    std::filesystem::path tempFileName(const std::string &DealerId) const;
    std::filesystem::path lockFileName(const std::string &DealerId) const;

    // How long pWriteLog waits for another writer's lock (default 5 s).
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    // The two steps of an entry. The first writes the new text of the log (the entry line,
    // then the old log) into the temporary file; the second renames it over the log.
    void pCopyLogNameToTempName(const std::string &DealerId, const std::string &entry);
    void pCopyTempNameToLogName(const std::string &DealerId);

private:
    std::filesystem::path m_baseDir;
    std::chrono::milliseconds m_lockWait{5000};
};

// The module instance, created by the program main after the report forms.
extern TCL *CL;
