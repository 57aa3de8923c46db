// Writing transfer sets: each copy is made in a fresh folder inside the target folder, and the
// set is moved in only when all of it was written: the old list of the same name goes first,
// the new one comes last, so the folder never holds a list naming files of two runs.

#include "quotes/transferset.h"

#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/ui/prompts.h"

namespace quotes {
namespace {

// The files of a set being written; the folder and whatever is in it go when the set was not
// moved in.
class StagingFolder
{
public:
    explicit StagingFolder(const std::filesystem::path &dir)
        : m_path(os::env().createUniqueSiblingFolder(dir / ".set"))
    {
    }
    ~StagingFolder()
    {
        for (const std::string &name : os::env().listFolder(m_path))
            os::env().removeFile(m_path / name);
        os::env().removeFolder(m_path);
    }
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder &operator=(const StagingFolder &) = delete;

    const std::filesystem::path &path() const { return m_path; }

    // Moves the listed files into `dir`, replacing files of the same names, then the list. A
    // list of that name already there (in any case) goes before the first file is replaced: a
    // cut-off move then leaves no list rather than one that names old and new files.
    void moveIn(const std::filesystem::path &dir, const std::vector<ListRow> &files,
                const std::string &listName)
    {
        if (!listName.empty())
            for (const std::string &old : os::env().listFolder(dir, listName + ".ADT"))
                if (!os::env().removeFile(dir / old))
                    throw os::OsError("The old list cannot be removed", dir / old);
        for (const ListRow &file : files)
            os::env().renameFile(m_path / file.fileName, dir / file.fileName);
        if (!listName.empty())
            os::env().renameFile(m_path / (listName + ".ADT"), dir / (listName + ".ADT"));
    }

    // Removes the staging folders that a write cut off (the program ended during it) left in
    // `dir`, with what they hold.
    static void removeLeftovers(const std::filesystem::path &dir)
    {
        for (const std::string &name : os::env().listFolder(dir, ".set.*.tmp", true)) {
            const std::filesystem::path left = dir / name;
            if (!os::env().folderExists(left))
                continue;
            for (const std::string &file : os::env().listFolder(left))
                os::env().removeFile(left / file);
            os::env().removeFolder(left);
        }
    }

private:
    std::filesystem::path m_path;
};

// The rows of `table` that belong to a quote of the store: a room of a header, a part of such a
// room, a modification of such a part, an add-on of a header. Empty for the other tables.
std::string wholeQuoteCondition(const std::string &table)
{
    const std::string header = "EXISTS (SELECT 1 FROM QuoteHeaders h WHERE h.QuoteNo = ";
    const auto room = [&](const std::string &of) {
        return "EXISTS (SELECT 1 FROM QuoteRooms r WHERE r.QuoteNo = " + of +
               ".QuoteNo AND r.RoomId = " + of + ".RoomId AND " + header + "r.QuoteNo))";
    };
    if (table == "QuoteRooms" || table == "QuoteAddOns")
        return header + table + ".QuoteNo)";
    if (table == "QuoteParts")
        return room("QuoteParts");
    if (table == "QuoteMods")
        return "EXISTS (SELECT 1 FROM QuoteParts p WHERE p.QuoteNo = QuoteMods.QuoteNo AND "
               "p.RoomId = QuoteMods.RoomId AND p.PartId = QuoteMods.PartId AND " +
               room("p") + ")";
    return {};
}

struct DealerFacts
{
    int customerNo = 0;
    std::string replyTo; // EMailReplyTo + "$" + PassWord
};

DealerFacts dealerFacts(db::Database &sql)
{
    const db::Query dealer =
        sql.query("SELECT CustomerNo, EMailReplyTo, PassWord FROM Dealer LIMIT 1");
    if (dealer.isEmpty())
        throw db::Error("The dealer table has no row", "Dealer");
    return {static_cast<int>(dealer.field(0).asInt()),
            dealer.field(1).asString() + "$" + dealer.field(2).asString()};
}

} // namespace

int fCreateExpQuoteFiles(db::Database &sql, const std::string &InTableName,
                         const std::filesystem::path &InDirectory, const std::string &prefix,
                         std::optional<int> quoteNo, TransferList &list, bool wholeQuotes)
{
    const std::string table = baseTableName(InTableName);
    const std::string name = prefix + table;
    std::string select = "SELECT * FROM " + db::quoteName(table);
    std::vector<std::string> conditions;
    db::Params params;
    if (quoteNo) {
        conditions.push_back("QuoteNo = ?");
        params.emplace_back(*quoteNo);
    }
    if (wholeQuotes && !wholeQuoteCondition(table).empty())
        conditions.push_back(wholeQuoteCondition(table));
    for (size_t i = 0; i < conditions.size(); ++i)
        select += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    if (sql.copyQueryToTable(select, params, InDirectory, name, sql.key()) == 0) {
        db::deleteTable(InDirectory, name);
        return 0;
    }
    const std::string fileName = name + ".ADT";
    const auto size = os::env().fileSize(InDirectory / fileName);
    if (!size)
        throw os::OsError("The copy cannot be found", InDirectory / fileName);
    list.pAddFileToImportList(fileName, static_cast<std::int64_t>(*size));
    return 1;
}

int writeTransferSet(const TransferSource &source, const std::filesystem::path &dir,
                     const SetSpec &spec)
{
    const bool meter = !spec.caption.empty();
    if (meter)
        setMeter(spec.caption, 0);
    try {
        TransferList list;
        list.pInitializeImportList(source.listDir);
        // One connection reads the dealer row and every table copied.
        db::Database sql(source.storeDir, source.key);
        sql.limitCache(kTransferCacheKib);
        const DealerFacts dealer = dealerFacts(sql);
        if (spec.replyToRow)
            list.pAddFileToImportList(dealer.replyTo, 0);
        const std::string prefix =
            transferPrefix(dealer.customerNo, spec.quoteNo ? std::to_string(*spec.quoteNo) : "All",
                           spec.transmitId);
        StagingFolder::removeLeftovers(dir);
        StagingFolder staging(dir);
        int files = 0;
        for (const std::string &table : spec.tables) {
            files += fCreateExpQuoteFiles(sql, table, staging.path(), prefix, spec.quoteNo, list,
                                          spec.wholeQuotes);
            if (meter)
                setMeter(spec.caption, meterValue(files, int(spec.tables.size())));
        }
        if (meter)
            setMeter(spec.caption, 100);
        if (spec.replyToRow)
            list.pSetNumOfFilesSent(files);
        if (!spec.listName.empty())
            list.pCreateImportList(staging.path(), spec.listName);
        std::vector<ListRow> copies = list.rows();
        if (spec.replyToRow)
            copies.erase(copies.begin());
        staging.moveIn(dir, copies, spec.listName);
        return files;
    } catch (const std::exception &e) {
        ui::prompts().showMessage(kErrorCreatingFiles);
        throw TransferSetError(e.what());
    }
}

} // namespace quotes
