#include "shared/logtables.h"

#include "platform/db/files.h"
#include "platform/text/strings.h"

namespace proglog {

namespace {

using Columns = std::vector<db::ColumnDesc>;

constexpr db::ColumnDesc chr(std::string_view n, int w)
{
    return {n, db::ColumnType::Char, w};
}
constexpr db::ColumnDesc num(std::string_view n)
{
    return {n, db::ColumnType::Integer};
}
constexpr db::ColumnDesc small(std::string_view n)
{
    return {n, db::ColumnType::ShortInt};
}
constexpr db::ColumnDesc flag(std::string_view n)
{
    return {n, db::ColumnType::Logical};
}

// What every log row carries. `Time` is the time of day in milliseconds since midnight, of
// the whole second (the part below the second is `Millisecs`), so it sorts and compares as a
// value whatever the locale.
Columns eventColumns()
{
    return {chr("Username", 16),
            chr("Type", 8),
            {"Date", db::ColumnType::Date},
            num("Time"),
            small("Millisecs"),
            chr("Description", 80)};
}

// The numbered logs: `RecNo` is the highest one plus one, taken inside the write's
// transaction, so two workstations never write the same number.
Columns numberedColumns(Columns extra = {})
{
    Columns c{num("RecNo")};
    for (const db::ColumnDesc &e : eventColumns())
        c.push_back(e);
    c.push_back({"TimeDate", db::ColumnType::TimeStamp});
    for (const db::ColumnDesc &e : extra)
        c.push_back(e);
    return c;
}

db::TableDesc logTable(std::string_view name, std::string_view component)
{
    return {.name = name, .component = component, .columns = eventColumns(),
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
    t.push_back({.name = "ScanProgLog",
                 .component = "TScanProgLog",
                 .columns = numberedColumns({num("BadgeNo"), chr("Item", 25)}),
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
    t.push_back({.name = "MailServer",
                 .component = "tMailServer",
                 .columns = {small("Level"), chr("Name", 20), chr("User", 25),
                             chr("Password", 10), small("Port"), small("Authentication"),
                             flag("UseSSL"), chr("ServerName", 20)},
                 .indexes = {{"PRIMARY", "Level", true}},
                 .group = db::OpenGroup::OnDemand});
    t.push_back({.name = "FTPServer",
                 .component = "tFtpServer",
                 .columns = {small("Level"), chr("Name", 40), chr("User", 40),
                             chr("Password", 15), small("Port"), small("Authentication"),
                             flag("Passive")},
                 .indexes = {{"PRIMARY", "Level", true}},
                 .group = db::OpenGroup::OnDemand});
    return t;
}

} // namespace

const std::vector<db::TableDesc> &logTables()
{
    static const std::vector<db::TableDesc> tables = describe();
    return tables;
}

const db::TableDesc *findLogTable(std::string_view name)
{
    for (const db::TableDesc &t : logTables())
        if (text::iequals(t.name, name))
            return &t;
    return nullptr;
}

std::string_view connectionOf(const db::TableDesc &table)
{
    return table.name == "ArchiveLog" ? "BOMILocalConn" : "ControlConn";
}

void createLogTables(const std::filesystem::path &dir, const db::Key &key)
{
    for (const db::TableDesc &t : logTables())
        if (!db::tableExists(dir, t.tableName()))
            db::createTable(dir, t.definition(), key);
}

} // namespace proglog
