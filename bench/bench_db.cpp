// The table layer against raw SQLCipher on the same files:
//   db_seek_read  seek by a two-column key and read five fields, 5,000 rows x 60 columns
//   db_open36     open 36 encrypted table files
// Prints "ratio <name> <layer time / raw time>" for each.

#include "platform/db/files.h"
#include "platform/db/table.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

// fill splits row r of Wide into GroupNo = r / 100 (0 to 49) and ItemNo = r % 100.
constexpr int kRows = 5000;
constexpr int kColumns = 60;
// The number of small tables the db_open36 pair opens per iteration.
constexpr int kTables = 36;

struct Setup
{
    fs::path dir;
    // Every file is created, filled and opened with this one key.
    db::Key key = db::Key::fromPassword("qimt");
    std::vector<std::pair<int, int>> probes;

    // Creates a temp directory, the wide table and the 36 small ones. It then draws 1,024 probe
    // rows from mt19937 seeded with 7, so every run seeks the same keys.
    Setup()
    {
        dir =
            fs::temp_directory_path() / ("qdc-bench-db-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        makeWideTable();
        for (int i = 0; i < kTables; ++i)
            makeSmallTable("Small" + std::to_string(i));
        std::mt19937 rng(7);
        for (int i = 0; i < 1024; ++i) {
            int r = int(rng() % kRows);
            // Splits r the same way fill does, so each probe names a row that exists. For example,
            // r = 4321 gives (43, 21).
            probes.emplace_back(r / 100, r % 100);
        }
    }
    ~Setup() { fs::remove_all(dir); }

    void makeWideTable()
    {
        // Two integer key columns are followed by C2 to C59, whose type cycles on c % 4. For
        // example, C4 is char(20), C5 int, C6 double and C7 money.
        db::TableDef def{"Wide", {db::intCol("GroupNo"), db::intCol("ItemNo")}, {}};
        for (int c = 2; c < kColumns; ++c) {
            std::string n = "C" + std::to_string(c);
            switch (c % 4) {
            case 0:
                def.columns.push_back(db::charCol(n, 20));
                break;
            case 1:
                def.columns.push_back(db::intCol(n));
                break;
            case 2:
                def.columns.push_back(db::doubleCol(n));
                break;
            default:
                def.columns.push_back(db::moneyCol(n));
                break;
            }
        }
        // A unique primary index on (GroupNo, ItemNo), which the layer seeks by, plus a secondary
        // index on C4.
        def.indexes = {db::IndexDef{"PRIMARY", {"GroupNo", "ItemNo"}, true},
                       db::IndexDef{"NameIndex", {"C4"}, false}};
        db::createTable(dir, def, key);
        fill("Wide", def, kRows);
    }

    void makeSmallTable(const std::string &name)
    {
        db::TableDef def{
            name,
            {db::intCol("No"), db::charCol("Name", 30), db::moneyCol("Price"),
             db::logicalCol("Enabled")},
            {db::IndexDef{"PRIMARY", {"No"}, true}, db::IndexDef{"NameIndex", {"Name"}, false}}};
        db::createTable(dir, def, key);
        fill(name, def, 50);
    }

    // Raw inserts in one transaction keep the set-up short.
    void fill(const std::string &name, const db::TableDef &def, int rows)
    {
        // fill writes through a raw connection opened with the same key, not through the table
        // layer.
        sqlite3 *h = openRaw(name);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        std::string marks;
        for (std::size_t c = 0; c < def.columns.size(); ++c)
            marks += c ? ",?" : "?";
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(h, ("INSERT INTO \"" + name + "\" VALUES (" + marks + ")").c_str(), -1,
                           &s, nullptr);
        for (int r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < def.columns.size(); ++c) {
                int i = int(c) + 1;
                // Tables with more than four columns are the wide one. Its first two columns get r
                // / 100 and r % 100; a small table's No gets r, so its 50 rows are numbered 0 to
                // 49.
                if (c == 0)
                    sqlite3_bind_int(s, i, def.columns.size() > 4 ? r / 100 : r);
                else if (c == 1 && def.columns.size() > 4)
                    sqlite3_bind_int(s, i, r % 100);
                else if (def.columns[c].type == db::ColumnType::Char) {
                    // The text value is built from r * 7 + c. For example, r = 2 and c = 4 give
                    // "text18".
                    std::string t = "text" + std::to_string(r * 7 + int(c));
                    sqlite3_bind_text(s, i, t.c_str(), -1, SQLITE_TRANSIENT);
                } else
                    sqlite3_bind_double(s, i, r * 1.25 + double(c));
            }
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }

    sqlite3 *openRaw(const std::string &name) const
    {
        sqlite3 *h = nullptr;
        // Opens an existing file for reading and writing only; no file is created here.
        sqlite3_open_v2((dir / (name + ".ADT")).c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        std::string k = key.pragmaLiteral();
        sqlite3_key(h, k.data(), int(k.size()));
        // The count query reads the schema, so the key is put to use during the open. The open
        // benchmarks then include that cost.
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        return h;
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// The first field is read as a string and the other four as doubles, the same on both sides.
const char *kFields[] = {"C4", "C5", "C6", "C7", "C20"};

void BM_SeekReadRaw(benchmark::State &state)
{
    Setup &s = setup();
    sqlite3 *h = s.openRaw("Wide");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT \"C4\", \"C5\", \"C6\", \"C7\", \"C20\" FROM \"Wide\" "
                       "WHERE \"GroupNo\" = ? AND \"ItemNo\" = ?",
                       -1, &st, nullptr);
    std::size_t i = 0;
    for (auto _ : state) {
        // The probes are used in order and wrap after 1,024 iterations.
        auto [g, n] = s.probes[i++ % s.probes.size()];
        sqlite3_bind_int(st, 1, g);
        sqlite3_bind_int(st, 2, n);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("raw seek found nothing");
        std::string name(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        benchmark::DoNotOptimize(name);
        for (int c = 1; c < 5; ++c)
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
        // Resets the statement so it can be bound and stepped again in the next iteration.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
}

void BM_SeekReadLayer(benchmark::State &state)
{
    Setup &s = setup();
    db::Table t;
    t.setDirectory(s.dir);
    t.setTableName("Wide");
    t.setKey(s.key);
    t.setIndexName("PRIMARY");
    t.open();
    std::size_t i = 0;
    for (auto _ : state) {
        auto [g, n] = s.probes[i++ % s.probes.size()];
        // Seeks by (GroupNo, ItemNo) on the PRIMARY index set before open.
        if (!t.findKey({g, n}))
            state.SkipWithError("layer seek found nothing");
        std::string name = t.field(kFields[0]).asString();
        benchmark::DoNotOptimize(name);
        for (int c = 1; c < 5; ++c)
            benchmark::DoNotOptimize(t.field(kFields[c]).asDouble());
    }
}

void BM_Open36Raw(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // Opens all 36 handles first and closes them only afterwards, so 36 connections are open
        // at once, as on the layer side.
        std::vector<sqlite3 *> handles;
        for (int i = 0; i < kTables; ++i)
            handles.push_back(s.openRaw("Small" + std::to_string(i)));
        for (sqlite3 *h : handles)
            sqlite3_close(h);
    }
}

void BM_Open36Layer(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        // The 36 tables stay open until the vector is destroyed at the end of each iteration.
        std::vector<std::unique_ptr<db::Table>> tables;
        for (int i = 0; i < kTables; ++i) {
            auto t = std::make_unique<db::Table>();
            t->setDirectory(s.dir);
            t->setTableName("Small" + std::to_string(i));
            t->setKey(s.key);
            t->setIndexName("PRIMARY");
            t->open();
            tables.push_back(std::move(t));
        }
    }
}

BENCHMARK(BM_SeekReadRaw);
BENCHMARK(BM_SeekReadLayer);
BENCHMARK(BM_Open36Raw);
BENCHMARK(BM_Open36Layer);

} // namespace

int main(int argc, char **argv)
{
    // Building the files here keeps their set-up time out of whichever benchmark runs first.
    setup();
    // Each pair lists the layer benchmark first and the raw one second, giving layer time over raw
    // time.
    bench::runWithRatios(argc, argv,
                         {{"db_seek_read", "BM_SeekReadLayer", "BM_SeekReadRaw"},
                          {"db_open36", "BM_Open36Layer", "BM_Open36Raw"}});
    return 0;
}
