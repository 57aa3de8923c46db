// TCatalog: the dealer set-up as one change over the five tables with client flags. The copies
// and clears one by one each commit on their own; a set-up stopped between them would leave the
// dealer with some options applied and others not.

#include "catalog/catalog.h"

#include "catalog/datasets.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace {

// The tables in the order of their client-default copies.
const CatalogDs kClientTables[] = {CatalogDs::ParmChoices, CatalogDs::TCabBoxConst,
                                   CatalogDs::TSpecieChoice, CatalogDs::TCatalogChoice,
                                   CatalogDs::CabStyles};

struct ClearTarget
{
    CatalogDs id;
    const char *match;
    const char *target;
};

ClearTarget clearTarget(TCatalog::ClientClearKind kind)
{
    using K = TCatalog::ClientClearKind;
    switch (kind) {
    case K::BoxSet:
        return {CatalogDs::TCabBoxConst, "CBXSet", "CBXEnabledClient"};
    case K::FramelessBox:
        return {CatalogDs::TCabBoxConst, "CBXAbbrev", "CBXEnabledClient"};
    case K::CatalogChoice:
        return {CatalogDs::TCatalogChoice, "CATAbbrev", "CATEnabledClient"};
    case K::SpecieChoice:
        return {CatalogDs::TSpecieChoice, "SPCAbbrev", "SPCEnabledClient"};
    case K::StylesOfSpecie:
        return {CatalogDs::CabStyles, "SpecieColumn", "StyleEnabledClient"};
    case K::RoomParmChoice:
        return {CatalogDs::ParmChoices, "ChoiceAbbrev", "ChoiceEnabledClient"};
    }
    throw std::logic_error("unknown client clear");
}

struct Statement
{
    std::string sql;
    std::vector<db::Value> params;
};

} // namespace

void TCatalog::pSetUpClientFlags(const std::vector<ClientClear> &clears)
{
    const auto require = [this](CatalogDs id, const std::string &column) {
        db::Table &t = dataset(id);
        if (!t.fieldExists(column))
            throw db::FieldNotFound("Field '" + column + "' not found", t.tableName());
    };
    const auto table = [this](CatalogDs id) { return db::quoteName(dataset(id).tableName()); };

    std::vector<Statement> statements;
    for (CatalogDs id : kClientTables) {
        const auto [source, target] = clientDefaultColumns(id);
        // Older price versions carry no client column in some of the tables; the set-up
        // restricts nothing there unless a clear asks for it (checked below).
        if (!dataset(id).fieldExists(target))
            continue;
        require(id, source);
        statements.push_back({"UPDATE " + table(id) + " SET " + db::quoteName(target) + " = " +
                                  db::quoteName(source),
                              {}});
    }
    for (const ClientClear &clear : clears) {
        const ClearTarget t = clearTarget(clear.kind);
        require(t.id, t.match);
        require(t.id, t.target);
        // An empty text and NULL read the same, so an empty code matches both; any other code
        // is compared as it is, which spares the function on every row.
        const auto matches = [](const std::string &column, const std::string &code) {
            return (code.empty() ? "COALESCE(" + db::quoteName(column) + ", '')"
                                 : db::quoteName(column)) +
                   " = ?";
        };
        std::string where = matches(t.match, clear.code);
        std::vector<db::Value> params = {clear.code};
        if (clear.kind == ClientClearKind::RoomParmChoice) {
            require(t.id, "ChoiceCode");
            where = matches("ChoiceCode", clear.parmCode) + " AND " + where;
            params.insert(params.begin(), clear.parmCode);
        }
        statements.push_back(
            {"UPDATE " + table(t.id) + " SET " + db::quoteName(t.target) + " = 0 WHERE " + where,
             std::move(params)});
    }

    std::vector<std::string> names;
    for (CatalogDs id : kClientTables)
        names.push_back(dataset(id).tableName());
    {
        db::Table &first = dataset(kClientTables[0]);
        db::Transaction tx(first.directory(), tableKey(catalogDesc(kClientTables[0]), true), names);
        for (const Statement &s : statements)
            tx.database().exec(s.sql, s.params);
        tx.commit();
    }
    // The datasets read the committed rows at their next use, as after any other writer.
    db::Table &choices = dataset(CatalogDs::ParmChoices);
    choices.setFiltered(false);
    choices.setFilter(db::Filter());
}
