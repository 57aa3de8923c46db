// The selections-by-style tables: per style (or species) the room-parameter choices it allows
// with the finish options each has, and the same grouped by options; and the switch of the
// room-parameter table between its regular and duo-tone versions.

#include "catalog/catalog.h"

#include "catalog/masks.h"
#include "platform/db/error.h"
#include "platform/ui/prompts.h"

#include <array>

namespace {

constexpr CatalogDs Sel = CatalogDs::TSelByStyle;
constexpr CatalogDs Grp = CatalogDs::TGroupSelByStyle;
constexpr CatalogDs Choices = CatalogDs::ParmChoices;
constexpr CatalogDs Options = CatalogDs::TParmOptions;

// Puts a dataset's filter, filtering and current row back when it goes out of scope, so a
// writer leaves the tables it walks as it found them also when it fails.
class ViewKeeper
{
public:
    // Takes the filter, the filtering flag and the bookmark when the object is built.
    explicit ViewKeeper(db::Table &t)
        : m_t(t), m_filter(t.filter()), m_filtered(t.filtered()), m_row(t.bookmark())
    {
    }
    ~ViewKeeper()
    {
        m_t.setFilter(m_filter);
        m_t.setFiltered(m_filtered);
        // Only a nonzero bookmark is returned to; otherwise the filter is restored and the current
        // row is not moved.
        if (m_row)
            m_t.gotoBookmark(m_row);
    }
    ViewKeeper(const ViewKeeper &) = delete;
    ViewKeeper &operator=(const ViewKeeper &) = delete;

private:
    db::Table &m_t;
    db::Filter m_filter;
    bool m_filtered;
    std::int64_t m_row;
};

// Appends a row of a selection table: its five columns in order.
void appendSelection(db::Table &t, const std::array<std::string, 5> &values)
{
    // The values must come in this column order.
    static const char *const columns[] = {"StyleName", "StyleSpecie", "ChoiceCode", "ChoiceName",
                                          "MaskComment"};
    t.append();
    for (std::size_t i = 0; i < values.size(); ++i)
        t.field(columns[i]).set(values[i]);
    t.post();
}

// Only trailing spaces are removed; tabs and other blanks stay.
std::string trimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

// The two selection tables on the connection of a write in progress.
struct TCatalog::SelectionTables
{
    SelectionTables(db::Transaction &tx, db::Table &sel, db::Table &grp)
    {
        // Each copy opens the table named like the shared dataset, but on the transaction's
        // database and key, so its writes belong to the transaction.
        for (auto [t, like] : {std::pair{&selections, &sel}, std::pair{&groups, &grp}}) {
            t->setDirectory(tx.database().directory());
            t->setTableName(like->tableName());
            t->setKey(tx.database().key());
            t->setDatabase(&tx.database());
            t->open();
        }
    }
    db::Table selections;
    db::Table groups;
};

db::Table &TCatalog::selectionTable(CatalogDs id)
{
    // While a write is running, m_selections sends every caller to the transaction's copies.
    // Otherwise the shared dataset is opened on first use.
    if (m_selections)
        return id == Sel ? m_selections->selections : m_selections->groups;
    db::Table &t = dataset(id);
    if (!t.isOpen())
        openOnIndex(t, catalogDesc(id), "", true);
    return t;
}

// Opens a transaction over both selection tables and sends writes to copies on it. Walks the
// enabled rows and commits only after the copies and the row-view guards are gone. An exception
// skips the commit.
void TCatalog::writeSelections(CatalogDs walked, const std::string &enabledColumn,
                               const std::string &abbrevColumn, const std::string &InValue,
                               bool styles)
{
    db::Table &sel = dataset(Sel);
    db::Table &grp = dataset(Grp);
    db::Table &rows = dataset(walked);
    db::Transaction tx(sel.directory(), tableKey(catalogDesc(Sel), true),
                       {sel.tableName(), grp.tableName()});
    {
        SelectionTables tables(tx, sel, grp);
        m_selections = &tables;
        struct Reset
        {
            SelectionTables *&p;
            // Clears the redirect on every exit, including a throw, so later calls do not use the
            // destroyed copies.
            ~Reset() { p = nullptr; }
        } reset{m_selections};
        // Declared after reset, so these are destroyed first and restore the walked views while
        // the copies are still open.
        ViewKeeper keepRows(rows), keepChoices(dataset(Choices)), keepOptions(dataset(Options));

        // The group table is emptied once, but the selection table once per walked row. Groups
        // therefore build up over all rows, while selections hold only the current row's choices.
        tables.groups.emptyTable();
        // The enabled column name gets GlobalOEVPType appended, so the flag is read for the
        // current price version type.
        db::Filter f = db::Filter().equal(enabledColumn + GlobalOEVPType, true);
        if (!InValue.empty())
            f.equal(abbrevColumn, InValue);
        rows.setFilter(f);
        rows.setFiltered(true);
        // Read once from the current RmParms row; every walked row gets the same code.
        const std::string parmCode = text(CatalogDs::RmParms, "ParmCode");
        for (rows.first(); !rows.eof(); rows.next()) {
            tables.selections.emptyTable();
            // A species walk passes style number 1 and an empty abbreviation.
            pCycleRmParmChoices(styles ? int(rows.field("StyleNo").asInt()) : 1,
                                styles ? rows.field("StyleAbbrev").asString() : std::string(),
                                rows.field("SpecieColumn").asString(), parmCode);
            pGroupLikeChoicesTogether();
        }
    }
    tx.commit();
    for (CatalogDs id : {Sel, Grp}) {
        db::Table &t = dataset(id);
        if (t.isOpen())
            t.refresh();
        else
            selectionTable(id);
    }
}

void TCatalog::pWriteCabStyleSelections(const std::string &InStyle)
{
    writeSelections(CatalogDs::CabStyles, "StyleEnabled", "StyleAbbrev", InStyle, true);
}

void TCatalog::pWriteSpecieSelections(const std::string &InSpecie)
{
    writeSelections(CatalogDs::TSpecieChoice, "SPCEnabled", "SPCAbbrev", InSpecie, false);
}

void TCatalog::pCycleRmParmChoices(int InStyleNo, const std::string &InStyleAbbrev,
                                   const std::string &InStyleSpecie,
                                   const std::string &InChoiceCode)
{
    db::Table &choices = dataset(Choices);
    // The enabled column carries the GlobalEnabledType suffix. The style mask then decides per
    // choice.
    choices.setFilter(db::Filter()
                          .equal("ChoiceCode", InChoiceCode)
                          .equal("ChoiceEnabled" + GlobalEnabledType, true));
    choices.setFiltered(true);
    for (choices.first(); !choices.eof(); choices.next()) {
        if (!catalog::maskAllows(choices.field("StyleMask").asString(), InStyleNo))
            continue;
        const std::string opts =
            fCycleRmParmChoiceOpts(int(choices.field("ParmNo").asInt()),
                                   int(choices.field("ChoiceNo").asInt()), InStyleAbbrev);
        pWriteSelections(InStyleAbbrev, InStyleSpecie, choices.field("ChoiceCode").asString(),
                         choices.field("ChoiceName").asString(), opts);
    }
}

std::string TCatalog::fCycleRmParmChoiceOpts(int InParmNo, int InChoiceNo,
                                             const std::string &InStyleAbbrev)
{
    db::Table &options = dataset(Options);
    options.setFilter(db::Filter().equal("AssocParmNo", InParmNo));
    options.setFiltered(true);
    // With an empty abbreviation, as in a species walk, the column is "STY-". The result reads
    // like "[A] [B] ", with a trailing blank.
    const std::string column = "STY-" + InStyleAbbrev;
    std::string out;
    for (options.first(); !options.eof(); options.next())
        if (catalog::maskAllows(options.field(column).asString(), InChoiceNo))
            out += "[" + options.field("ChoiceName").asString() + "] ";
    return out;
}

void TCatalog::pWriteSelections(const std::string &InStyleAbbrev, const std::string &InStyleSpecie,
                                const std::string &InChoiceCode, const std::string &InChoiceName,
                                const std::string &OptsAvailable)
{
    appendSelection(selectionTable(Sel),
                    {InStyleAbbrev, InStyleSpecie, InChoiceCode, InChoiceName, OptsAvailable});
}

namespace {

// Reopens the table for exclusive use to empty it, then reopens it shared. On failure it first
// goes back to shared use, then rethrows.
void emptyExclusively(db::Table &t)
{
    t.close();
    t.setExclusive(true);
    try {
        t.open();
        t.emptyTable();
    } catch (...) {
        t.close();
        t.setExclusive(false);
        t.open();
        throw;
    }
    t.close();
    t.setExclusive(false);
    t.open();
}

} // namespace

void TCatalog::pInitializeTSelByStyle()
{
    emptyExclusively(selectionTable(Sel));
}

void TCatalog::pInitializeTGroupSelByStyle()
{
    emptyExclusively(selectionTable(Grp));
}

void TCatalog::pGroupLikeChoicesTogether()
{
    db::Table &t = selectionTable(Sel);
    for (t.first(); !t.eof(); t.next())
        pCompareAvailOpts(t.field("StyleName").asString(), t.field("StyleSpecie").asString(),
                          t.field("ChoiceCode").asString(), t.field("ChoiceName").asString(),
                          t.field("MaskComment").asString());
}

void TCatalog::pCompareAvailOpts(const std::string &InStyleName, const std::string &InStyleSpecie,
                                 const std::string &InChoiceCode, const std::string &InChoiceName,
                                 const std::string &InMaskComment)
{
    db::Table &t = selectionTable(Grp);
    t.setFilter(db::Filter().equal("StyleName", InStyleName));
    t.setFiltered(true);
    bool found = false;
    // The options text ends in a blank, which the stored text drops.
    const std::string wanted = trimmedRight(InMaskComment);
    // The first group row of the same style with equal options gets this name appended ("A; B").
    // Otherwise a new group row is added.
    for (t.first(); !t.eof(); t.next())
        if (trimmedRight(t.field("MaskComment").asString()) == wanted) {
            const std::string names = t.field("ChoiceName").asString() + "; " + InChoiceName;
            t.edit();
            t.field("ChoiceName").set(names);
            t.post();
            found = true;
            break;
        }
    if (!found)
        appendSelection(t, {InStyleName, InStyleSpecie, InChoiceCode, InChoiceName, InMaskComment});
    // Filtering is turned off, but the style filter stays set on the table.
    t.setFiltered(false);
}

void TCatalog::pSetGroupSelByStyleIndex(const std::string &InIndex)
{
    db::Table &t = selectionTable(Grp);
    // The table is closed and reopened to change its index.
    t.close();
    t.setIndexName(InIndex);
    t.open();
}

// --- the room-parameter table ---------------------------------------------------------------

std::string TCatalog::fGetCurrParmName()
{
    return text(CatalogDs::RmParms, "ParmName");
}

void TCatalog::useRoomParms(const std::string &name, const std::string &InVersData, bool InDecrypt)
{
    const auto version = catalog::checkPriceVersion(InVersData);
    // An invalid version shows an error and changes nothing.
    if (!version) {
        ui::prompts().error("Price version \"" + InVersData + "\" is not valid.");
        return;
    }
    db::Table &t = dataset(CatalogDs::RmParms);
    const db::TableDesc &desc = *catalog::findTable(name);
    const std::string file = name + *version;
    // Already open on this file: nothing to do.
    if (t.isOpen() && t.tableName() == file)
        return;
    // The new table opens first; only then is the old one let go.
    try {
        // The probe closes at the end of this block. If it cannot open, the current table is left
        // open and untouched.
        db::Table probe;
        probe.setDirectory(t.directory());
        probe.setTableName(file);
        probe.setKey(tableKey(desc, InDecrypt));
        probe.open();
    } catch (const db::Error &e) {
        ui::prompts().error(e.what());
        return;
    }
    const std::string oldName = t.tableName();
    const bool wasOpen = t.isOpen();
    // An open table keeps its index; a closed one takes the table's default index.
    const std::string index = wasOpen ? t.indexName() : defaultIndex(desc);
    t.close();
    t.setTableName(file);
    // The numbers of the codes are looked up again in the other table.
    m_parmNumbers = {};
    try {
        openOnIndex(t, desc, index, InDecrypt);
    } catch (const db::Error &e) {
        // Goes back to the old name, and reopens it only if it was open before.
        t.close();
        t.setTableName(oldName);
        if (wasOpen)
            openOnIndex(t, desc, index, InDecrypt);
        ui::prompts().error(e.what());
    }
}

void TCatalog::pUseRegularRoomParms(const std::string &InVersData, bool InDecrypt)
{
    useRoomParms("RoomParms", InVersData, InDecrypt);
}

void TCatalog::pUseDuoToneRoomParms(const std::string &InVersData, bool InDecrypt)
{
    useRoomParms("RoomParmsDuo", InVersData, InDecrypt);
}
