#include "catalog/catalog.h"

#include "platform/text/strings.h"

// Room-parameter override flags, the resets of their enabled flags and the display index.

bool TCatalog::fCheckGlobalParmEnabled()
{
    db::Table &t = dataset(CatalogDs::RmParms);
    if (!t.fieldExists("DefaultSelection"))
        return t.field("ParmEnabled").asBool();
    bool result = t.field("DefaultSelection").asBool();
    const std::pair<bool, const char *> overrides[] = {
        {GlobalDuoTone, "DuoTone"},
        {GlobalDODFSpecie, "DODFSpecie"},
        {GlobalExteriorFin, "ExteriorFin"},
        {GlobalBrenmoor, "Brenmoor"},
        {GlobalCustomStyleParms, "CustomStyleParms"}};
    for (const auto &[set, column] : overrides) {
        if (!set)
            continue;
        const db::Field f = t.field(column);
        if (!f.asString().empty())
            result = f.asBool();
    }
    return result;
}

void TCatalog::pSetRmParmEnabled(const std::string &InParmCode, bool InValue)
{
    db::Table &t = dataset(CatalogDs::RmParms);
    const std::string saved = t.indexName();
    t.setIndexName("ParmCodeIndex");
    if (t.findKey({InParmCode})) {
        t.edit();
        t.field("ParmEnabled").set(InValue);
        t.post();
    }
    t.setIndexName(saved);
}

void TCatalog::pResetVeltoStylesRmParms()
{
    for (const char *code : {"FIN", "FOP", "FSN"})
        pSetRmParmEnabled(code, true);
    for (const char *code : {"FN1", "FO1", "FS1", "FN2", "FO2", "FS2"})
        pSetRmParmEnabled(code, false);
}

void TCatalog::pResetOEPullRmParms()
{
    pSetRmParmEnabled("HAN", true);
    pSetRmParmEnabled("HDO", false);
    pSetRmParmEnabled("HDR", false);
}

void TCatalog::pResetVPPullRmParms()
{
    pSetRmParmEnabled("HAN", false);
    pSetRmParmEnabled("HDO", true);
    pSetRmParmEnabled("HDR", true);
}

void TCatalog::pSetRmParmsIndex(const std::string &InIndex)
{
    db::Table &t = dataset(CatalogDs::RmParms);
    // An open table switches its index in place: a catalog file is never replaced under an open
    // table, and reopening it would cost a new connection on every quote the dealer picks.
    t.setIndexName("PRIMARY");
    if (!t.isOpen()) {
        t.setKey(tableKey(catalogDesc(CatalogDs::RmParms), true));
        t.open();
    }
    // The names are compared as the table reports them, so only an index whose reported name
    // is in upper case can be chosen; it is then set in the case given.
    const std::string wanted = text::toUpper(InIndex);
    for (const auto &index : t.definition().indexes)
        if (index.name == wanted) {
            t.setIndexName(InIndex);
            break;
        }
    t.first();
}
