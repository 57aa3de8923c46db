/*
 * Describes each table of room-parameter choices as constexpr data: its dataset, the names of its
 * number, name and abbreviation columns, its abbreviation index, its not-found kind and its
 * enabled lookup. Code that handles every choice table the same way takes one of these constants
 * and reads columns by these names from the dataset it names. In compatibility.cpp, choiceAllowed
 * gets a table from the parameter registry, positions it with seekNumber and reads mask columns
 * through table->ds. The constants hold no state and need no order of initialisation.
 */
#pragma once

// The tables of room-parameter choices as the positioning, compatibility and list code see
// them; which code reads which table is the parameter registry's (parm_registry.h).

#include "catalog/catalog.h"

#include <string_view>

namespace catalog {

// A table of choices: its dataset, number, name and abbreviation columns, abbreviation index,
// the kind its not-found message names ("" for none) and its enabled lookup.
struct ChoiceTable
{
    // The dataset every column and index name below belongs to; choiceAllowed reads the masks of
    // the row seekNumber found through text(table->ds, ...).
    CatalogDs ds;
    // Spelled as the table files spell them. Several constants share the same names over different
    // datasets: UPD for upper and custom upper doors, and DRF for drawer fronts and both custom
    // drawer-front tables. Only ds tells those tables apart, so a change to one constant's names
    // leaves the others as they are.
    std::string_view no, name, abbrev, abbrevIndex, kind;
    // A pointer to a parameterless TCatalog member that returns bool, called on a catalog as
    // (catalog.*enabled)(). It binds no object, which is what lets every constant below be
    // constexpr.
    bool (TCatalog::*enabled)();
};

namespace tables {

// Only this table and kParmChoices name their abbreviation index with an INDEX suffix; every other
// constant uses its abbreviation column upper-cased. Both have an empty kind.
inline constexpr ChoiceTable kStyles{
    CatalogDs::CabStyles,       "StyleNo", "StyleName", "StyleAbbrev", "STYLEABBREVINDEX", "",
    &TCatalog::fGetStyleEnabled};
inline constexpr ChoiceTable kCatalogs{CatalogDs::TCatalogChoice,
                                       "CATNo",
                                       "CATName",
                                       "CATAbbrev",
                                       "CATABBREV",
                                       "Catalog Choice No",
                                       &TCatalog::fGetCurrCatalogChoiceEnabled};
inline constexpr ChoiceTable kBoxConsts{CatalogDs::TCabBoxConst,
                                        "CBXNo",
                                        "CBXName",
                                        "CBXAbbrev",
                                        "CBXABBREV",
                                        "Cabinet Box Const. No",
                                        &TCatalog::fGetCurrBoxConstChoiceEnabled};
// Reads the same UPD column names as kCustUpDoors, but from TUpperDoorChoice rather than
// TCustUpDoorChoice.
inline constexpr ChoiceTable kUpperDoors{CatalogDs::TUpperDoorChoice,
                                         "UPDNo",
                                         "UPDName",
                                         "UPDAbbrev",
                                         "UPDABBREV",
                                         "Upper Door Choice No",
                                         &TCatalog::fGetCurrUpperDoorChoiceEnabled};
// Shares the DRF column and index names with kCustShallowDFs and kCustDeepDFs; the three differ
// only in dataset, kind and enabled lookup.
inline constexpr ChoiceTable kDrawerFronts{CatalogDs::TDrawerFrontChoice,
                                           "DRFNo",
                                           "DRFName",
                                           "DRFAbbrev",
                                           "DRFABBREV",
                                           "Drawer Front Choice No",
                                           &TCatalog::fGetCurrDrawerFrontChoiceEnabled};
inline constexpr ChoiceTable kSpecies{CatalogDs::TSpecieChoice,
                                      "SPCNo",
                                      "SPCName",
                                      "SPCAbbrev",
                                      "SPCABBREV",
                                      "Specie Choice No",
                                      &TCatalog::fGetCurrSpecieChoiceEnabled};
inline constexpr ChoiceTable kCustUpDoors{CatalogDs::TCustUpDoorChoice,
                                          "UPDNo",
                                          "UPDName",
                                          "UPDAbbrev",
                                          "UPDABBREV",
                                          "Custom Upper Door Choice No",
                                          &TCatalog::fGetCurrCustUpDoorChoiceEnabled};
// The custom lower doors use LOD names, unlike the upper-door pair that share UPD.
inline constexpr ChoiceTable kCustLoDoors{CatalogDs::TCustLoDoorChoice,
                                          "LODNo",
                                          "LODName",
                                          "LODAbbrev",
                                          "LODABBREV",
                                          "Custom Lower Door Choice No",
                                          &TCatalog::fGetCurrCustLoDoorChoiceEnabled};
inline constexpr ChoiceTable kCustShallowDFs{CatalogDs::TCustShallowDFChoice,
                                             "DRFNo",
                                             "DRFName",
                                             "DRFAbbrev",
                                             "DRFABBREV",
                                             "Custom Shallow DF Choice No",
                                             &TCatalog::fGetCurrCustShallowDFChoiceEnabled};
inline constexpr ChoiceTable kCustDeepDFs{CatalogDs::TCustDeepDFChoice,
                                          "DRFNo",
                                          "DRFName",
                                          "DRFAbbrev",
                                          "DRFABBREV",
                                          "Custom Deep DF Choice No",
                                          &TCatalog::fGetCurrCustDeepDFChoiceEnabled};
inline constexpr ChoiceTable kCustOutEdges{CatalogDs::TCustOutsideEdgeChoice,
                                           "COENo",
                                           "COEName",
                                           "COEAbbrev",
                                           "COEABBREV",
                                           "Custom Outside Edge Choice No",
                                           &TCatalog::fGetCurrCustOutsideEdgeChoiceEnabled};
inline constexpr ChoiceTable kCustInEdges{CatalogDs::TCustInsideEdgeChoice,
                                          "CIENo",
                                          "CIEName",
                                          "CIEAbbrev",
                                          "CIEABBREV",
                                          "Custom Inside Edge Choice No",
                                          &TCatalog::fGetCurrCustInsideEdgeChoiceEnabled};
inline constexpr ChoiceTable kCustStileWidths{CatalogDs::TCustStileWidthChoice,
                                              "CSWNo",
                                              "CSWName",
                                              "CSWAbbrev",
                                              "CSWABBREV",
                                              "Custom Stile Width Choice No",
                                              &TCatalog::fGetCurrCustStileWidthChoiceEnabled};
inline constexpr ChoiceTable kCustPanels{CatalogDs::TCustPanelChoice,
                                         "CPNNo",
                                         "CPNName",
                                         "CPNAbbrev",
                                         "CPNABBREV",
                                         "Custom Panel Choice No",
                                         &TCatalog::fGetCurrCustPanelChoiceEnabled};
// The generic room-parameter choices. Its rows also carry ParmNo and ChoiceCode, which the import
// lookups in compatibility.cpp match on before they read ChoiceNo.
inline constexpr ChoiceTable kParmChoices{CatalogDs::ParmChoices,
                                          "ChoiceNo",
                                          "ChoiceName",
                                          "ChoiceAbbrev",
                                          "CHOICEABBREVINDEX",
                                          "",
                                          &TCatalog::fGetCurrChoiceEnabled};

} // namespace tables

} // namespace catalog
