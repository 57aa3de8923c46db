// TDMProgLog: map of this file: set-up and folders, writing rows, filters, maintenance,
// server settings.

#include "shared/proglog.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "shared/connections.h"
#include "shared/logtables.h"
#include "shared/qdcroutines.h"

#include <algorithm>
#include <stdexcept>

// Null until set; the mail routines' mailLog throws while it is null.
TDMProgLog *DMProgLog = nullptr;

namespace {

// Derived from the table-password setting at each call; the table objects and writeRow's direct
// writes both use it on the same encrypted files.
db::Key tableKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// Only the eight log tables have a description; any other table makes writeRow and folderOf throw
// std::logic_error.
const db::TableDesc &descOf(const db::Table &table)
{
    const db::TableDesc *desc = proglog::findLogTable(table.tableName());
    if (!desc)
        throw std::logic_error("not a table of the program log: " + table.tableName());
    return *desc;
}

// 0 for a column the description lacks.
int widthOf(const db::TableDesc &desc, std::string_view column)
{
    const db::ColumnDesc *c = desc.column(column);
    return c ? c->width : 0;
}

} // namespace

// --- set-up and folders ---------------------------------------------------------------------

TDMProgLog::TDMProgLog()
{
    // Names are given by index, so this array must keep logTables' order: TProgramLog gets
    // ProgramLog, tFtpServer gets FTPServer; reordering either list binds members to the wrong
    // tables.
    db::Table *tables[] = {&TProgramLog,    &TScanProgLog, &tReportLog,  &tDebugLog,
                           &tMailServerLog, &TArchiveLog,  &tMailServer, &tFtpServer};
    const auto &descs = proglog::logTables();
    for (std::size_t i = 0; i < descs.size(); ++i) {
        tables[i]->setTableName(descs[i].tableName());
        tables[i]->setKey(tableKey());
    }
    // The two server tables are searched by level with findKey in serverRow.
    TScanProgLog.setIndexName("PRIMARY");
    tMailServer.setIndexName("PRIMARY");
    tFtpServer.setIndexName("PRIMARY");
}

std::string TDMProgLog::fGetUserName() const
{
    return TDMQDCRoutines().fGetUserName();
}

// A folder fixed by setFolder wins; otherwise the table's connection leads to an alias and the
// alias to its folder. Missing globals throw std::logic_error, an alias without a folder
// db::TableNotFound.
std::filesystem::path TDMProgLog::folderOf(const db::Table &table) const
{
    if (std::find(m_folderSet.begin(), m_folderSet.end(), &table) != m_folderSet.end())
        return table.directory();
    const db::TableDesc &desc = descOf(table);
    if (!DMConnections || !DMQDCRoutines)
        throw std::logic_error("the program log needs the connections and the shared routines");
    const std::string alias = DMConnections->connection(proglog::connectionOf(desc)).alias;
    const auto dir = DMQDCRoutines->fFindLocalAliasDirectory(alias);
    if (!dir || dir->empty())
        throw db::TableNotFound("the alias " + alias + " names no folder", desc.fileName());
    // The lookup leaves the working directory where "Ads.ini" is, which a relative alias
    // folder is relative to.
    return os::env().workingDirectory() / *dir;
}

void TDMProgLog::openLog(db::Table &table)
{
    // An open table keeps its folder; changing the folder needs a close first, as setFolder does.
    if (table.isOpen())
        return;
    if (proglog::findLogTable(table.tableName()))
        table.setDirectory(folderOf(table));
    table.open();
}

void TDMProgLog::setFolder(db::Table &table, const std::filesystem::path &dir)
{
    table.close();
    table.setDirectory(dir);
    // Registering makes folderOf return this folder instead of the alias's from now on; a table is
    // listed once.
    if (std::find(m_folderSet.begin(), m_folderSet.end(), &table) == m_folderSet.end())
        m_folderSet.push_back(&table);
    table.open();
}

// --- writing rows ---------------------------------------------------------------------------

TDMProgLog::Event TDMProgLog::now(const std::string &IType, const std::string &IDesc) const
{
    // Stamped with the local time; no item and badge 0.
    return {IType, IDesc, os::env().nowLocal(), {}, 0};
}

void TDMProgLog::writeRow(db::Table &table, const Event &event, After after)
{
    const db::TableDesc &desc = descOf(table);
    // The row goes through a separate Database on the table's folder, not the table object, so the
    // table need not be open.
    const std::filesystem::path dir = table.isOpen() ? table.directory() : folderOf(table);
    // The Date column always takes today's date; only the time of day comes from event.when.
    const text::Date today = text::decodeDate(os::env().nowLocal());
    const text::Time time = text::decodeTime(event.when);

    std::string columns = "\"Username\", \"Type\", \"Date\", \"Time\", \"Millisecs\", "
                          "\"Description\"";
    std::string values = "?, ?, ?, ?, ?, ?";
    db::Params params;
    params.reserve(8);
    params.emplace_back(db::fitChar(fGetUserName(), widthOf(desc, "Username")));
    params.emplace_back(db::fitChar(event.type, widthOf(desc, "Type")));
    params.push_back(db::Value::date(text::toYearMonthDay(today)));
    // Milliseconds since midnight to the whole second: 13:05:07 gives (13×60+5)×60+7 = 47107 s, so
    // 47107000; the milliseconds go into Millisecs.
    params.emplace_back(((time.hour * 60 + time.minute) * 60 + time.second) * 1000);
    params.emplace_back(time.millisecond);
    params.emplace_back(db::fitChar(event.description, widthOf(desc, "Description")));
    // BadgeNo and Item are written only for tables whose description has an Item column.
    if (desc.column("Item")) {
        columns += ", \"BadgeNo\", \"Item\"";
        values += ", ?, ?";
        params.push_back(event.badge);
        params.push_back(db::fitChar(event.item, widthOf(desc, "Item")));
    }
    const std::string name = db::quoteName(desc.tableName());
    // One statement: the number is taken and the row written in the same transaction.
    const std::string sql =
        desc.column("RecNo")
            ? "INSERT INTO " + name + " (\"RecNo\", " + columns +
                  ") SELECT COALESCE(MAX(\"RecNo\"), 0) + 1, " + values + " FROM " + name
            : "INSERT INTO " + name + " (" + columns + ") VALUES (" + values + ")";
    db::Database(dir, tableKey()).exec(sql, params);

    // A closed table is reopened by the next openLog; an open one is refreshed so it shows the new
    // row.
    if (after == After::Close) {
        table.close();
    } else {
        openLog(table);
        table.refresh();
    }
}

void TDMProgLog::pWriteLog(const std::string &IType, const std::string &IDesc)
{
    writeRow(TProgramLog, now(IType, IDesc), After::StayOpen);
}

void TDMProgLog::pWriteReportLog(const std::string &IType, const std::string &IDesc)
{
    writeRow(tReportLog, now(IType, IDesc), After::Close);
}

void TDMProgLog::pWriteDebug(const std::string &IType, const std::string &IDesc)
{
    writeRow(tDebugLog, now(IType, IDesc), After::Close);
}

void TDMProgLog::pWriteMailLog(const std::string &IType, const std::string &IDesc)
{
    writeRow(tMailServerLog, now(IType, IDesc), After::Close);
}

void TDMProgLog::pWriteArchiveLog(const std::string &IType, const std::string &IDesc)
{
    // Unlike the other writers, this needs pOpenArchiveLog first and throws db::StateError
    // otherwise.
    if (!TArchiveLog.isOpen())
        throw db::StateError("the archive log is not open", TArchiveLog.tableName());
    writeRow(TArchiveLog, now(IType, IDesc), After::StayOpen);
}

void TDMProgLog::pWriteScanLog(const std::string &IType, const std::string &IDesc,
                               const std::string &IItem, int IBadge)
{
    Event event = now(IType, IDesc);
    event.item = IItem;
    event.badge = IBadge;
    writeRow(TScanProgLog, event, After::StayOpen);
}

void TDMProgLog::pWriteScanLogWithDateTime(const std::string &IType, const std::string &IDesc,
                                           const std::string &IItem, int IBadge, double InDateTime)
{
    // InDateTime fills only the Time and Millisecs columns; the Date column is still today.
    writeRow(TScanProgLog, {IType, IDesc, InDateTime, IItem, IBadge}, After::StayOpen);
}

// --- filters --------------------------------------------------------------------------------

bool TDMProgLog::applyFilter(db::Table &table, const db::Filter &filter)
{
    // True only when the filtered table has rows; on a database error the filter is removed again,
    // errors of that ignored, and false returned.
    try {
        table.setFilter(filter);
        table.setFiltered(true);
        return table.recordCount() > 0;
    } catch (const db::Error &) {
        try {
            table.setFiltered(false);
            table.setFilter({});
        } catch (const db::Error &) {
        }
        return false;
    }
}

bool TDMProgLog::fFilterProgramLog(const db::Filter &InFilter)
{
    // An open failure returns false instead of propagating.
    try {
        openLog(TProgramLog);
    } catch (const db::Error &) {
        return false;
    }
    return applyFilter(TProgramLog, InFilter);
}

bool TDMProgLog::fFilterScanProgLog(const db::Filter &InFilter)
{
    try {
        openLog(TScanProgLog);
    } catch (const db::Error &) {
        return false;
    }
    const bool found = applyFilter(TScanProgLog, InFilter);
    // A found set is left positioned on its last row.
    if (found)
        TScanProgLog.last();
    return found;
}

bool TDMProgLog::fFilterArchiveLog(const db::Filter &InFilter)
{
    // The archive log is not opened here; pOpenArchiveLog comes first.
    return applyFilter(TArchiveLog, InFilter);
}

void TDMProgLog::pResetProgramLogFilter()
{
    openLog(TProgramLog);
    TProgramLog.setFiltered(false);
    TProgramLog.setFilter({});
}

void TDMProgLog::pResetScanProgLogFilter()
{
    openLog(TScanProgLog);
    TScanProgLog.setFiltered(false);
    TScanProgLog.setFilter({});
}

void TDMProgLog::pResetArchiveLogFilter()
{
    TArchiveLog.setFiltered(false);
    TArchiveLog.setFilter({});
}

// --- maintenance ----------------------------------------------------------------------------

void TDMProgLog::pSetProgLogDatabaseName(const std::filesystem::path &InValue)
{
    setFolder(TProgramLog, InValue);
}

void TDMProgLog::pSetDebugLogDatabaseName(const std::filesystem::path &InValue)
{
    setFolder(tDebugLog, InValue);
}

void TDMProgLog::pSetMailLogDatabaseName(const std::filesystem::path &InValue)
{
    setFolder(tMailServerLog, InValue);
}

void TDMProgLog::pCloseProgLog()
{
    TProgramLog.close();
}

void TDMProgLog::pOpenScanLog()
{
    openLog(TScanProgLog);
}

void TDMProgLog::pSetScanLogItemIndex()
{
    TScanProgLog.close();
    TScanProgLog.setIndexName("ItemIndex");
    openLog(TScanProgLog);
}

void TDMProgLog::pOpenArchiveLog()
{
    openLog(TArchiveLog);
}

void TDMProgLog::pEmptyArchiveLog()
{
    // The folder is looked up before closing, so a failed lookup leaves the table open.
    const std::filesystem::path dir = folderOf(TArchiveLog);
    TArchiveLog.close();
    db::emptyTable(dir, TArchiveLog.tableName(), tableKey());
    openLog(TArchiveLog);
}

void TDMProgLog::pRemoveLink(db::Table &InTable)
{
    // Index, master link and filter are all cleared before the table is reopened.
    InTable.close();
    InTable.setIndexName("");
    InTable.setMasterSource(nullptr, {});
    InTable.setFiltered(false);
    InTable.setFilter({});
    openLog(InTable);
}

// --- server settings ------------------------------------------------------------------------

bool TDMProgLog::serverRow(db::Table &table, int level, std::string &SSN, std::string &SSU,
                           std::string &SSW, int &SSP, int &SSA)
{
    // Outputs are cleared first, so a missing level leaves empty strings and zeros.
    SSN.clear(), SSU.clear(), SSW.clear();
    SSP = 0, SSA = 0;
    openLog(table);
    if (!table.findKey({level}))
        return false;
    SSN = table.field("Name").asString();
    SSU = table.field("User").asString();
    SSW = table.field("Password").asString();
    SSP = int(table.field("Port").asInt());
    SSA = int(table.field("Authentication").asInt());
    return true;
}

void TDMProgLog::pGetServerInfo(int Level, std::string &SSN, std::string &SSU, std::string &SSW,
                                std::string &ServerName, int &SSP, int &SSA, bool &UseSSL)
{
    // For a missing level the caller's host, user and password are empty and the port 0, which
    // smtpServer turns into 25; the table is closed after each read.
    ServerName.clear();
    UseSSL = false;
    if (serverRow(tMailServer, Level, SSN, SSU, SSW, SSP, SSA)) {
        UseSSL = tMailServer.field("UseSSL").asBool();
        ServerName = tMailServer.field("ServerName").asString();
    }
    tMailServer.close();
}

int TDMProgLog::fGetFTPServerRecordCount()
{
    // Opened only for the count and closed again.
    openLog(tFtpServer);
    const int count = tFtpServer.recordCount();
    tFtpServer.close();
    return count;
}

void TDMProgLog::pGetFTPServerInfo(int InLevel, std::string &SSN, std::string &SSU,
                                   std::string &SSW, int &SSP, int &SSA, bool &SSPassive)
{
    // Passive stays false when the level has no row.
    SSPassive = false;
    if (serverRow(tFtpServer, InLevel, SSN, SSU, SSW, SSP, SSA))
        SSPassive = tFtpServer.field("Passive").asBool();
    tFtpServer.close();
}
