/*
 * Builds and caches the in-memory lists the catalog offers: modifications per group, choices per
 * parameter number and the enabled parameter names, together with smaller loaders that walk or
 * query single tables. CreateLists compares a snapshot of global switches and table revisions with
 * the one the cached lists were built from, and copies the cached lists back when they are equal.
 * Bad references met while building are recorded in ListProblems and logged rather than thrown.
 * Most walks move the current row of a shared dataset and leave it past the end;
 * fGetParmChoiceEntries puts the row back, and fGetStyleAbbrev puts the index back.
 */
#include "catalog/catalog.h"

#include "catalog/choice_tables.h"
#include "catalog/index_switch.h"
#include "catalog/parm_registry.h"
#include "platform/db/database.h"
#include "platform/db/readscope.h"
#include "platform/ui/prompts.h"

#include <QDebug>

#include <algorithm>

// Map: the lists of modifications, choices and parameter names; styles and filters; metal
// doors; the small loaders and queries.

namespace {

using Ds = CatalogDs;

} // namespace

// --- the lists -----------------------------------------------------------------------------

void TCatalog::listProblem(const std::string &line)
{
    // Problems are kept, so they travel with the cached lists, and also logged.
    ListProblems.push_back(line);
    qWarning().noquote() << "catalog lists:" << QString::fromStdString(line);
}

void TCatalog::addItem(std::vector<ItemList> &lists, int index, ListItem item, const char *what)
{
    // An index outside the list, e.g. group 12 when the list has slots 0 to 10, is reported with
    // the item's name and number and the item is dropped, so one bad row cannot stop the build.
    if (index < 0 || std::size_t(index) >= lists.size()) {
        listProblem(std::string(what) + " \"" + item.name + "\" (" + std::to_string(item.number) +
                    ") names " + std::to_string(index) + ", which the catalog does not have");
        return;
    }
    lists[std::size_t(index)].push_back(std::move(item));
}

TCatalog::ListInputs TCatalog::listInputs()
{
    // The snapshot holds the global switches that decide which rows are enabled, the enabled and
    // OEVP types, and then one revision per table read; CreateLists treats equal snapshots as
    // meaning the cached lists still hold.
    ListInputs in{{GlobalDuoTone, GlobalDODFSpecie, GlobalExteriorFin, GlobalBrenmoor,
                   GlobalCustomStyleParms, inCustCab},
                  GlobalEnabledType,
                  GlobalOEVPType,
                  {}};
    // The tables the lists are read from (every own choice table, whether RoomParms has its
    // code or not); the registry of codes never changes, so they are named once.
    static const std::vector<Ds> read = [] {
        // Built on the first call only, in a fixed order, so revisions from two calls compare
        // position by position.
        std::vector<Ds> ids = {Ds::CabGroups, Ds::CabMods, Ds::RmParms, catalog::tables::kStyles.ds,
                               catalog::tables::kParmChoices.ds};
        for (const std::string &code : catalog::ownTableCodes())
            ids.push_back(catalog::findParm(code)->choices()->ds);
        return ids;
    }();
    for (const Ds id : read) {
        db::Table &t = dataset(id);
        // A closed table counts as revision 0.
        in.revisions.push_back(t.isOpen() ? t.revision() : 0);
    }
    return in;
}

void TCatalog::CreateLists()
{
    // One read of each catalog file for the whole walk, not a lock and a check per row read.
    db::ReadScope catalogReads(directory());
    // On a match the cached lists, problems included, are copied back and no table is walked.
    if (m_builtLists && m_builtLists->from == listInputs()) {
        ModsList = m_builtLists->mods;
        ParmsList = m_builtLists->parms;
        ParmNames = m_builtLists->names;
        ListProblems = m_builtLists->problems;
        return;
    }
    // The cache is dropped before rebuilding, so an exception during the walk leaves no cache
    // claiming to match the new inputs.
    m_builtLists.reset();
    ListProblems.clear();
    CreateModsList();
    CreateParmsList(inCustCab);
    CreateParmNames();
    // Read after the walk: a table the walk found changed was read again.
    m_builtLists = BuiltLists{listInputs(), ModsList, ParmsList, ParmNames, ListProblems};
}

void TCatalog::DestroyLists()
{
    // After a failed open nothing was built, so there is nothing to destroy.
    if (OpenFailed)
        return;
    DestroyModsList();
    DestroyParmsList();
    ParmNames.clear();
}

void TCatalog::CreateModsList()
{
    // One slot per group number from 0 to the last group number, so a modification's GroupNo
    // indexes its list directly.
    ModsList.assign(std::size_t(fGetLastGroupNo()) + 1, {});
    db::Table &mods = dataset(Ds::CabMods);
    for (mods.first(); !mods.eof(); mods.next())
        if (fGetCurrModEnabled())
            addItem(ModsList, integer(Ds::CabMods, "GroupNo"),
                    {shortText(Ds::CabMods, "ModName"), integer(Ds::CabMods, "ModNo")},
                    "Modification");
}

void TCatalog::CreateParmsList(bool inCustCab)
{
    // Sized by the highest parameter number, so gaps in the numbering lose nothing.
    int highest = 0;
    db::Table &parms = dataset(Ds::RmParms);
    for (parms.first(); !parms.eof(); parms.next())
        highest = std::max(highest, integer(Ds::RmParms, "ParmNo"));
    // E.g. parameter numbers 3 and 7 give eight slots, 0 to 7.
    ParmsList.assign(std::size_t(highest) + 1, {});

    // Walks one choice table; enabled is a member-function pointer called on the row just reached,
    // and admits adds a condition for that table.
    const auto addTable = [&](const catalog::ChoiceTable &table, int parmNo, auto admits) {
        db::Table &t = dataset(table.ds);
        for (t.first(); !t.eof(); t.next())
            if ((this->*table.enabled)() && admits())
                addItem(ParmsList, parmNo,
                        {shortText(table.ds, table.name), integer(table.ds, table.no)}, "Choice");
    };
    // Styles are listed only when a parameter with code STY exists; inside a custom-cabinet build
    // only the styles fGetAllowCustCab admits are taken.
    if (const int styleParm = GetParmNo("STY"); styleParm > 0)
        addTable(catalog::tables::kStyles, styleParm,
                 [&] { return !inCustCab || fGetAllowCustCab(); });
    // Each own choice table feeds the list of its parameter's number; a code without a parameter
    // number above 0 is skipped.
    for (const std::string &code : catalog::ownTableCodes())
        if (const int parmNo = GetParmNo(code); parmNo > 0)
            addTable(*catalog::findParm(code)->choices(), parmNo, [] { return true; });

    const catalog::ChoiceTable &generic = catalog::tables::kParmChoices;
    db::Table &choices = dataset(generic.ds);
    // Generic choices name their parameter through their own ParmNo column, so one table feeds
    // many lists; a ParmNo above the highest in RmParms ends up in ListProblems.
    for (choices.first(); !choices.eof(); choices.next())
        if (fGetCurrChoiceEnabled())
            addItem(ParmsList, integer(generic.ds, "ParmNo"),
                    {shortText(generic.ds, generic.name), integer(generic.ds, generic.no)},
                    "Choice");
}

std::vector<catalog::ChoiceEntry> TCatalog::fGetParmChoiceEntries(int ParmNo)
{
    const catalog::ChoiceTable &generic = catalog::tables::kParmChoices;
    db::Table &choices = dataset(generic.ds);
    std::vector<catalog::ChoiceEntry> entries;
    // An empty table returns at once, before any bookmark is taken.
    if (choices.isEmpty())
        return entries;
    // The walk moves the row; the bookmark puts the caller's current choice back afterwards.
    const std::int64_t current = choices.bookmark();
    for (choices.first(); !choices.eof(); choices.next())
        if (integer(generic.ds, "ParmNo") == ParmNo)
            entries.push_back(
                {{shortText(generic.ds, generic.name), integer(generic.ds, generic.no)},
                 !fGetCurrChoiceEnabled()});
    choices.gotoBookmark(current);
    return entries;
}

void TCatalog::CreateParmNames()
{
    ParmNames.clear();
    db::Table &parms = dataset(Ds::RmParms);
    for (parms.first(); !parms.eof(); parms.next())
        if (fCheckGlobalParmEnabled())
            ParmNames.push_back(
                {shortText(Ds::RmParms, "ParmName"), integer(Ds::RmParms, "ParmNo")});
}

// --- styles --------------------------------------------------------------------------------

std::vector<std::string> TCatalog::fLoadAvailStyles()
{
    std::vector<std::string> names;
    db::Table &styles = dataset(Ds::CabStyles);
    // Walks under whatever filter and index the styles dataset has, and leaves it past the last
    // row.
    for (styles.first(); !styles.eof(); styles.next())
        if (fGetStyleEnabled())
            names.push_back(text(Ds::CabStyles, "StyleName"));
    return names;
}

void TCatalog::pSetCabStylesFilter(const db::Filter &InFilter)
{
    dataset(Ds::CabStyles).setFilter(InFilter);
    dataset(Ds::CabStyles).setFiltered(true);
}

void TCatalog::pClearCabStylesFilter()
{
    dataset(Ds::CabStyles).setFilter({});
    dataset(Ds::CabStyles).setFiltered(false);
}

std::string TCatalog::fGetStyleAbbrev(const std::string &StyleNameIn)
{
    // The switch is undone when the function returns, after the abbreviation has been read; a
    // missing name gives an empty string.
    catalog::IndexSwitch byName(dataset(Ds::CabStyles), "StyleName");
    return dataset(Ds::CabStyles).findKey({StyleNameIn}) ? text(Ds::CabStyles, "StyleAbbrev") : "";
}

void TCatalog::pSetCabStylesIndexToStyleName()
{
    // Saves into one member, so each call must be followed by pClearCabStylesIndex before the
    // next; calling it twice saves StyleName itself and loses the first index.
    m_savedStylesIndex = dataset(Ds::CabStyles).indexName();
    dataset(Ds::CabStyles).setIndexName("StyleName");
}

void TCatalog::pClearCabStylesIndex()
{
    dataset(Ds::CabStyles).setIndexName(m_savedStylesIndex);
}

// --- metal doors ---------------------------------------------------------------------------

std::vector<std::string> TCatalog::fLoadMtlDoorDrawerList()
{
    std::vector<std::string> styles;
    std::string last;
    db::Table &t = dataset(Ds::tCustMtlPricing);
    for (t.first(); !t.eof(); t.next()) {
        const std::string style = text(Ds::tCustMtlPricing, "CabStyle");
        // Only a style equal to the previous row's is skipped, so rows of one style must be
        // adjacent; e.g. A, A, INSERT, B, A gives A, B, A. INSERT rows are left out but still
        // count as the previous style.
        if (style == last)
            continue;
        if (style != "INSERT")
            styles.push_back(style);
        last = style;
    }
    return styles;
}

std::vector<std::string> TCatalog::fLoadMtlDoorDrawerInsertList(int InPartType)
{
    // For these three part types one named insert is left out of the list.
    const bool withoutParapan = InPartType == 1410 || InPartType == 1610 || InPartType == 2410;
    std::vector<std::string> inserts;
    db::Table &t = dataset(Ds::tCustMtlLegend);
    for (t.first(); !t.eof(); t.next()) {
        std::string name = text(Ds::tCustMtlLegend, "InsertName");
        if (!(withoutParapan && name == "Parapan"))
            inserts.push_back(std::move(name));
    }
    return inserts;
}

int TCatalog::fGetMtlLegendPriceType(const std::string &InInsertName)
{
    // Looks the insert up on the legend's current index; 0 when it is missing.
    return dataset(Ds::tCustMtlLegend).findKey({InInsertName})
               ? integer(Ds::tCustMtlLegend, "PriceType")
               : 0;
}

// --- small loaders -------------------------------------------------------------------------

std::vector<std::string> TCatalog::fLoadAvailFinishes()
{
    std::vector<std::string> names;
    db::Table &choices = dataset(Ds::ParmChoices);
    choices.setFilter(db::Filter().equal("ChoiceCode", "FIN"));
    choices.setFiltered(true);
    for (choices.first(); !choices.eof(); choices.next())
        names.push_back(text(Ds::ParmChoices, "ChoiceName"));
    // Filtering is switched off again afterwards, but the FIN filter expression stays set on the
    // dataset.
    choices.setFiltered(false);
    return names;
}

int TCatalog::fGetParmChoicesChoiceNo()
{
    return integer(Ds::ParmChoices, "ChoiceNo");
}

std::string TCatalog::fGetParmChoiceOptChoiceCode()
{
    return text(Ds::TParmOptions, "ChoiceCode");
}

std::vector<std::string> TCatalog::queryNames(CatalogDs id, const std::string &sql,
                                              const std::vector<db::Value> &params,
                                              const std::string &column)
{
    const db::Table &table = dataset(id);
    std::vector<std::string> values;
    try {
        // Runs the statement through a separate connection opened on the table's directory with
        // its key, not through the open dataset.
        db::Database database(table.directory(), tableKey(catalogDesc(id), true));
        db::Query q = database.query(sql, params);
        for (q.first(); !q.eof(); q.next())
            values.push_back(q.field(column).asString());
    } catch (const db::Error &) {
        ui::prompts().error(sql);
        values.clear();
    }
    return values;
}

std::string TCatalog::fGetCabStyleStringValues(const std::string &InField, const std::string &InVal,
                                               const std::string &Outfield)
{
    // The names go into the statement: only columns the table has are taken.
    const db::Table &styles = dataset(Ds::CabStyles);
    // The names are spliced into the statement, so a name the table lacks throws FieldNotFound
    // before any query is built.
    for (const std::string *name : {&InField, &Outfield})
        if (!styles.fieldExists(*name))
            throw db::FieldNotFound("field not found: " + *name, styles.tableName());
    const std::vector<std::string> values = queryNames(
        Ds::CabStyles,
        "SELECT " + db::quoteName(Outfield) + " FROM " + db::quoteName(styles.tableName()) +
            " WHERE " + db::quoteName(InField) + " = ?",
        {InVal}, Outfield);
    // Only the first matching row counts; no match gives an empty string.
    return values.empty() ? "" : values.front();
}

std::vector<std::string> TCatalog::fgetToePlatforms()
{
    // Returns the names of the parts of PartType 44, sorted by name, or an empty list after a
    // database error.
    return queryNames(Ds::Cabinets,
                      "SELECT \"PartName\" FROM " +
                          db::quoteName(dataset(Ds::Cabinets).tableName()) +
                          " WHERE \"PartType\" = 44 ORDER BY \"PartName\"",
                      {}, "PartName");
}
