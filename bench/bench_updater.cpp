// Ostrelle upgrading a store of 1,000 quotes (4,000 rooms, 60,000 parts, 30,000 mods), run as
// the program an installation starts, against one raw keyed INSERT ... SELECT copy of each of
// the store's ten tables into an empty file. Prints "ratio updater_upgrade <upgrade / copy>"
// (goal at most 12).

#include "demo/installation.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The ten store tables, one ".ADT" file each, that the raw baseline copies.
const char *const kTables[] = {"Dealer",      "QuoteHeaders", "QuoteRooms",  "QuoteParts",
                               "QuoteMods",   "QuoteAddOns",  "QuoteShipTo", "QuoteControl",
                               "VersionInfo", "UserInfo"};

// The key comes from the table password in the settings. It is used for the catalog, for `fill`
// and for the raw copies.
db::Key key()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

struct Setup
{
    fs::path root;
    demo::InstallationLayout layout;
    fs::path pristine; // the store before the upgrade

    // The pristine copy is taken after `fill`, so `reset` restores a filled store that has not
    // been upgraded. Config files go under the temporary root, and both display variables are
    // unset for the started program.
    Setup()
    {
        root = fs::temp_directory_path() /
               ("qdc-bench-updater-" + std::to_string(std::random_device{}()));
        layout = demo::makeInstallationFolders(root / "install");
        demo::buildCatalog(fs::path(QDC_SOURCE_DIR) / "demo" / "catalog", layout.pricing(), key());
        quotes::createQuoteStore(layout.quotes(),
                                 {1001, "Demo Kitchens", 1, {{"VersionData", "AC"}}});
        fill();
        pristine = root / "pristine";
        fs::copy(layout.quotes(), pristine, fs::copy_options::recursive);
        fs::copy_file(fs::path(QDC_BINARY_DIR) / "updater" / "Ostrelle", layout.root / "Ostrelle");
        fs::create_directories(root / "config");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~Setup() { fs::remove_all(root); }

    void fill()
    {
        db::Transaction tx(layout.quotes(), key(),
                           {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods"});
        db::Database &sql = tx.database();
        // Quotes 1 to 1000; every third quote (3, 6, …) is a rush order.
        sql.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                 "INSERT INTO QuoteHeaders (QuoteNo, LastName, OrderType, RushOrder, Replacement) "
                 "SELECT i, 'Customer ' || i, '', i % 3 = 0, 0 FROM n");
        // Four rooms per quote: i = 5 gives quote 5 / 4 + 1 = 2 and room 5 % 4 + 1 = 2.
        sql.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3999) "
                 "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, HDR, HDO) "
                 "SELECT i / 4 + 1, i % 4 + 1, i % 4 + 1, 'Room', 'SHK', 'H1', 'H1' FROM n");
        // Sixty parts per quote, fifteen per room: i = 75 gives quote 2, room (75 / 15) % 4 + 1 =
        // 2 and part 1.
        sql.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 59999) "
                 "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Qty, PartName, FinishSType, "
                 "HingeSType) SELECT i / 60 + 1, (i / 15) % 4 + 1, i % 15 + 1, 1, 'B' || (i % 40), "
                 "13, 1 FROM n");
        // Thirty mods per quote, on rooms 1 and 2 only, one per part: i = 45 gives quote 2, room
        // (45 / 15) % 2 + 1 = 2 and part 1.
        sql.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 29999) "
                 "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode) SELECT "
                 "i / 30 + 1, (i / 15) % 2 + 1, i % 15 + 1, 1, 'RDS' FROM n");
        tx.commit();
    }

    // The quote folder as it was before any upgrade.
    void reset()
    {
        // Called with timing paused. The whole folder is replaced, so each upgrade starts from the
        // same store.
        fs::remove_all(layout.quotes());
        fs::copy(pristine, layout.quotes(), fs::copy_options::recursive);
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_UpdaterUpgrade(benchmark::State &state)
{
    Setup &s = setup();
    // The path is single-quoted for the shell, and stderr is dropped. A nonzero exit throws, which
    // ends the run.
    const std::string command =
        "'" + (s.layout.root / "Ostrelle").string() + "' AC 3.50 12/01/2026 Qd 2>/dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("the upgrade failed");
    }
}

// Throws with the engine's message, or the SQL itself when no message is given.
void exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : sql);
}

// The empty tables are made with timing paused. The timed part is, per table, an open, a key, an
// attach of the pristine file and one INSERT … SELECT, so it always copies the store as it was
// before any upgrade.
void BM_RawTableCopies(benchmark::State &state)
{
    Setup &s = setup();
    const std::string literal = key().pragmaLiteral();
    const fs::path target = s.root / "copies";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(target);
        fs::create_directories(target);
        for (const char *table : kTables)
            quotes::createQuoteTable(target, quotes::quoteTable(table));
        state.ResumeTiming();
        for (const char *table : kTables) {
            sqlite3 *db = nullptr;
            const std::string file = (target / (std::string(table) + ".ADT")).string();
            sqlite3_open(file.c_str(), &db);
            exec(db, "PRAGMA key = \"" + literal + "\"");
            exec(db, "ATTACH DATABASE '" + (s.pristine / (std::string(table) + ".ADT")).string() +
                         "' AS src KEY \"" + literal + "\"");
            exec(db, std::string("INSERT INTO main.\"") + table + "\" SELECT * FROM src.\"" +
                         table + "\"");
            sqlite3_close(db);
        }
    }
}

// Three fixed iterations each, since every upgrade restores and rewrites the whole store. `main`
// uses the "/iterations:3" names this produces.
BENCHMARK(BM_UpdaterUpgrade)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawTableCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    bench::runWithRatios(
        argc, argv,
        {{"updater_upgrade", "BM_UpdaterUpgrade/iterations:3", "BM_RawTableCopies/iterations:3"}});
    return 0;
}
