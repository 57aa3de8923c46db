// Opening the whole catalog at a price version against opening its tables one by one.
// Prints "ratio catalog_open <open all tables / sum of opening each table alone>": the
// catalog's own work on top of the table layer's (goal at most 1.5).

#include "catalog/catalog.h"
#include "demo/catalog_source.h"
#include "platform/os/settings.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

db::Key catalogKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

void BM_OpenAllTables(benchmark::State &state)
{
    for (auto _ : state) {
        TCatalog catalog;
        catalog.pSetCatalogDirectory(g_dir);
        if (!catalog.OpenAllTables("AC", true))
            state.SkipWithError("the catalog did not open");
    }
}
BENCHMARK(BM_OpenAllTables)->Unit(benchmark::kMillisecond);

void BM_OpenEachTableAlone(benchmark::State &state)
{
    const db::Key key = catalogKey();
    for (auto _ : state) {
        for (int i = 0; i < kVersionedDsCount; ++i) {
            const auto &desc = catalogDesc(CatalogDs(i));
            db::Table table;
            table.setDirectory(g_dir);
            table.setTableName(std::string(desc.name) + "AC");
            table.setKey(desc.encrypted ? key : db::Key());
            table.open();
            benchmark::DoNotOptimize(table.fieldCount());
        }
    }
}
BENCHMARK(BM_OpenEachTableAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    std::random_device random;
    g_dir = fs::temp_directory_path() / ("qdc-bench-catalog-" + std::to_string(random()));
    fs::create_directories(g_dir);
    const fs::path sources = fs::path(QDC_SOURCE_DIR) / "demo" / "catalog";
    demo::writeTables(g_dir, demo::readVersionSources(sources, "AC"), catalogKey());

    bench::runWithRatios(argc, argv,
                         {{"catalog_open", "BM_OpenAllTables", "BM_OpenEachTableAlone"}});
    fs::remove_all(g_dir);
    return 0;
}
