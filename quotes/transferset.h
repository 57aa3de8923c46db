#pragma once

// Transfer sets: quotes leaving and entering the store as a group of table files in one folder,
// each an encrypted copy of one quote table (or of one quote's rows of it), plus a plain list
// table naming the group.
//
//   export     345$1207%QuoteHeaders.ADT ... 345$1207%QuoteAddOns.ADT   list Import1207.ADT
//   backup     345$All%Dealer.ADT ... 345$All%QuoteShipTo.ADT           list RestoreAll.ADT
//   transmit   345$1207%KX73PA#QuoteHeaders.ADT ...             list 345$1207%KX73PA#FTPList.ADT
//
// The part of a name after its first "%" names the store table an import or restore fills.
// Memo text lives in the row, so a set has one file per table that had rows and nothing else.
//
// These are functions over a folder, the store's key and a list of tables, not over one
// program's datasets: Pricing's TQuote and the updater run the same steps.
//
// Writing: a set is built in a fresh folder inside the target folder and moved in only once
// every copy worked: an older list of the same name goes first, the new list comes last, so a
// list never names files of another run. A failure leaves the target folder as it was; a write
// cut off leaves its staging folder, which the next write into that folder removes. The copies are
// written encrypted from the start, so no plain copy of a quote ever lies on disk.
//
// Reading: a set is checked whole before anything changes (plain names in the list's folder,
// aimed at the tables the operation fills, columns that the table accepts); an import or a
// restore then changes the store in one transaction, or not at all.
//
// Map of the sources:
//   transfernames.cpp    names, the working list, list tables, the meter
//   transferwrite.cpp    the writers
//   transfercheck.cpp    reading a list and checking a set
//   transferimport.cpp   importing an export set
//   transferrestore.cpp  restoring a backup set (append, replace)
//   quotetransfer.cpp    TQuote's members over these

#include "platform/db/database.h"
#include "platform/db/key.h"
#include "platform/db/schema.h"
#include "platform/db/tabledesc.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quotes {

// A set that could not be written, or that a reader refuses; what() says why (and names the
// file).
class TransferSetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The pages each table file keeps while a set is written, checked or restored: every table is
// read or written once, so a larger cache would only hold a large store's pages.
inline constexpr int kTransferCacheKib = 256;
// The pages each file of a set keeps while a restore reads it (its rows are read once, in
// order), and each store file a replacing restore is not working on.
inline constexpr int kReadOnceCacheKib = 32;
// The pages of the one table a replacing restore empties and refills at a time: enough for the
// rows of a large store to go into its indexes without reading a page again for most of them.
inline constexpr int kTableWorkCacheKib = 768;

// The message a writer shows when a set cannot be written.
inline constexpr std::string_view kErrorCreatingFiles = "Error Creating Quote files!!!";

// --- names -----------------------------------------------------------------------------------

// The tables of an export or transmit set, and of a backup set, in the order they are written.
std::span<const std::string_view> quoteSetTables();
std::span<const std::string_view> backupSetTables();
// The tables of the backup set an upgrade writes and restores: the backup set's and, after
// them, the installation's VersionInfo and UserInfo.
std::span<const std::string_view> upgradeSetTables();

// The prefix of a set's copies: the customer number, "$", the quote number or "All", "%", and
// for a transmit set the transmit id and "#".
std::string transferPrefix(int customerNo, std::string_view quote,
                           std::string_view transmitId = {});
// The table of `InTableName` ("QuoteControl" for "QuoteControl.adt"): the text before its
// first ".".
std::string baseTableName(std::string_view InTableName);

// --- the meter ---------------------------------------------------------------------------------
// Shared values that the progress window reads while a set is written: a caption and a
// percentage. After each change pending window events are processed once.

std::string meterCaption();
int meterPercentage();
void setMeter(std::string_view caption, int percentage);
// The percentage after `files` of `tables`: files / tables x 100, halves to even.
int meterValue(int files, int tables);

// --- lists -------------------------------------------------------------------------------------

struct ListRow
{
    std::string fileName;
    std::int64_t fileSize = 0;
    bool operator==(const ListRow &) const = default;
};

// The width of a list's FileName: a transmit list's first row (a reply-to address, "$" and a
// password) and the longest names of a set fit it.
int listNameWidth();

// The working list of a set being written: its rows in the order written. The store keeps a
// working list table "ImportList.ADT" of the same layout, which other programs of an older
// installation may still open.
class TransferList
{
public:
    // Empties the list. An older working list table of `storeDir` (a FileName narrower than
    // listNameWidth()) is made again, empty, at the present width.
    void pInitializeImportList(const std::filesystem::path &storeDir);
    void pAddFileToImportList(const std::string &InName, std::int64_t InSize);
    // Writes the count into the first row's FileSize (nothing without rows).
    void pSetNumOfFilesSent(int InNumFiles);
    // Writes the list as the plain table file InName + ".ADT" in InDirectory, replacing none.
    void pCreateImportList(const std::filesystem::path &InDirectory, const std::string &InName);
    const std::vector<ListRow> &rows() const { return m_rows; }

private:
    std::vector<ListRow> m_rows;
};

// The rows of the list table at `listPath` (lists of FileName width 30 read alike). Raises
// TransferSetError when it is no list table.
std::vector<ListRow> readList(const std::filesystem::path &listPath);

// --- writing ---------------------------------------------------------------------------------

// What a set is copied from: the folder of the quote tables (a diskette's in diskette mode),
// the store's key, and the folder of the working list table (the installation's store).
struct TransferSource
{
    std::filesystem::path storeDir;
    db::Key key;
    std::filesystem::path listDir;
};

// One set to write.
struct SetSpec
{
    std::vector<std::string> tables = {}; // the store tables copied, in order
    std::optional<int> quoteNo = {};      // one quote's rows, or every row ("All")
    std::string transmitId = {};          // a transmit set's id; empty otherwise
    std::string caption = {};             // the meter caption; empty leaves the meter alone
    // A transmit list: its first row is the dealer's EMailReplyTo, "$" and PassWord, with the
    // number of files written as its FileSize.
    bool replyToRow = false;
    std::string listName = {}; // the list table's name; empty writes no list
    // Only rows that belong to a quote of the store: rooms and add-ons of a header, parts of
    // such a room, modifications of such a part. Rows no header owns cannot be shown or
    // restored (a restore refuses them), so a backup leaves them out.
    bool wholeQuotes = false;
};

// Copies one table's selection (every row, or quote `quoteNo`'s; with `wholeQuotes` only the
// rows SetSpec::wholeQuotes keeps) of the store `sql` works on into `InDirectory`/prefix +
// table + ".ADT", encrypted with the store's key, and lists it. Returns 0 (no rows, no file)
// or 1. Raises the table layer's errors.
int fCreateExpQuoteFiles(db::Database &sql, const std::string &InTableName,
                         const std::filesystem::path &InDirectory, const std::string &prefix,
                         std::optional<int> quoteNo, TransferList &list, bool wholeQuotes = false);

// Writes the set into `dir` (which must exist). Returns the number of files written, the list
// not counted. When any step fails, shows kErrorCreatingFiles, leaves `dir` as it was and
// raises TransferSetError with the cause's text.
int writeTransferSet(const TransferSource &source, const std::filesystem::path &dir,
                     const SetSpec &spec);

// --- reading ---------------------------------------------------------------------------------

// The names the list at `listPath` names whose files its folder lacks, each preceded by "\r";
// empty when all are there. A name that is not a plain file name counts as missing.
std::string fFindAllFiles(const std::filesystem::path &listPath);

// One file of a checked set.
struct SetFile
{
    std::string fileName; // as the list names it
    std::string stem;     // the file's table name in the set's folder (no ".ADT")
    std::string table;    // the store table it fills ("QuoteRooms")
    db::TableDef definition;
};

// Why the columns of a set file do not fit the table it fills; empty when they fit.
using LayoutCheck = std::function<std::string(const db::TableDesc &, const db::TableDef &)>;
// The readers' own check: the table's layout in its order, a Char narrower, columns missing
// (a copy of an older layout lacks the columns added since) except those of the PRIMARY key.
std::string setFileMismatch(const db::TableDesc &table, const db::TableDef &file);

// Reads the list and checks every row: a plain name of a file in the list's folder, aimed at
// one of `targets` (case ignored; at most one file each), opening with `key` and with columns
// that `fits` accepts. Rows of memo files (".ADM") are passed over, and so are rows aimed at
// one of `passedOver` (their file must be there but is not opened). Raises TransferSetError
// naming the first row refused.
std::vector<SetFile> checkSet(const std::filesystem::path &listPath,
                              std::span<const std::string_view> targets,
                              std::span<const std::string_view> passedOver, const db::Key &key,
                              const LayoutCheck &fits = setFileMismatch);

// Checks every value of the checked set files in `dir` against the column of the table it
// fills, so that nothing a store column cannot hold is written: a Char no longer than its
// width, whole numbers within the range of an Integer or ShortInt, numbers in Double and
// Money, 0 or 1 in a Logical, dates as "yyyy-mm-dd"; NULL and blank text stand for empty.
// Raises TransferSetError naming the file, the row (1-based, in the file's order) and the
// column of the first value refused.
void checkSetValues(const std::filesystem::path &dir, std::span<const SetFile> files,
                    const db::Key &key);

// Checks that the rows of the checked backup set files in `dir` hang together, as a backup of
// the whole store writes them: every room has its header, every part its room, every
// modification its part, every add-on its header, every header the rooms its RoomCount counts,
// and the dealer copy at most one row. Raises TransferSetError naming the file, the row
// (1-based, in the file's order) and what is missing. Runs as queries over the set's files.
void checkSetCoherence(const std::filesystem::path &dir, std::span<const SetFile> files,
                       const db::Key &key);

// A condition on row `c` of store table `table` (a room, add-on, part or modification) that
// is true when the store holds no header, room or part it hangs on; empty for the other tables.
// A replacing restore checks each copy's rows by it as they go in, the parents' first.
std::string lacksParent(std::string_view table);

// Checks, on the connection of a replacing restore's transaction once every copy is in (the
// tables it refilled then hold the set's rows), what checkSetCoherence checks on the set,
// leaving out the rows of the tables in `checkedInCopy`, checked by lacksParent as they went
// in. Raises TransferSetError as checkSetCoherence does, naming the row of the set.
void checkStoreCoherence(db::Database &sql, const std::filesystem::path &dir,
                         std::span<const SetFile> files, const db::Key &key,
                         std::span<const std::string> checkedInCopy);

// Column values that replace a copied row's own ("QuoteNo" := 40).
using RowValues = std::vector<std::pair<std::string_view, db::Value>>;

// Copies the rows of a set file into the table it fills by column name: every column the two
// have in common (case ignored) takes the source's value or its replacement; a Logical the
// file lacks (a copy of an older layout) is False, the target's other columns stay empty. Runs
// on the database of a transaction that holds the table.
class SetRowCopy
{
public:
    SetRowCopy(db::Database &sql, const SetFile &file, const db::Query &source);
    // Inserts the source's current row; called for the source's rows in their order. A row
    // whose key the table holds already raises TransferSetError naming the file, the row and
    // its quote and room.
    void insert(const db::Query &source, const RowValues &replace = {});
    // Inserts every row of the file, read on `set` (the connection over the set's folder) in
    // the file's order inside the engine, with `fixed` in place of those columns' values. A
    // value checkSetValues refuses is refused as it does, a key the table holds as insert
    // does; the rows before it are in then, for the transaction to roll back.
    void insertAll(db::Database &set, const RowValues &fixed = {});
    // The same by one statement of the transaction's own connection, which has the file
    // attached as `schema` (db::Database::attachFile): the rows never leave the engine. A key
    // met twice rolls the whole transaction back (the statement keeps no journal of its own,
    // which would hold a copy of every page it changes); it is named as insert names it, read
    // on `set`.
    // Refused too are the rows for which `refused`, a condition on the file's row as `c`, holds
    // (db::RowRefused then, after checkSetValues found no value refused).
    void insertAttached(const std::string &schema, db::Database &set, const RowValues &fixed = {},
                        const std::string &refused = {});

private:
    // The select list reading the INSERT's values from the file's columns, `fixed` bound as
    // parameters appended to `params`.
    std::string selectList(const RowValues &fixed, db::Params &params) const;
    // The values insert binds for the source's current row.
    db::Params rowValues(const db::Query &source, const RowValues &replace) const;
    // Refuses row m_row of the file, `values` as it was to be stored, for a key the table holds.
    [[noreturn]] void refuseKey(const db::Query &source, const db::Params &values) const;
    // Refuses the first row of the file whose PRIMARY key a row before it holds; returns when
    // no two rows share a key.
    void refuseKeyMetTwice(db::Database &set, const RowValues &fixed);

    db::Database &m_sql;
    const SetFile &m_file;
    std::string m_into; // "Table" (columns) of the INSERT
    std::string m_insert;
    std::vector<std::string> m_columns; // target names, in the INSERT's order
    std::vector<int> m_sourceAt;        // the source column of each; -1 for a default
    int m_row = 0;                      // the rows inserted so far
};

// Copies every row of a checked set file into a store table by column name, as SetRowCopy
// does, in one statement: the file lies, under its own name, in the folder `sql` works on
// and the transaction holds it. Returns the rows copied.
int copySetRows(db::Database &sql, const std::string &table, const SetFile &file);

// Every row of a checked set file.
db::Query readSetFile(const std::filesystem::path &dir, const SetFile &file, const db::Key &key);

// The store an import or restore changes.
struct TransferTarget
{
    std::filesystem::path storeDir;
    db::Key key;
};

// The outcome of an import.
struct ImportOutcome
{
    bool imported = false;
    int quoteNo = 0;     // the number the quote was imported under
    int fromQuoteNo = 0; // its number in the set
    bool overwrite = false;
};

// How an import meets the store's quotes.
struct ImportRules
{
    // The lock identity of this workstation: a quote another identity holds is not
    // overwritten.
    std::string identity;
    // Whether the quote list shows quote n (a quote the user filter hides is not overwritten).
    std::function<bool(int)> listed;
};

// Imports the export set at `listPath` as one quote, in one transaction with the number it
// takes. A quote the store lacks takes the next number. One the store has: when the set's
// copy was transmitted, the dealer is asked whether to import it as a new quote (No: nothing);
// otherwise whether to overwrite it (No: a new quote; Yes: it is replaced under its own number
// when the quote list shows it, else nothing). The quote arrives with an empty EmailStatus,
// ProgramType `programType` and no lock. A set without a header copy imports nothing. Raises
// TransferSetError for a refused set (the store unchanged: also a header copy that does not
// hold exactly one quote, rows of another quote, a value its column cannot hold) or an
// overwrite refused under another workstation's lock, the table layer's errors otherwise.
ImportOutcome importQuoteSet(const TransferTarget &store, const std::filesystem::path &listPath,
                             const std::string &programType, const ImportRules &rules);

// Restores the backup set at `listPath` in one transaction. The set is refused, the store left
// as it was, when its list names no files, names the files of one quote's export ("345$3%..."),
// names no QuoteHeaders copy, or names a copy that is missing, holds no rows, holds a value its
// column cannot (checkSetValues) or rows that do not hang together (checkSetCoherence); a
// replacing restore finds those two as it copies the rows, and rolls back. Replacing:
// the five quote tables and QuoteShipTo are emptied and refilled from the set, every quote under
// its own number, and so is Dealer when the set has a copy of it (a table the list does not
// name had no rows when the set was written; the store's one dealer row then stays). Appending:
// every quote of the set takes the next number from the counter, in the set's header order, and its
// rows follow it (rows of a quote the set has no header for go to quote 0); the ship-to entries
// join the book numbered after its highest, not the default unless the book had none; the dealer
// row stays. In both modes the counter rows, VersionInfo and UserInfo of the set are passed over,
// the headers arrive unlocked, and the counter ends at the highest quote number + 1, or where it
// stood when that is higher: a number the store handed out before is never handed out again. With
// `lockIdentity`, a replacing restore looks at the locks again inside its transaction and refuses
// while any header names another identity in CurrentEditor (compared as stored), so a quote another
// workstation started editing since the dealer was asked is never replaced. Raises TransferSetError
// for a refused set or such a lock (the store unchanged), the table layer's errors otherwise.
inline constexpr std::string_view kRecordBeingEdited =
    "A record is currently being edited by another user.";
void restoreQuoteSet(const TransferTarget &store, const std::filesystem::path &listPath,
                     bool append, const std::optional<std::string> &lockIdentity = std::nullopt);

// Empties the seven tables a replacing restore refills, in one transaction.
void deleteAllQuotes(const TransferTarget &store);
// Empties `tables` of the store, in one transaction.
void emptyStoreTables(const TransferTarget &store, std::span<const std::string_view> tables);

} // namespace quotes
