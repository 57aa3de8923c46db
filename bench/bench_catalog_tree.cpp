// Building the whole catalog tree of a catalog of 5,000 parts (the sample catalog's parts
// copied under new names, so every group, class and visibility rule takes part) through
// TCatalog, against one raw statement that reads the same columns in the same order and builds
// the same tree. The benchmark's time is the TCatalog build alone; each iteration also times
// the raw walk (outside the benchmark's clock) and the program prints
// "ratio catalog_tree <TCatalog tree / raw walk>".

#include "bench/raw_statement.h"
#include "catalog/catalog.h"
#include "demo/catalog_source.h"
#include "platform/os/settings.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kParts = 5000;
const std::string kVersion = "AC";

fs::path g_dir;
// Total times of the two builds over all iterations.
std::chrono::duration<double> g_tree{}, g_raw{};

db::Key catalogKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// The sample catalog with its Cabinets rows copied until there are kParts of them.
void writeCatalog()
{
    const fs::path sources = fs::path(QDC_SOURCE_DIR) / "demo" / "catalog";
    std::vector<demo::SourceTable> tables = demo::readVersionSources(sources, kVersion);
    for (demo::SourceTable &t : tables) {
        if (t.desc->name != "Cabinets")
            continue;
        const int name = t.def.columnIndex("PartName");
        const std::vector<std::vector<db::Value>> sample = t.rows;
        for (std::size_t copy = 1; t.rows.size() < kParts; ++copy)
            for (std::size_t i = 0; i < sample.size() && t.rows.size() < kParts; ++i) {
                std::vector<db::Value> row = sample[i];
                row[std::size_t(name)] =
                    row[std::size_t(name)].asString() + "." + std::to_string(copy);
                t.rows.push_back(std::move(row));
            }
    }
    demo::writeTables(g_dir, tables, catalogKey());
}

// The same rows and columns by one prepared statement, the tree built from them alike.
class RawWalk
{
public:
    RawWalk()
        : m_walk(g_dir, catalogKey().pragmaLiteral(), "Cabinets" + kVersion,
                 "\"GroupNo\", \"ClassNo\", \"PartName\", \"VPAvail\", \"ActiveLevel\", "
                 "\"AutoCustom\", \"AutoCustomGreen\"",
                 "1 ORDER BY \"GroupNo\", \"ClassNo\", \"Sort1\", \"PartName\"")
    {
    }

    catalog::Outline build(int level)
    {
        catalog::Outline tree;
        tree.nodes.push_back({"QUENDAR CABINETS", {}});
        auto &root = tree.nodes[0];
        int lastGroup = 0, lastClass = 0;
        sqlite3_stmt *stmt = m_walk.reset();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!sqlite3_column_int(stmt, 3) || sqlite3_column_int(stmt, 4) > level ||
                sqlite3_column_int(stmt, 5) || sqlite3_column_int(stmt, 6))
                continue;
            const int group = sqlite3_column_int(stmt, 0);
            const int klass = sqlite3_column_int(stmt, 1);
            if (group != lastGroup || root.children.empty()) {
                lastGroup = group;
                lastClass = 0;
                root.children.push_back({std::to_string(group), {}});
            }
            auto &groupNode = root.children.back();
            if (klass != lastClass || groupNode.children.empty()) {
                lastClass = klass;
                groupNode.children.push_back({std::to_string(klass), {}});
            }
            groupNode.children.back().children.push_back(
                {reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)), {}});
        }
        return tree;
    }

private:
    bench::RawStatement m_walk;
};

void BM_CatalogTree(benchmark::State &state)
{
    TCatalog catalog;
    catalog.pSetCatalogDirectory(g_dir);
    if (!catalog.OpenAllTables(kVersion, true)) {
        state.SkipWithError("the catalog did not open");
        return;
    }
    constexpr int kLevel = 4;
    catalog.pSetPRGM("VeltoPricing");
    catalog.VersionLevel = kLevel;
    // A catalog without automatic custom parts, so that rule is read for every part.
    catalog.fFindCatalogChoice(2);
    catalog.fFindCabBoxConst(1);
    RawWalk raw;
    catalog::Outline tree;
    std::size_t parts = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        catalog.pRebuildCatalogOutline(tree);
        const auto built = Clock::now();
        state.PauseTiming();
        const catalog::Outline baseline = raw.build(kLevel);
        const auto rawBuilt = Clock::now();
        g_tree += built - start;
        g_raw += rawBuilt - built;
        parts += tree.nodes[0].children.size() + baseline.nodes[0].children.size();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(parts);
}
BENCHMARK(BM_CatalogTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    std::random_device random;
    g_dir = fs::temp_directory_path() / ("qdc-bench-tree-" + std::to_string(random()));
    fs::create_directories(g_dir);
    writeCatalog();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_tree.count() > 0 && g_raw.count() > 0)
        std::cout << "ratio catalog_tree " << g_tree.count() / g_raw.count() << std::endl;
    fs::remove_all(g_dir);
    return 0;
}
