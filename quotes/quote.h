#pragma once

// TQuote: the quote store. Owns the datasets of the quote database (an alias such as
// "QdQuotes", or a directory), opens them, links them master to detail and offers the small
// accessors through which the rest of the programs read and write single columns.
//
// The quote is a tree: Headers -> Rooms -> Parts -> Mods, and AddOns following the quote
// (every room's and the job's add-ons; the job's carry RoomId 0).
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

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TCatalog;
struct PricingRec;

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
    bool OpenAllTables();
    // Closes Dealer, Headers, Rooms, Parts, Mods, AddOns, tControl, tShipTo, tForeCast and
    // tAcrossAllStyles.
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
    int fGetDealerRoomParmHeight();              // 30 without the column or a value
    void pSetDealerRoomParmHeight(int InHeight); // only when the column exists
    void pSetCabSearchTextSize(int InSize);      // only when the column exists
    int fGetDealerCabSearchTextSize();           // 11 without the column or a value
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
    // (with the message "Unable to use the Drive selected. ...") when the quotes of InDefaultAlias stay in use.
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

    // --- users (quoteusers.cpp) --------------------------------------------------------------
    // Passwords are kept as salted slow hashes of the upper-cased password (userpassword.h);
    // the logon compares the upper-cased texts it is given with the upper-cased columns.

    // The logon: empties GlobalDealerID; true when exactly one user has the upper-cased
    // UserName sUserName and the upper-cased password sPassword, whose id then becomes
    // GlobalDealerID. The texts are compared as values only.
    bool fGetAGoodUser(const std::string &sUserName, const std::string &sPassword);
    // True when a user's upper-cased UserName (InVal 1) or upper-cased password (InVal 2)
    // equals InText; false for any other InVal.
    bool fGetAPartialGoodUser(const std::string &InText, int InVal);
    // Creates the user row when no row has the id: MachineName InMachine, UserName InUser,
    // password the id (hashed), SeeAllQuotes True, AllowTransmit False, ShowReports True,
    // UseClientSettings True. Raises std::invalid_argument when InVal is not a user id.
    void pSetDealerID(const std::string &InVal, const std::string &InUser,
                      const std::string &InMachine);
    // Whether a user row has this id (tUserInfo moves to it when it does).
    bool fUserExists(const std::string &salesmanId);
    // The named Logical column of the user found by key (tUserInfo moves to it). For an id
    // without a row: True for SeeAllQuotes and AllowTransmit, False for any other column.
    bool fGetUserInfoBoolean(const std::string &InSalesmanId, const std::string &Infield);
    int fUserInfoTableRecordCount();
    // A column of the current user row (the setup grid's); "Password" reads the stored hash.
    bool fGetUserBooleanStatus(const std::string &InField);
    std::string fGetUserStringInfo(const std::string &InField);
    // Write a column of the current user row and post; a "Password" is stored hashed.
    void pToggleUserInfoBoolean(const std::string &InField, bool InVal);
    void pToggleUserInfoString(const std::string &InField, const std::string &InVal);
    void pDeleteUserInfo();
    // Makes the four Logical columns of the users grid show "Yes" and "No".
    void pSetUserInfoDisplayValues();
    // "Yes;No" for SeeAllQuotes, AllowTransmit, ShowReports and UseClientSettings once
    // pSetUserInfoDisplayValues ran; "" for any other column or before.
    std::string fGetUserInfoDisplayValues(const std::string &InField) const;

    // --- client settings ---------------------------------------------------------------------
    // A user's column is "C" + the id; ids are checked (quotes::isUserId) before they name a
    // column, and column names reach SQL quoted.

    // Adds the user's column when missing, filled from CDefault, in one transaction; an
    // existing column keeps its values. Raises std::invalid_argument for a bad id.
    void pCreateClientField(const std::string &InField);
    // Drops the user's column when it exists. Raises std::invalid_argument for a bad id.
    void pDeleteClientField(const std::string &InField);
    // Copies CDefault into the column on every row. InField is a user column ("C" + id).
    void pSetValuesForNewClient(const std::string &InField);
    // Writes the option's value in column InField ("CDefault", "CManager" or a user column),
    // adding the option row when missing. Raises std::invalid_argument for any other name,
    // db::FieldNotFound when the table lacks the column.
    void pWriteToMasterClient(const std::string &InRec, const std::string &InField, bool Inval);
    // The user's value of the option; False when the option has no row, the user no column
    // or the id is not a user id.
    bool fGetClientData(const std::string &InOption, const std::string &InField);
    // CDefault := False on every option row.
    void pResetClientDefaults();
    // Every user's column := CDefault on every option row.
    void pPropagateToOtherUsers();

    // --- quote manager: price version, order type (quotemanager.cpp) -----------------------

    // The header's PriceVers := InVers and EffectiveDate := InVersDate (month/day/year, "M/d/yyyy"
    // or "MM/dd/yyyy"; an empty text stores no date), posted. Any other text raises
    // db::ValueError naming it, the header unchanged and not in edit.
    void pSetQuotePriceVers(const std::string &InVers, const std::string &InVersDate);
    // A Date value from "M/d/yyyy" text; NULL for empty or malformed text.
    static db::Value fDateFromText(const std::string &InDate);
    // Each edits the header, sets and posts.
    void pSetOrderType(const std::string &OrderType);
    void pSetReplacement(bool InValue);
    void pSetRushOrder(bool InValue);
    void pBlankOutOrginals(); // OriginalOrderNo and OriginalPONo emptied
    bool fIsItAReplacementOrder();
    // Marketing, ShipMethod, OrderType of the header are not empty.
    bool fMarketingInfoComplete();
    bool fShipMethodInfoComplete();
    bool fOrderTypeComplete();
    // The original order and PO numbers of a replacement order, each fault shown in a message
    // box: an empty PO number, an empty order number, a malformed order number ("999999-9").
    bool fIsOriginalOrderNoAndPONoGood();
    // The format of OriginalOrderNo: order part (before the first "-") of at least six digits
    // and above 0, a room part above 0, eight characters at least, no "+"; the first fault is
    // shown and gives false.
    bool fIsValidFormatOriginalOrderNo();

    // --- version rows ------------------------------------------------------------------------

    // Writes the row InCat (its value cut to 15 characters), adding it when missing, in one
    // transaction.
    void pUpdateVersionInfo(const std::string &InCat, const std::string &InVal);
    // The row's value; "" when there is none.
    std::string fGetVersionInfo(const std::string &InCat);
    // tVersionInfo open on PRIMARY for the setup dialog's grid, and closed again.
    void pOpenVersionInfoTable();
    void pCloseVersionInfoTable();

    // =====================================================================================
    // Pricing: the price-column keys built from the room's codes, the up-charges, the style
    // price forecast, a modification's pricing inputs and printed text, the amounts stored on
    // a part, the add-on tax split, the header's price values and the across-all-styles rows
    // (pricekeys.cpp, upcharges.cpp, partamounts.cpp, headerprices.cpp); part types, sizes and
    // inch fractions (parttypes.cpp).
    //
    // Everything works on the current rows and moves no room or part cursor. Column names
    // built from arguments are checked before anything is read or written; numbers reach
    // statements as bound values and become text in the C locale.
    // =====================================================================================

    // --- price-column keys (the current room's codes) ----------------------------------------
    // STY; unless it holds "*" or is "XX": + the first letter of UPD and of DRF, + SPC whole
    // for "OWR"/"OWP" else its first letter, + "*" and "V" for CBX "V1" else "*" + CBX.
    std::string fGetCurrRoomPriceCol();
    // The part of fGetCurrRoomPriceCol before its first "*"; empty when it holds none.
    std::string fGetCurrRoomDODFPriceCol();
    // The box key of the room's CBX and CAT: TCatalog::fGetCabinetBoxPriceCol.
    std::string fGetCurrRoomCabinetBoxPriceCol(bool InEuro, bool InMetal,
                                               const std::string &InSpecie);
    // SPC; in a "CUS" room "CRND-" + the box-species letter of SPC ("CRND-" alone without
    // SPC).
    std::string fGetCurrRoomSpeciePriceCol();
    // fGetCurrRoomPriceCol up to the drawer-front letter.
    std::string fGetCurrRoomImageAbbrev();
    std::string fGetCurrRoomDrawerBoxPriceCol();     // DRA
    std::string fGetCurrRoomCustUpDoorPriceCol();    // CUPD
    std::string fGetCurrRoomCustLoDoorPriceCol();    // CLOD
    std::string fGetCurrRoomCustShallowDFPriceCol(); // CDFS
    std::string fGetCurrRoomCustDeepDFPriceCol();    // CDFD
    std::string fGetCurrRoomDRF();                   // DRF

    // --- up-charges (percentages of a room total) ----------------------------------------------
    // Column "Val" + Val of the catalog's RmParmChoices row of the room's choice of ParmCode
    // (fGetCurrRoomParmNo). A parameter or choice the catalog lacks shows the catalog's
    // "Parameter/Choice" box and gives 0 with *Found false. Raises db::FieldNotFound for a
    // Val column RmParmChoices does not have.
    double ParmPrice(const std::string &ParmCode, int Val, bool *Found = nullptr);
    double fGetFinishUpPercent();
    double fGetFrameProfileUpPercent();
    double fGetExteriorFinUpPercent();
    double fGetCorrandSPCUpPercent();
    double fGetCorrandCBXUpPercent();
    double fGetCatalogUpPercent();
    // The catalog choice's surcharge texts when the choice is enabled, else empty.
    std::string fGetCatalogSurchargeDesc();
    std::string fGetCatalogSurchargeItemName();

    // --- style price forecast ------------------------------------------------------------------
    // The surcharge factor of the room's style in CabStyleForecast (1.0 without a row). From
    // ForecastDate on (today by os::env()'s clock) the date-passed flag is set; before it the
    // date ("MM/dd/yyyy") and the percentage ("3.5%" for 1.035) are kept for the question.
    double fCheckForPriceForecast();
    std::string fGetForcastDate() const { return m_forecastDate; }
    std::string fGetForcastPercent() const { return m_forecastPercent; }
    bool fIsForeCastDateAlreadyGoneBy() const { return m_forecastPassed; }

    // --- modifications (the current Mods row) ------------------------------------------------
    int ModQty();
    int NoExtStiles(); // NoStiles
    int ModPrompt();
    // Whether the current part has the modification the catalog's current CabMods row depends
    // on (DependModNo above 0). Mods is back on the row it started on.
    bool DependModExists();
    // PR from the current Mods row: ModDimens rounded to a whole number (halves to even),
    // NoStiles, ModNo, the room's "DRA" choice number, ModQty and DependModExists.
    void GetModInfo(PricingRec &PR);
    // The printed text: the catalog's ModName (the caller positions CabMods) with the
    // quantity, dimension (+ '"'), side, style and finish, or "*** " + the comment, as the
    // row's ModPrompt says; at most 255 characters.
    std::string ExtModName(const std::string &SepStr);

    // --- part amounts and add-on taxes -------------------------------------------------------
    // The 28 values the part price calculation computes, stored on the current part in one
    // post (columns DrwCt4 ... TotalPrice, CNA).
    void pUpdateOrderParts(int No4Ct, int No7Ct, int HingeCt, int DoorPullCt, int DrawerPullCt,
                           int GripCt, int FinEndsCt, int UpperDoorCt, int LowerDoorCt,
                           int TallDoorCt, int DFCt, int DeepDFCt, double No4Amt, double No7Amt,
                           double HingeAmt, double ShipCt, double CubeCt, double FinEndAmt,
                           double PartAmt, double ModAmt, double GripAmt, double UpperDoorAmt,
                           double LowerDoorAmt, double TallDoorAmt, double DFAmt,
                           double DeepDFAmt, double TotalAmt, bool CNA);
    // Every add-on AddOns shows: WithTax gives TPrice the price, NTPrice 0 and AddonTax the
    // price x the dealer's SalesTax / 100; otherwise TPrice and AddonTax 0, NTPrice the price.
    // One transaction: all rows or none. AddOns stays on the row it was on.
    void pCalculateAddonTaxes();

    // --- header price values ----------------------------------------------------------------
    std::string fGetVersionDate(); // EffectiveDate "MM/dd/yyyy"; "" without a date
    void pSetHeaderToDefaultMult(); // QuoteMult, DealerMult := ActiveQMultpl, ActiveDMultpl
    // InLetter "Q": QuoteMult := the dealer's "QuoteMultpl" + InNum (1-4); "D": DealerMult :=
    // "DealerMultpl" + InNum (1-6). Raises std::invalid_argument, writing nothing, for another
    // number or letter.
    void pSetQuoteMult(const std::string &InNum, const std::string &InLetter);
    // Whether the dealer's "DealerMultpl" + InNum (1-6) is above 0; false for another number.
    bool fIsDealerQuoteNotZero(const std::string &InNum);
    void pCheckDiscountApplied(); // Discounted not true: False stored
    bool fGetHeadersDiscounted();
    double fGetDiscountAmount();
    bool fShowDealerCost();
    void pSetShowDealer(bool Invalue);
    static std::string fGetStrPrice(double Num); // "###,###.##", blanks kept

    // --- across all styles ---------------------------------------------------------------------
    // Each is one transaction over AcrossAllStyles (whose PRIMARY is not unique); the dataset
    // is re-read afterwards. A room's first row is preceded by 6 rows carrying only RoomID.
    void pWriteToAcrossAllStyles(double RmTotal);
    void pEmptyAcrossAllStyles();
    // Rows with StyleName "Z" until the room's row count is a multiple of 4.
    void pAdjustAcrossAllStylesTable();
    void pSetAAS_Index(const std::string &InValue);

    // --- part types -------------------------------------------------------------------------
    // Classes of the current part's PartType (inclusive ranges).
    bool fCustomPartTypeSqInch();      // 80-100
    bool fCustomPartTypeSqFeet();      // 120-250, 600-699, 2000-2999
    bool fCustomPartTypeMetric();      // 1000-1999
    bool fCustomCabinet();             // 100
    bool fPartTypeDrawerBoxPricing();  // 55
    // Classes of a given part type number.
    static bool fCustomMetalInserts(int InValue);      // 1400-1410, 2400-2410
    static bool fCustomPlyPan(int InValue);            // 2330-2332
    static bool fCustomEndFillerWainscot(int InValue); // 86-94, 2314-2317, 2320-2323
    static bool fCustomFoilDoorDF(int InValue);        // 1300-1311
    static bool fCustomFixedPrice(int InValue);        // 600-699
    static bool fCustomWainsPanel(int PartType);       // 200-249

    // Each edits the current part, sets and posts.
    void pAppendDimensions(double dWidth, double dHeight, int PartType);
    void pSetPartType(int PartType);
    void pSetPartStyle(const std::string &PartStyle);
    void pSetPartFinish(const std::string &PartFinish);

    // Inch fractions of PosFracDec (32nds), or PosFracDecMetric (tenths) when Metric: the
    // first matching row's value, "" or 0 when none matches.
    std::string fGetFractionFromPosition(bool Metric, int InValue);
    double fGetDecimalFromFraction(bool Metric, const std::string &InValue);
    std::string fGetFractionFromDecimal(bool Metric, double InValue);
    int fGetPositionFromDecimal(bool Metric, double Invalue);
    // Splits the current part's height (InDim "H") or width into the inch text, the fraction
    // text and its position: 24.5 gives "24", "1/2", "16"; 24 gives "24", "", "0".
    void pGet_I_F_P(std::string &Inch, std::string &Frac, std::string &sPos,
                    const std::string &InDim, bool Metric);
    // The same for the number written in InDim ("24.5"); raises std::invalid_argument for
    // text that is not a number.
    void pGetGeneric_I_F_P(std::string &Inch, std::string &Frac, std::string &sPos,
                           const std::string &InDim, bool Metric);
    // "24 1/2  x  30 3/4"; for a metric part "600 x 720".
    std::string fBuildDeminsionDescription();

    // =====================================================================================
    // Editing rooms, parts, add-ons and ship-to addresses (quoterooms.cpp, quoteparts.cpp,
    // quoteaddons.cpp).
    //
    // Within a quote the rooms run 1, 2, 3 ... by RoomId and RoomNo in key order, and within a
    // room the parts by PartId; modifications and add-ons carry the ids of their part and
    // room. Every change that deletes, inserts or moves ids is one transaction over the
    // quote's tables: it happens whole or not at all, so after any failure the ids still run
    // without gaps and no modification or add-on is left without its part or room. Ids move
    // through negative temporaries, never through ids a part could have. Afterwards Rooms,
    // Parts, Mods and AddOns are re-read; which row is then current is said per operation.
    // Errors of the table layer pass to the caller.
    // =====================================================================================

    // --- rooms ---------------------------------------------------------------------------

    // Appends and posts a room of the current quote and makes it current: RoomId the quote's
    // highest + 1 and RoomNo the number of its rooms + 1 (both read in the transaction that
    // inserts the row), RoomName (cut to its column), Parm1 to Parm44 0, DuoTone False. Raises
    // db::StateError without a numbered current header.
    void AppendRoom(const std::string &RoomName);
    // Renames the current room (cut to the column).
    void pChangeRoomName(const std::string &InValue);
    // Deletes the current room with its parts, modifications and add-ons, renumbers the rooms
    // after it and writes the header's RoomCount, in one transaction. The room that took its
    // place becomes current, the new last room when it was the last. Nothing without a room.
    void pQuoteDeleteRoom();
    // Renumbers the current quote's rooms 1..n in key order (RoomId and RoomNo), carrying the
    // new ids to their parts, modifications and add-ons, in one transaction; the current room
    // stays current. Rooms that run 1..n already are left as they are.
    void pSetQuoteRoomNumbers();
    // RoomCount of the current header := its number of rooms.
    void pUpdateRoomCount();
    // The current quote's rooms in key order: "1 - Kitchen", "2 - Bath" ...
    std::vector<std::string> fGetRoomList();
    // The rooms of quote InQuoteNo other than room InRoomNo, in key order: their RoomId as text
    // (Inval 1) or their RoomName (Inval 2; any other value gives an empty list).
    std::vector<std::string> fGetAvailRooms(int InQuoteNo, int InRoomNo, int Inval);
    // The RoomName of every QuoteRoomNames row in the order of its index.
    std::vector<std::string> fLoadRoomNames();
    // Adds the name, as the column keeps it, to QuoteRoomNames unless it is there (an empty
    // name is not added).
    void AppendRoomName(const std::string &InName);
    // Add-ons of the current quote whose RoomId is above its number of rooms get that number.
    void pSetAddOnRoomNoMaxValue();

    // --- cabinets and parts -----------------------------------------------------------------
    // A part's quantity stays within 1 and the Qty column's upper bound (32767).

    // Appends the catalog part the global Catalog's Cabinets is positioned on to the current
    // room under the name CabName: GroupNo, ClassNo and the masks from the catalog part, Qty 1,
    // the side types derived from the room's box construction and style (the catalog is
    // positioned on both first), ModCount 0. InPartId 0 or less appends after the last part; a
    // positive id gives the new part that id, moving the part holding it and every later one
    // (with their modifications) up by one in the same transaction (a gap already open there
    // is filled as it is); an id past the end appends. The new part becomes current. Raises
    // db::StateError without a current room.
    void pQuoteAppendCabinet(const std::string &CabName, int InPartId);
    // Appends and posts one part row with these values (InRoomNo is its RoomId, InPartNo its
    // PartId, InModCnt its ModCount; the name cut to its column). Raises db::UniqueViolation
    // when the part id is taken. The new part becomes current when it is in the current room.
    void pAppendNewParts(int InQuoteNo, int InRoomNo, int InPartNo, int InGroupNo, int InClassNo,
                         int InQty, int InModsMask, int InModsMask2, int InFinishSideType,
                         int InHingeSideType, int InBlindSideType, int InModCnt,
                         const std::string &InCabName);
    // Opens a gap at part id InValue of the current room: that part and every later one, with
    // their modifications, move up by one, in one transaction. The current part stays current.
    void pAdjustForInsertQuote(int InValue);
    // Changes the current part's quantity by UpDown (+1 or -1). At 1 going down, or at the
    // column's upper bound going up, Beep sounds and nothing changes. Nothing without parts.
    void pChangeCabinetQty(int UpDown);
    // The system beep; the program main sets it. Empty: silent.
    std::function<void()> Beep;
    // Writes one side type code ("FinishSType", "HingeSType" or "BlindSType") of the current
    // part. Raises std::invalid_argument for any other column name.
    void pSetSideValue(const std::string &TypeName, int SideValue);
    // Re-derives FinishSType of every part of the current room that the catalog finds by name
    // (fGetFinishType of InType, or of "EU" for a part of group 8), in one transaction; the
    // room's first part becomes current. Returns how many parts the catalog found.
    int fCycleThruPartsAndResetFinishSide(const std::string &InType);
    // Deletes the current part with its modifications and renumbers the room's parts, in one
    // transaction. The part that took its place becomes current, the new last part when it
    // was the last. Nothing without a part.
    void pQuoteDeleteUnitCabinet();
    // Renumbers the current room's parts 1..m in key order, carrying the new ids to their
    // modifications, in one transaction; the current part stays current.
    void pSetQuotePartIdNumbers();
    // The highest PartId of room NewRN of quote QN + 1 (1 for an empty room).
    int fGetNextPartId(int QN, int NewRN);
    // Moves part CurrPN of room CurrRN, with its modifications, to room NewRN as part NewPN
    // (fGetNextPartId of that room), and renumbers the parts of both rooms, in one
    // transaction. The current room stays current, on the part that took the moved one's
    // place (the new last part when it was the last). Raises
    // db::UniqueViolation, changing nothing, when NewPN is taken.
    void pMovePart(int QN, int CurrRN, int NewRN, int CurrPN, int NewPN);
    // Whether the current part is the first / the last of its room (true without parts).
    bool fFirstPart();
    bool fLastPart();
    // Exchanges the ids of parts PN and SwapPN of room RN of quote QN, with their
    // modifications, in one transaction; part PN's row stays current under its new id.
    // Nothing changes unless both parts exist.
    void pSwapPartPositions(int QN, int RN, int PN, int SwapPN);
    // Deletes every part of the current room whose PartType is 100 (custom cabinets), with its
    // modifications, and renumbers the room's parts, in one transaction; the first part
    // becomes current.
    void pCycleThruPartsAndDeleteCustomCabinet();

    // --- add-ons -------------------------------------------------------------------------
    // An add-on is complete when its AddOnPrice is not 0 and its AddOnName not empty.

    // Appends an add-on (left unposted for the dialog): QuoteNo of the current quote, RoomId 0,
    // AddOnPrice 0, WithTax True; its AddOnId is given when fSaveAddOn posts it. Raises
    // db::StateError without a numbered current header.
    void pAppendNewAddOnRecord();
    void pEditAddOnRecord();
    // Posts the current add-on when it is complete and its RoomId is 0 or more; false, leaving
    // it in its edit state, otherwise. A new add-on takes AddOnId the highest of the whole
    // quote + 1 (whatever filter is on), read and written in one transaction.
    bool fSaveAddOn();
    // Whether every stored add-on of the current quote is complete, whatever filter is on;
    // AddOns ends on its first row.
    bool fAddOnsComplete();
    void pQuoteDeleteCurrAddOn();
    // Shows only the job's add-ons (Job; RoomId 0) or only the current room's.
    void pFilterAddonsTable(bool Job);
    void pClearAddOnsFilter();

    // --- ship-to addresses ---------------------------------------------------------------------
    // The ten address columns: ShipName, ShipAddress1, ShipAddress2, ShipCity, ShipState,
    // ShipZip, ShipContact, ShipPhone, ShipCellular, ShipBeeper, alike in the ship-to book, the
    // dealer row and the headers.

    // Appends a ship-to entry (left unposted for the editor): Default False. Posted through
    // pInvokeMethod("tShipTo", "post") or pSetCurrentAddressAsDefault, it takes RecNo the
    // highest + 1, read and written in one transaction.
    void pAddNewAddressToShipToTable();
    // Posts a pending edit of the current entry, then in one transaction makes it the only
    // default entry and copies its address into the dealer row. The entry stays current.
    void pSetCurrentAddressAsDefault();
    // Copies the current entry's address into the dealer row / the current header, posted.
    void pCopyDefaultAddressToDealer();
    void ShipInfoToQuote();
    // The current header's ship-to address := its customer: ShipName "LastName, FirstName",
    // the address lines, city, state and zip, ShipContact the salesperson, ShipPhone the home,
    // ShipCellular the cell and ShipBeeper the business phone; each cut to its column.
    void pCustAddressToShipTo();
    // Empties the current header's ship-to address.
    void pClearShipToFromHeaders();
    // The ShipName of every entry in the book's current order.
    std::vector<std::string> fLoadShipNames();
    // Moves the book to the entry with that name (as the column keeps it); stays when none.
    void pSetPointerToThisRecord(const std::string &InName);
    // The current entry's Default.
    bool fIfAddressIsDefault();

private:
    // The forecast check's kept texts and flag (fCheckForPriceForecast).
    std::string m_forecastDate;
    std::string m_forecastPercent;
    bool m_forecastPassed = false;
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
};

// The current user id: the salesman or dealer id the quote store writes into transmit file
// names and its own activity-log entries. Set by the logon and the main window.
extern std::string GlobalDealerID;

// The module instance, created by the program main after the catalog and the program log.
extern TQuote *Quote;
