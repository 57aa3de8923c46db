#pragma once

// The catalog's datasets, one per described table, by their component names.

#include "catalog/catalog_tables.h"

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

// The description of a dataset's table.
const db::TableDesc &catalogDesc(CatalogDs id);
