// TQuote: the transfer-set members, over the sets of quotes/transferset.h.

#include "quotes/quote.h"

#include "platform/os/env.h"
#include "platform/ui/prompts.h"
#include "quotes/activitylog.h"
#include "shared/qdcroutines.h"
#include "shared/scopeguard.h"

namespace {

// The progress captions that the writer receives for the single-quote export and the full backup.
// fCreateEMailFiles passes none.
const char *const kExportCaption = "Exporting Quote...   Please Wait...";
const char *const kBackupCaption = "Quote Backup...   Please Wait...";

// Copies the statically held names into owned strings for the options' tables list.
std::vector<std::string> tableList(std::span<const std::string_view> tables)
{
    return {tables.begin(), tables.end()};
}

} // namespace

// Each writer call gets the quote directory, the store key and the install directory together.
quotes::TransferSource TQuote::transferSource() const
{
    return {m_quoteDirectory, storeKey(), m_installDirectory};
}

// --- writing -----------------------------------------------------------------------------------

int TQuote::fExportCurrentQuoteFiles(const std::string &InDirectory, int InQuoteNo)
{
    // Writes only quote InQuoteNo. The list is named from the number, so quote 42 gives
    // "Import42".
    return quotes::writeTransferSet(transferSource(), InDirectory,
                                    {.tables = tableList(quotes::quoteSetTables()),
                                     .quoteNo = InQuoteNo,
                                     .caption = kExportCaption,
                                     .listName = "Import" + std::to_string(InQuoteNo)});
}

int TQuote::fExportAllQuoteFiles(const std::string &InDirectory)
{
    // No quoteNo is given and wholeQuotes is set, so the backup covers every quote under the fixed
    // list name "RestoreAll".
    return quotes::writeTransferSet(transferSource(), InDirectory,
                                    {.tables = tableList(quotes::backupSetTables()),
                                     .caption = kBackupCaption,
                                     .listName = "RestoreAll",
                                     .wholeQuotes = true});
}

int TQuote::fCreateEMailFiles(const std::string & /*InEmailAddress*/, const std::string &InAlias,
                              const std::string &InProgramType, int InQuoteNo)
{
    TDMQDCRoutines routines;
    // An alias with no directory, or with an empty one, makes the function return 0 before
    // anything is written.
    const std::optional<std::string> found = routines.fFindLocalAliasDirectory(InAlias);
    if (!found || found->empty())
        return 0;
    std::filesystem::path dir = *found;
    // A relative alias directory is taken relative to the process's working directory.
    if (dir.is_relative())
        dir = os::env().workingDirectory() / dir;
    // The dealer id followed by the program type names the transmitting program.
    const std::string transmitId = GlobalDealerID + InProgramType;
    std::string listName;
    // A list name is set only when InQuoteNo is the quote currently shown.
    if (currentQuoteNo() == InQuoteNo)
        listName = quotes::transferPrefix(fGetCustomerNo(), std::to_string(InQuoteNo), transmitId) +
                   "FTPList";
    try {
        return quotes::writeTransferSet(transferSource(), dir,
                                        {.tables = tableList(quotes::quoteSetTables()),
                                         .quoteNo = InQuoteNo,
                                         .transmitId = transmitId,
                                         .replyToRow = true,
                                         .listName = listName});
    } catch (const quotes::TransferSetError &) {
        // Only TransferSetError is turned into 0; any other exception propagates to the caller.
        return 0; // the writer has shown why
    }
}

int TQuote::fCreateExpQuoteFiles(const std::string &InTableName, const std::string &InDirectory,
                                 const std::string &InDID, const std::string &InType, int InQuoteNo)
{
    // Only the exact, case-sensitive text "All" selects every quote. Then the prefix uses "All"
    // instead of a number, and no quote filter is passed.
    const bool all = InType == "All";
    const std::string prefix =
        quotes::transferPrefix(fGetCustomerNo(), all ? "All" : std::to_string(InQuoteNo), InDID);
    // A connection of its own, open on the quote directory with the store key for the length of
    // this call.
    db::Database sql(m_quoteDirectory, storeKey());
    return quotes::fCreateExpQuoteFiles(sql, InTableName, InDirectory, prefix,
                                        all ? std::nullopt : std::optional<int>(InQuoteNo),
                                        m_importList);
}

void TQuote::pInitializeImportList()
{
    // The ImportList dataset is closed before the list object starts a new list in the install
    // directory.
    ImportList.close();
    m_importList.pInitializeImportList(m_installDirectory);
}

void TQuote::pAddFileToImportList(const std::string &InName, int InSize)
{
    // This forwarder and the next two hand the entry, the sent count and the list creation to
    // m_importList unchanged.
    m_importList.pAddFileToImportList(InName, InSize);
}

void TQuote::pSetNumOfFilesSent(int InNumFiles)
{
    m_importList.pSetNumOfFilesSent(InNumFiles);
}

void TQuote::pCreateImportList(const std::string &InDirectory, const std::string &InName)
{
    m_importList.pCreateImportList(InDirectory, InName);
}

int TQuote::fGetMeterPercentage() const
{
    // The meter's percentage and caption come from the quotes module's own state, not from this
    // TQuote.
    return quotes::meterPercentage();
}

std::string TQuote::fGetMeterCaption() const
{
    return quotes::meterCaption();
}

// --- reading -----------------------------------------------------------------------------------

std::string TQuote::fFindAllFiles(const std::string &InTableName)
{
    // Forwards to the quotes module unchanged.
    return quotes::fFindAllFiles(InTableName);
}

bool TQuote::fImportQuotes(const std::string &InTableName, const std::string &InProgramType,
                           const std::string &CurrentUserIdentity)
{
    quotes::ImportOutcome outcome;
    {
        // Inner scope: pRefreshAll runs as soon as the import returns or throws, so FindQuote
        // below searches the refreshed data.
        ScopeGuard reload([&] { pRefreshAll(); });
        outcome =
            quotes::importQuoteSet({m_quoteDirectory, storeKey()}, InTableName, InProgramType,
                                   {CurrentUserIdentity, [&](int n) { return FindQuote(n); }});
    }
    // A failed import returns false without a message or a log entry.
    if (!outcome.imported)
        return false;
    FindQuote(outcome.quoteNo);
    const std::string n = std::to_string(outcome.quoteNo);
    ui::prompts().showMessage("The Quote has been imported as QuoteNo.:  " + n);
    const std::string o = std::to_string(outcome.fromQuoteNo);
    // The log entry is written only when CL is set. Its text depends on whether an existing quote
    // was overwritten.
    if (CL)
        CL->pWriteLog(GlobalDealerID,
                      outcome.overwrite ? "Quote # " + n + " overwritten by Import Quote # " + o
                                        : "Quote # " + n + " created  from  Import Quote # " + o,
                      10);
    return true;
}

void TQuote::pRestoreAllQuotes(const std::string &InTableName, bool AppendIt,
                               const std::optional<std::string> &CurrentUserIdentity)
{
    // The refresh runs when the function exits, even if the restore throws.
    ScopeGuard reload([&] { pRefreshAll(); });
    std::optional<std::string> identity;
    // When an identity is given it is fitted with fFitLockIdentity before use; an absent identity
    // is passed on as nullopt.
    if (CurrentUserIdentity)
        identity = fFitLockIdentity(*CurrentUserIdentity);
    quotes::restoreQuoteSet({m_quoteDirectory, storeKey()}, InTableName, AppendIt, identity);
}

void TQuote::pDeleteAllQuotes()
{
    // The guard refreshes all data once the deletion finishes or throws.
    ScopeGuard reload([&] { pRefreshAll(); });
    quotes::deleteAllQuotes({m_quoteDirectory, storeKey()});
}
