// Writing transfer sets: each copy is made in a fresh folder inside the target folder, and the
// set is moved in, list last, only when all of it was written.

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

    // Moves the listed files into `dir`, replacing files of the same names, then the list.
    void moveIn(const std::filesystem::path &dir, const std::vector<ListRow> &files,
                const std::string &listName)
    {
        for (const ListRow &file : files)
            os::env().renameFile(m_path / file.fileName, dir / file.fileName);
        if (!listName.empty())
            os::env().renameFile(m_path / (listName + ".ADT"), dir / (listName + ".ADT"));
    }

private:
    std::filesystem::path m_path;
};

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
                         std::optional<int> quoteNo, TransferList &list)
{
    const std::string table = baseTableName(InTableName);
    const std::string name = prefix + table;
    std::string select = "SELECT * FROM " + db::quoteName(table);
    db::Params params;
    if (quoteNo) {
        select += " WHERE QuoteNo = ?";
        params.emplace_back(*quoteNo);
    }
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
        const DealerFacts dealer = dealerFacts(sql);
        if (spec.replyToRow)
            list.pAddFileToImportList(dealer.replyTo, 0);
        const std::string prefix = transferPrefix(
            dealer.customerNo, spec.quoteNo ? std::to_string(*spec.quoteNo) : "All",
            spec.transmitId);
        StagingFolder staging(dir);
        int files = 0;
        for (const std::string &table : spec.tables) {
            files += fCreateExpQuoteFiles(sql, table, staging.path(), prefix, spec.quoteNo, list);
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
