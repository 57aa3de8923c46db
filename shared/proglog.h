#pragma once

// TDMProgLog: writes event rows into the log tables (program, scan, report, debug, mail and
// archive logs) and reads the mail- and FTP-server settings by level. Both programs create it
// at start-up; creating it opens no table: each operation opens the tables it needs, in the
// folder of the alias its connection carries ("ControlConn", "BOMILocalConn"; see
// shared/logtables.h) unless a database was set for it.
//
// Errors: the table layer's db::Error of the write, open and maintenance operations passes
// to the caller (a missing table, an alias without a folder as db::TableNotFound); only the
// filter operations turn them into false. No password reaches a message.

#include "platform/db/filter.h"
#include "platform/db/table.h"

#include <filesystem>
#include <string>
#include <vector>

class TDMProgLog
{
public:
    TDMProgLog();

    // The user name of the process in upper case (TDMQDCRoutines::fGetUserName).
    std::string fGetUserName() const;

    // --- writing rows ----------------------------------------------------------------------
    // Each appends one row: Username, Type := IType, Date := today, Time := the time of day
    // (milliseconds since midnight of the whole second), Millisecs := the milliseconds of the
    // second, Description := IDesc; texts are cut to their column widths. ProgramLog and
    // ScanProgLog rows get RecNo := the highest plus one; TimeDate stays empty.
    // ProgramLog, ScanProgLog and ArchiveLog stay open afterwards, the others are closed.
    void pWriteLog(const std::string &IType, const std::string &IDesc);
    void pWriteReportLog(const std::string &IType, const std::string &IDesc);
    void pWriteDebug(const std::string &IType, const std::string &IDesc);
    void pWriteMailLog(const std::string &IType, const std::string &IDesc);
    // The archive log must be open (pOpenArchiveLog): a closed one raises db::StateError.
    void pWriteArchiveLog(const std::string &IType, const std::string &IDesc);
    // ScanProgLog, also BadgeNo := IBadge and Item := IItem.
    void pWriteScanLog(const std::string &IType, const std::string &IDesc, const std::string &IItem,
                       int IBadge);
    // As pWriteScanLog, but Time and Millisecs come from InDateTime (a day-count date-time);
    // Date is still today's.
    void pWriteScanLogWithDateTime(const std::string &IType, const std::string &IDesc,
                                   const std::string &IItem, int IBadge, double InDateTime);

    // --- filters ---------------------------------------------------------------------------
    // Sets the filter and switches filtering on; true when at least one row passes. A filter
    // the table cannot apply (an unknown column) or any other table error gives false and
    // leaves the table unfiltered. ProgramLog and ScanProgLog are opened when closed, the
    // archive log is not; fFilterScanProgLog ends on the last row that passes.
    bool fFilterProgramLog(const db::Filter &InFilter);
    bool fFilterScanProgLog(const db::Filter &InFilter);
    bool fFilterArchiveLog(const db::Filter &InFilter);
    // Filtering off and the filter cleared (ProgramLog and ScanProgLog opened first).
    void pResetProgramLogFilter();
    void pResetScanProgLogFilter();
    void pResetArchiveLogFilter();

    // --- maintenance -----------------------------------------------------------------------
    // Close the table, set its folder and open it again.
    void pSetProgLogDatabaseName(const std::filesystem::path &InValue);
    void pSetDebugLogDatabaseName(const std::filesystem::path &InValue);
    void pSetMailLogDatabaseName(const std::filesystem::path &InValue);
    void pCloseProgLog();
    void pOpenScanLog();
    // Reopens ScanProgLog on the index "ItemIndex".
    void pSetScanLogItemIndex();
    void pOpenArchiveLog();
    // Deletes every row of the archive log (no other dataset may use the file meanwhile) and
    // reopens it.
    void pEmptyArchiveLog();
    // Closes the table, clears its index, master link and filter, and opens it again.
    void pRemoveLink(db::Table &InTable);

    // --- server settings -------------------------------------------------------------------
    // The MailServer row of `Level`: Name, User, Password, Port, Authentication, UseSSL and
    // ServerName. A level without a row leaves every output cleared (empty, 0, false). The
    // table is closed afterwards.
    void pGetServerInfo(int Level, std::string &SSN, std::string &SSU, std::string &SSW,
                        std::string &ServerName, int &SSP, int &SSA, bool &UseSSL);
    // The number of FTPServer rows.
    int fGetFTPServerRecordCount();
    // The FTPServer row of InLevel, as pGetServerInfo (Passive as SSPassive).
    void pGetFTPServerInfo(int InLevel, std::string &SSN, std::string &SSU, std::string &SSW,
                           int &SSP, int &SSA, bool &SSPassive);

    db::Table TProgramLog;
    db::Table TScanProgLog;
    db::Table tReportLog;
    db::Table tDebugLog;
    db::Table tMailServerLog;
    db::Table TArchiveLog;
    db::Table tMailServer;
    db::Table tFtpServer;

private:
    struct Event
    {
        std::string type;
        std::string description;
        double when = 0; // day-count date-time whose time of day goes into Time / Millisecs
        std::string item;
        int badge = 0;
    };
    enum class After { StayOpen, Close };

    Event now(const std::string &IType, const std::string &IDesc) const;
    // Opens the dataset when closed, in its set folder or its connection's.
    void openLog(db::Table &table);
    void writeRow(db::Table &table, const Event &event, After after);
    bool applyFilter(db::Table &table, const db::Filter &filter);
    void setFolder(db::Table &table, const std::filesystem::path &dir);
    // Clears the outputs, then reads the columns every server row has from the row of `level`;
    // false when there is none.
    bool serverRow(db::Table &table, int level, std::string &SSN, std::string &SSU,
                   std::string &SSW, int &SSP, int &SSA);
    // The dataset's own folder: the one set for it, else its connection's alias directory.
    std::filesystem::path folderOf(const db::Table &table) const;

    std::vector<const db::Table *> m_folderSet; // datasets whose folder was set explicitly
};

// The module instance, created by the program main after the catalog.
extern TDMProgLog *DMProgLog;
