/*
 * Describes the program's log tables and its mail and FTP server settings tables, and creates any
 * that are missing. describe() builds the list, and logTables() keeps it in a function-local
 * static, so every caller shares one set of descriptions. findLogTable() finds a table by name,
 * ignoring case. connectionOf() picks the connection for a table, and createLogTables() creates
 * the absent ones in a folder under one key.
 */
#include "shared/logtables.h"

#include "platform/db/files.h"
#include "platform/text/strings.h"

namespace proglog {

namespace {

using Columns = std::vector<db::ColumnDesc>;

constexpr auto kChar = db::ColumnType::Char;
constexpr auto kInteger = db::ColumnType::Integer;
constexpr auto kShortInt = db::ColumnType::ShortInt;

// What every log row carries. `Time` is the time of day in milliseconds since midnight, of
// the whole second (the part below the second is `Millisecs`), so it sorts and compares as a
// value whatever the locale.
Columns eventColumns()
{
    return {{"Username", kChar, 16}, {"Type", kChar, 8},       {"Date", db::ColumnType::Date},
            {"Time", kInteger},      {"Millisecs", kShortInt}, {"Description", kChar, 80}};
}

// The numbered logs: `RecNo` is the highest one plus one, taken inside the write's
// transaction, so two workstations never write the same number.
Columns numberedColumns(Columns extra = {})
{
    // Column order is RecNo, then the event columns, then TimeDate, then any extra columns.
    Columns c{{"RecNo", kInteger}};
    for (const db::ColumnDesc &e : eventColumns())
        c.push_back(e);
    c.push_back({"TimeDate", db::ColumnType::TimeStamp});
    for (const db::ColumnDesc &e : extra)
        c.push_back(e);
    return c;
}

db::TableDesc logTable(std::string_view name, std::string_view component)
{
    // The plain logs hold only the event columns, with no indexes.
    return {.name = name,
            .component = component,
            .columns = eventColumns(),
            .group = db::OpenGroup::OnDemand};
}

std::vector<db::TableDesc> describe()
{
    std::vector<db::TableDesc> t;
    t.push_back({.name = "ProgramLog",
                 .component = "TProgramLog",
                 .columns = numberedColumns(),
                 .indexes = {{"PRIMARY", "RecNo", true},
                             {"DATEINDEX", "Date"},
                             {"TYPEINDEX", "Type"},
                             {"DESCRIPTIONINDEX", "Description"}},
                 .group = db::OpenGroup::OnDemand});
    // ScanProgLog appends BadgeNo and Item after TimeDate.
    t.push_back({.name = "ScanProgLog",
                 .component = "TScanProgLog",
                 .columns = numberedColumns({{"BadgeNo", kInteger}, {"Item", kChar, 25}}),
                 .indexes = {{"PRIMARY", "RecNo", true},
                             {"ITEMINDEX", "Item"},
                             {"BADGENO", "BadgeNo"},
                             {"USERNAME", "Username"},
                             {"DATEINDEX", "Date"}},
                 .group = db::OpenGroup::OnDemand});
    t.push_back(logTable("ReportLog", "tReportLog"));
    t.push_back(logTable("DebugLog", "tDebugLog"));
    t.push_back(logTable("MailServerLog", "tMailServerLog"));
    t.push_back(logTable("ArchiveLog", "TArchiveLog"));
    // MailServer and FTPServer are settings tables keyed by Level, not event logs, so they carry
    // none of the event columns.
    t.push_back({.name = "MailServer",
                 .component = "tMailServer",
                 .columns = {{"Level", kShortInt},
                             {"Name", kChar, 20},
                             {"User", kChar, 25},
                             {"Password", kChar, 10},
                             {"Port", kShortInt},
                             {"Authentication", kShortInt},
                             {"UseSSL", db::ColumnType::Logical},
                             {"ServerName", kChar, 20}},
                 .indexes = {{"PRIMARY", "Level", true}},
                 .group = db::OpenGroup::OnDemand});
    t.push_back({.name = "FTPServer",
                 .component = "tFtpServer",
                 .columns = {{"Level", kShortInt},
                             {"Name", kChar, 40},
                             {"User", kChar, 40},
                             {"Password", kChar, 15},
                             {"Port", kShortInt},
                             {"Authentication", kShortInt},
                             {"Passive", db::ColumnType::Logical}},
                 .indexes = {{"PRIMARY", "Level", true}},
                 .group = db::OpenGroup::OnDemand});
    return t;
}

} // namespace

const std::vector<db::TableDesc> &logTables()
{
    // Built on the first call; the language makes that initialisation happen once even with
    // concurrent callers.
    static const std::vector<db::TableDesc> tables = describe();
    return tables;
}

const db::TableDesc *findLogTable(std::string_view name)
{
    // Names are compared without regard to case, so "programlog" finds ProgramLog. An unknown name
    // gives nullptr.
    for (const db::TableDesc &t : logTables())
        if (text::iequals(t.name, name))
            return &t;
    return nullptr;
}

std::string_view connectionOf(const db::TableDesc &table)
{
    // The comparison is exact and case-sensitive. Only ArchiveLog uses BOMILocalConn; every other
    // table uses ControlConn.
    return table.name == "ArchiveLog" ? "BOMILocalConn" : "ControlConn";
}

void createLogTables(const std::filesystem::path &dir, const db::Key &key)
{
    // A table that already exists is left as it is, even if its columns differ. Only missing
    // tables are created, all with the same key.
    for (const db::TableDesc &t : logTables())
        if (!db::tableExists(dir, t.tableName()))
            db::createTable(dir, t.definition(), key);
}

} // namespace proglog
