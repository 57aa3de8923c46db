/*
 * Reads the enable flags of the current catalog rows and rewrites them in bulk. Each getter calls
 * readEnabled. readEnabled prefers a column named by the base plus an edition suffix
 * (GlobalEnabledType or GlobalOEVPType) and otherwise reads the bare base column. Every writer
 * goes through updateRows, which runs one SQL UPDATE in a transaction and then refreshes the
 * dataset. copyClientDefault fills each row's Client column from its GlobalOEVPType column.
 * clearClientFlag and the disable methods set Client flags to 0 on rows whose match column equals
 * a code.
 */
#include "catalog/catalog.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/os/settings.h"

// Enable lookups by edition suffix, the dealer's client-default copies and the clears.

bool TCatalog::readEnabled(CatalogDs id, const std::string &base, const std::string &suffix)
{
    db::Table &t = dataset(id);
    // The suffixed column is read only when the suffix is non-empty and the table has that column;
    // otherwise the base column answers, so a table lacking "StyleEnabled" plus the suffix reads
    // "StyleEnabled" itself.
    if (!suffix.empty() && t.fieldExists(base + suffix))
        return t.field(base + suffix).asBool();
    return t.field(base).asBool();
}

// Styles, room parameter choices, box construction, specie and catalog choices use the
// GlobalEnabledType suffix; the getters from fGetAllowCustCab on use GlobalOEVPType.
bool TCatalog::fGetStyleEnabled()
{
    return readEnabled(CatalogDs::CabStyles, "StyleEnabled", GlobalEnabledType);
}
bool TCatalog::fGetCurrChoiceEnabled()
{
    return readEnabled(CatalogDs::ParmChoices, "ChoiceEnabled", GlobalEnabledType);
}
bool TCatalog::fGetCurrBoxConstChoiceEnabled()
{
    return readEnabled(CatalogDs::TCabBoxConst, "CBXEnabled", GlobalEnabledType);
}
bool TCatalog::fGetCurrSpecieChoiceEnabled()
{
    return readEnabled(CatalogDs::TSpecieChoice, "SPCEnabled", GlobalEnabledType);
}
bool TCatalog::fGetCurrCatalogChoiceEnabled()
{
    return readEnabled(CatalogDs::TCatalogChoice, "CATEnabled", GlobalEnabledType);
}
bool TCatalog::fGetAllowCustCab()
{
    return readEnabled(CatalogDs::CabStyles, "AllowCustCab", GlobalOEVPType);
}
bool TCatalog::fGetCurrModEnabled()
{
    return readEnabled(CatalogDs::CabMods, "ModEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrUpperDoorChoiceEnabled()
{
    return readEnabled(CatalogDs::TUpperDoorChoice, "UPDEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrDrawerFrontChoiceEnabled()
{
    return readEnabled(CatalogDs::TDrawerFrontChoice, "DRFEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustUpDoorChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustUpDoorChoice, "UPDEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustLoDoorChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustLoDoorChoice, "LODEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustShallowDFChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustShallowDFChoice, "DRFEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustDeepDFChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustDeepDFChoice, "DRFEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustOutsideEdgeChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustOutsideEdgeChoice, "COEEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustInsideEdgeChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustInsideEdgeChoice, "CIEEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustStileWidthChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustStileWidthChoice, "CSWEnabled", GlobalOEVPType);
}
bool TCatalog::fGetCurrCustPanelChoiceEnabled()
{
    return readEnabled(CatalogDs::TCustPanelChoice, "CPNEnabled", GlobalOEVPType);
}

// assignment and where are spliced into the statement text as given; only params are bound, in
// order, to the ? placeholders they contain.
void TCatalog::updateRows(CatalogDs id, const std::string &assignment, const std::string &where,
                          const std::vector<db::Value> &params)
{
    db::Table &t = dataset(id);
    const std::string name = t.tableName();
    {
        // The inner scope ends the transaction right after commit, before the dataset is
        // refreshed.
        db::Transaction tx(t.directory(), tableKey(catalogDesc(id), true), {name});
        tx.database().exec(
            "UPDATE " + db::quoteName(name) + " SET " + assignment + " WHERE " + where, params);
        tx.commit();
    }
    // Refreshing rereads the rows so later getters see the new values; if exec throws, commit and
    // refresh are skipped and the exception reaches the caller.
    t.refresh();
}

namespace {

// The enable column each client-default copy reads from and writes to the client column of.
std::string_view clientDefaultBase(CatalogDs id)
{
    // Only these five datasets have a client-default copy; any other id throws std::logic_error
    // through clientDefaultColumns and copyClientDefault.
    switch (id) {
    case CatalogDs::ParmChoices:
        return "ChoiceEnabled";
    case CatalogDs::TCabBoxConst:
        return "CBXEnabled";
    case CatalogDs::TSpecieChoice:
        return "SPCEnabled";
    case CatalogDs::TCatalogChoice:
        return "CATEnabled";
    case CatalogDs::CabStyles:
        return "StyleEnabled";
    default:
        throw std::logic_error("the table has no client-default copy");
    }
}

} // namespace

std::array<std::string, 2> TCatalog::clientDefaultColumns(CatalogDs id) const
{
    const std::string base(clientDefaultBase(id));
    // Returns {source, target}, e.g. for TCabBoxConst "CBXEnabled" plus GlobalOEVPType, and
    // "CBXEnabledClient".
    return {base + GlobalOEVPType, base + "Client"};
}

void TCatalog::copyClientDefault(CatalogDs id)
{
    db::Table &t = dataset(id);
    const auto [source, target] = clientDefaultColumns(id);
    // Both columns must exist before any row is written; a missing one throws FieldNotFound naming
    // that column and the table.
    for (const auto &column : {source, target})
        if (!t.fieldExists(column))
            throw db::FieldNotFound("Field '" + column + "' not found", t.tableName());
    // The condition 1 = 1 selects every row, so each row's Client flag becomes a copy of its OEVP
    // flag.
    updateRows(id, db::quoteName(target) + " = " + db::quoteName(source), "1 = 1", {});
}

void TCatalog::pSetRmParmChoicesClientDefaults()
{
    copyClientDefault(CatalogDs::ParmChoices);
}
void TCatalog::pSetCabConstClientDefaults()
{
    copyClientDefault(CatalogDs::TCabBoxConst);
}
void TCatalog::pSetSpecieChoicesClientDefaults()
{
    copyClientDefault(CatalogDs::TSpecieChoice);
}
void TCatalog::pSetCatalogChoicesClientDefaults()
{
    copyClientDefault(CatalogDs::TCatalogChoice);
}
void TCatalog::pSetCabStylesClientDefaults()
{
    copyClientDefault(CatalogDs::CabStyles);
}

void TCatalog::clearClientFlag(CatalogDs id, const std::string &matchColumn,
                               const std::string &code, const std::string &target)
{
    db::Table &t = dataset(id);
    // The match column is required and throws when absent, while a table without the target column
    // is left untouched and no error is raised.
    if (!t.fieldExists(matchColumn))
        throw db::FieldNotFound("Field '" + matchColumn + "' not found", t.tableName());
    if (!t.fieldExists(target))
        return;
    // An empty text and NULL read the same, so an empty code matches both.
    updateRows(id, db::quoteName(target) + " = 0",
               "COALESCE(" + db::quoteName(matchColumn) + ", '') = ?", {code});
}

void TCatalog::pDisableStylesBySpecie(const std::string &InSpecie)
{
    clearClientFlag(CatalogDs::CabStyles, "SpecieColumn", InSpecie, "StyleEnabledClient");
}
void TCatalog::pDisableCabBoxConst(const std::string &CBXSet)
{
    clearClientFlag(CatalogDs::TCabBoxConst, "CBXSet", CBXSet, "CBXEnabledClient");
}
void TCatalog::pDisableFACabBoxConst(const std::string &CBXSet)
{
    // Same target as pDisableCabBoxConst, but rows are matched on CBXAbbrev instead of CBXSet.
    clearClientFlag(CatalogDs::TCabBoxConst, "CBXAbbrev", CBXSet, "CBXEnabledClient");
}
void TCatalog::pDisableSpecieChoice(const std::string &SPCSet)
{
    clearClientFlag(CatalogDs::TSpecieChoice, "SPCAbbrev", SPCSet, "SPCEnabledClient");
}
void TCatalog::pDisableCatalogChoice(const std::string &CATSet)
{
    clearClientFlag(CatalogDs::TCatalogChoice, "CATAbbrev", CATSet, "CATEnabledClient");
}
void TCatalog::pDisableStyles(const std::string &StyleSet)
{
    clearClientFlag(CatalogDs::CabStyles, "StyleSet", StyleSet, "StyleEnabledClient");
}

void TCatalog::pDisableRoomParmChoices(const std::string &ChoiceCode,
                                       const std::string &ChoiceAbbrev)
{
    db::Table &t = dataset(CatalogDs::ParmChoices);
    for (const char *column : {"ChoiceCode", "ChoiceAbbrev"})
        if (!t.fieldExists(column))
            throw db::FieldNotFound(std::string("Field '") + column + "' not found", t.tableName());
    if (t.fieldExists("ChoiceEnabledClient")) {
        const std::string code = "COALESCE(\"ChoiceCode\", '') = ?";
        const std::string abbrev = "COALESCE(\"ChoiceAbbrev\", '')";
        // The abbreviation "###" clears every choice of the code except NP, FG and FGU, and
        // through COALESCE a NULL abbreviation counts as '' and is cleared too; any other
        // abbreviation clears only that exact code and abbreviation pair.
        if (ChoiceAbbrev == "###")
            updateRows(CatalogDs::ParmChoices, "\"ChoiceEnabledClient\" = 0",
                       code + " AND " + abbrev + " NOT IN ('NP', 'FG', 'FGU')", {ChoiceCode});
        else
            updateRows(CatalogDs::ParmChoices, "\"ChoiceEnabledClient\" = 0",
                       code + " AND " + abbrev + " = ?", {ChoiceCode, ChoiceAbbrev});
    }
    // The filter is dropped whether or not an update ran, so afterwards the dataset shows all
    // rows.
    t.setFiltered(false);
    t.setFilter(db::Filter());
}

void TCatalog::pTurnWhiteBackOn()
{
    db::Table &t = dataset(CatalogDs::CabStyles);
    // Without StyleEnabledClient nothing is written; otherwise the two listed style abbreviations
    // are set enabled for the client again.
    if (!t.fieldExists("StyleEnabledClient"))
        return;
    updateRows(CatalogDs::CabStyles, "\"StyleEnabledClient\" = 1",
               "\"StyleAbbrev\" IN ('JX*S', 'WZ*S')", {});
}
