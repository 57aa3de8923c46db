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
//   quoteschema.cpp, quotetables.cpp   the table layouts
//   quotestore.cpp       making an empty store and its templates
//
// Errors: accessors raise the table layer's errors (db::StateError without a current row,
// db::FieldNotFound for a column the table lacks, db::UniqueViolation on a post) except where
// a default is stated. OpenAllTables reports its own failures (see there).

#include "platform/db/table.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    const std::filesystem::path &databaseDirectory() const { return m_directory; }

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
    std::string fGetCurrRoomCabSpecie();                           // "" without the column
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
    int fGetDealerRoomParmHeight();              // 30 without the column
    void pSetDealerRoomParmHeight(int InHeight); // only when the column exists
    void pSetCabSearchTextSize(int InSize);      // only when the column exists
    int fGetDealerCabSearchTextSize();           // 11 without the column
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

private:
    static int visibleCount(db::Table &table);
    // Walks Mods from the first row to the first that matches.
    bool searchMods(const std::function<bool()> &matches);
    std::vector<db::Table *> allDatasets();
    void linkRooms();

    std::filesystem::path m_directory;
    bool m_linked = false;
    bool m_headerSrAttached = true;
    int m_headersControlsDisabled = 0;
    std::vector<db::Value> m_roomSnapshot;
    std::vector<std::string> m_roomSnapshotNames;
};

// The current user id: the salesman or dealer id the quote store writes into transmit file
// names and its own activity-log entries. Set by the logon and the main window.
extern std::string GlobalDealerID;

// The module instance, created by the program main after the catalog and the program log.
extern TQuote *Quote;
