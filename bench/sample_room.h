#pragma once

// A quote store in `dir` with one quote and one Shaker room (standard box, maple, flat recessed
// doors, five-piece fronts, standard line and drawer box) on the catalog's parameters.

#include "catalog/catalog.h"
#include "quotes/quote.h"
#include "quotes/quotestore.h"

#include <filesystem>
#include <memory>

namespace bench {

inline std::unique_ptr<TQuote> openShakerRoom(TCatalog &catalog, const std::filesystem::path &dir)
{
    quotes::createQuoteStore(dir, {345, "Demo Kitchens", 1, {{"VersionData", "AC"}}});
    auto quote = std::make_unique<TQuote>();
    quote->pSetAllTableAlias(dir.string());
    if (!quote->OpenAllTables())
        return nullptr;
    quote->pSetAllTableLinks();
    db::Table &h = quote->Headers;
    h.append();
    h.field("QuoteNo").set(1);
    h.field("InvoiceNo").set(1);
    h.post();
    db::Table &r = quote->Rooms;
    r.append();
    r.field("QuoteNo").set(1);
    r.field("RoomId").set(1);
    r.field("RoomNo").set(1);
    const struct
    {
        const char *code;
        int number;
        const char *abbrev;
    } choices[] = {{"STY", 1, "SHK"}, {"CBX", 1, "F"},   {"SPC", 1, "MAP"}, {"UPD", 1, "F"},
                   {"DRF", 1, "5"},   {"CAT", 1, "STD"}, {"DRA", 1, "STD"}};
    for (const auto &c : choices) {
        r.field("Parm" + std::to_string(catalog.GetParmNo(c.code))).set(c.number);
        r.field(c.code).set(c.abbrev);
    }
    r.post();
    return quote;
}

} // namespace bench
