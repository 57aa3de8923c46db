#pragma once

// The program-log module's eight tables described once, as data: the program and scan logs,
// the report, debug, mail-server and archive logs, and the mail- and FTP-server settings.
// They live where the connections "ControlConn" and "BOMILocalConn" point (the edition's
// pricing folder), encrypted with the table password. The demo tool writes them empty,
// TDMProgLog opens them by these descriptions.

#include "platform/db/key.h"
#include "platform/db/tabledesc.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace proglog {

// The eight tables in the module's order: ProgramLog, ScanProgLog, ReportLog, DebugLog,
// MailServerLog, ArchiveLog, MailServer, FTPServer.
const std::vector<db::TableDesc> &logTables();

// The description by table name (without regard to case), or null.
const db::TableDesc *findLogTable(std::string_view name);

// The connection of the program-log module that a table is bound to: "BOMILocalConn" for
// ArchiveLog, "ControlConn" for the others.
std::string_view connectionOf(const db::TableDesc &table);

// Creates, empty, each of the eight tables that `dir` does not hold yet; an existing one is
// kept with its rows. Raises db::Error.
void createLogTables(const std::filesystem::path &dir, const db::Key &key);

} // namespace proglog
