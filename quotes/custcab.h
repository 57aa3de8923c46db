#pragma once

// TDM: the custom-cabinet module. A custom cabinet (part type 100) is a box with doors,
// drawers, rails, mullions and fillers made to the dealer's measures; this module keeps one
// cabinet row per such part (CustCabMain) with its component rows, and prices a custom cabinet from
// unit rates per square inch (CustCabPriceVar and the catalog's custom door and drawer-front
// parts).
//
// The programs do not create the module: whoever needs it creates it over the catalog and the
// quote store. Its tables live in the catalog's folder, encrypted with the table password, and
// open on first use; the cabinet and component tables are created there empty when missing,
// CustCabPriceVar comes with the catalog.
//
// Errors: database errors (db::Error) pass to the caller. A recalculation runs in one
// transaction: when any step fails, the cabinet row is left as it was.

#include "platform/db/database.h"
#include "platform/db/table.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TCatalog;
class TQuote;

namespace db {
struct TableDesc;
}

namespace custcab {
// The descriptions of the seven tables (CustCabMain, the five component tables,
// CustCabPriceVar), in that order.
const std::vector<db::TableDesc> &tables();
} // namespace custcab

class TDM
{
public:
    TDM(TCatalog &catalog, TQuote &quote);
    virtual ~TDM();
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // The cabinet row of the quote's current part (a detail of Quote.Parts on QuoteNo, RoomId
    // and PartId) and the component rows of the current cabinet.
    db::Table tCustCabMain;
    db::Table tCustDrawer;
    db::Table tCustDoor;
    db::Table tCustRail;
    db::Table tCustMull;
    db::Table tCustFill;

    // Appends the cabinet row of the quote's current part in the current room, with the style
    // of the room (STY, its choice Parm1, the catalog's current style name and species), the
    // overlay by hinge (HIN "EF" full, else half), the drawer construction by DRA ("RF" F,
    // "DU"/"DUS" D, "DFE"/"DFD" E, any other code none) and the standard box: 21 x 34 x 18,
    // toe kick 4.5 x 3, stiles 1.5 x 29.5, rails 1.75 x 17.5, no components, list price 4000.
    void pAppendNewCustomCabinet(int CustNo, const std::string &CompanyName,
                                 const std::string &POno);

    // Columns of the current cabinet row by name (db::FieldNotFound for an unknown column,
    // db::StateError without a cabinet row).
    double fGetCustCabMainFloat(const std::string &InField);
    std::string fGetCustCabMainString(const std::string &InField);
    int fGetCustCabMainInteger(const std::string &InField);
    // Columns of the current component rows as text.
    std::string fGetCustDrawerString(const std::string &InField);
    std::string fGetCustDoorString(const std::string &InField);
    std::string fGetCustRailString(const std::string &InField);
    std::string fGetCustMullString(const std::string &InField);
    std::string fGetCustFillString(const std::string &InField);
    int fGetCustCabQuoteNo();

    // Recalculates the current cabinet in one transaction: clears the component prices, sets
    // the rates, prices the box and every component; Cost then holds the cabinet's price (the
    // sum of every price and the species' base amount, in whole currency units). Components
    // are rounded to cents, halves to the even cent.
    void pCalculateCustomCabinet();

    // Steps of the recalculation; outside pCalculateCustomCabinet each writes on its own.
    void pClearCustCabComponentPrices();
    void pSetCustomCabinetRates();
    // The Price of the CustCabPriceVar row of component InPart whose species column InSpecies
    // and box column InBox are both true and whose MI and DT match; 0 when there is none, also
    // when InSpecies or InBox is empty or names no column of the table.
    double fGetCustCabPriceVar(const std::string &InPart, const std::string &InSpecies,
                               const std::string &InDT, int InMI, const std::string &InBox);
    // Sets one price column of the cabinet row and recomputes Cost.
    virtual void pSetCustCabComponentPrice(const std::string &InField, double InValue);
    void pLoadCustCabRates();
    void pCalculateCabinetBox();
    void pCalculateDrawer();
    void pCalculateDoor();
    void pCalculateRail();
    void pCalculateMull();
    void pCalculateFill();

    // The base amount of a species added to every cabinet's cost.
    static double speciesBase(const std::string &InSpecies);

private:
    struct Rates
    {
        double Backs = 0, Ends = 0, Bottoms = 0, Stiles = 0, Rails = 0, Mulls = 0, HangRails = 0,
               Doors = 0, Drawers = 0;
    };
    struct Work; // the datasets of a recalculation in progress

    void openTables();
    db::Table &main();
    db::Table &component(db::Table &own, const char *table);
    db::Database &sql();
    void componentRows(db::Table &own, const char *table, const char *numberColumn,
                       const char *prefix, double (TDM::*price)(db::Table &));
    double drawerPrice(db::Table &row);
    double doorPrice(db::Table &row);
    double railPrice(db::Table &row);
    double mullPrice(db::Table &row);

    TCatalog &m_catalog;
    TQuote &m_quote;
    std::filesystem::path m_dir;
    std::unique_ptr<db::Database> m_conn; // CustCabConn: the module's statements
    Work *m_work = nullptr;
    Rates m_rates;
};

// The module instance, created only by those who use it.
extern TDM *DM;
