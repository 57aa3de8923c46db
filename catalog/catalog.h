#pragma once

// TCatalog: the maker's catalog at one price version, the module through which both programs
// read it. This header declares the module itself: its datasets, the naming and opening of the
// tables at a price version, the edition suffixes and enable lookups, the dealer's client
// flags, the room-parameter flags and display index, the price-archive extraction and the
// import conversion tables; then how its tables are positioned and read.
//
// Map of the sources:
//   catalog_tables.cpp   the table descriptions (columns, indexes, file names)
//   catalog.cpp          datasets, opening and closing, program code, version level
//   editions.cpp         enable lookups, client-default copies and clears
//   room_parms.cpp       override flags, room-parameter resets, display index
//   unzip.cpp            fUnZipFile
//   conversions.cpp      the 20-20 and design-software conversion tables
//   positioning.cpp ...  positioning and the field getters (see their own map below)
//   lists.cpp            the lists of modifications, choices and parameters; small loaders
//   compatibility.cpp    the compatibility masks, mullion doors, choices judged by masks
//   outline.h/.cpp       part visibility, the catalog tree, the search lists
//   style_photo.h/.cpp   decoding a style photo for the window
//
// Datasets: dataset(id) returns the catalog's table of that component. A reference stays
// valid until the next OpenAllTables or pSetStyleEnabledClient that changes the table's price
// version (a new version opens into fresh datasets, see OpenAllTables); take it again after.
//
// Errors: database errors are db::Error and its subclasses (a missing column is
// db::FieldNotFound). Message boxes go through ui::prompts().

#include "catalog/catalog_tables.h"
#include "catalog/outline.h"
#include "platform/db/key.h"
#include "platform/db/table.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace catalog {
struct ChoiceTable; // a table of choices as the positioning operations see it
struct RoomChoices; // the ten current choices of a room, as the compatibility rules take them
} // namespace catalog

// The catalog datasets, in the order of catalog::catalogTables().
enum class CatalogDs {
    CabStyles,
    Cabinets,
    CabGroups,
    CabClasses,
    RmParms,
    ParmChoices,
    TParmOptions,
    CabMods,
    TSpecRpt,
    tCustDoorLimits,
    TParmTranslate,
    TCabBoxConst,
    tCustMtlLegend,
    tCustMtlPricing,
    TUpperDoorChoice,
    TDrawerFrontChoice,
    TSpecieChoice,
    TCatalogChoice,
    TStyleDetail,
    TDoorDFPrice,
    TPanelPricing,
    TCustUpDoorChoice,
    TCustLoDoorChoice,
    TCustShallowDFChoice,
    TCustDeepDFChoice,
    TCustOutsideEdgeChoice,
    TCustInsideEdgeChoice,
    TCustStileWidthChoice,
    TCustPanelChoice,
    TCustDoorOptions,
    TModInsideEdgeChoice,
    TModMullionDoorChoice,
    T2020Conv,
    TCabVisConv,
    TSelByStyle,
    TGroupSelByStyle,
};
inline constexpr int kCatalogDsCount = 36;
inline constexpr int kVersionedDsCount = 32; // the first 32: named by price version
inline constexpr int kFirstGroupCount = 9;   // the first 9: group 1 of OpenAllTables

class TCatalog
{
public:
    TCatalog();
    ~TCatalog();
    TCatalog(const TCatalog &) = delete;
    TCatalog &operator=(const TCatalog &) = delete;

    // --- datasets ----------------------------------------------------------------------
    db::Table &dataset(CatalogDs id);
    // The folder of the catalog's table files (empty until set).
    const std::filesystem::path &directory() const { return m_directory; }
    // The price version the versioned tables were last opened at by OpenAllTables.
    const std::string &priceVersion() const { return m_version; }

    // --- pointing at the edition's pricing database --------------------------------------
    // How an alias becomes a folder (the shared routines' "Ads.ini" lookup, wired by the
    // program main). A relative folder is taken against the working directory at the time
    // of the lookup.
    void setAliasDirectoryLookup(std::function<std::string(const std::string &alias)> lookup);
    // Points every dataset at the folder of alias InAlias. The datasets must be closed (it
    // closes nothing and opens nothing). Raises std::logic_error without a lookup and
    // std::runtime_error when the alias has no folder.
    void pSetCatalogTablesDBName(const std::string &InAlias);
    // The same with the folder given directly.
    void pSetCatalogDirectory(const std::filesystem::path &dir);

    // --- opening, naming and closing ----------------------------------------------------
    // Opens the 32 versioned tables at price version VersData (the two groups of the design).
    // The version is checked first (one to four letters or digits; upper-cased). A table
    // already open under its name at that version stays open; the others open into fresh
    // datasets, which replace the current ones only when every table of both groups opened.
    // When the version is not valid or any table fails to open, an error box shows the
    // reason, the catalog stays whole on the version it had, OpenFailed is set when the
    // failing table is of group 1, and the result is false. InDecrypt true opens the tables
    // with the table password; false opens them without it (encrypted tables then fail).
    // Errors that are not database errors pass to the caller.
    bool OpenAllTables(const std::string &VersData, bool InDecrypt);
    // Names and opens one table: InTableName + VersData + ".ADT". A table open under that name
    // stays open; another name closes it and opens it under the new name, keeping its index
    // when the new file has it (else its designed index). Returns false, changing nothing,
    // for a price version that is not valid; raises db::Error when the table cannot open.
    bool fSetOEVPTableName(db::Table &InTable, const std::string &InTableName,
                           const std::string &VersData, bool InDecrypt);
    // Closes the 27 tables of the design (the translation, metal, door-price and panel-price
    // tables stay open).
    void CloseAllTables();
    // Sets the names of the 32 versioned tables at InVersion, closing those that are open,
    // opening nothing. Returns false, changing nothing, for a version that is not valid.
    bool pSetCatalogTablesTableName(const std::string &InVersion);
    // Reopens CabStyles, RmParmChoices, CabBoxConstruction, SpecieChoices and CatalogChoices
    // at InVersion (all five or none: a failure shows an error box and leaves them as they
    // were) and runs their client-default copies. Returns whether the five opened. Errors of
    // the copies pass to the caller.
    bool pSetStyleEnabledClient(const std::string &InVersion);

    bool OpenFailed = false;

    // --- program code, version level ----------------------------------------------------
    void pSetPRGM(const std::string &InValue) { m_prgm = InValue; }
    std::string fGetPRGM() const { return m_prgm; }
    // Whether the program code admits the current Cabinets row to the catalog tree and search
    // lists: "VeltoPricing"/"VP" by VPAvail, "VM" by Mirrovane, "FA" by FAVPAvail, "CS" by
    // CSAvail, "VT" by VTAvail, "VTFA" by VTFAAvail (a missing column counts as false); "OE"
    // and "" admit every part; any other code none.
    bool fPRGMAdmitsCurrentPart();
    // Whether the catalog's own statements carry the table password under this program code.
    bool fPRGMUsesTablePassword() const;
    // Whether this program code is of the Corrand line ("VT", "VTFA").
    bool fPRGMIsCorrand() const;

    // Sets VersionLevel to the integer in InValue (blanks around it allowed). Raises
    // std::invalid_argument, keeping VersionLevel, for any other text.
    void pSetVersionLevel(const std::string &InValue);
    int VersionLevel = 0;

    // Moves CabGroups and CabClasses to their first rows.
    void pSetFirstClassGroup();

    // --- editions and dealer flags -------------------------------------------------------
    void pSetGlobalOEVPType(const std::string &InValue) { GlobalOEVPType = InValue; }
    void pSetGlobalEnabledType(const std::string &InValue) { GlobalEnabledType = InValue; }
    std::string GlobalOEVPType;
    std::string GlobalEnabledType;

    // The enable lookups: the current row's column base + suffix when the table has it, else
    // the base column (raises db::FieldNotFound when neither exists).
    bool fGetStyleEnabled();
    bool fGetCurrChoiceEnabled();
    bool fGetCurrBoxConstChoiceEnabled();
    bool fGetCurrSpecieChoiceEnabled();
    bool fGetCurrCatalogChoiceEnabled();
    bool fGetAllowCustCab();
    bool fGetCurrModEnabled();
    bool fGetCurrUpperDoorChoiceEnabled();
    bool fGetCurrDrawerFrontChoiceEnabled();
    bool fGetCurrCustUpDoorChoiceEnabled();
    bool fGetCurrCustLoDoorChoiceEnabled();
    bool fGetCurrCustShallowDFChoiceEnabled();
    bool fGetCurrCustDeepDFChoiceEnabled();
    bool fGetCurrCustOutsideEdgeChoiceEnabled();
    bool fGetCurrCustInsideEdgeChoiceEnabled();
    bool fGetCurrCustStileWidthChoiceEnabled();
    bool fGetCurrCustPanelChoiceEnabled();

    // Client-default copies: base + GlobalOEVPType into base + "Client" over the whole table,
    // in one transaction. Both columns are checked first: a missing one raises
    // db::FieldNotFound and changes nothing.
    void pSetRmParmChoicesClientDefaults();
    void pSetCabConstClientDefaults();
    void pSetSpecieChoicesClientDefaults();
    void pSetCatalogChoicesClientDefaults();
    void pSetCabStylesClientDefaults();

    // Clears of the dealer's client flags: every row whose match column equals the code
    // (exactly; an empty code matches empty rows) gets its client column false, in one
    // transaction. A table without the client column is left unchanged; a missing match column
    // raises db::FieldNotFound.
    void pDisableStylesBySpecie(const std::string &InSpecie);
    void pDisableCabBoxConst(const std::string &CBXSet);
    void pDisableFACabBoxConst(const std::string &CBXSet);
    void pDisableSpecieChoice(const std::string &SPCSet);
    void pDisableCatalogChoice(const std::string &CATSet);
    // RmParmChoices rows of ChoiceCode with abbreviation ChoiceAbbrev; "###" stands for every
    // abbreviation except "NP", "FG" and "FGU". Afterwards filtering of RmParmChoices is off
    // and its filter empty.
    void pDisableRoomParmChoices(const std::string &ChoiceCode, const std::string &ChoiceAbbrev);
    // CabStyles rows of StyleSet: StyleEnabledClient false (never the maker's StyleEnabled).
    void pDisableStyles(const std::string &StyleSet);
    // The white styles "JX*S" and "WZ*S" back on: StyleEnabledClient true.
    void pTurnWhiteBackOn();

    // --- room parameters -----------------------------------------------------------------
    void pSetGlobalDuoTone(bool InValue) { GlobalDuoTone = InValue; }
    void pSetGlobalDODFSpecie(bool InValue) { GlobalDODFSpecie = InValue; }
    void pSetGlobalExteriorFin(bool InValue) { GlobalExteriorFin = InValue; }
    void pSetGlobalBrenmoor(bool InValue) { GlobalBrenmoor = InValue; }
    void pSetGlobalCustomStyleParms(bool InValue) { GlobalCustomStyleParms = InValue; }
    bool GlobalDuoTone = false;
    bool GlobalDODFSpecie = false;
    bool GlobalExteriorFin = false;
    bool GlobalBrenmoor = false;
    bool GlobalCustomStyleParms = false;

    // Enabled state of the current RoomParms row: ParmEnabled without DefaultSelection;
    // otherwise DefaultSelection overridden, in order, by each set flag's non-empty column.
    bool fCheckGlobalParmEnabled();
    // ParmEnabled := InValue on the RoomParms row of that code (nothing when there is none);
    // the index of RoomParms is kept.
    void pSetRmParmEnabled(const std::string &InParmCode, bool InValue);
    void pResetVeltoStylesRmParms();
    void pResetOEPullRmParms();
    void pResetVPPullRmParms();
    // Reopens RoomParms on the index whose name, as the table reports it, equals InIndex
    // upper-cased; on "PRIMARY" when there is none.
    void pSetRmParmsIndex(const std::string &InIndex);

    // --- price archives ------------------------------------------------------------------
    // Extracts the ZIP archive InZip into the folder InDirectory. Refuses the whole archive
    // (false, nothing written) when an entry has an absolute name, a drive letter, a ".."
    // part, is a link, or is not a plain file or folder, and when an entry or the whole
    // archive is beyond the size limits of the settings file ("PriceArchiveMaxEntryBytes",
    // "PriceArchiveMaxBytes") or an entry expands beyond "PriceArchiveMaxRatio" times its
    // compressed size. Streams each file into a unique sibling of its place and moves the
    // files into place only when every entry extracted, putting everything back when a move
    // fails; true when all of it succeeded. No message.
    bool fUnZipFile(const std::string &InZip, const std::string &InDirectory);

    // --- import conversion tables -------------------------------------------------------
    // Open T2020Conv / TCabVisConv (fixed names, plain) when they are not open.
    void pOpen2020ConversionTable();
    void pOpenCabVisConversionTable();
    void pGetPartInfoFrom2020(const std::string &InPartName, std::string &OutPartName,
                              std::string &OutHngSide, std::string &OutBlnSide);
    void pGetPartInfoFromCabVis(const std::string &InPartName, std::string &OutPartName);

    bool inCustCab = false;

    // --- the catalog lists (lists.cpp) -----------------------------------------------------
    // An entry of the in-memory lists: a name (at most 255 characters) with its number.
    struct ListItem
    {
        std::string name;
        int number = 0;
    };
    using ItemList = std::vector<ListItem>;
    // ModsList[g]: the enabled modifications of group g, 0..fGetLastGroupNo, in table order.
    std::vector<ItemList> ModsList;
    // ParmsList[p]: the enabled choices of room parameter p, 0..the highest ParmNo of RoomParms
    // (as the filter of RoomParms shows them).
    std::vector<ItemList> ParmsList;
    // The enabled room parameters (fCheckGlobalParmEnabled), ParmName with ParmNo, in the order
    // of the RoomParms index.
    ItemList ParmNames;
    // One line per catalog row the last CreateLists skipped (a group or parameter number that
    // is not in the catalog); each is also written to the Qt warning log.
    std::vector<std::string> ListProblems;

    // CreateModsList, CreateParmsList(inCustCab), CreateParmNames, each replacing its list.
    // The tables must be open. A row whose group or parameter number lies outside its list is
    // skipped and recorded in ListProblems; db errors pass to the caller.
    void CreateLists();
    // Nothing when OpenFailed; else empties the three lists.
    void DestroyLists();
    void CreateModsList();
    // The styles go to the entry of the "STY" parameter (only those with fGetAllowCustCab when
    // inCustCab), then the choices of each specific parameter code that RoomParms has, then
    // the enabled RmParmChoices rows to the entry of their ParmNo.
    void CreateParmsList(bool inCustCab);
    void CreateParmNames();
    void DestroyModsList() { ModsList.clear(); }
    void DestroyParmsList() { ParmsList.clear(); }

    // Names of the enabled styles in table order.
    std::vector<std::string> fLoadAvailStyles();
    // Filter of CabStyles (structured; switched on) / no filter and filtering off.
    void pSetCabStylesFilter(const db::Filter &InFilter);
    void pClearCabStylesFilter();
    // The metal-door styles of CustomMetalPricing in key order, each style once when its rows
    // are adjacent, never "INSERT".
    std::vector<std::string> fLoadMtlDoorDrawerList();
    // Every InsertName of CustomMetalLegend; for part types 1410, 1610 and 2410 without the
    // insert named exactly "Parapan".
    std::vector<std::string> fLoadMtlDoorDrawerInsertList(int InPartType);
    // PriceType of the CustomMetalLegend row InInsertName; 0 when there is none.
    int fGetMtlLegendPriceType(const std::string &InInsertName);
    static bool fCheckMtlDoorEnglish(int PartType) { return PartType >= 2400 && PartType <= 2599; }
    static bool fCheckMtlDoorMetric(int PartType) { return PartType >= 1400 && PartType <= 1599; }
    static bool fCheckWainsPanel(int PartType) { return PartType >= 130 && PartType <= 139; }
    // ChoiceName of the FIN choices of RmParmChoices; filtering is off afterwards.
    std::vector<std::string> fLoadAvailFinishes();
    // StyleAbbrev of the style named StyleNameIn (index StyleName, previous index restored); ""
    // when none.
    std::string fGetStyleAbbrev(const std::string &StyleNameIn);
    // Switch CabStyles to the index StyleName, remembering the index it had / back to it.
    void pSetCabStylesIndexToStyleName();
    void pClearCabStylesIndex();
    int fGetParmChoicesChoiceNo();             // ChoiceNo of RmParmChoices
    std::string fGetParmChoiceOptChoiceCode(); // ChoiceCode of RmParmChoiceOptions
    // Outfield of the first CabStyles row whose InField equals InVal, by SQL with InVal bound.
    // Both names must be columns of CabStyles (db::FieldNotFound otherwise, nothing run). A
    // failing statement shows its text in an error box and answers "".
    std::string fGetCabStyleStringValues(const std::string &InField, const std::string &InVal,
                                         const std::string &Outfield);
    // PartName of the toe platforms (PartType 44), by SQL, ordered by PartName; a failing
    // statement shows its text in an error box and answers an empty list.
    std::vector<std::string> fgetToePlatforms();

    // =====================================================================================
    // Positioning and reading. Callers position a table's current row first, then read it.
    //   positioning.cpp      seeks by number, code and abbreviation; the choice dispatch
    //   lookups.cpp          scans and lookups (first enabled, translations, modifications,
    //                        part types, the routines no caller uses)
    //   fields.cpp           the column readers every getter goes through
    //   getters_styles.cpp   styles, box constructions, species, catalogs, door choices
    //   getters_choices.cpp  custom door parts, room parameters and choices, options, photos,
    //                        groups and classes
    //   getters_cabinets.cpp cabinets and modifications
    // Getters read the current row of their table and move nothing unless said. A column in
    // [brackets] is optional: a table without it answers the value given; every other column
    // is required and its absence raises db::FieldNotFound. "Short" texts are cut to 255
    // characters; NULL reads as "", 0, false.
    // =====================================================================================

    // --- seeks by number ----------------------------------------------------------------
    // Exact seeks on the table's current index (PRIMARY as designed): true when the row
    // exists, which becomes current. A missing row leaves the table where it was and shows an
    // error box naming the kind and the number ("Specie Choice No:  \"7 Not Found");
    // FindStyle shows none.
    bool FindStyle(int StyleNo);
    bool FindGroup(int GroupNo);
    bool FindClass(int ClassNo);
    bool fFindCabBoxConst(int InCBXNo);
    bool fFindUpperDoorChoice(int InUPDNo);
    bool fFindDrawerFrontChoice(int InDRFNo);
    bool fFindSpecieChoice(int InSPCNo);
    bool fFindCatalogChoice(int InCATNo);
    bool fFindCustUpDoorChoice(int InCUPDNo);
    bool fFindCustLoDoorChoice(int InCLODNo);
    bool fFindCustShallowDFChoice(int InCDFSNo);
    bool fFindCustDeepDFChoice(int InCDFDNo);
    bool fFindCustOutEdgeChoice(int InNo);
    bool fFindCustInEdgeChoice(int InNo);
    bool fFindCustStileWidthChoice(int InNo);
    bool fFindCustPanelChoice(int InNo);
    // Seeks on (ParmNo, ChoiceNo) / (GroupNo, ModNo); the NoErrorMsg forms and the option
    // seeks show nothing; FindCustDoorParmOption also answers false for any error of its seek.
    bool FindParmChoice(int ParmNo, int ChoiceNo);
    bool FindParmChoiceNoErrorMsg(int ParmNo, int ChoiceNo);
    bool FindParmOption(int ParmNo, int ChoiceNo);
    bool FindCustDoorParmOption(int ParmNo, int ChoiceNo);
    bool FindCabMod(int GroupNo, int ModNo);
    bool FindCabModNoErrorMsg(int GroupNo, int ModNo);
    // CurrentPartType := 0, then seeks PartName on the current index of Cabinets
    // (PartNameIndex as designed); when found CurrentPartType := its PartType. No message.
    bool FindPart(const std::string &PartName);

    // --- room parameters ------------------------------------------------------------------
    // The entries of ParmNames (the enabled room parameters in display order, filled by
    // CreateParmNames): ParmNo(index) for index 1..NoParms (std::out_of_range outside).
    int ParmNo(int index) const;
    int NoParms() const;
    // Seeks on RoomParms by code (ParmCodeIndex) or number (PRIMARY), each restoring the index
    // that was set; the row found stays current.
    int GetParmNo(const std::string &ParmCode); // 0 when none
    bool fFindParmCode(const std::string &ParmCode);
    bool fFindParmCodeEnabled(const std::string &ParmCode); // and fCheckGlobalParmEnabled
    // The code; empty after the box "Parm No <n> Not Found" when there is no row or no code.
    std::string fGetRoomParmCode(int InParmNo);

    // --- choice dispatch --------------------------------------------------------------------
    // The parameter's code (fGetRoomParmCode) selects the choice table (STY, CAT, CBX, UPD, DRF,
    // SPC, CUPD, CLOD, CDFS, CDFD, COE-/CIE-/CSW-/CPN- with U/L/S/D; any other code
    // RmParmChoices at (ParmNo, ChoiceNo)); the choice is sought there with that table's seek
    // and message, and its name or abbreviation returned (short). ChoiceNo <= 0 answers ""
    // without any seek or message; a choice that is not found answers "".
    std::string ChoiceName(int ParmNo, int ChoiceNo);
    // As ChoiceName; a style reads "<StyleName> - <fSpecies>" when its species has a display
    // name, and RmParmChoices is sought without a message.
    std::string fChoiceNameSpecies(int ParmNo, int ChoiceNo);
    std::string ChoiceAbbrev(int ParmNo, int ChoiceNo);
    // As ChoiceName; a made-to-order style reads "<StyleName> - *DELUXE*".
    std::string fGetChoiceNameDE(int ParmNo, int ChoiceNo);
    // As ChoiceAbbrev; RmParmChoices answers its ChoiceLookup.
    std::string ChoiceLookup(int ParmNo, int ChoiceNo);
    // FindParmChoice, then its ChoiceLookup, or its ChoiceAbbrev when that is empty.
    std::string fGetRmParmChoiceLookup(int ParmNo, int ChoiceNo);
    bool GetParmChoice(const std::string &ParmCode, int ChoiceNo);
    // The display name of a species column code ("OAK" -> "Oak - Red Plain"); "" for others.
    static std::string fSpecies(const std::string &InSpecieColumn);

    // --- numbers from abbreviations ---------------------------------------------------------
    // Whole-table scans in index order: the number of the LAST row whose abbreviation equals
    // InValue exactly (enabled or not), 0 when none; the table ends on its last row.
    void pGetNewSTYInfo(const std::string &InValueSTY, int &OutParmInt);
    void pGetNewCBXInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewUPDInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewDRFInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewSPCInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCATInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCUPDInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCLODInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCDFSInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCDFDInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCOEInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCIEInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCSWInfo(const std::string &InValue, int &OutParmInt);
    void pGetNewCPNInfo(const std::string &InValue, int &OutParmInt);
    // Seeks on the table's abbreviation index: the number, 0 when not found; the table is left
    // on the index PRIMARY whatever index it had.
    int fGetChoiceNoFromSPCAbrrev(const std::string &Inchoice);
    int fGetStyleNoFromStyleAbbrev(const std::string &InStyle);
    int fGetChoiceNoFromAbrrev(const std::string &Inchoice); // RmParmChoices
    int fGetChoiceNoFromCBXAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCATAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromUPDAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromDRFAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustUPDAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustLODAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustShallowDFAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustDeepDFAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustOutsideEdgeAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustInsideEdgeAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustStileWidthAbrrev(const std::string &Inchoice);
    int fGetChoiceNoFromCustPanelAbrrev(const std::string &Inchoice);
    // UPDNo of the mullion door choice of that name (index SPCName, previous index restored).
    int fGetModMullionDoorChoiceNo(const std::string &InName);

    // --- lookups (lookups.cpp) --------------------------------------------------------------
    // FIN choices of RmParmChoices by abbreviation: whether its FinLineType is 99 / by name:
    // its abbreviation. Both restore the index and leave filtering off (the filter stays set).
    bool fGetFinishIsPaint(const std::string &FinishAbbrev);
    std::string fGetFinishAbbrev(const std::string &FinishName);
    // The CATAbbrev of the first catalog the current style's CatalogMask allows (every
    // position, the last included), positioned with fFindCatalogChoice; "" when none.
    std::string fCatalogLookup();
    // Catalog InCatalogNo is found and its CATAbbrev is "ECS"; false without a look-up or a
    // message for a number of 0 or less.
    bool fGetCatalogCorrandFullAccess(int InCatalogNo);
    // GoodVal of the first RmParmTranslate row (ParmType, STY) = (InChoiceCode, InOldValue);
    // InOldValue when the table is closed or has no such row.
    std::string fGetRmParmTranslateValue(const std::string &InOldValue,
                                         const std::string &InChoiceCode);
    // The number of the first enabled row from the first row on (0 after the last row).
    int fGetFirstAvailableCatalog();
    int fGetFirstAvailableStyle();
    int fGetLastGroupNo();    // moves CabGroups to its last row; 0 when empty
    int fGetGroupNo();        // GroupNo of the current group
    int fGetCustCabGroupNo(); // GroupNo of the last group "CustCab", 0 when none
    // PlantSort of the first enabled RmParmChoices row of that code and abbreviation, else 0.
    void pGetParmPlantSort(const std::string &InChoiceCode, const std::string &InValue,
                           int &OutPlantSort);
    // StyleSet / CBXSet by number (current index) or by abbreviation (previous index
    // restored); "" when not found.
    std::string fGetStyleSet(int StyleNo);
    std::string fGetCBXSet(int CBXNo);
    std::string fGetStyleSet2(const std::string &Style);
    std::string fGetCBXSet2(const std::string &InCBX);
    bool fSpecReportItemFound(const std::string &InCabCode, const std::string &InRptType);
    // fFindCabModCode, and whether its SpecialReports contains InRptType.
    bool fCabModsSpecReportFound(const std::string &InModCode, const std::string &InRptType);

    // Modifications. fFindCabModCode seeks on ModCodeIndex (index saved in SavedCabModsIndex
    // and restored; box "Modification: <code> Not Found"). fGetModStrInteger scans from the
    // first row for (GroupNo, ModCode); fGetModNo answers the same by SQL on the version's
    // CabMods file (errors of the statement pass to the caller). fConvModCodeToModNo reopens
    // CabMods with its key, seeks the code on MODCODEINDEX and restores the index. 0: none.
    bool fFindCabModCode(const std::string &ModCode);
    int fGetModStrInteger(int InGroupNo, const std::string &InCodeStr);
    int fGetModNo(int GroupNo, const std::string &ModCode);
    int fConvModCodeToModNo(const std::string &InModCode);
    std::string SavedCabModsIndex;

    // Part types of CurrentPartType (the part FindPart last looked for or fGetPartPrice last
    // priced; 0 when not found).
    int CurrentPartType = 0;
    int fGetPartType() const { return CurrentPartType; }
    bool fCustomPartTypeSqInch() const;     // 80-99
    bool fCustomPartTypeSqFeet() const;     // 120-250, 600-699, 2000-2999
    bool fCustomFixedPrice() const;         // 600-699
    bool fCustomPartTypeMetric() const;     // 1000-1999
    bool fPartTypeDrawerBoxPricing() const; // 55
    bool fCustomCabinet() const;            // 100
    bool fHazardousMaterial() const;        // 101
    bool fCustomDoor() const;               // the custom door and drawer-front types

    // --- CabStyles (current style) ----------------------------------------------------------
    std::string StyleName();                       // short StyleName
    std::string fGetCurrStyleAbbrev();             // StyleAbbrev
    std::string fGetCabStylesSpecieColumn();       // short SpecieColumn
    std::string fGetSpecies();                     // short SpecieColumn, else the species'
    bool fCabStyleMetal();                         // fGetSpecies is "MTL"
    std::string fGetCurrStyleImageAbbrev();        // [ImageAbbrev ""]
    std::string fGetCurrStyleSpecieAbbrev();       // [SpecieAbbrev ""]
    std::string fGetCurrStyleSpecieAbbrev_Price(); // [SpecieAbbrev_Price [SpecieAbbrev ""]]
    std::string fGetStylePriceType();              // [PriceType ""]
    std::string fGetStyleAccPriceType();           // [AccPriceType ""]
    std::string fGetCabStyleBompConst();           // [BompConst ""]
    bool fFolBlsParts();                           // BompConst is "HOW", "FO" or "EU"
    std::string fGetCabStyleDoorGrain();           // [DoorGrain "V"]
    bool fCabStyleDeluxe();                        // DeluxeStyle, else the box construction's
    bool fCabStyleInset();                         // [InsetStyle false]
    bool fCabStylePanelShrinks();                  // [PanelShrink false]
    bool fCabStyleCustomDoorsDFs();                // [CustDoorsDFs false]
    bool fCabStyleCustomOrdered();                 // Discontinued
    bool fCabStyleAllowVeltoStyles();              // AllowVeltoStyles
    bool fCabStyleAllowDuoTone();                  // AllowDuoTone, else AllowVeltoStyles
    bool fGetCabStyleMulDoors();                   // MulDoors
    bool fGetCabStyleCut4GlsDoors();               // [Cut4GlsDoors true]
    bool fGetCabStyleAllowMINT();                  // [AllowMINT true]
    bool fGetCabStyleAllowHandicap();              // [AllowHandicap true]
    bool fGetCabStyle5PCWidthRule();               // [5PCWidthRule false]
    std::string FrameWoodStr();                    // FrameWood, else the species' FrameWood
    // The last character of StyleAbbrev when it contains "*", else the box's CBXAbbrev.
    std::string fConstType();
    // AutoFinished / AutoUNFinished of the style (required), or of the current box
    // construction or (AutoFinished only) RmParmChoices row where those tables have it.
    bool AutoFinishedSides();
    bool AutoUNFinishedSides();
    // The line code of style InStyleNo in price version InPriceVers, read by SQL whatever
    // version is open: "Kobrant" (Discontinued), "Euro" (EuroStyle), "Corrand" (program VT,
    // VTFA), "Quillonex", the later winning; "" for none. A version that is not valid or an
    // error of the statement is shown in an error box and answers what was found so far.
    std::string fCabStyleCustomOrdered2(int InStyleNo, const std::string &InPriceVers);
    std::string fGetCabStylesTableName();
    std::string fGetStyleNamePlant();    // non-empty [StyleNamePlant], else StyleName
    std::string fGetCurrStyleDFType();   // [DFType ""]
    std::string fGetCurrStyleDoorType(); // [DoorType ""]
    std::string fGetStyle();             // short BompConst
    bool fCabStyleFrameless();           // [EuroStyle false]
    std::string fGetStyleAccSpecie();    // fGetSpecies
    // First character of FrameWoodStr's sources ('\0' for none), and its species names.
    char FrameWood();
    void fGetFrameWoodSpecie(std::string &OutSpecie);
    void fGetFrameWoodSpecieStr(std::string &OutSpecie);

    // --- CabBoxConstruction ---------------------------------------------------------------
    std::string fGetCabBoxConstName();            // short CBXName
    std::string fGetCabBoxConstAbbrev();          // CBXAbbrev
    std::string fGetCabBoxConstEndType();         // short [EndType ""]
    std::string fGetCabBoxConstCatalogMask();     // [CatalogMask ""]
    std::string fGetCabBoxConstSpecieMask();      // [SpecieMask ""]
    bool fCabBoxConstFrameless();                 // [EuroStyle false]
    bool fCabBoxConstBrenmoor();                  // [VMStyle false]
    double fGetCabBoxConstUpcharge();             // [CBXUpChg 0]
    double fGetCabBoxConstCorrandUpcharge();      // [CorrandUpChg 0]
    std::string fGetCabBoxConstLookupPriceCol();  // non-empty [CBXPriceCol], else CBXAbbrev
    std::string fGetCabBoxConstHangingRailType(); // short [HangingRailType ""]
    std::string fGetCabBoxConstShelfType();       // short [ShelfType ""]

    // --- SpecieChoices, CatalogChoices, door and drawer-front choices -----------------------
    std::string fGetSpecieChoiceName();         // short SPCName
    std::string fGetSpecieChoiceAbbrev();       // SPCAbbrev
    std::string fGetSpecieChoiceCatalogMask();  // [CatalogMask ""]
    double fGetSpecieChoiceCorrandUpcharge();   // [CorrandUpChg 0]
    std::string fGetSpecieChoiceFrameWoodStr(); // FrameWood
    std::string fGetSpecieChoiceColumn();       // short SpecieColumn
    char fGetSpecieChoiceFrameWood();           // first character of FrameWood, or '\0'
    std::string fGetCatalogChoiceName();        // short CATName
    std::string fGetCatalogChoiceAbbrev();      // CATAbbrev
    int fGetCatalogChoiceNo();                  // CATNo
    bool fGetCatalogExpandedParms();            // ExpandedParms
    bool fGetCatalogExtOptionParms();           // [ExtOptionParms false]
    bool fGetCatalogBrenmoorParms();            // [BrenmoorParms false]
    bool fGetCatalogCustomStyleParms();         // [CustomStyleParms false]
    bool fCatalogAllowAutoCustom();             // [ShowAutoCustom true]
    double fGetCatalogUpcharge();               // [SurchargeRate 0]
    std::string fGetCatalogSurchargeDesc();     // [SurchargeDesc ""]
    std::string fGetCatalogSurchargeItemName(); // [SurchargeItem ""]
    std::string fGetUpperDoorChoiceName();      // short UPDName
    std::string fGetUpperDoorChoiceAbbrev();    // UPDAbbrev
    std::string fGetDrawerFrontChoiceName();    // short DRFName
    std::string fGetDrawerFrontChoiceAbbrev();  // DRFAbbrev

    // --- custom door parts (getters_choices.cpp): short names, abbreviations --------------
    std::string fGetCustUpDoorChoiceName();
    std::string fGetCustUpDoorChoiceAbbrev();
    std::string fGetCustLoDoorChoiceName();
    std::string fGetCustLoDoorChoiceAbbrev();
    std::string fGetCustShallowDFChoiceName();
    std::string fGetCustShallowDFChoiceAbbrev();
    std::string fGetCustDeepDFChoiceName();
    std::string fGetCustDeepDFChoiceAbbrev();
    std::string fGetCustOutsideEdgeChoiceName();
    std::string fGetCustOutsideEdgeChoiceAbbrev();
    std::string fGetCustInsideEdgeChoiceName();
    std::string fGetCustInsideEdgeChoiceAbbrev();
    std::string fGetCustStileWidthChoiceName();
    std::string fGetCustStileWidthChoiceAbbrev();
    std::string fGetCustPanelChoiceName();
    std::string fGetCustPanelChoiceAbbrev();
    bool fUpDoorStyleMitered(); // [MiteredStyle false] of the upper door
    bool fLoDoorStyleMitered(); // [MiteredStyle false] of the lower door
    bool fUpDoorStyleSlab();    // [SlabStyle false]
    bool fLoDoorStyleSlab();    // [SlabStyle false]
    // The inside edge's "DFStyleMask" + InSfx when the table has it, else DFStyleMask.
    std::string fGetCustomInsideEdgeDFMask(const std::string &InSfx);
    std::string fGetCustUpDoorVendorDesc(); // short VendorDesc
    std::string fGetCustLoDoorVendorDesc();
    std::string fGetCustShallowDFVendorDesc();
    std::string fGetCustDeepDFVendorDesc();

    // --- room parameters, their choices and options ---------------------------------------
    bool fGetRmParmsNineWidthRule(); // [NineWidthRule false]
    std::string fGetRmParmChoicesTableName();
    // The enabled choices (ChoiceEnabled + GlobalEnabledType, else ChoiceEnabled) of code
    // InValue; the filter and filtering of RmParmChoices are restored.
    int fGetQtyParmChoices(const std::string &InValue);
    // VeltoOption / PopulateParmNo of parameter InParmNo (seek on PRIMARY, previous index
    // restored); false / 0 when there is no such row.
    bool fParmVeltoOption(int InParmNo);
    int fGetPopulateParmNo(int InParmNo);
    int fGetQtyAllRmParms();                     // rows passing the current filter
    std::string fGetRmParmsChoiceTableName();    // ParmTableName
    int fGetOptionAssocParmNo();                 // AssocParmNo of RmParmChoiceOptions
    int fGetCustDoorOptionAssocParmNo();         // AssocParmNo of CustomDoorChoiceOptions
    std::string fGetCustDoorOptionRelatedCode(); // RelatedCode of CustomDoorChoiceOptions
    // In the "Edge Wear" option rows, sets character 36 of every "STY-" and "SPC-" mask to
    // "N" (masks shorter than 36 stay as they are; nothing is cut), in one transaction.
    void pChangeFinOptionForSpecific();

    // --- style photos, groups, classes ---------------------------------------------------
    // The JPEG bytes of the CabStyleDetail row InAbbrev (opening the table when closed), or
    // empty bytes when there is none; decodeStylePhoto (style_photo.h) turns them into an image.
    std::string fGetStyleImage(const std::string &InAbbrev);
    std::string fGetStyleImageComment(); // [ImageComment ""]
    std::string GroupAbbrev();           // short
    std::string GroupName();             // short
    std::string ClassName();             // short

    // --- Cabinets (current part; getters_cabinets.cpp) --------------------------------------
    int No4inchDrawers();    // No4inDrawers
    int No7inchDrawers();    // No7inDrawers
    int NoDrawers();         // No4inDrawers + No7inDrawers
    int fNoRollOutDrawers(); // [NoRollOutDrawers 0]
    int NoShelves();
    int NoHinges();
    int NoPulls();
    int fGetNoDoors();          // NoDoors
    int fGetNoUpperDoors();     // [NoUpperDoors 0]
    int fGetNoLowerDoors();     // [NoLowerDoors 0]
    int fGetNoUpTallDoors();    // [NoUpperTallDoors 0]
    int fGetNoLoTallDoors();    // [NoLowerTallDoors 0]
    int fGetNoShallowDF();      // [NoShallowDFs 0]
    int fGetNoDeepDF();         // [NoDeepDFs 0]
    int fGetNoDrawerFronts();   // [NoDFs 0]
    int fGetNoOverlayFillers(); // [NoOF 0]
    int CabStiles();            // NoStiles
    int fGetCabGroupNo();       // GroupNo
    int CabClassNo();           // ClassNo
    bool DoubleDrawers();       // DblDrawer
    bool CenterMull();          // CtrMull
    bool BlindCornerCab();      // BlindCorner
    bool Peninsula();
    // Prefixed columns: InValue + base when the table has it, else the base column.
    int BlindType(const std::string &InValue); // 0 unless BlindCorner
    int fGetFinishType(const std::string &InValue);
    int fGetDefaultHingeType(const std::string &InType);
    bool fGetCabinetAutoCustom(const std::string &InType);      // [InType+"AutoCustom" false]
    bool fGetCabinetAutoCustomGreen(const std::string &InType); // [... "AutoCustomGreen"]
    double ShipCnt();                                           // ShipUnits
    double CubeCnt(const std::string &InField);                 // the column InField
    double fGetCabinetItemUpcharge();                           // [ItemUpCharge 0]
    // "VP", "OE", "FA": Desc, or PlantDesc when Desc is empty; other codes PlantDesc.
    std::string fGetCabDesc(const std::string &InType);
    // Non-empty [InValue], else [PricingFormula ""].
    std::string fGetCabinetPricingFormula(const std::string &InValue);
    std::string fGetCabinetsDoorGrain(); // [DoorGrain ""]
    std::string fGetCabinetsBompConst(); // [BompConst ""]
    std::string fGetCabinetsTableName();
    bool fGetCabinetsMulDoors();       // [MulDoors false]
    bool fGetCabinetsCut4GlsDoors();   // [Cut4GlsDoors false]
    bool fGetCabinetsMINT();           // [MINTCab false]
    bool fGetCabinetsHandicap();       // [Handicap true]
    bool fGetCabinets5PCWidthRule();   // [5PCWidthRule false]
    bool fGetCabinets5PCHeightRule();  // [5PCHeightRule false]
    bool fGetCabinetsAllowInset();     // [AllowInset true]
    bool fGetCabinetsAllowUpMiter();   // [AllowUpMiter true]
    bool fGetCabinetsAllowLoMiter();   // [AllowLoMiter true]
    bool fGetCabinetsAllowUpSlab();    // [AllowUpSlab true]
    bool fGetCabinetsAllowLoSlab();    // [AllowLoSlab true]
    bool fGetCabinetsVeltoPricing();   // [VPAvail false]
    bool fGetCabinetsMirrovane();      // [Mirrovane false]
    bool fGetCabinetsFullAccess();     // [FAVPAvail false]
    bool fGetCabinetsCustomStyle();    // [CSAvail false]
    bool fGetCabinetsCorrandStyle();   // [VTAvail false]
    bool fGetCabinetsCorrandFAStyle(); // [VTFAAvail false]
    // The species letter of a box price column: E, P -> M; I -> H; K -> O; Y -> C; else itself.
    static std::string fGetCabinetBoxSpecie(char InSpecie);
    double ProdCnt();
    bool fValidProdCnt(); // ProdCnt is not NULL
    bool SpecOrd();
    bool fGetCabDoorStack();          // [DoorStack false]
    bool fGetPeninsulaCab();          // Peninsula
    bool fGetAppendDoorDesc();        // NameToDoorDesc
    bool fShowOnDoorList();           // ShowOnDoorList
    std::string fGetCabPrintTicket(); // PrintTicket
    std::string fGetCabTicketSize();  // TicketSize
    std::string fGetCabTicketLoc();   // [PrintLoc ""]
    bool fExcludeFinEnds();           // FinEndsRptExclude
    double fGetCabinetWidth();
    double fGetCabinetHeight();
    double fGetCabinetDepth();
    bool fGetFaceScan();
    bool fGetBackScan();
    std::string fGetBackScanCode();                      // BackCode
    std::string fGetEndScanCode();                       // EndCode
    std::string fGetCabType(const std::string &InValue); // [InValue+"CabType" ""]
    // Non-empty [InValue + "Param" + InParam], else "0".
    std::string fGetMachineParam(const std::string &InValue, const std::string &InParam);
    std::string fGetCabinetHingeCode(const std::string &InValue); // [InValue+"HingeCode" ""]
    bool fPartIsLooseDoorDrawer();                                // DDLoose
    int fGetSortCode1();                                          // Sort1
    int fGetCabNumBarCodeLabels();                                // [NoBarLabels 1]
    bool fGetCabinetPreBuildBomp();                               // [PreBuildBomp false]
    std::string fGetCabinetsOrderExtraCat1();                     // [OECat1 ""]
    std::string fGetCabinetsOrderExtraCat2();                     // [OECat2 ""]
    std::string fGetCabAccDeluxeValue();                          // DLX
    std::string fGetCabAccSpecie(const std::string &InField);     // non-empty [InField] + " "
    // DLX + " " for a deluxe style with a DLX, else fGetCabAccSpecie(fGetSpecies()).
    std::string fGetCabAccPrefix();
    int fGetMaskEditModsMask(const std::string &InValue); // "ModsMask" + InValue
    int fGetCurrModMaskEditModsMask(); // ModsMask1 for the current mod's ModNo <= 32, else 2
    int fMaskEditModsTemplate();       // bit (ModNo - 1) mod 32 of the current modification
    double fGetCabDimens(const std::string &InValue); // the column InValue
    // The column InValue in inches, through whole millimetres (halves to even), to 3 decimals.
    double fGetCabEUDimens(const std::string &InValue);
    static int fGetAccessoryGroupNo(const std::string &InVersion); // 100 after "CC", else 7
    void pShowMyFlds();                                            // shows FinishStr in a plain box

    // --- CabMods (current modification) ---------------------------------------------------
    std::string ModName();                         // short
    std::string PlantCode();                       // short
    bool fRemoveDrawers();                         // PlantCode "FRTONL", "BXONLY", "FFONLY"
    std::string fGetModCode();                     // short ModCode
    bool fGetModCustomBomp();                      // CustomBomp
    bool fGetModNotifyCustom();                    // NotifyCustomDept
    bool fGetModBuildInSpecBld();                  // BuildCabInSpecBld
    bool fExcludeFinEndsMod();                     // FinEndsRptExclude
    bool fGetModBackScanExclude();                 // BackScanExclude
    bool fCabModNotifyFrameDept();                 // [NotifyFrameDept false]
    double ModProdCnt();                           // ProdCnt
    double ModShipCnt();                           // ShipUnits
    double ModCubeCnt(const std::string &InField); // the column InField
    std::string fCabModsSpecialReports();          // [SpecialReports ""]

    // =====================================================================================
    // Compatibility rules (compatibility.cpp). A mask holds one character per 1-based number
    // of another catalog entity; only "Y" allows, and a number below 1 or beyond the mask
    // refuses. An optional mask restricts only when it is not empty and its number is above
    // 0. A cabinet mask starting with "A" allows all. The rules move the current rows of the
    // tables they consult; a row their finder does not find refuses (nothing judges the row
    // the table happened to stand on). Missing required mask columns raise db::FieldNotFound.
    // =====================================================================================

    // Whether choice ChoiceNo of room parameter ParmNo (code InParmCode, exact) fits the room's
    // other choices. "CAT": false. "STY": the style's CatalogMask at InCatalogNo, true for a
    // catalog of 0 or less. The specific codes: the required and optional masks of the
    // choice's row, found with that table's finder (and its not-found message). Any other
    // code: the RmParmChoices row (FindParmChoice and its message), its masks in order.
    bool ChoiceAllowed(int ParmNo, int ChoiceNo, int StyleNo, int InCabBoxConst, int InUpperDoorNo,
                       int InDrawerFrontNo, int InSpecieNo, int InCatalogNo, int InCustUpDoorNo,
                       int InCustLoDoorNo, int InCustShallowDFNo, int InCustDeepDFNo,
                       const std::string &InParmCode);
    // As ChoiceAllowed, but "STY" with a catalog of 0 or less judges the RmParmChoices row
    // (ParmNo, ChoiceNo), and RmParmChoices rows are sought without a message (the specific
    // codes keep their finders' messages).
    bool ChoiceAllowedNoErrorMsg(int ParmNo, int ChoiceNo, int Styleno, int InCabBoxConst,
                                 int InUpperDoorNo, int InDrawerFrontNo, int InSpecieNo,
                                 int InCatalogNo, int InCustUpDoorNo, int InCustLoDoorNo,
                                 int InCustShallowDFNo, int InCustDeepDFNo,
                                 const std::string &InParmCode);
    // The option row (ParmNo, ChoiceNo) of RmParmChoiceOptions: its "SPC-" + SpecieAbbrev and
    // then "STY-" + StyleAbbrev masks at FinishNo, where the table has them. No option row, or
    // no such columns: true.
    bool OptionAllowed(int ParmNo, int ChoiceNo, int FinishNo, const std::string &StyleAbbrev,
                       const std::string &SpecieAbbrev);
    // The row (ParmNo, ChoiceNo) of CustomDoorChoiceOptions: its "DO-" + CustDoorAbbrev mask at
    // AssocChoiceNo. No option row, or no such column: true.
    bool fCustDoorOptionAllowed(int ParmNo, int ChoiceNo, int AssocChoiceNo,
                                const std::string &CustDoorAbbrev);
    // Whether the current Cabinets row may be used in a room of these choices: its four masks,
    // then what the cabinet requires of the style and custom doors (see compatibility.cpp).
    bool fCabinetAllowed(int InStyleNo, int InCabBoxConst, int InCatalogNo, int InSpecieNo,
                         bool InCabStyleMulDoors, bool InCabStyleCut4GlsDoors,
                         bool InCabStyleAllowMINT, bool InCabStyleAllowHandicap,
                         bool InCabStyleInset, bool InCabStyle5PCWidthRule,
                         bool InRmParmsNineWidthRule, bool InCustUpDoorMitered,
                         bool InCustLoDoorMitered, bool InCustUpDoorSlab, bool InCustLoDoorSlab,
                         const std::string &InCabStyleDoorGrain, const std::string &InDFChoice,
                         const std::string &InBompConst);

    // Mask readers of the current rows: [column ""]; the Cabinets ones [column "ALL"].
    std::string fGetSpecieChoiceUpperDoorMask();
    std::string fGetSpecieChoiceDrawerFrontMask();
    std::string fGetCustUpDoorChoiceSpecieMask();
    std::string fGetCustLoDoorChoiceSpecieMask();
    std::string fGetCustShallowDFChoiceSpecieMask();
    std::string fGetCustDeepDFChoiceSpecieMask();
    std::string fGetParmChoicesSpecieMask();
    std::string fGetParmChoicesCatalogMask();
    std::string fGetParmChoicesBoxConstMask();
    std::string fGetParmChoicesUpperDoorMask();
    std::string fGetParmChoicesDrawerFrontMask();
    std::string fGetParmChoicesCustUpDoorMask();
    std::string fGetParmChoicesCustLoDoorMask();
    std::string fGetParmChoicesCustShallowDFMask();
    std::string fGetParmChoicesCustDeepDFMask();
    std::string fGetCabModsBoxConstMask();
    std::string fGetCabModsUpperDoorMask();
    std::string fGetCabModsDrawerFrontMask();
    std::string fGetCabModsSpecieMask();
    std::string fGetCabModsCustUpDoorMask();
    std::string fGetCabModsCustLoDoorMask();
    std::string fGetCabModsCustShallowDFMask();
    std::string fGetCabModsCustDeepDFMask();
    std::string fGetCabModsCatalogMask();
    std::string fGetCabModsDoorType();
    std::string fGetCabinetsStyleMask();
    std::string fGetCabinetsBoxConstMask();
    std::string fGetCabinetsCatalogMask();
    std::string fGetCabinetsSpecieMask();

    // Mullion doors of the Corrand line: the UPDName of every ModMullionDoorChoices row (index
    // order) whose DoorStyleMask allows InDoorNo; the CIEName of every ModInsideEdgeChoices row
    // whose ModDoorStyleMask allows InModDoorNo.
    std::vector<std::string> fLoadCorrandMullDoorList(int InDoorNo);
    std::vector<std::string> fLoadCorrandMullInsideList(int InModDoorNo);
    // True unless the current modification is a mullion door of door type InDoorType; then
    // only when the mullion door named InModValue exists (index SPCName, previous index
    // restored) and its DoorStyleMask allows InDoorNo.
    bool fValidCorrandMullDoorMod(int InDoorNo, const std::string &InDoorType,
                                  const std::string &InModValue);
    bool fCurrModIsCorrandMullDoor(); // ModType of the current modification is 13

    // Choices of RmParmChoices from code and abbreviation (exact), scanned from the first row in
    // index order, judged by ChoiceAllowed with the room's choices. pGetNewChoiceInfo: the
    // first enabled match, its ChoiceNo when allowed, else 0. pGetImportNewChoiceInfo: the
    // first match enabled or not, its ChoiceNo when allowed, else 999 (InStyle is not used).
    void pGetNewChoiceInfo(const std::string &InChoiceCode, const std::string &InValue,
                           int InStyleNo, int InBoxConstNo, int InUpperDoorNo, int InDrawerFrontNo,
                           int InSpecieNo, int InCatalogNo, int InCustUpDoorNo, int InCustLoDoorNo,
                           int InCustShallowDFNo, int InCustDeepDFNo, int &OutParmInt);
    void pGetImportNewChoiceInfo(const std::string &InChoiceCode, const std::string &InValue,
                                 const std::string &InStyle, int InStyleNo, int InBoxConstNo,
                                 int InUpperDoorNo, int InDrawerFrontNo, int InSpecieNo,
                                 int InCatalogNo, int InCustUpDoorNo, int InCustLoDoorNo,
                                 int InCustShallowDFNo, int InCustDeepDFNo, int &OutParmInt);
    // The current RmParmChoices row's ChoiceNo when OptionAllowed admits finish InAssocChoiceNo
    // with style InStyle and species InSpecie; else 999 (InStyleNo is not used).
    void pGetImportNewChoiceOptionInfo(const std::string &InStyle, const std::string &InSpecie,
                                       int InStyleNo, int InAssocChoiceNo, int &OutParmInt);

    // =====================================================================================
    // The catalog tree and search lists (outline.cpp). A part (the current Cabinets row) is
    // visible when the program code admits it (fPRGMAdmitsCurrentPart), its [ActiveLevel 0]
    // does not exceed VersionLevel, and, unless the current catalog choice shows automatic
    // custom parts (fCatalogAllowAutoCustom), neither its AutoCustom nor AutoCustomGreen flag
    // is set ("EU" columns for a frameless current box construction).
    // =====================================================================================
    bool fPartVisible();
    // Adds to OTL a root ("BRENMOOR CABINETRY" for program code "VM", else "QUENDAR
    // CABINETS"), under it a node per group, under each group a node per class and under each
    // class the visible parts, walking Cabinets on PRIMARY (left on it). A group or class
    // that is not found shows FindGroup's / FindClass's message and gets a node named by its
    // number. A part of class 0 goes under its group node, of group 0 under the root.
    void CreateOutline(catalog::Outline &OTL);
    void DeleteOutline(catalog::Outline &OTL) { OTL.clear(); }
    // Clears OTL, builds it again and puts Cabinets on PartNameIndex.
    void pRebuildCatalogOutline(catalog::Outline &OTL);
    // Groups and "<ClassNo>-<ClassName>" classes of every part (no visibility, no parts).
    void CreateCabUtilOutline(catalog::Outline &OTL);
    void pRebuildCabUtilOutline(catalog::Outline &OTL);
    // Names of the visible parts in PartNameIndex order (the index is restored).
    std::vector<std::string> fLoadSearchListBox();
    // The same for the parts whose name begins with InPrefix without regard to ASCII case;
    // the prefix is compared literally (quotes and wildcards are plain characters).
    std::vector<std::string> fLoadSearchListBoxFiltered(const std::string &InPrefix);

private:
    using TablePtr = std::unique_ptr<db::Table>;

    db::Key tableKey(const catalog::TableDesc &desc, bool decrypt) const;
    // Opens `table` (closed, configured) on `index` when the file has it, else on the
    // description's designed index.
    void openOnIndex(db::Table &table, const catalog::TableDesc &desc, const std::string &index,
                     bool decrypt);
    static std::string designedIndex(const catalog::TableDesc &desc);
    // Opens a fresh set of the given datasets at `version`, keeping those already open under
    // their names; swaps it in only when all opened. On failure reports the error and returns
    // the index of the failing dataset; -1 on success.
    int openSet(const std::vector<CatalogDs> &ids, const std::string &version, bool decrypt);
    bool readEnabled(CatalogDs id, const std::string &base, const std::string &suffix);
    void copyClientDefault(CatalogDs id, const std::string &base);
    // UPDATE of `column` := value on the rows `where` selects, in one transaction on the
    // dataset's file; the dataset is refreshed afterwards.
    void updateRows(CatalogDs id, const std::string &assignment, const std::string &where,
                    const std::vector<db::Value> &params);
    void clearClientFlag(CatalogDs id, const std::string &matchColumn, const std::string &code,
                         const std::string &target);

    // Column readers of the current row (fields.cpp). The forms without a default read a
    // required column (db::FieldNotFound when the table lacks it); those with one answer it
    // for a missing column. shortText cuts to 255 characters.
    bool hasColumn(CatalogDs id, std::string_view column);
    std::string text(CatalogDs id, std::string_view column);
    std::string text(CatalogDs id, std::string_view column, const char *missing);
    std::string shortText(CatalogDs id, std::string_view column);
    std::string shortText(CatalogDs id, std::string_view column, const char *missing);
    int integer(CatalogDs id, std::string_view column);
    int integer(CatalogDs id, std::string_view column, int missing);
    bool flag(CatalogDs id, std::string_view column);
    bool flag(CatalogDs id, std::string_view column, bool missing);
    double number(CatalogDs id, std::string_view column);
    double number(CatalogDs id, std::string_view column, double missing);
    // The column `preferred` when the table has it, else the required column `fallback`.
    std::string preferredName(CatalogDs id, const std::string &preferred,
                              std::string_view fallback);

    // Positioning helpers (positioning.cpp).
    enum class ChoiceText { Name, NameSpecies, NameDeluxe, Abbrev, Lookup };
    bool seekNumber(const catalog::ChoiceTable &table, int number);
    bool seekKey(CatalogDs id, const std::vector<db::Value> &key, const std::string &message);
    std::string choiceText(int ParmNo, int ChoiceNo, ChoiceText what);
    void lastMatch(const catalog::ChoiceTable &table, const std::string &InValue, int &OutParmInt);
    int numberByAbbrev(const catalog::ChoiceTable &table, const std::string &abbrev);
    template <class Enabled>
    int firstEnabled(CatalogDs id, std::string_view number, Enabled enabled);

    std::array<TablePtr, kCatalogDsCount> m_tables;
    std::filesystem::path m_directory;
    std::string m_version;
    std::string m_prgm;
    std::function<std::string(const std::string &)> m_aliasLookup;
    std::string m_savedStylesIndex;

    // Compatibility helpers (compatibility.cpp).
    using Room = catalog::RoomChoices;
    bool choiceAllowed(int ParmNo, int ChoiceNo, const Room &room, const std::string &code,
                       bool twin);
    bool parmChoiceAllowed(int ParmNo, int ChoiceNo, const Room &room, bool message);
    void importChoice(const std::string &code, const std::string &abbrev, bool enabledOnly,
                      const Room &room, int refused, int &OutParmInt);
    // Lists and tree helpers (lists.cpp, outline.cpp). The automatic-custom rule of the
    // current catalog choice and box construction, read once per tree or list.
    struct PartRules
    {
        bool allowAutoCustom = true;
        std::string autoCustomPrefix;
    };
    PartRules partRules();
    bool partVisible(const PartRules &rules);
    void listProblem(const std::string &line);
    void addItem(std::vector<ItemList> &lists, int index, ListItem item, const char *what);
    void walkOutline(catalog::Outline &OTL, bool utility);
    std::vector<std::string> searchList(const std::string *prefix);
    std::vector<std::string> queryNames(CatalogDs id, const std::string &sql,
                                        const std::vector<db::Value> &params,
                                        const std::string &column);
};

// The description of a dataset's table.
const catalog::TableDesc &catalogDesc(CatalogDs id);

// The module instance, created by the program main after the shared routines.
extern TCatalog *Catalog;
