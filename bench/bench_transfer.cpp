// Writing the transmit set of a quote with 40 rooms and 2,000 parts (five encrypted copies and
// the list, built in a staging folder and moved in) against two baselines: the plain engine
// writing the same rows into the same encrypted files (raw prepared INSERTs in one
// transaction, the rows read from the store by prepared SELECTs), and copying the written files
// with one fsync each, which no encrypted write can approach. Prints "ratio transfer_set_raw
// <write time / raw writes>" (goal at most 2) and "ratio transfer_set <write time / copy
// time>" (no goal).

#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"
#include "quotes/transferset.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every row written to the store carries this quote number, and the raw baseline's SELECTs copy
// only rows with `QuoteNo` equal to it.
constexpr int kQuote = 1207;
constexpr int kRooms = 40;
constexpr int kPartsPerRoom = 50; // 2,000 parts
// Mods go on parts 1 to 20 of each room, one mod per part, so the quote has 40 × 20 = 800 mods.
constexpr int kModsPerRoom = 20;  // on the first parts of each room

// Built once, through `setup()`, by the first benchmark that runs. It owns a temporary root
// holding the filled store and one reference set written by the code under test, and the
// destructor removes that root.
struct Setup
{
    fs::path root;
    fs::path store;
    fs::path reference; // one written set, the copy benchmark's source
    // This one key opens the store, the reference set's encrypted files and the raw writes' files.
    db::Key key = quotes::tableKey(quotes::quoteTable("QuoteHeaders"));

    Setup()
    {
        // A random suffix keeps two runs at the same time from sharing a folder.
        root = fs::temp_directory_path() /
               ("qdc-bench-transfer-" + std::to_string(std::random_device{}()));
        store = root / "store";
        reference = root / "reference";
        fs::create_directories(reference);
        quotes::createQuoteStore(store, {345, "Demo Kitchens", 1300, {{"VersionData", "AB"}}});
        fill();
        // The reference set is written with the same source and spec as the measured writes.
        // `readReference` then takes each file's schema from it, and the copy benchmark copies its
        // files.
        quotes::writeTransferSet(source(), reference, spec());
        readReference();
    }
    ~Setup() { fs::remove_all(root); }

    // One file of the written set as the raw writes make it again: its name, the store table
    // its rows come from (empty for the list), its CREATE TABLE statement and, for the list,
    // its rows.
    struct RawFile
    {
        std::string file;
        std::string table;
        std::string create;
        std::vector<std::pair<std::string, long long>> listRows;
    };
    std::vector<RawFile> rawFiles;

    // Fills `rawFiles` with one entry per set table, in `quoteSetTables()` order, and the list
    // last. `rawWrites` relies on this order: the front entry becomes the main file, and an empty
    // `table` marks the list.
    void readReference()
    {
        // The same prefix `spec().listName` starts with, so the names match the files
        // `writeTransferSet` wrote.
        const std::string prefix = "345$1207%KX73PA#";
        for (const auto &table : quotes::quoteSetTables())
            rawFiles.push_back({prefix + std::string(table) + ".ADT", std::string(table), "", {}});
        rawFiles.push_back({prefix + "FTPList.ADT", "", "", {}});
        for (RawFile &f : rawFiles) {
            sqlite3 *db = nullptr;
            bench::check(db, sqlite3_open((reference / f.file).c_str(), &db));
            // The list is opened with no key, matching the empty key the raw writes attach it
            // with.
            if (!f.table.empty())
                bench::exec(db, "PRAGMA key = \"" + key.pragmaLiteral() + "\"");
            // A negative cache size is in KiB, so this gives about 8 MiB.
            bench::exec(db, "PRAGMA cache_size = -8192");
            sqlite3_stmt *stmt = nullptr;
            bench::check(db, sqlite3_prepare_v2(db,
                                                "SELECT sql, name FROM sqlite_master WHERE "
                                                "type = 'table'",
                                                -1, &stmt, nullptr));
            // Only the first table row is read, so each file keeps one CREATE statement and one
            // table name.
            bench::check(db, sqlite3_step(stmt));
            f.create = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
            const std::string name = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
            sqlite3_finalize(stmt);
            // For the list alone, the rows are read here, so the raw writes can insert the same
            // names and sizes without reading the store.
            if (f.table.empty()) {
                const std::string rows = "SELECT FileName, FileSize FROM \"" + name + "\"";
                bench::check(db, sqlite3_prepare_v2(db, rows.c_str(), -1, &stmt, nullptr));
                while (sqlite3_step(stmt) == SQLITE_ROW)
                    f.listRows.emplace_back(
                        reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                        sqlite3_column_int64(stmt, 1));
                sqlite3_finalize(stmt);
            }
            sqlite3_close(db);
        }
    }

    quotes::TransferSource source() const { return {store, key, store}; }
    // Static, so the reference write and every measured write use the same tables, quote, transmit
    // id and list name.
    static quotes::SetSpec spec()
    {
        const auto tables = quotes::quoteSetTables();
        return {.tables = {tables.begin(), tables.end()},
                .quoteNo = kQuote,
                .transmitId = "KX73PA",
                .replyToRow = true,
                .listName = "345$1207%KX73PA#FTPList"};
    }

    // Writes all rows in one transaction: 1 header with 2,000 characters of notes, 40 rooms, 2,000
    // parts, 800 mods and 40 add-ons, and sets the dealer's reply address and password.
    void fill()
    {
        db::Transaction tx(
            store, key,
            {"Dealer", "QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"});
        db::Database &sql = tx.database();
        sql.exec("UPDATE Dealer SET EMailReplyTo = 'orders@demo-kitchens.example', "
                 "PassWord = 'Tz8q4m'");
        sql.exec("INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, LastName, QuoteTitle, Notes, "
                 "RoomCount) VALUES (?, ?, 'Okafor', 'Lake house kitchen and baths', ?, ?)",
                 {kQuote, kQuote, std::string(2000, 'n'), kRooms});
        for (int room = 1; room <= kRooms; ++room) {
            sql.exec("INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, FIN, Parm1) "
                     "VALUES (?, ?, ?, ?, 'SHK', 'NAT', 3)",
                     {kQuote, room, room, "Room " + std::to_string(room)});
            // Part names cycle through `part % 48 + 9`: part 1 gives B10, part 47 gives B56 and
            // part 48 gives B9. Prices scale with the part number, so part 4 lists at 50 and
            // totals 55.
            for (int part = 1; part <= kPartsPerRoom; ++part)
                sql.exec("INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Qty, PartName, "
                         "ListPrice, TotalPrice, Width, Height, PartStyle, PartFinish) VALUES "
                         "(?, ?, ?, 1, ?, ?, ?, 30.5, 34.5, 'SHK', 'Natural maple')",
                         {kQuote, room, part, "B" + std::to_string(part % 48 + 9), part * 12.5,
                          part * 13.75});
            for (int mod = 1; mod <= kModsPerRoom; ++mod)
                sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModNo, "
                         "ModQty, SingleLP, ListPrice) VALUES (?, ?, ?, 1, 'RDS', 7, 1, 45, 45)",
                         {kQuote, room, mod});
            sql.exec("INSERT INTO QuoteAddOns (QuoteNo, AddOnId, RoomId, Qty, AddOnName, "
                     "AddOnPrice) VALUES (?, ?, ?, 1, 'Crown moulding', 120)",
                     {kQuote, room, room});
        }
        tx.commit();
    }
};

// A function-local static is built on first call and destroyed at exit, so the temporary root
// lasts until every benchmark has run.
Setup &setup()
{
    static Setup s;
    return s;
}

// `n` restarts at 0 in each benchmark, so later benchmarks reuse the `outN` folder names.
// `remove_all` clears what an earlier benchmark left there.
fs::path freshTarget(const Setup &s, int n)
{
    const fs::path dir = s.root / ("out" + std::to_string(n));
    fs::remove_all(dir);
    fs::create_directory(dir);
    return dir;
}

// Reads the whole file into memory, then writes it with one `write` and one `fsync`. It throws if
// the open fails, the write is short or the fsync fails.
void copyWithOneFsync(const fs::path &from, const fs::path &to)
{
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
        ::fsync(fd) != 0)
        throw std::runtime_error("copy failed: " + to.string());
    ::close(fd);
}

// Times `fill` on a fresh, empty target folder per iteration (made outside the timing).
template <class Fill> void inFreshTargets(benchmark::State &state, Fill fill)
{
    Setup &s = setup();
    int n = 0;
    // Creating the folder is paused out of the timing, so each iteration times only `fill` writing
    // into an empty folder.
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = freshTarget(s, ++n);
        state.ResumeTiming();
        fill(s, dir);
    }
}

void BM_TransferSetWrite(benchmark::State &state)
{
    inFreshTargets(state, [](Setup &s, const fs::path &dir) {
        benchmark::DoNotOptimize(quotes::writeTransferSet(s.source(), dir, Setup::spec()));
    });
}

void BM_TransferSetCopy(benchmark::State &state)
{
    inFreshTargets(state, [](Setup &s, const fs::path &dir) {
        // Copies every file of the reference set, each synced once, as the floor no encrypted
        // write can reach.
        for (const auto &entry : fs::directory_iterator(s.reference))
            copyWithOneFsync(entry.path(), dir / entry.path().filename());
    });
}

// Throws through `bench::check` if the statement does not compile, so callers never get a null
// statement.
sqlite3_stmt *prepare(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *stmt = nullptr;
    bench::check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr));
    return stmt;
}

// The set's files written by the plain engine: the first copy is the main file, the other
// copies and the list are attached beside the five store tables, and in one transaction each
// file gets its table and the rows, read by a prepared SELECT and written by a prepared INSERT.
void rawWrites(const Setup &s, const fs::path &dir)
{
    const std::string key = s.key.pragmaLiteral();
    sqlite3 *db = nullptr;
    bench::check(db, sqlite3_open((dir / s.rawFiles.front().file).c_str(), &db));
    bench::exec(db, "PRAGMA key = \"" + key + "\"");
    // The key is bound as a parameter. An empty string is passed for the list, matching the
    // unkeyed open in `readReference`.
    auto attach = [&](const fs::path &file, const std::string &schema, const std::string &k) {
        sqlite3_stmt *stmt = prepare(db, "ATTACH DATABASE ? AS \"" + schema + "\" KEY ?");
        sqlite3_bind_text(stmt, 1, file.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, k.c_str(), -1, SQLITE_TRANSIENT);
        bench::check(db, sqlite3_step(stmt));
        sqlite3_finalize(stmt);
    };
    // Output files 1 and up are attached as `out1`, `out2` and so on, and their index into
    // `rawFiles` picks the schema below.
    for (std::size_t i = 1; i < s.rawFiles.size(); ++i)
        attach(dir / s.rawFiles[i].file, "out" + std::to_string(i),
               s.rawFiles[i].table.empty() ? std::string() : key);
    // Each store table file is attached as `src<table>`, beside the outputs, so a single
    // connection reads and writes everything.
    for (const Setup::RawFile &f : s.rawFiles)
        if (!f.table.empty())
            attach(s.store / (f.table + ".ADT"), "src" + f.table, key);
    // `BEGIN IMMEDIATE` takes the write lock at once. Every attached file's tables and rows then
    // land in the one COMMIT at the end.
    bench::exec(db, "BEGIN IMMEDIATE");
    for (std::size_t i = 0; i < s.rawFiles.size(); ++i) {
        const Setup::RawFile &f = s.rawFiles[i];
        const std::string schema = i ? "out" + std::to_string(i) : "main";
        // "CREATE TABLE name (...)" made "CREATE TABLE schema.name (...)".
        const std::string create = "CREATE TABLE \"" + schema + "\"." + f.create.substr(13);
        bench::exec(db, create);
        // The name runs from index 13 up to the first " (". For "CREATE TABLE QuoteRooms (QuoteNo
        // ...", " (" sits at index 23, so 23 − 13 = 10 characters give "QuoteRooms".
        const std::string table = f.create.substr(13, f.create.find(" (") - 13);
        sqlite3_stmt *insert = nullptr;
        if (f.table.empty()) {
            // Two placeholders match the `FileName` and `FileSize` pairs read from the reference
            // list.
            insert = prepare(db, "INSERT INTO \"" + schema + "\"." + table + " VALUES (?, ?)");
            for (const auto &[name, size] : f.listRows) {
                // `SQLITE_STATIC` is used because the name lives in `s.rawFiles`, which outlives
                // the step.
                sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_STATIC);
                sqlite3_bind_int64(insert, 2, size);
                bench::check(db, sqlite3_step(insert));
                sqlite3_reset(insert);
            }
        } else {
            sqlite3_stmt *select = prepare(db, "SELECT * FROM \"src" + f.table + "\".\"" + f.table +
                                                   "\" WHERE QuoteNo = ?");
            sqlite3_bind_int(select, 1, kQuote);
            // One "?" per column the SELECT returns: three columns give "?, ?, ?". The INSERT
            // therefore relies on the output table having the store table's columns in the same
            // order.
            std::string marks;
            for (int c = 0; c < sqlite3_column_count(select); ++c)
                marks += c ? ", ?" : "?";
            insert =
                prepare(db, "INSERT INTO \"" + schema + "\"." + table + " VALUES (" + marks + ")");
            while (sqlite3_step(select) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(select); ++c)
                    sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
                bench::check(db, sqlite3_step(insert));
                sqlite3_reset(insert);
            }
            sqlite3_finalize(select);
        }
        sqlite3_finalize(insert);
    }
    // One commit writes every output file; the store files are only read.
    bench::exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_TransferSetRaw(benchmark::State &state)
{
    inFreshTargets(state, [](Setup &s, const fs::path &dir) { rawWrites(s, dir); });
}

// `MinTime` adds "/min_time:2.000" to the run names, and `main` looks the times up under those
// names.
BENCHMARK(BM_TransferSetWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransferSetCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransferSetRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    // If a name here does not match a run's name exactly, its time stays 0 and `runWithRatios`
    // prints no ratio for it.
    bench::runWithRatios(argc, argv,
                         {{"transfer_set_raw", "BM_TransferSetWrite/min_time:2.000",
                           "BM_TransferSetRaw/min_time:2.000"},
                          {"transfer_set", "BM_TransferSetWrite/min_time:2.000",
                           "BM_TransferSetCopy/min_time:2.000"}});
    return 0;
}
