#pragma once

// TQuote: the quote store. Owns the datasets of the quote database (an alias such as
// "QdQuotes", or a directory), opens them, links them master to detail and offers the small
// accessors through which the rest of the programs read and write single columns.
//
// The quote is a tree: Headers -> Rooms -> Parts -> Mods, and AddOns following the quote
// (every room's and the job's add-ons; the job's carry RoomId 0).
//
// The class is declared here and in the member lists it includes, one per concern:
//   tquote_users.inc     users and logons, client settings, version rows
//   tquote_pricing.inc   price keys, up-charges, forecast, part amounts, part types
//   tquote_editing.inc   editing rooms, parts, add-ons and ship-to addresses
//   tquote_mods.inc      a part's modification rows with its masks; imported parts
//   tquote_rules.inc     order rules: sides, room choice tests, purchase-order settings,
//                        replacement orders, the lead-time notice, imported lines
//   tquote_transfer.inc  transfer sets: export, backup, transmit, import, restore
//   tquote_conversion.inc  conversion of a quote to a new price version
//
// Map of the sources:
//   quote.cpp            aiming, opening, closing, links, refresh, navigation, counts
//   quoteaccessors.cpp   the single-column accessors
//   quotelifecycle.cpp   numbering, new quotes, copies, deletes, record locks, the quote
//                        list filter, the last quote, the transmission status
//   quoteusers.cpp       users and logons, client settings, version rows
//   quoterooms.cpp       rooms, their numbering and lists, room names
//   quoteparts.cpp       cabinets and parts: append, insert, quantities, sides, deletes,
//                        moves and swaps
//   quoteaddons.cpp      add-ons and ship-to addresses
//   idmoves.cpp          moving room and part ids by statement
//   quoteschema.cpp, quotetables.cpp   the table layouts
//   quotestore.cpp       making an empty store and its templates
//   quotesides.cpp, roomtests.cpp, ordercheck.cpp, replacement.cpp, leadtime.cpp
//                        the order rules (sidetypes.cpp: the side types without a store)
//   quotetransfer.cpp    the transfer-set members (the sets themselves: transferset.h)
//   conversion.cpp       conversion to a new price version
//
// Errors: accessors raise the table layer's errors (db::StateError without a current row,
// db::FieldNotFound for a column the table lacks, db::UniqueViolation on a post) except where
// a default is stated. OpenAllTables reports its own failures (see there).
//
// Several workstations may share one store (network mode). Taking a quote number and claiming
// a record lock are each one conditional change in a transaction, so two workstations never
// get the same number or both hold one lock; new quotes, copies and deletes change the store
// whole or not at all.

#include "platform/db/database.h"
#include "platform/db/table.h"
#include "quotes/conversion.h"
#include "quotes/quotemods.h"
#include "quotes/sidetypes.h"
#include "quotes/transferset.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TCatalog;
struct PricingRec;
namespace os {
class FileLock;
}

class TQuote
{
public:
    TQuote();
    ~TQuote();
    TQuote(const TQuote &) = delete;
    TQuote &operator=(const TQuote &) = delete;

    // --- datasets (public: dialogs and reports bind to them) -----------------------------
    db::Table Headers;          // QuoteHeaders, index PRIMARY
    db::Table Rooms;            // QuoteRooms, detail of Headers
    db::Table Parts;            // QuoteParts, detail of Rooms
    db::Table Mods;             // QuoteMods, detail of Parts
    db::Table AddOns;           // QuoteAddOns, detail of Rooms on QuoteNo only
    db::Table Dealer;           // the one dealer row
    db::Table tControl;         // QuoteControl: the next quote number
    db::Table tShipTo;          // QuoteShipTo, index Default
    db::Table tRoomNames;       // QuoteRoomNames, index ROOMNAME
    db::Table tForeCast;        // CabStyleForecast
    db::Table tAcrossAllStyles; // AcrossAllStyles
    db::Table tUserInfo;        // UserInfo
    db::Table tClient;          // ClientSettings, opened around each use
    db::Table tVersionInfo;     // VersionInfo, opened around each use
    db::Table ImportList;       // working list of a transfer set (plain)
    db::Table ImportCopyFrom;   // transfer-set copies, set per use
    db::Table ImportCopyTo;
    db::Table ImportHeader;

    // Set when the last OpenAllTables failed.
    bool OpenFailed = false;

    // --- opening, closing, navigation ------------------------------------------------------

    // Closes every dataset and aims it at the database: a directory when the text holds a
    // folder separator, otherwise an alias resolved through "Ads.ini" (a relative directory
    // there is taken relative to the folder of "Ads.ini").
    void pSetAllTableAlias(const std::string &InAliasName);
    // The installation's store: users, client settings, version rows and the tables that never
    // move. It is the alias's directory for the whole run.
    const std::filesystem::path &databaseDirectory() const { return m_installDirectory; }
    // Where the quote tables (Dealer, QuoteHeaders, QuoteRooms, QuoteParts, QuoteMods,
    // QuoteAddOns, QuoteControl, QuoteShipTo) live: the alias's directory, or the diskette's
    // folder once fChangeDrives moved them. Every statement and transaction on those tables
    // opens this directory.
    const std::filesystem::path &quoteDirectory() const { return m_quoteDirectory; }

    // Opens Dealer, Headers, Rooms, Parts, Mods, AddOns, tRoomNames, tControl, tShipTo,
    // tForeCast, tAcrossAllStyles and tUserInfo in this order, each with the table password,
    // and checks each file's columns against the table's layout. The first table that fails
    // (missing, wrong key, refused layout, in use) stops the sequence: its error text, which
    // names the file, is shown once in an error box, every table opened so far is closed again
    // and the result is false. Errors other than the table layer's pass to the caller.
    // While the store is open it holds the shared store lock of the alias's directory
    // (quotes/storelock.h): while Ostrelle upgrades the store, or an upgrade's journal is left
    // in the folder, nothing is opened, an error box says why and the result is false.
    bool OpenAllTables();
    // Closes Dealer, Headers, Rooms, Parts, Mods, AddOns, tControl, tShipTo, tForeCast and
    // tAcrossAllStyles, and lets the store lock go.
    void CloseAllTables();
    // Links Rooms to Headers (QuoteNo), Parts to Rooms (QuoteNo;RoomId), Mods to Parts
    // (QuoteNo;RoomId;PartId) and AddOns to Rooms (QuoteNo).
    void pSetAllTableLinks();
    // Reloads everything after an import or restore; Dealer and Headers end on their last row.
    void pRefreshAll();
    void pRefreshHeader();

    // HeaderSr: while detached, Rooms does not follow Headers (bulk work on the headers).
    void pSetHeadersDataSet();
    void pClearHeadersDataSet();
    bool headerSourceAttached() const { return m_headerSrAttached; }
    // Controls bound to Headers stop following it while disabled (nested calls count).
    void pSetHeadersDisableControls() { ++m_headersControlsDisabled; }
    void pSetHeadersEnableControls();
    bool headersControlsEnabled() const { return m_headersControlsDisabled == 0; }

    void pHeadersLast() { Headers.last(); }
    void pHeadersPrior() { Headers.prior(); }
    // PONO, QUOTETITLE, LASTNAME or PRIMARY. Raises db::IndexNotFound for any other name.
    void pSetHeaderTableIndex(const std::string &InIndexName);
    // Nearest key of the current index (a quote number for PRIMARY, text for the others).
    void pFindNearestQuote(const std::string &InFind);
    // Exact seek on the quote number, whatever index is current (the order is kept).
    bool FindQuote(int QuoteNo);
    // "Headers" or "tShipTo" with "post", "cancel", "edit" or "delete"; other names do nothing.
    void pInvokeMethod(const std::string &InTable, const std::string &InValue);
    // True when the ship-to book has no rows.
    bool fIsTableEmpty();

    // The current part's modifications from the first: true on the first with that ModNo
    // (or ModCode), false at the end.
    bool SearchForMod(int ModNo);
    // SearchForMod; when it fails, shows "Modification No <n> not found" in an error box.
    bool FindQuoteMod(int ModNo);
    bool SearchforModCode(const std::string &InModCode);

    // Rows visible through the master link, range and filter.
    int NoHeaders() { return visibleCount(Headers); }
    int NoRooms() { return visibleCount(Rooms); }
    int NoParts() { return visibleCount(Parts); }
    int NoMods() { return visibleCount(Mods); }

    // --- headers -------------------------------------------------------------------------
    int fGetQuoteNo();
    int fActiveQuoteNo() { return fGetQuoteNo(); }
    int InvoiceNo();
    std::string fGetPONo();
    std::string fGetQuotePriceVers();
    std::string fGetEMailStatus();
    int fGetHeadersRoomCount();
    double Multiplier();
    double DealerMultiplier();
    void pGet_OS_SR(std::string &CurrOS, std::string &CurrSR);
    void pUpDate_OS_SR(const std::string &OS, const std::string &SR);
    void pSetQuoteDate(); // today's date
    void pSetQuoteInstallDate(std::chrono::year_month_day InDate);

    // --- rooms ---------------------------------------------------------------------------
    std::string RoomName();
    std::string RoomNo();
    int fGetRoomNo();
    int fGetRoomIdInteger();
    std::string fGetRoomIdString();
    int StyleNo();
    int ChoiceNo(int ParmNo);
    void SetChoiceNo(int ParmNo, int ChoiceNo);
    void SetChoiceAbbrev(const std::string &InFieldName, const std::string &ChoiceAbbrev);
    std::string fGetCurrRoomCabStyle();
    std::string fGetCurrRoomCabSpecie(); // "" without the column
    // The current room's choice number of the room parameter with that code ("CBX"): column
    // "Parm" + the catalog's number of the code; 0 when the catalog has no such parameter or
    // the room no such column. Needs the global Catalog.
    int fGetCurrRoomParmNo(const std::string &InValue);
    std::string fGetCurrRoomParmValue(const std::string &InValue); // "" without the column
    std::string fGetRoomsDrawerType();
    std::string fGetRoomsHingeType();
    std::string fGetCurrRoomCustomFin(const std::string &InString);
    void pSetRoomsCustomFin(const std::string &InField, const std::string &InValue);
    bool fGetRoomsDuoTone();
    void pSetRoomsDuoTone(bool InValue);
    // The RoomName of a room found by key, "" when there is none (Rooms stays where it was).
    std::string fGetRoomName(int InQuoteNo, int InRoomId);
    // Rooms of a quote among those Rooms shows (the master link applies).
    int fgetRoomCount(int QuoteNo);
    // Diagnostic box with the current room's Parm2, FIN, FN1 and FN2.
    void pShowMyFlds();

    // Room snapshot: pGoSaveRoomToQuery keeps a copy of the room's row; fGetQueryChoiceNo
    // reads a choice number from it; pRestoreRoomToOriginalConfig seeks the room and copies
    // every field back by position. The ids are numbers in text; raise std::invalid_argument
    // for anything else.
    void pGoSaveRoomToQuery(const std::string &InQuoteNo, const std::string &InRoomID);
    int fGetQueryChoiceNo(int ParmNo) const;
    void pRestoreRoomToOriginalConfig(const std::string &InQuoteNo, const std::string &InRoomID);

    // --- parts and modifications ----------------------------------------------------------
    std::string PartName();
    std::string fGetPartId();
    int fGetPartIdInteger();
    int PartQty();
    int fGetPartType();
    std::string fGetPartStyle();
    std::string fGetPartFinish();
    double fGetWidth();
    double fGetHeight();
    void pSetPartQty(int InValue);
    int ModNo();
    // The stored dimension rounded to a whole number, halves to the even neighbour.
    int ModDimens();
    double fGetModSingleListPrice();
    std::string fGetCurrRoomModStyle();
    std::string fGetModsStringValue(const std::string &InField);
    void pSetModNotAvailable(bool InValue);
    int fGetAddOnsRoomId();
    // Sets RoomId in the add-on's row buffer without posting (edit starts when browsing).
    void pSetAddOnsRoomId(int InValue);

    // --- dealer --------------------------------------------------------------------------
    std::string CompanyName();
    std::string BusAddress1();
    std::string BusAddress2();
    std::string BusPhone();
    std::string BusCity(); // city, ", ", state, " ", zip
    int fGetCustomerNo();
    double SalesTax();
    double DInstallFactor();
    double DFreightFactor();
    double DFreightMin();
    double fGetDFreightMax();
    bool ShowInstallPrice();
    bool ShowFreightPrice();
    bool fIncludeTaxOnFreight();
    std::string DInstallType();
    int fGetMaxPageLength();
    int fGetPackageUserDefault();
    void pSetPackageUserDefault(int InValue);
    int fGetDealerRoomParmHeight();              // 30 without the column; NULL reads 0
    void pSetDealerRoomParmHeight(int InHeight); // only when the column exists
    void pSetCabSearchTextSize(int InSize);      // only when the column exists
    int fGetDealerCabSearchTextSize();           // 11 without the column; NULL reads 0
    int fGet2020PartIdLocation();
    int fGet2020PartNameLocation();
    int fGet2020PartQtyLocation();
    int fGet2020PartFSLocation();
    int fGet2020PartHSLocation();
    int fGet2020PartBSLocation();
    int fGet2020PartMfgCodesLocation(); // 0 without the column
    std::string fGetDealerFTPHostName_Primary();
    std::string fGetDealerFTPUserId_Primary();
    std::string fGetDealerFTPHostName_Sec();   // "" without the column
    std::string fGetDealerFTPUserId_Sec();     // "" without the column
    std::string fGetDealerFTPHostName_Third(); // "" without the column
    std::string fGetDealerFTPUserId_Third();   // "" without the column
    std::string ShipToName();
    std::string ShipToAddress1();
    std::string ShipToAddress2();
    std::string ShipToPhone();
    std::string ShipToCity(); // ship city, ", ", state, " ", zip
    // A Logical column of the dealer row (for example "AskDisk"); db::FieldNotFound without it.
    bool fGetDealerBoolean(const std::string &InField);

    // --- diskette mode ---------------------------------------------------------------------
    // The quote tables of this run move to drive "A:\" or "B:\" (InValue), which stand for the
    // folders of the settings "DriveAFolder" and "DriveBFolder"; a drive without a folder is a
    // drive without a disk. When the drive holds no quote tables the dealer is asked whether
    // to create them from the templates. True when the tables now live on the drive; False
    // (with the message "Unable to use the Drive selected. ...") when the quotes of InDefaultAlias
    // stay in use.
    bool fChangeDrives(const std::string &InValue, const std::string &InDefaultAlias);
    // The folder a drive root stands for; empty when none is set or the root is not A:/B:.
    static std::string fDriveFolder(const std::string &InValue);

    // --- numbering (quotelifecycle.cpp) ------------------------------------------------------

    // Hands out the next quote number: reads the counter and writes it + 1 in one transaction,
    // so a number taken on another workstation is never handed out again. Raises db::Error
    // when the counter has no row.
    int fGetNextQuoteNo();
    // After a restore: the counter := the store's last QuoteNo + 1 (0 + 1 without headers),
    // whatever the quote list shows. Headers moves to the list's last row.
    void pUpdateControlTable();

    // --- new quotes, copies, deletes ---------------------------------------------------------

    // Completes and posts the header the main window appended (Headers in insert state):
    // QuoteDate today, QuoteNo and InvoiceNo a new number, the multipliers from QuoteMultpl1
    // and DealerMultpl1 of the dealer row, ProgramType, SixWeekLeadTime False. On any error
    // shows "There was a problem creating a new Quote." with the error, cancels the header
    // edit and returns false; a number already taken is not given back.
    bool fAppendNewQuote(const std::string &InProgramType);
    // Copies the current quote (header, rooms, parts, modifications and add-ons) under a new
    // number in one transaction with the number's taking: a failure leaves the store and the
    // counter as they were. The copy keeps every column but the number (InvoiceNo and
    // SalesManId included), is dated today, is not transmitted and starts unlocked; Headers
    // then moves to it and, when CurrentUserIdentity is not empty, this workstation claims its
    // lock (fIsRecordLocked). Returns the new number. Raises db::StateError without a current
    // header, the table layer's errors otherwise.
    int fCopyCurrentQuote(const std::string &CurrentUserIdentity);
    // Deletes quote InVal with its rooms, parts, modifications and add-ons in one transaction,
    // then refreshes Headers. Number 0 removes only rows left under number 0.
    void pQuoteDeleteQuote(int InVal);

    // --- record locks ------------------------------------------------------------------------
    // A header is locked by another workstation when Editing is True and CurrentEditor is
    // neither empty nor the asking identity. Identities are compared as stored: cut to the
    // width of CurrentEditor (fFitLockIdentity). Without a numbered current header the tests
    // answer false and nothing is written.

    // The identity as the CurrentEditor column keeps it: cut to its width in characters,
    // trailing blanks dropped (the table layer's rule for Char columns).
    static std::string fFitLockIdentity(const std::string &identity);
    // Tests the current header and claims it in the same transaction: an empty CurrentEditor
    // becomes this identity with Editing True; this identity's row with Editing False gets
    // Editing True; a row of another identity is left unchanged. Returns whether another
    // workstation held it (Editing True) before the call.
    bool fIsRecordLocked(const std::string &CurrentUserIdentity);
    // Releases the current header's lock when it is this identity's (or nobody's) and Editing
    // is True; another workstation's lock stays.
    void pClearRecordLock(const std::string &CurrentUserIdentity);
    // True when the current header's CurrentEditor names another identity (Editing is not
    // consulted); nothing is written.
    bool fIsRecordLockedMenu(const std::string &CurrentUserIdentity);
    // True when any header of the store (also one the quote list filter hides) names another
    // identity in CurrentEditor. Headers stays where it was.
    bool fIsRecordLockedMenuBUOps(const std::string &CurrentUserIdentity);
    // Clears the lock of every header (the service command behind an access code).
    void pClearHeadersTableOfEditingLocks();

    // --- quote list, last quote, status, current user ----------------------------------------

    // Limits Headers to the quotes whose SalesManId is DealerId or empty; the id is compared
    // as a value only, never read as part of an expression.
    void pFilterQuotes(const std::string &DealerId);
    // Store the number of the store's last header in the dealer row's LastQuoteNo /
    // OnExitQuoteNo (0 without headers), also when the quote list hides it; Headers moves to
    // the last quote of the list, whose filter stays.
    void pSetLastQuote();
    void SetExitQuoteNo();
    // Adds Delta to LastQuoteNo of the dealer row, posts, returns the new value.
    int IncLastQuoteNo(int Delta);
    // Seeks the quote OnExitQuoteNo of the dealer row; when the list does not show it, stores
    // the store's last number in OnExitQuoteNo (SetExitQuoteNo).
    void pFindOnExitQuote();
    // EmailStatus of the current header: "Successfully Transmitted mm/dd/yyyy at hh:mm AM"
    // (now) when Xmit, else "FAXED"; pReSetEMailStatus empties it.
    void pSetEMailStatus(bool Xmit);
    void pReSetEMailStatus();
    void pSetHeaderProgramType(const std::string &InProgramType);
    // The current user id (GlobalDealerID); the two setters are one operation.
    std::string fGetDealerId() const;
    void pSetGlobalDealer(const std::string &InVal);
    void pSetGlobalDealerID(const std::string &InVal);

#include "quotes/tquote_users.inc"

#include "quotes/tquote_pricing.inc"

#include "quotes/tquote_editing.inc"

#include "quotes/tquote_mods.inc"

#include "quotes/tquote_rules.inc"

#include "quotes/tquote_transfer.inc"

#include "quotes/tquote_conversion.inc"

private:
    // The catalog's side rules for a side column (TypeName as GetSideString); only the rules
    // of that kind are read.
    std::pair<quotes::SideKind, quotes::SideRules> sideRules(const std::string &TypeName);
    // The catalog's name of the room's choice of parameter `code`, upper-cased, is `name`;
    // false when the catalog has no such parameter.
    bool roomChoiceNameIs(const std::string &code, std::string_view name);
    // The room's column `column` holds one of `codes`; false without the column.
    bool roomCodeIn(const std::string &column, std::initializer_list<std::string_view> codes);
    // The forecast check's kept texts and flag (fCheckForPriceForecast).
    std::string m_forecastDate;
    std::string m_forecastPercent;
    bool m_forecastPassed = false;
    // Styles whose forecast row lacks its date or surcharge, logged once each.
    std::set<std::string> m_forecastRowsLogged;
    // One statement of the fraction tables: the first row's `column` where `keyColumn` = key.
    db::Value fractionLookup(bool Metric, std::string_view column, std::string_view keyColumn,
                             const db::Value &key);
    void splitInchFraction(double value, std::string &Inch, std::string &Frac, std::string &sPos,
                           bool Metric);
    // Runs `change` on AcrossAllStyles in one transaction, then re-reads the dataset.
    void changeAcrossAllStyles(const std::function<void(db::Database &)> &change);
    bool fCreateQuoteFiles(const std::filesystem::path &drive);
    void aimDisketteTables(const std::filesystem::path &dir);
    static int visibleCount(db::Table &table);
    // Re-reads an open table that is not being edited.
    static void refreshIfBrowsing(db::Table &table);
    // Edit, set, post.
    static void writeField(db::Table &table, std::string_view column, const db::Value &value);
    // Today's date as a Date value.
    static db::Value today();
    // The key of the store's encrypted tables.
    static db::Key storeKey();
    // The highest QuoteNo of the store, 0 without headers; Headers moves to the last row the
    // quote list shows, in number order.
    int lastHeaderNo();
    // The current header's QuoteNo; empty without a current row or for an unnumbered one.
    std::optional<int> currentQuoteNo();
    void openClientTable();
    // Whether ClientSettings has the column (tClient is closed afterwards).
    bool clientColumnExists(const std::string &column);
    // Walks Mods from the first row to the first that matches.
    bool searchMods(const std::function<bool()> &matches);
    std::vector<db::Table *> allDatasets();
    void linkRooms();
    // The current header's QuoteNo; raises db::StateError without one.
    int requireQuoteNo();
    // The current room's / part's id; empty without one.
    std::optional<int> currentRoomId();
    std::optional<int> currentPartId();
    // After a change by statement: Rooms, Parts, Mods and AddOns re-read, then room `roomId`
    // (clamped to the rooms there are) and part `partId` (clamped likewise) made current.
    void reloadDetails(std::optional<int> roomId, std::optional<int> partId);
    // The positioning of reloadDetails alone.
    void returnTo(std::optional<int> roomId, std::optional<int> partId);
    // A column of a new row whose value is taken from the stored rows (a SQL expression over
    // the rows of the scope, "COALESCE(MAX(RoomId), 0) + 1").
    struct NextValue
    {
        std::string_view column;
        std::string_view expression;
    };
    // Writes the insert-state buffer of a quote table as a new row whose `next` columns are
    // computed over the rows that `scope` ("WHERE QuoteNo = ?") selects, in the transaction
    // that inserts the row; the buffer's own values of those columns are ignored. The new row
    // becomes current.
    void postWithNextIds(db::Table &table, const std::vector<NextValue> &next,
                         std::string_view scope, const db::Params &scopeParams);
    // Posts the ship-to entry being edited; a new one takes RecNo the highest + 1.
    void postShipTo();
    // Deletes parts of the current room (the predicate's rows, with their modifications) and
    // renumbers the room's parts, in one transaction; returns the room id.
    void deleteParts(std::string_view partWhere, const db::Params &partParams,
                     std::optional<int> keepPart);
    // Takes the shared store lock unless it is held; the refusal's text when the store must
    // not be opened now, else empty.
    std::string takeStoreLock();
    // The global Catalog; raises std::logic_error when it has not been created.
    static TCatalog &catalogModule();
    // Copies the ten ship-to columns of the current ship-to entry into `target`, posted.
    void copyShipTo(db::Table &target);

    std::filesystem::path m_installDirectory;
    std::filesystem::path m_quoteDirectory;
    bool m_linked = false;
    bool m_headerSrAttached = true;
    int m_headersControlsDisabled = 0;
    std::vector<db::Value> m_roomSnapshot;
    std::vector<std::string> m_roomSnapshotNames;
    bool m_userInfoDisplayValues = false;
    quotes::TransferList m_importList;
    // The shared store lock (quotes/storelock.h), held from OpenAllTables to CloseAllTables.
    std::unique_ptr<os::FileLock> m_storeLock;
    // One SQL connection for the reads asked again and again while the tables are open (a
    // part's modification rows), so that each does not attach and decrypt the file afresh.
    // Let go with the tables, and made again when the quote folder changed.
    std::unique_ptr<db::Database> m_reader;
    db::Database &reader();
    // The connection Parts and Mods run on while the tables are open, over both files, so that
    // a change of a room's parts and their modifications is one transaction on it
    // (changePartsAndModsAsOne) without opening either dataset again. Made by OpenAllTables.
    std::unique_ptr<db::Database> m_partTables;
    void letGoOfPartTables();
    // What the writers copy from.
    quotes::TransferSource transferSource() const;
};

// The current user id: the salesman or dealer id the quote store writes into transmit file
// names and its own activity-log entries. Set by the logon and the main window.
extern std::string GlobalDealerID;

// The module instance, created by the program main after the catalog and the program log.
extern TQuote *Quote;
