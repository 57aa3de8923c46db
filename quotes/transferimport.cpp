// Importing an export set as one quote: the set is checked whole, the dealer decides between a
// new number and an overwrite, and the quote is written in one transaction with the number it
// takes, so a failure spends no number and leaves no part of a quote behind.

#include "quotes/transferset.h"

#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/numbering.h"
#include "quotes/quoteschema.h"

#include <algorithm>

namespace quotes {
namespace {

enum class Decision { Nothing, AsNew, Overwrite };

bool fAskUserCreateNew(const std::string &InReason)
{
    return ui::prompts().confirm(
               "The Quote cannot be written with the Current Stored QuoteNo.\r\r" + InReason +
               "\r\rDo You want to Import this Quote as a new quote?") == ui::Answer::Yes;
}

bool fAskUserOverwrite()
{
    return ui::prompts().confirm("The Quote you are importing already exists.\r\r"
                                 "Do you want to Overwrite this quote?") == ui::Answer::Yes;
}

// Whether quote `from` (transmitted when `status` is not empty) is imported, and how.
Decision pProcessImportQuotes(const TransferTarget &store, int from, const std::string &status,
                              const ImportRules &rules)
{
    const bool exists = db::Database(store.storeDir, store.key)
                            .query("SELECT count(*) FROM QuoteHeaders WHERE QuoteNo = ?", {from})
                            .field(0)
                            .asInt() > 0;
    if (!exists)
        return Decision::AsNew;
    if (!status.empty())
        return fAskUserCreateNew("Reason: \r" + status) ? Decision::AsNew : Decision::Nothing;
    if (!fAskUserOverwrite())
        return Decision::AsNew;
    // A quote the quote list does not show is not the dealer's to overwrite.
    return rules.listed && rules.listed(from) ? Decision::Overwrite : Decision::Nothing;
}

// Raises when another workstation holds quote `quoteNo` (the transaction holds the headers).
void refuseLockedByOther(db::Database &sql, int quoteNo, const std::string &identity)
{
    const db::Query row =
        sql.query("SELECT CurrentEditor FROM QuoteHeaders WHERE QuoteNo = ?", {quoteNo});
    const std::string editor = row.isEmpty() ? "" : db::fitChar(row.field(0).asString(), 0);
    const std::string me = db::fitChar(identity, columnWidth("QuoteHeaders", "CurrentEditor"));
    if (!editor.empty() && editor != me)
        throw TransferSetError("This operation can not be performed!!!\r\r"
                               "Record is currently being edited by another user.");
}

struct LoadedFile
{
    const SetFile *file;
    db::Query rows;
};

} // namespace

ImportOutcome importQuoteSet(const TransferTarget &store, const std::filesystem::path &listPath,
                             const std::string &programType, const ImportRules &rules)
{
    const std::vector<SetFile> files = checkSet(listPath, quoteSetTables(), {}, store.key);
    const auto header = std::find_if(files.begin(), files.end(),
                                     [](const SetFile &f) { return f.table == "QuoteHeaders"; });
    if (header == files.end())
        return {};
    const std::filesystem::path dir = listPath.parent_path();
    checkSetValues(dir, files, store.key);
    // The header first, then the other tables as the list names them.
    std::vector<LoadedFile> loaded;
    loaded.push_back({&*header, readSetFile(dir, *header, store.key)});
    for (const SetFile &file : files) {
        if (&file != &*header)
            loaded.push_back({&file, readSetFile(dir, file, store.key)});
    }
    db::Query &headerRows = loaded.front().rows;
    if (headerRows.recordCount() != 1)
        throw TransferSetError("The set cannot be read: " + header->fileName + " holds " +
                               std::to_string(headerRows.recordCount()) +
                               " quotes, an export holds one.");
    headerRows.first();
    const int from = static_cast<int>(headerRows.field("QuoteNo").asInt());
    const std::string status = db::fitChar(headerRows.field("EmailStatus").asString(), 0);
    for (LoadedFile &f : loaded) {
        for (f.rows.first(); !f.rows.eof(); f.rows.next()) {
            if (f.rows.field("QuoteNo").asInt() != from)
                throw TransferSetError("The set cannot be read: " + f.file->fileName +
                                       " holds rows of another quote than its header.");
        }
    }

    const Decision decision = pProcessImportQuotes(store, from, status, rules);
    if (decision == Decision::Nothing)
        return {};

    const std::string edition =
        db::fitChar(programType, columnWidth("QuoteHeaders", "ProgramType"));
    std::vector<std::string> tables(quoteSetTables().begin(), quoteSetTables().end());
    tables.push_back("QuoteControl");
    db::Transaction tx(store.storeDir, store.key, tables);
    db::Database &sql = tx.database();
    int to = from;
    if (decision == Decision::Overwrite) {
        refuseLockedByOther(sql, from, rules.identity);
        deleteQuoteRows(sql, from);
    } else {
        to = takeQuoteNumber(sql);
    }
    for (LoadedFile &f : loaded) {
        SetRowCopy copy(sql, *f.file, f.rows);
        RowValues values{{"QuoteNo", to}};
        if (f.file == &*header) {
            // Written by number: the header arrives untransmitted, in this edition, unlocked.
            values.insert(values.end(),
                          {{"EmailStatus", db::Value()},
                           {"ProgramType", edition.empty() ? db::Value() : db::Value(edition)},
                           {"Editing", false},
                           {"CurrentEditor", db::Value()}});
        }
        for (f.rows.first(); !f.rows.eof(); f.rows.next())
            copy.insert(f.rows, values);
    }
    tx.commit();
    return {true, to, from, decision == Decision::Overwrite};
}

} // namespace quotes
