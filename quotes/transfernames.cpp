// Transfer sets: the names of their files, the working list and list tables, and the meter.

#include "quotes/transferset.h"

#include "platform/db/files.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "quotes/quoteschema.h"

#include <QCoreApplication>

#include <vector>

namespace quotes {
namespace {

// Caption and percentage shared by the meter functions: setMeter writes both, and meterCaption and
// meterPercentage read them back.
std::string g_meterCaption;
int g_meterPercentage = 0;

// "Import1207.ADT" -> "Import1207"; empty when the name does not end in ".ADT".
std::string listStem(const std::filesystem::path &listPath)
{
    // The extension is compared without regard to case, so "import1207.adt" gives "import1207". A
    // bare ".ADT" fails the length test, so an empty stem never comes back as valid.
    const std::string name = listPath.filename().string();
    constexpr std::string_view ext = ".ADT";
    if (name.size() <= ext.size() || !text::iequals(name.substr(name.size() - ext.size()), ext))
        return {};
    return name.substr(0, name.size() - ext.size());
}

} // namespace

std::span<const std::string_view> quoteSetTables()
{
    // These are the five tables of one quote's export; importQuoteSet adds QuoteControl to them
    // for its transaction.
    static constexpr std::string_view tables[] = {"QuoteHeaders", "QuoteRooms", "QuoteParts",
                                                  "QuoteMods", "QuoteAddOns"};
    return tables;
}

std::span<const std::string_view> backupSetTables()
{
    static constexpr std::string_view tables[] = {"Dealer",       "QuoteHeaders", "QuoteRooms",
                                                  "QuoteParts",   "QuoteMods",    "QuoteAddOns",
                                                  "QuoteControl", "QuoteShipTo"};
    return tables;
}

std::span<const std::string_view> upgradeSetTables()
{
    // Built once, on the first call. The eight backup tables come first, then VersionInfo and
    // UserInfo, ten in all. The views point at literals and at backupSetTables' static array, so
    // the span stays valid.
    static const std::vector<std::string_view> tables = [] {
        std::vector<std::string_view> all(backupSetTables().begin(), backupSetTables().end());
        all.insert(all.end(), {"VersionInfo", "UserInfo"});
        return all;
    }();
    return tables;
}

std::string transferPrefix(int customerNo, std::string_view quote, std::string_view transmitId)
{
    // For example, customer 345 and quote "3" with no transmit id give "345$3%"; with "T1" they
    // give "345$3%T1#". refuseOneQuoteExport reads the text between '$' and '%' back as the quote.
    std::string prefix = std::to_string(customerNo) + "$" + std::string(quote) + "%";
    if (!transmitId.empty())
        prefix += std::string(transmitId) + "#";
    return prefix;
}

std::string baseTableName(std::string_view InTableName)
{
    // The name is cut at the first dot, so "QuoteRooms.ADT" becomes "QuoteRooms". With no dot,
    // find returns npos and the whole name is kept.
    return std::string(InTableName.substr(0, InTableName.find('.')));
}

// --- the meter -------------------------------------------------------------------------------

std::string meterCaption()
{
    return g_meterCaption;
}

int meterPercentage()
{
    return g_meterPercentage;
}

void setMeter(std::string_view caption, int percentage)
{
    g_meterCaption = std::string(caption);
    // The percentage is stored exactly as given.
    g_meterPercentage = percentage;
    // The progress window reads the values on its timer; it runs only between events.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

int meterValue(int files, int tables)
{
    // Halves round to even: 3 files of 8 gives 37.5, which becomes 38, while 1 of 8 gives 12.5,
    // which becomes 12.
    return static_cast<int>(text::roundHalfEven(100.0 * files / tables, 0));
}

// --- lists -----------------------------------------------------------------------------------

int listNameWidth()
{
    // The width is read from the schema once and kept for the rest of the run.
    static const int width = columnWidth("ImportList", "FileName");
    return width;
}

void TransferList::pInitializeImportList(const std::filesystem::path &storeDir)
{
    // The rows are cleared on every call, so each list starts empty.
    m_rows.clear();
    const db::TableDesc &desc = quoteTable("ImportList");
    if (!db::tableExists(storeDir, desc.name))
        return;
    const db::TableDef def = db::readTableDef(storeDir, desc.name, tableKey(desc));
    const int at = def.columnIndex("FileName");
    // A table whose FileName column is missing or narrower than the schema's width is dropped and
    // created again. A table that does not exist is left absent.
    if (at >= 0 && def.columns[at].width >= listNameWidth())
        return;
    db::deleteTable(storeDir, desc.name);
    createQuoteTable(storeDir, desc);
}

void TransferList::pAddFileToImportList(const std::string &InName, std::int64_t InSize)
{
    m_rows.push_back({InName, InSize});
}

void TransferList::pSetNumOfFilesSent(int InNumFiles)
{
    // The first row's size field carries the count of files sent. With no rows nothing is
    // recorded, so files must be added before this call.
    if (!m_rows.empty())
        m_rows.front().fileSize = InNumFiles;
}

void TransferList::pCreateImportList(const std::filesystem::path &InDirectory,
                                     const std::string &InName)
{
    // The rows gather in a temporary table of the list's layout, which is copied into the new
    // file in one step.
    const db::TableDesc &desc = quoteTable("ImportList");
    db::Database sql(InDirectory, tableKey(desc));
    db::TableDef rows = toTableDef(desc, "#List");
    rows.indexes.clear();
    sql.createTempTable(rows);
    for (const ListRow &row : m_rows)
        sql.exec("INSERT INTO #List (FileName, FileSize) VALUES (?, ?)",
                 {db::fitChar(row.fileName, listNameWidth()), row.fileSize});
    // The whole temporary table becomes table InName in InDirectory, under the list's key.
    sql.copyQueryToTable("SELECT * FROM #List", {}, InDirectory, InName, tableKey(desc));
}

std::vector<ListRow> readList(const std::filesystem::path &listPath)
{
    const std::string stem = listStem(listPath);
    // A name without ".ADT" is refused before any database is opened.
    if (stem.empty())
        throw TransferSetError("Not a list table: " + listPath.string());
    std::vector<ListRow> rows;
    try {
        db::Database sql(listPath.parent_path(), tableKey(quoteTable("ImportList")));
        // The table is named by the stem, so "Import1207.ADT" is read as table Import1207 in the
        // list's own directory.
        db::Query q = sql.query("SELECT FileName, FileSize FROM " + db::quoteName(stem));
        for (q.first(); !q.eof(); q.next())
            rows.push_back({db::fitChar(q.field(0).asString(), 0), q.field(1).asInt()});
    } catch (const db::Error &e) {
        // Database errors are turned into TransferSetError, and the engine's message is kept.
        throw TransferSetError("The list table cannot be read: " + std::string(e.what()));
    }
    return rows;
}

} // namespace quotes
