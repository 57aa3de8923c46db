#pragma once

// TCatalog: the maker's catalog at one price version, the module through which both programs
// read it. This header declares the module itself: its datasets, the naming and opening of the
// tables at a price version, the edition suffixes and enable lookups, the dealer's client
// flags, the room-parameter flags and display index, the price-archive extraction and the
// import conversion tables; then how its tables are positioned and read.
//
// The class is declared here and in the member lists it includes, one per concern:
//   tcatalog_lists.inc          the in-memory lists and small loaders (lists.cpp)
//   tcatalog_positioning.inc    seeks, room parameters, the choice dispatch, lookups
//   tcatalog_getters.inc        the field getters of the current rows
//   tcatalog_compatibility.inc  the compatibility rules (compatibility.cpp)
//   tcatalog_pricing.inc        part and modification prices (pricing.cpp, mod_pricing.cpp)
// and the types it uses have headers of their own: datasets.h (CatalogDs), list_item.h,
// room_choices.h, catalog_tables.h (the table descriptions), pricing_rec.h (PricingRec).
//
// Map of the sources:
//   catalog_tables.cpp   the table descriptions (columns, indexes, file names)
//   catalog.cpp          datasets, opening and closing, program code, version level
//   editions.cpp         enable lookups, client-default copies and clears
//   room_parms.cpp       override flags, room-parameter resets, display index
//   unzip.h/.cpp         fUnZipFile and the settling of an install cut off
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
#include "catalog/datasets.h"
#include "catalog/list_item.h"
#include "catalog/outline.h"
#include "catalog/pricing_rec.h"
#include "catalog/room_choices.h"
#include "catalog/unzip.h"
#include "platform/db/database.h"
#include "platform/db/key.h"
#include "platform/db/table.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace catalog {
struct ChoiceTable; // a table of choices as the positioning operations see it
} // namespace catalog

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
    // Opens the 32 versioned tables at price version VersData. OpenFailed is reset first, on
    // every call. The version is checked (one to four letters or digits; upper-cased): one
    // that is not valid shows an error box and answers false, changing nothing. Group 1 (the
    // first 9 tables) opens all or nothing: a table already open under its name at that
    // version stays open, the others open into fresh datasets that replace the current ones
    // only when all 9 opened; when one fails, an error box shows the reason, OpenFailed is
    // set, the catalog stays whole on the version it had and the answer is false. Group 2
    // then opens table by table without a message: a table that does not open is left closed
    // under its new name (never on the old version), and the answer stays true. InDecrypt
    // true opens the tables with the table password; false opens them without it (encrypted
    // tables then fail). Errors that are not database errors pass to the caller.
    bool OpenAllTables(const std::string &VersData, bool InDecrypt);
    // Whether the folder holds every table of the first group at InVersion (an install cut
    // off there settled first): false for a version that is not installed or not valid. No
    // message.
    bool fVersionInstalled(const std::string &InVersion);
    // Names and opens one table: InTableName + VersData + ".ADT". A table open under that name
    // stays open; another name closes it and opens it under the new name, keeping its index
    // when the new file has it (else its default index). Returns false, changing nothing,
    // for a price version that is not valid; raises db::Error when the table cannot open.
    bool fSetOEVPTableName(db::Table &InTable, const std::string &InTableName,
                           const std::string &VersData, bool InDecrypt);
    // Closes 27 of the versioned tables; the translation, metal, door-price and panel-price
    // tables stay open, so a later price calculation still reads them.
    void CloseAllTables();
    // Sets the names of the 32 versioned tables at InVersion, closing those that are open,
    // opening nothing. Returns false, changing nothing, for a version that is not valid.
    bool pSetCatalogTablesTableName(const std::string &InVersion);
    // Reopens CabStyles, RmParmChoices, CabBoxConstruction, SpecieChoices and CatalogChoices
    // at InVersion (all five or none: a failure shows an error box and leaves them as they
    // were) and runs their client-default copies. Every copy's two columns are checked on the
    // new tables first: a missing one raises db::FieldNotFound with the five tables left on
    // the version they were on and nothing written. Returns whether the five opened.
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

    // One clear of the dealer set-up: the clear routine above that it stands for and its code
    // (for room-parameter choices the parameter code and the choice abbreviation).
    enum class ClientClearKind {
        BoxSet,         // pDisableCabBoxConst
        FramelessBox,   // pDisableFACabBoxConst
        CatalogChoice,  // pDisableCatalogChoice
        SpecieChoice,   // pDisableSpecieChoice
        StylesOfSpecie, // pDisableStylesBySpecie
        RoomParmChoice, // pDisableRoomParmChoices
    };
    struct ClientClear
    {
        ClientClearKind kind;
        std::string code;
        std::string parmCode = {};
        bool operator==(const ClientClear &) const = default;
    };
    // The dealer set-up as one change: the five client-default copies (in the order of their
    // routines), then `clears` in order, in one transaction over the five tables. A table of
    // the price version without its client column is left out of the copies: its enable
    // lookups answer from the base column, and there is nothing to reset. Every other column
    // that a copy or a clear reads or writes is checked first (a clear aimed at a table without
    // its client column too); a missing one raises db::FieldNotFound naming its table and
    // nothing is written. Afterwards filtering of RmParmChoices is off and its filter empty.
    void pSetUpClientFlags(const std::vector<ClientClear> &clears);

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
    // Installs the ZIP archive InZip, fetched for price version InVersion, into the folder
    // InDirectory, all of it or nothing, also across a crash (see unzip.h). Refuses the whole
    // archive before anything is written when it has more entries than
    // "PriceArchiveMaxEntries", when an entry has an absolute name, a drive letter, a ".."
    // part, is a link, or is not a plain file or folder, when an entry at the top of the
    // folder is a table of another price version or one of the folder's own unversioned
    // tables, and when an entry or the whole archive is beyond the size limits of the settings
    // file ("PriceArchiveMaxEntryBytes", "PriceArchiveMaxBytes") or expands beyond
    // "PriceArchiveMaxRatio" times its compressed size. Each folder is read once, so the time
    // follows the number of entries. True when all of it was installed; otherwise false with
    // the reason in *Failure when given. No message.
    bool fUnZipFile(const std::string &InZip, const std::string &InDirectory,
                    const std::string &InVersion, catalog::UnZipFailure *Failure = nullptr);

    // --- import conversion tables -------------------------------------------------------
    // Open T2020Conv / TCabVisConv (fixed names, plain) when they are not open.
    void pOpen2020ConversionTable();
    void pOpenCabVisConversionTable();
    void pGetPartInfoFrom2020(const std::string &InPartName, std::string &OutPartName,
                              std::string &OutHngSide, std::string &OutBlnSide);
    void pGetPartInfoFromCabVis(const std::string &InPartName, std::string &OutPartName);

    bool inCustCab = false;

#include "catalog/tcatalog_lists.inc"

#include "catalog/tcatalog_positioning.inc"

#include "catalog/tcatalog_getters.inc"

#include "catalog/tcatalog_compatibility.inc"

#include "catalog/tcatalog_pricing.inc"

#include "catalog/tcatalog_masks.inc"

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
    void DeleteOutline(catalog::Outline &OTL)
    {
        OTL.clear();
    }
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

    db::Key tableKey(const db::TableDesc &desc, bool decrypt) const;
    // Opens `table` (closed, configured) on `index` when the file has it, else on the
    // table's default index (defaultIndex).
    void openOnIndex(db::Table &table, const db::TableDesc &desc, const std::string &index,
                     bool decrypt);
    static std::string defaultIndex(const db::TableDesc &desc);
    // Settles a price-archive install cut off in the catalog's folder before any of its
    // tables is read; false, after an error box, when it could not be settled.
    bool settleArchiveInstall();
    // Opens a fresh set of the given datasets at `version`, keeping those already open under
    // their names; swaps it in only when all opened. On failure reports the error and returns
    // the index of the failing dataset; -1 on success.
    // A new dataset of `id` opened at `version`, or null when the current one is open under
    // that name already. Raises db::Error when it does not open.
    TablePtr freshTable(CatalogDs id, const std::string &version, bool decrypt);
    // `check`, when given, runs on each table of the set before the swap; an error it raises
    // passes to the caller with nothing swapped.
    int openSet(const std::vector<CatalogDs> &ids, const std::string &version, bool decrypt,
                const std::function<void(CatalogDs, db::Table &)> &check = {});
    bool readEnabled(CatalogDs id, const std::string &base, const std::string &suffix);
    // The source and target column of a table's client-default copy.
    std::array<std::string, 2> clientDefaultColumns(CatalogDs id) const;
    void copyClientDefault(CatalogDs id);
    // UPDATE of `column` := value on the rows `where` selects, in one transaction on the
    // dataset's file; the dataset is refreshed afterwards.
    void updateRows(CatalogDs id, const std::string &assignment, const std::string &where,
                    const std::vector<db::Value> &params);
    void clearClientFlag(CatalogDs id, const std::string &matchColumn, const std::string &code,
                         const std::string &target);

    // Column readers of the current row (fields.cpp). The forms without a default read a
    // required column (db::FieldNotFound when the table lacks it); those with one answer it
    // for a missing column only (db::Table::valueOr), a NULL cell reading "", 0, false or
    // 0.0. shortText cuts to 255 characters (db::shortText).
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
    // What the lists were last built from, and the lists built: built again from the same
    // flags and the same rows of the tables read (their revisions), they are taken back
    // instead of walking the catalog again. A room screen builds them several times over for
    // one quote.
    struct ListInputs
    {
        std::array<bool, 6> flags{};
        std::string enabledType, oevpType;
        std::vector<std::uint64_t> revisions;
        bool operator==(const ListInputs &) const = default;
    };
    ListInputs listInputs();
    struct BuiltLists
    {
        ListInputs from;
        std::vector<ItemList> mods, parms;
        ItemList names;
        std::vector<std::string> problems;
    };
    std::optional<BuiltLists> m_builtLists;
    // The parameter number of each code fFindParmCode looked up (0: no such code), for the
    // RmParms dataset it was read from; a new set of tables starts afresh.
    struct ParmNumbers
    {
        const db::Table *table = nullptr;
        std::unordered_map<std::string, int> byCode;
    };
    ParmNumbers m_parmNumbers;
    // The number of a code looked up before in the open RmParms; empty when it must be sought.
    std::optional<int> knownParmNo(const std::string &ParmCode);
    std::filesystem::path m_directory;
    std::string m_version;
    std::string m_prgm;
    std::function<std::string(const std::string &)> m_aliasLookup;
    std::string m_savedStylesIndex;

    // Mask maintenance helpers (masks_view.cpp, masks_edit.cpp, selections.cpp).
    struct SelectionTables; // the two selection tables of a write in progress
    SelectionTables *m_selections = nullptr;
    db::Table &selectionTable(CatalogDs id);
    void addMaskFields(CatalogDs id, MaskFlags (TCatalog::*calc)(db::Table &), bool spc, bool cab);
    void refreshView(CatalogDs id);
    // A transaction over the file of dataset `id`, for edits that are whole or nothing.
    std::unique_ptr<db::Transaction> maskTransaction(CatalogDs id);
    void changeFinOption(db::Transaction &tx, CatalogDs InTable, int InTo,
                         const std::string &InStyleFrom, const std::string &InStyleTo,
                         const db::Filter &InFilter);
    void writeSelections(CatalogDs walked, const std::string &enabledColumn,
                         const std::string &abbrevColumn, const std::string &InValue, bool styles);
    void useRoomParms(const std::string &name, const std::string &InVersData, bool InDecrypt);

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

// The module instance, created by the program main after the shared routines.
extern TCatalog *Catalog;
