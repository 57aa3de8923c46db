// Scrolling in the custom-dimension dialog: each step of a scroll bar recomputes the item
// price of the size shown (pricecalc::DimensionModel::itemPrice on the inputs the showing read
// once), against the catalog's part price with the room's inputs built once
// (pricecalc::fGetPartPrice). 1,000 sizes of CDOOR in a Shaker room at AC. Prints the time per
// step and "ratio dimension_scroll <1,000 recomputes / 1,000 part prices>" (goal at
// most 4).

#include "catalog/catalog.h"
#include "pricecalc/custom_dims.h"
#include "pricecalc/part_inputs.h"
#include "quotes/quote.h"

#include "bench/ratio_reporter.h"
#include "bench/sample_catalog.h"
#include "bench/sample_room.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr int kSteps = 1000;

fs::path g_catalogDir;
std::unique_ptr<TCatalog> g_catalog;
std::unique_ptr<TQuote> g_quote;

void BM_DimensionScroll(benchmark::State &state)
{
    pricecalc::DimensionModel model(*g_catalog, *g_quote);
    std::string refusal;
    if (!model.start(80, refusal)) {
        state.SkipWithError(refusal.c_str());
        return;
    }
    std::optional<double> price;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            price = model.itemPrice(6 + i % 30, 6 + (i / 30) % 54 + (i % 16) / 16.0);
            benchmark::DoNotOptimize(price);
        }
    }
}
BENCHMARK(BM_DimensionScroll)->Unit(benchmark::kMicrosecond);

void BM_PartPrice(benchmark::State &state)
{
    TCatalog &c = *g_catalog;
    const pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(c, *g_quote);
    c.FindPart("CDOOR");
    const pricecalc::PartInputs in = pricecalc::gatherPartInputs(c, room);
    double price = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            price = pricecalc::fGetPartPrice(c, in);
            benchmark::DoNotOptimize(price);
        }
    }
}
BENCHMARK(BM_PartPrice)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    g_catalogDir = bench::writeSampleCatalog("dimensions");
    g_catalog = std::make_unique<TCatalog>();
    g_catalog->pSetCatalogDirectory(g_catalogDir);
    if (!g_catalog->OpenAllTables("AC", true))
        return 1;
    Catalog = g_catalog.get();
    g_quote = bench::openShakerRoom(*g_catalog, g_catalogDir / "quotes");
    if (!g_quote)
        return 1;
    db::Table &parts = g_quote->Parts;
    parts.append();
    parts.field("QuoteNo").set(1);
    parts.field("RoomId").set(1);
    parts.field("PartId").set(1);
    parts.field("PartName").set("CDOOR");
    parts.field("Qty").set(1);
    parts.post();
    const auto times = bench::runWithRatios(
        argc, argv, {{"dimension_scroll", "BM_DimensionScroll", "BM_PartPrice"}});
    if (const auto at = times.find("BM_DimensionScroll"); at != times.end())
        std::printf("time per step %.3f us\n", at->second / kSteps);
    Catalog = nullptr;
    g_quote.reset();
    g_catalog.reset();
    fs::remove_all(g_catalogDir);
    return 0;
}
