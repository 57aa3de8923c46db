// Positioning and reading through TCatalog against the same reads by raw prepared statements
// on the same table files: 10,000 mixed seek-then-get calls over styles, species, cabinets,
// modifications and room-parameter choices. Prints
// "ratio catalog_getters <TCatalog / raw statements>" (goal at most 2.0).

#include "catalog/catalog.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Each iteration makes this many calls, and i % 5 picks one of five kinds of read, so each kind
// gets 2,000 calls.
constexpr int kCalls = 10000;

// Set once in main by writeSampleCatalog and removed at the end. Both benchmarks and every RawRead
// connection use these same table files.
fs::path g_dir;

using bench::catalogKey;

// The keys the calls cycle through, taken from the sample catalog.
struct Keys
{
    // Filled once by readKeys before the benchmarks run. Each list must hold at least one entry,
    // because the benchmarks take an index modulo its size.
    std::vector<int> styles, species;
    std::vector<std::string> parts;
    std::vector<std::pair<int, int>> mods, choices;
};

// Read by both benchmarks, so TCatalog and the raw statements look up the same keys in the same
// order.
Keys g_keys;

// Walks every row of five datasets from first to eof and keeps their keys in table order. Main
// runs it on a catalog that is closed again before any timing starts.
void readKeys(TCatalog &c)
{
    // Takes a dataset id and a per-row callback. Moving the dataset's cursor through every row is
    // what fills the lists.
    const auto each = [&](CatalogDs id, auto take) {
        db::Table &t = c.dataset(id);
        for (t.first(); !t.eof(); t.next())
            take(t);
    };
    each(CatalogDs::CabStyles,
         [](db::Table &t) { g_keys.styles.push_back(int(t.field("StyleNo").asInt())); });
    each(CatalogDs::TSpecieChoice,
         [](db::Table &t) { g_keys.species.push_back(int(t.field("SPCNo").asInt())); });
    each(CatalogDs::Cabinets,
         [](db::Table &t) { g_keys.parts.push_back(t.field("PartName").asString()); });
    each(CatalogDs::CabMods, [](db::Table &t) {
        g_keys.mods.emplace_back(int(t.field("GroupNo").asInt()), int(t.field("ModNo").asInt()));
    });
    each(CatalogDs::ParmChoices, [](db::Table &t) {
        g_keys.choices.emplace_back(int(t.field("ParmNo").asInt()),
                                    int(t.field("ChoiceNo").asInt()));
    });
}

// Opens its own TCatalog before the timed loop, so only the seek-then-get calls are measured. If
// the catalog does not open, the benchmark is skipped.
void BM_CatalogGetters(benchmark::State &state)
{
    TCatalog catalog;
    catalog.pSetCatalogDirectory(g_dir);
    if (!catalog.OpenAllTables("AC", true)) {
        state.SkipWithError("the catalog did not open");
        return;
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 0; i < kCalls; ++i) {
            // n = i / 5, so the five kinds advance together: calls 0–4 use entry 0 of each list
            // and calls 5–9 use entry 1. For example, i = 12 gives n = 2 and kind 2, so the part
            // at index 2 modulo parts.size().
            const std::size_t n = std::size_t(i / 5);
            switch (i % 5) {
            case 0:
                // A value is added only when the find succeeds. The sum gives each read a use; the
                // raw side adds the same sizes and counts.
                if (catalog.FindStyle(g_keys.styles[n % g_keys.styles.size()]))
                    total += catalog.StyleName().size();
                break;
            case 1:
                if (catalog.fFindSpecieChoice(g_keys.species[n % g_keys.species.size()]))
                    total += catalog.fGetSpecieChoiceAbbrev().size();
                break;
            case 2:
                if (catalog.FindPart(g_keys.parts[n % g_keys.parts.size()]))
                    total += std::size_t(catalog.NoShelves());
                break;
            case 3: {
                const auto &[group, mod] = g_keys.mods[n % g_keys.mods.size()];
                if (catalog.FindCabMod(group, mod))
                    total += catalog.ModName().size();
                break;
            }
            case 4: {
                const auto &[parm, choice] = g_keys.choices[n % g_keys.choices.size()];
                // The rule is a flag and adds 1 or 0, which matches the raw side's nonzero test.
                if (catalog.FindParmChoice(parm, choice))
                    total += catalog.fGetRmParmsNineWidthRule() ? 1 : 0;
                break;
            }
            }
        }
        // Keeps the compiler from dropping the reads whose results only feed total.
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CatalogGetters)->Unit(benchmark::kMillisecond);

// One prepared statement per read, on its own connection to the table file.
struct RawRead : bench::RawStatement
{
    RawRead(const std::string &table, const std::string &column, const std::string &where)
        : RawStatement(g_dir, catalogKey().pragmaLiteral(), table, "\"" + column + "\"", where)
    {
    }
};

// Steps the bound statement once. Returns the byte length of column 0 when a row comes back, and 0
// otherwise, matching the .size() the TCatalog side adds.
std::size_t textSize(sqlite3_stmt *s)
{
    return sqlite3_step(s) == SQLITE_ROW ? std::size_t(sqlite3_column_bytes(s, 0)) : 0;
}

void BM_RawStatements(benchmark::State &state)
{
    // The table names carry the "AC" suffix of the version that BM_CatalogGetters opens. Each
    // RawRead is built once, outside the timed loop.
    RawRead style("CabStylesAC", "StyleName", "\"StyleNo\" = ?");
    RawRead species("SpecieChoicesAC", "SPCAbbrev", "\"SPCNo\" = ?");
    RawRead part("CabinetsAC", "NoShelves", "\"PartName\" = ?");
    RawRead mod("CabModsAC", "ModName", "\"GroupNo\" = ? AND \"ModNo\" = ?");
    RawRead choice("RmParmChoicesAC", "NineWidthRule", "\"ParmNo\" = ? AND \"ChoiceNo\" = ?");
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 0; i < kCalls; ++i) {
            const std::size_t n = std::size_t(i / 5);
            switch (i % 5) {
            case 0:
                total += textSize(style.bind(g_keys.styles[n % g_keys.styles.size()]));
                break;
            case 1:
                total += textSize(species.bind(g_keys.species[n % g_keys.species.size()]));
                break;
            case 2: {
                // NoShelves is read as an integer and added as is, like catalog.NoShelves() on the
                // other side.
                sqlite3_stmt *s = part.bind(g_keys.parts[n % g_keys.parts.size()]);
                if (sqlite3_step(s) == SQLITE_ROW)
                    total += std::size_t(sqlite3_column_int(s, 0));
                break;
            }
            case 3: {
                const auto &[group, m] = g_keys.mods[n % g_keys.mods.size()];
                total += textSize(mod.bind(group, m));
                break;
            }
            case 4: {
                const auto &[parm, c] = g_keys.choices[n % g_keys.choices.size()];
                sqlite3_stmt *s = choice.bind(parm, c);
                if (sqlite3_step(s) == SQLITE_ROW)
                    total += sqlite3_column_int(s, 0) ? 1 : 0;
                break;
            }
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawStatements)->Unit(benchmark::kMillisecond);

} // namespace

// Writes the sample catalog into a new temp directory. The catalog is opened inside a block only
// to collect keys, and main exits with 1 if it does not open.
int main(int argc, char **argv)
{
    g_dir = bench::writeSampleCatalog("getters");
    {
        TCatalog catalog;
        catalog.pSetCatalogDirectory(g_dir);
        if (!catalog.OpenAllTables("AC", true))
            return 1;
        readKeys(catalog);
    }

    // Runs both benchmarks and reports the TCatalog time over the raw time under the name
    // catalog_getters.
    bench::runWithRatios(argc, argv,
                         {{"catalog_getters", "BM_CatalogGetters", "BM_RawStatements"}});
    // The table files are removed only after every benchmark has finished with them.
    fs::remove_all(g_dir);
    return 0;
}
