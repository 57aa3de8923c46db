// Edits of the compatibility masks: toggles of one option position, the reset of the current
// style's options from the choices' masks, copies of one style's option position to others and
// of one mask position to another. Each edit runs in one transaction on a dataset of its own,
// so a failure writes nothing and the catalog's datasets keep their filters and current rows.

#include "catalog/catalog.h"

#include "catalog/masks.h"
#include "platform/db/error.h"

#include <stdexcept>

namespace {

constexpr CatalogDs Sty = CatalogDs::CabStyles;
constexpr CatalogDs Choices = CatalogDs::ParmChoices;
constexpr CatalogDs Options = CatalogDs::TParmOptions;

// The character at 1-based position n; "N" outside the text.
char maskChar(const std::string &mask, int n)
{
    return n >= 1 && std::size_t(n) <= mask.size() ? mask[std::size_t(n) - 1] : 'N';
}

// A dataset over one table of the transaction's files.
struct TxTable
{
    TxTable(db::Transaction &tx, const db::Table &like)
    {
        t.setDirectory(tx.database().directory());
        t.setTableName(like.tableName());
        t.setKey(tx.database().key());
        t.setDatabase(&tx.database());
        t.open();
    }
    db::Table t;
};

// Writes `c` at position n of column `column` of the row being edited, padding the text with
// "N" up to n and keeping the rest. Nothing for n below 1; a position the column cannot hold
// raises std::out_of_range.
void writeMaskChar(db::Table &row, const std::string &column, int n, char c)
{
    if (n < 1)
        return;
    db::Field field = row.field(column);
    if (field.column().type == db::ColumnType::Char && n > field.column().width)
        throw std::out_of_range("position " + std::to_string(n) + " is beyond the " +
                                std::to_string(field.column().width) + " characters of " + column);
    std::string text = field.asString();
    if (text.size() < std::size_t(n))
        text.resize(std::size_t(n), 'N');
    text[std::size_t(n) - 1] = c;
    row.edit();
    row.field(column).set(text);
    row.post();
}

} // namespace

std::unique_ptr<db::Transaction> TCatalog::maskTransaction(CatalogDs id)
{
    db::Table &t = dataset(id);
    return std::make_unique<db::Transaction>(t.directory(), tableKey(catalogDesc(id), true),
                                             std::vector<std::string>{t.tableName()});
}

namespace {

void toggle(db::Table &options, const std::string &column, int choiceNo,
            std::unique_ptr<db::Transaction> tx)
{
    if (options.recordCount() == 0)
        return;
    const std::int64_t row = options.bookmark();
    {
        TxTable edit(*tx, options);
        if (!edit.t.gotoBookmark(row))
            return;
        const char now = maskChar(edit.t.field(column).asString(), choiceNo);
        writeMaskChar(edit.t, column, choiceNo, now == 'Y' ? 'n' : 'Y');
    }
    tx->commit();
    options.refresh();
}

} // namespace

void TCatalog::pToggleOKStatus()
{
    toggle(dataset(Options), "STY-" + fGetCurrStyleAbbrev(), integer(Choices, "ChoiceNo"),
           maskTransaction(Options));
}

void TCatalog::pToggleSpecieOKStatus()
{
    toggle(dataset(Options), "SPC-" + fGetSpecieChoiceAbbrev(), integer(Choices, "ChoiceNo"),
           maskTransaction(Options));
}

void TCatalog::pResetCurrentStyleFinOptions()
{
    const std::string column = "STY-" + fGetCurrStyleAbbrev();
    const int styleNo = integer(Sty, "StyleNo");
    db::Table &choices = dataset(Choices);
    db::Table &options = dataset(Options);
    db::Transaction tx(choices.directory(), tableKey(catalogDesc(Options), true),
                       {options.tableName(), choices.tableName()});
    {
        TxTable walk(tx, choices);
        walk.t.setFilter(choices.filter());
        walk.t.setFiltered(choices.filtered());
        TxTable edit(tx, options);
        for (walk.t.first(); !walk.t.eof(); walk.t.next()) {
            const std::string mask = walk.t.field("StyleMask").asString();
            // The style's character, or none when the style lies beyond the mask.
            const std::string c = styleNo >= 1 && std::size_t(styleNo) <= mask.size()
                                      ? mask.substr(std::size_t(styleNo) - 1, 1)
                                      : std::string();
            edit.t.setFilter(db::Filter()
                                 .equal("ParmNo", walk.t.field("ParmNo").value())
                                 .equal("ChoiceNo", walk.t.field("ChoiceNo").value()));
            edit.t.setFiltered(true);
            if (edit.t.isEmpty())
                continue;
            std::string filled;
            for (std::size_t i = 0; i < edit.t.field(column).asString().size(); ++i)
                filled += c;
            edit.t.edit();
            edit.t.field(column).set(filled);
            edit.t.post();
        }
    }
    tx.commit();
    options.refresh();
}

void TCatalog::changeFinOption(db::Transaction &tx, CatalogDs InTable, int InTo,
                               const std::string &InStyleFrom, const std::string &InStyleTo,
                               const db::Filter &InFilter)
{
    TxTable edit(tx, dataset(InTable));
    if (!edit.t.fieldExists(InStyleFrom))
        return;
    edit.t.setIndexName("PRIMARY");
    edit.t.setFilter(InFilter);
    edit.t.setFiltered(true);
    for (edit.t.first(); !edit.t.eof(); edit.t.next())
        writeMaskChar(edit.t, InStyleTo, InTo,
                      maskChar(edit.t.field(InStyleFrom).asString(), InTo));
}

void TCatalog::pChangeFinOptionForAll(CatalogDs InTable, int InTo, const std::string &InStyleFrom,
                                      const std::string &InStyleTo, const db::Filter &InFilter)
{
    auto tx = maskTransaction(InTable);
    changeFinOption(*tx, InTable, InTo, InStyleFrom, InStyleTo, InFilter);
    tx->commit();
    dataset(InTable).refresh();
}

void TCatalog::pCycleAllStylesChangeFinOption(const db::Filter &InFilter,
                                              const std::string &InCabStyle,
                                              const std::string &InSpecie, int InChoiceNo)
{
    db::Table &styles = dataset(Sty);
    auto tx = maskTransaction(Options);
    {
        // The styles are walked on a dataset of their own, filtered as the catalog's are.
        db::Table walk;
        walk.setDirectory(styles.directory());
        walk.setTableName(styles.tableName());
        walk.setKey(tableKey(catalogDesc(Sty), true));
        walk.open();
        walk.setFilter(styles.filter());
        walk.setFiltered(styles.filtered());
        for (walk.first(); !walk.eof(); walk.next()) {
            const std::string abbrev = walk.field("StyleAbbrev").asString();
            if (abbrev == InCabStyle)
                continue;
            if (!InSpecie.empty() && walk.field("SpecieColumn").asString() != InSpecie)
                continue;
            changeFinOption(*tx, Options, InChoiceNo, "STY-" + InCabStyle, "STY-" + abbrev,
                            InFilter);
        }
    }
    tx->commit();
    dataset(Options).refresh();
}

void TCatalog::pCopyMaskValueToMaskValue(CatalogDs InTable, int InFrom, int InTo)
{
    db::Table &table = dataset(InTable);
    auto tx = maskTransaction(InTable);
    {
        TxTable edit(*tx, table);
        edit.t.setIndexName("PRIMARY");
        edit.t.setFilter(table.filter());
        edit.t.setFiltered(table.filtered());
        for (edit.t.first(); !edit.t.eof(); edit.t.next())
            writeMaskChar(edit.t, "StyleMask", InTo,
                          maskChar(edit.t.field("StyleMask").asString(), InFrom));
    }
    tx->commit();
    table.refresh();
}
