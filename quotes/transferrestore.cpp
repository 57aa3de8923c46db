// Restoring a backup set, replacing the store's quotes or appending to them. The set is checked
// first (a replacing restore checks its values, and whether its rows hang together, as it
// copies them); the tables change in one transaction, so a failure halfway, or a refusal, leaves
// the store as it was.

#include "quotes/transferset.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "quotes/numbering.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

namespace quotes {
namespace {

// The tables a restore changes: the transaction holds them all.
const std::vector<std::string> kRestored = {"Dealer",      "QuoteHeaders", "QuoteRooms",
                                            "QuoteParts",  "QuoteMods",    "QuoteAddOns",
                                            "QuoteShipTo", "QuoteControl"};

// The seven tables a replacing restore empties and refills.
const std::vector<std::string_view> kReplaced = {"Dealer",     "QuoteHeaders", "QuoteRooms",
                                                 "QuoteParts", "QuoteMods",    "QuoteAddOns",
                                                 "QuoteShipTo"};

// The number map of an append: each header of the set, in the set's order, takes the next
// number from the counter (pCreateRestoreApppendData is called for each header row).
class RestoreNumbers
{
public:
    void pCreateRestoreApppendData(db::Database &sql, const db::Query &headers)
    {
        m_map[int(headers.field("QuoteNo").asInt())] = takeQuoteNumber(sql);
    }
    // The new number of a quote of the set; 0 for a number the set has no header for.
    int fGetNewRestoreAppendQuoteNo(int InNo) const
    {
        const auto it = m_map.find(InNo);
        return it == m_map.end() ? 0 : it->second;
    }

private:
    std::map<int, int> m_map;
};

// The counter after a restore, in its one row: the highest quote number + 1, or where it
// stood when that is higher. A replacing restore of an older backup would otherwise hand out
// again the numbers of quotes made since, which may have gone to a customer or to the maker.
void pUpdateControlTable(db::Database &sql)
{
    const std::string next = "(SELECT COALESCE(MAX(QuoteNo), 0) + 1 FROM QuoteHeaders)";
    if (sql.exec("UPDATE QuoteControl SET QuoteNo = max(" + next +
                 ", CASE WHEN typeof(QuoteNo) = 'integer' THEN QuoteNo ELSE 0 END)") == 0)
        sql.exec("INSERT INTO QuoteControl (QuoteNo) VALUES (" + next + ")");
}

// Refuses the list of one quote's export: its files name the quote ("345$3%QuoteRooms.ADT")
// where a backup's name "All". Restored, it would replace every quote with that one.
void refuseOneQuoteExport(const std::filesystem::path &listPath)
{
    for (const ListRow &row : readList(listPath)) {
        const size_t dollar = row.fileName.find('$');
        const size_t percent = row.fileName.find('%');
        if (dollar == std::string::npos || percent == std::string::npos || percent < dollar)
            continue;
        const std::string quote = row.fileName.substr(dollar + 1, percent - dollar - 1);
        if (!quote.empty() &&
            std::all_of(quote.begin(), quote.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw TransferSetError(listPath.filename().string() + " is the export of Quote # " +
                                   quote +
                                   ", not a backup of all quotes.\r"
                                   "An exported quote is brought in with File > Import Quote "
                                   "from...");
    }
}

// Calls `each` for every row of set file `file` in its order, the rows read a block at a
// time, so that no file is ever held whole; the rowid the blocks follow comes last in each row,
// after the file's own columns.
void forEachSetRow(db::Database &set, const SetFile &file,
                   const std::function<void(const db::Query &)> &each)
{
    constexpr int kBlock = 2000;
    const std::string select = "SELECT *, rowid FROM " + db::quoteName(file.stem) +
                               " WHERE rowid > ? ORDER BY rowid LIMIT " + std::to_string(kBlock);
    db::Value last = std::int64_t(std::numeric_limits<std::int64_t>::min());
    for (;;) {
        db::Query block = set.query(select, {last});
        for (block.first(); !block.eof(); block.next()) {
            each(block);
            last = block.field(block.fieldCount() - 1);
        }
        if (block.recordCount() < kBlock)
            return;
    }
}

// A header comes in unlocked.
RowValues unlocked(std::string_view table)
{
    if (table == "QuoteHeaders")
        return {{"Editing", false}, {"CurrentEditor", db::Value()}};
    return {};
}

// Attaches the largest of the checked set `files` in `dir` to `sql`, the connection of a
// replacing restore's transaction, as many as it holds (and can take into a transaction), so
// that their rows go in by one statement each, never leaving the engine; the rest are copied
// from the set's connection.
// Returns table -> schema of its file.
std::map<std::string, std::string> attachLargest(db::Database &sql,
                                                 const std::filesystem::path &dir,
                                                 std::span<const SetFile> files, const db::Key &key)
{
    std::vector<std::tuple<std::uint64_t, std::filesystem::path, std::string>> bySize;
    for (const SetFile &file : files)
        if (const auto path = db::findTableFile(dir, file.stem))
            bySize.emplace_back(os::env().fileSize(*path).value_or(0), *path, file.table);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const auto &a, const auto &b) { return std::get<0>(a) > std::get<0>(b); });
    std::map<std::string, std::string> attached;
    for (const auto &[size, path, table] : bySize) {
        if (const auto schema = sql.attachFile(path, key, kReadOnceCacheKib))
            attached[table] = *schema;
    }
    return attached;
}

// Replaces the store's quotes by the checked set `files` in `dir`, on `sql`, the connection of
// the restore's transaction, which has the files of `attached` (table -> schema) attached; `set`
// reads the others. Table after table, parents first, each is emptied and refilled with the
// work cache, its rows checked as they go in; the dealer row stays when the set has none.
void replaceQuotes(db::Database &sql, db::Database &set, const std::filesystem::path &dir,
                   std::span<const SetFile> files,
                   const std::map<std::string, std::string> &attached, const db::Key &key)
{
    std::vector<std::string> checkedInCopy; // tables whose rows were checked as they went in
    for (std::string_view table : kReplaced) {
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const SetFile &f) { return f.table == table; });
        if (table == "Dealer" && file == files.end())
            continue;
        sql.focusCache(table, kTableWorkCacheKib);
        sql.exec("DELETE FROM " + db::quoteName(table));
        if (file == files.end())
            continue;
        SetRowCopy copy(sql, *file,
                        set.query("SELECT * FROM " + db::quoteName(file->stem) + " WHERE 0"));
        const auto at = attached.find(file->table);
        if (at == attached.end()) {
            copy.insertAll(set, unlocked(table));
            continue;
        }
        try {
            copy.insertAttached(at->second, set, unlocked(table), lacksParent(table));
        } catch (const db::RowRefused &) {
            checkSetCoherence(dir, files, key);
            throw TransferSetError("The set cannot be read: " + file->fileName +
                                   " holds rows that do not hang together.");
        }
        checkedInCopy.push_back(file->table);
    }
    checkStoreCoherence(sql, dir, files, key, checkedInCopy);
}

} // namespace

void deleteAllQuotes(const TransferTarget &store)
{
    emptyStoreTables(store, kReplaced);
}

void emptyStoreTables(const TransferTarget &store, std::span<const std::string_view> tables)
{
    db::Transaction tx(store.storeDir, store.key, {tables.begin(), tables.end()});
    for (std::string_view table : tables)
        tx.database().exec("DELETE FROM " + db::quoteName(table));
    tx.commit();
}

void restoreQuoteSet(const TransferTarget &store, const std::filesystem::path &listPath,
                     bool append, const std::optional<std::string> &lockIdentity)
{
    refuseOneQuoteExport(listPath);
    // The counter keeps its own row; version rows and users belong to the installation.
    std::vector<std::string_view> passedOver = {"QuoteControl", "VersionInfo", "UserInfo"};
    if (append)
        passedOver.push_back("Dealer"); // the dealer row stays
    const std::vector<SetFile> files = checkSet(listPath, backupSetTables(), passedOver, store.key);
    const std::filesystem::path dir = listPath.parent_path();
    // A set that holds no quotes would empty the store or restore nothing; a writer lists a
    // copy only when it has rows, so an empty one is a set spoiled since.
    const std::string list = listPath.filename().string();
    if (readList(listPath).empty())
        throw TransferSetError("The set cannot be read: " + list + " names no files.");
    if (std::none_of(files.begin(), files.end(),
                     [](const SetFile &f) { return f.table == "QuoteHeaders"; }))
        throw TransferSetError("The set cannot be read: " + list +
                               " names no copy of QuoteHeaders.");
    // A replacing restore checks the values, and whether the rows hang together, as it copies
    // them.
    if (append)
        checkSetValues(dir, files, store.key);
    db::Database set(dir, store.key);
    set.limitCache(kReadOnceCacheKib);
    for (const SetFile &file : files)
        if (set.query("SELECT EXISTS (SELECT 1 FROM " + db::quoteName(file.stem) + ")")
                .field(0)
                .asInt() == 0)
            throw TransferSetError("The set cannot be read: " + file.fileName + " holds no rows.");
    if (append)
        checkSetCoherence(dir, files, store.key);

    db::Database sql(store.storeDir, store.key, kRestored);
    sql.limitCache(append ? kTransferCacheKib : kReadOnceCacheKib);
    const std::map<std::string, std::string> attached =
        append ? std::map<std::string, std::string>() : attachLargest(sql, dir, files, store.key);
    db::Transaction tx(sql);
    if (!append && lockIdentity) {
        const db::Query others =
            sql.query("SELECT count(*) FROM QuoteHeaders WHERE CurrentEditor IS NOT NULL AND "
                      "CurrentEditor <> '' AND CurrentEditor <> ?",
                      {*lockIdentity});
        if (others.field(0).asInt() > 0)
            throw TransferSetError(std::string(kRecordBeingEdited));
    }
    if (!append) {
        replaceQuotes(sql, set, dir, files, attached, store.key);
        pUpdateControlTable(sql);
        tx.commit();
        return;
    }
    RestoreNumbers numbers;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i].table == "QuoteHeaders")
            forEachSetRow(set, files[i], [&](const db::Query &header) {
                numbers.pCreateRestoreApppendData(sql, header);
            });
    }
    const db::Query book = sql.query("SELECT count(*), COALESCE(MAX(RecNo), 0) FROM QuoteShipTo");
    const bool bookWasEmpty = book.field(0).asInt() == 0;
    int recNo = static_cast<int>(book.field(1).asInt());

    for (const SetFile &file : files) {
        const std::string &table = file.table;
        std::optional<SetRowCopy> copy;
        forEachSetRow(set, file, [&](const db::Query &source) {
            if (!copy)
                copy.emplace(sql, file, source);
            RowValues values = unlocked(table);
            if (source.fieldExists("QuoteNo"))
                values.emplace_back("QuoteNo", numbers.fGetNewRestoreAppendQuoteNo(
                                                   int(source.field("QuoteNo").asInt())));
            if (table == "QuoteShipTo") {
                values.emplace_back("RecNo", ++recNo);
                if (!bookWasEmpty)
                    values.emplace_back("Default", false);
            }
            copy->insert(source, values);
        });
    }
    pUpdateControlTable(sql);
    tx.commit();
}

} // namespace quotes
