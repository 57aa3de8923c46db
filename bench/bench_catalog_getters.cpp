// Positioning and reading through TCatalog against the same reads by raw prepared statements
// on the same table files: 10,000 mixed seek-then-get calls over styles, species, cabinets,
// modifications and room-parameter choices. Prints
// "ratio catalog_getters <TCatalog / raw statements>" (goal at most 2.0).

#include "catalog/catalog.h"
#include "demo/catalog_source.h"
#include "platform/os/settings.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kCalls = 10000;

fs::path g_dir;

db::Key catalogKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// The keys the calls cycle through, taken from the sample catalog.
struct Keys
{
    std::vector<int> styles, species;
    std::vector<std::string> parts;
    std::vector<std::pair<int, int>> mods, choices;
};

Keys g_keys;

void readKeys(TCatalog &c)
{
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
            const std::size_t n = std::size_t(i / 5);
            switch (i % 5) {
            case 0:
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
                if (catalog.FindParmChoice(parm, choice))
                    total += catalog.fGetRmParmsNineWidthRule() ? 1 : 0;
                break;
            }
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CatalogGetters)->Unit(benchmark::kMillisecond);

// One prepared statement per read, on its own connection to the table file.
class RawRead
{
public:
    RawRead(const std::string &table, const std::string &column, const std::string &where)
    {
        const std::string file = (g_dir / (table + ".ADT")).string();
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file);
        const std::string key = catalogKey().pragmaLiteral();
        sqlite3_key(m_db, key.data(), int(key.size()));
        const std::string sql = "SELECT \"" + column + "\" FROM \"" + table + "\" WHERE " + where;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    ~RawRead()
    {
        sqlite3_finalize(m_stmt);
        sqlite3_close(m_db);
    }
    RawRead(const RawRead &) = delete;
    RawRead &operator=(const RawRead &) = delete;

    sqlite3_stmt *bind(int a) { return start(a); }
    sqlite3_stmt *bind(int a, int b)
    {
        start(a);
        sqlite3_bind_int(m_stmt, 2, b);
        return m_stmt;
    }
    sqlite3_stmt *bind(const std::string &a)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_text(m_stmt, 1, a.c_str(), int(a.size()), SQLITE_STATIC);
        return m_stmt;
    }

private:
    sqlite3_stmt *start(int a)
    {
        sqlite3_reset(m_stmt);
        sqlite3_bind_int(m_stmt, 1, a);
        return m_stmt;
    }
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

std::size_t textSize(sqlite3_stmt *s)
{
    return sqlite3_step(s) == SQLITE_ROW ? std::size_t(sqlite3_column_bytes(s, 0)) : 0;
}

void BM_RawStatements(benchmark::State &state)
{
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

int main(int argc, char **argv)
{
    std::random_device random;
    g_dir = fs::temp_directory_path() / ("qdc-bench-getters-" + std::to_string(random()));
    fs::create_directories(g_dir);
    const fs::path sources = fs::path(QDC_SOURCE_DIR) / "demo" / "catalog";
    demo::writeTables(g_dir, demo::readVersionSources(sources, "AC"), catalogKey());
    {
        TCatalog catalog;
        catalog.pSetCatalogDirectory(g_dir);
        if (!catalog.OpenAllTables("AC", true))
            return 1;
        readKeys(catalog);
    }

    bench::runWithRatios(argc, argv,
                         {{"catalog_getters", "BM_CatalogGetters", "BM_RawStatements"}});
    fs::remove_all(g_dir);
    return 0;
}
