// Colouring the parts of one room as the catalog tree and the search list paint them, through
// the shared part pricing inputs (pricecalc::fPartColour: the room's inputs gathered once per
// paint, then per part the look-up, the auto-custom flags, the part's inputs and its price),
// against the bare price: FindPart plus fGetPartPrice with the room's inputs built once by
// hand and each part's formula, door counts and group test read per part. 5,000 generated
// parts (the sample's rows under new names) in a Shaker room at AC. Both sides' prices are
// checked equal, and a part is coloured "no price" exactly when its bare price is -1.
// Prints "ratio part_colouring <colouring / price alone>" (goal at most 1.5).

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "pricecalc/part_display.h"
#include "pricecalc/part_inputs.h"
#include "quotes/quote.h"

#include "bench/ratio_reporter.h"
#include "bench/sample_catalog.h"
#include "bench/sample_room.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr int kParts = 5000;

fs::path g_catalogDir, g_quoteDir;
std::vector<std::string> g_parts;
std::unique_ptr<TCatalog> g_catalog;
std::unique_ptr<TQuote> g_quote;
std::vector<double> g_barePrices;
std::vector<pricecalc::PartColour> g_colours;

// Copies of every sample part under the names "G<k>-<name>", enough for kParts names.
void generateParts()
{
    db::Database sql(g_catalogDir, bench::catalogKey());
    std::string columns;
    std::string selected;
    const db::Query sample = sql.query("SELECT * FROM CabinetsAC LIMIT 1");
    for (const db::Column &column : sample.columns()) {
        const std::string name = "\"" + column.name + "\"";
        columns += (columns.empty() ? "" : ", ") + name;
        selected += std::string(selected.empty() ? "" : ", ") +
                    (name == "\"PartName\"" ? "'G' || ? || '-' || \"PartName\"" : name);
    }
    const int rows = int(sql.query("SELECT COUNT(*) FROM CabinetsAC").field(0).asInt());
    for (int k = 0; k * rows < kParts; ++k)
        sql.exec("INSERT INTO CabinetsAC (" + columns + ") SELECT " + selected +
                     " FROM CabinetsAC WHERE \"PartName\" NOT LIKE 'G%'",
                 {k});
    db::Query names = sql.query("SELECT \"PartName\" FROM CabinetsAC WHERE \"PartName\" LIKE "
                                "'G%' ORDER BY \"PartName\" LIMIT ?",
                                {kParts});
    for (names.first(); !names.eof(); names.next())
        g_parts.push_back(names.field(0).asString());
}

void BM_PartColouring(benchmark::State &state)
{
    TCatalog &c = *g_catalog;
    for (auto _ : state) {
        g_colours.assign(g_parts.size(), pricecalc::PartColour::Plain);
        const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(c, *g_quote);
        for (std::size_t i = 0; i < g_parts.size(); ++i)
            g_colours[i] = pricecalc::fPartColour(c, room, g_parts[i]);
        benchmark::DoNotOptimize(g_colours.data());
    }
}
BENCHMARK(BM_PartColouring)->Unit(benchmark::kMillisecond);

void BM_PriceAlone(benchmark::State &state)
{
    TCatalog &c = *g_catalog;
    // The Shaker room's inputs, built once.
    const std::string style = "SHKF5M*F", dra = "STD", spc = "MAP", door = "SHKF5M";
    const std::string roomBox = g_quote->fGetCurrRoomCabinetBoxPriceCol(false, false, spc);
    c.FindStyle(1);
    c.fFindCabBoxConst(1);
    const std::string box = c.fGetCabinetBoxPriceCol(false, false, spc, "F", "STD");
    const double upcharge = c.fGetCabBoxConstUpcharge();
    for (auto _ : state) {
        g_barePrices.assign(g_parts.size(), 0);
        for (std::size_t i = 0; i < g_parts.size(); ++i) {
            if (!c.FindPart(g_parts[i]))
                continue;
            const bool boxed = c.fGetCabGroupNo() < 100;
            g_barePrices[i] = c.fGetPartPrice(
                style, c.fGetCabinetPricingFormula("CBX"), dra, boxed ? box : roomBox, spc, door,
                door, door, door, c.fGetNoUpperDoors(), c.fGetNoLowerDoors(), c.fGetNoUpTallDoors(),
                c.fGetNoLoTallDoors(), c.fGetNoShallowDF(), c.fGetNoDeepDF(),
                c.fGetNoOverlayFillers(), 1, 1, 1, 1, true, true, true, true, false, false, false,
                false, false, false, false, "V", "5", "FRM", boxed ? upcharge : 0);
        }
        benchmark::DoNotOptimize(g_barePrices.data());
    }
}
BENCHMARK(BM_PriceAlone)->Unit(benchmark::kMillisecond);

// The shared inputs price every part as the bare call does, and colour by that price.
bool pricesAgree()
{
    TCatalog &c = *g_catalog;
    const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(c, *g_quote);
    for (std::size_t i = 0; i < g_parts.size(); ++i) {
        if (!c.FindPart(g_parts[i]))
            return false;
        const double shared = pricecalc::fGetPartPrice(c, pricecalc::gatherPartInputs(c, room));
        const bool noPrice = g_colours[i] == pricecalc::PartColour::NoPrice;
        if (shared != g_barePrices[i] || noPrice != (shared == -1)) {
            std::fprintf(stderr, "%s: shared %.2f, bare %.2f\n", g_parts[i].c_str(), shared,
                         g_barePrices[i]);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    g_catalogDir = bench::writeSampleCatalog("colouring");
    g_quoteDir = g_catalogDir / "quotes";
    generateParts();
    g_catalog = std::make_unique<TCatalog>();
    g_catalog->pSetCatalogDirectory(g_catalogDir);
    if (!g_catalog->OpenAllTables("AC", true))
        return 1;
    Catalog = g_catalog.get();
    g_quote = bench::openShakerRoom(*g_catalog, g_quoteDir);
    if (!g_quote)
        return 1;
    bench::runWithRatios(argc, argv, {{"part_colouring", "BM_PartColouring", "BM_PriceAlone"}});
    const bool agree = g_colours.size() == g_parts.size() &&
                       g_barePrices.size() == g_parts.size() && pricesAgree();
    Catalog = nullptr;
    g_quote.reset();
    g_catalog.reset();
    fs::remove_all(g_catalogDir);
    if (!agree) {
        std::fprintf(stderr, "the colouring and the bare price disagree\n");
        return 1;
    }
    return 0;
}
