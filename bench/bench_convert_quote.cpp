// A quote of 30 rooms and 600 parts with two mods each, priced at an older version, converted
// to the sample catalog at AC (every room, part and mod has a number to change), against the
// same rows read in the same order by raw prepared statements with one UPDATE per changed row
// in one transaction. Prints "ratio convert_quote <pConvertQuoteInfo / raw>" (goal at most
// 2.5) and the time of one conversion.

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The QuoteHeaders key is used for the whole store: for the set-up and reset transactions, and for
// the raw connection that attaches the other three files.
db::Key storeKey()
{
    return quotes::tableKey(quotes::quoteTable("QuoteHeaders"));
}

// Built once through setup(). It writes a sample catalog and a quote store, opens the quote, and
// points the global Catalog at its own catalog. The destructor closes the tables and deletes both
// directories.
struct Setup
{
    fs::path catalogDir;
    fs::path storeDir;
    TCatalog catalog;
    TQuote quote;

    Setup()
    {
        catalogDir = bench::writeSampleCatalog("convert");
        storeDir = fs::temp_directory_path() /
                   ("qdc-bench-convert-store-" + std::to_string(std::random_device{}()));
        fs::create_directories(storeDir);
        // The store starts at price version AB, older than the catalog's AC, so the conversion has
        // numbers to change.
        quotes::createQuoteStore(storeDir, {345, "Demo Kitchens", 1, {{"VersionData", "AB"}}});
        {
            db::Transaction tx(storeDir, storeKey(),
                               {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods"});
            db::Database &sql = tx.database();
            sql.exec("INSERT INTO QuoteHeaders (QuoteNo, PriceVers) VALUES (1, 'AB')");
            // The recursive CTE counts from 1 to 30 and makes one room per value, with RoomId =
            // RoomNo = i.
            sql.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                     "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, FIN, HIN, CBX, "
                     "UPD, DRF, SPC, CAT) SELECT 1, i, i, 'Room ' || i, 'NAT', 'CON', 'F', 'F', "
                     "'5', 'MAP', 'STD' FROM n");
            // Makes 600 parts, 20 per room. For i = 45: RoomId = 45 / 20 + 1 = 3, PartId = 45 % 20
            // + 1 = 6, and PartName is B15 because 45 % 3 = 0.
            sql.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "599) INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, Qty, PartName) "
                     "SELECT 1, i / 20 + 1, i % 20 + 1, 1, CASE i % 3 WHEN 0 THEN 'B15' "
                     "WHEN 1 THEN 'W3030' ELSE 'DB18' END FROM n");
            // Makes 1,200 mods, two per part and 40 per room. For i = 45: RoomId = 45 / 40 + 1 =
            // 2, PartId = 22 % 20 + 1 = 3, ModId = 45 % 2 + 1 = 2, and ModCode is DEPTHR.
            sql.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "1199) INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode) "
                     "SELECT 1, i / 40 + 1, (i / 2) % 20 + 1, i % 2 + 1, "
                     "CASE i % 2 WHEN 0 THEN 'FE' ELSE 'DEPTHR' END FROM n");
            tx.commit();
        }
        catalog.pSetCatalogDirectory(catalogDir);
        if (!catalog.OpenAllTables("AC", true))
            throw std::runtime_error("the sample catalog does not open");
        // The global Catalog points at this object while Setup lives, so pConvertQuoteInfo reads
        // the AC catalog. The destructor clears it again.
        Catalog = &catalog;
        quote.pSetAllTableAlias(storeDir.string());
        if (!quote.OpenAllTables())
            throw std::runtime_error("the store does not open");
        // Table links are set only after every table has opened.
        quote.pSetAllTableLinks();
    }
    ~Setup()
    {
        quote.CloseAllTables();
        Catalog = nullptr;
        fs::remove_all(catalogDir);
        fs::remove_all(storeDir);
    }

    // Every number stale again, as an older version left them.
    void reset()
    {
        // Puts every header, room, part and mod row back to stale values in one transaction. It
        // then refreshes the open quote so it sees the rewritten rows, and positions on quote 1.
        // Both benchmarks call it with timing paused, so each conversion starts from the same
        // data.
        db::Transaction tx(storeDir, storeKey(),
                           {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods"});
        db::Database &sql = tx.database();
        sql.exec("UPDATE QuoteHeaders SET PriceVers = 'AB', EffectiveDate = NULL");
        sql.exec("UPDATE QuoteRooms SET STY = 'SHKR', Parm1 = 9, Parm2 = 9, Parm8 = 9, "
                 "Parm18 = 9, Parm19 = 9, Parm20 = 9, Parm21 = 9, Parm22 = 9");
        sql.exec("UPDATE QuoteParts SET GroupNo = 9, ClassNo = 9, ModsMask = 0, ModsMask2 = 1");
        sql.exec("UPDATE QuoteMods SET ModNo = 99");
        tx.commit();
        quote.pRefreshAll();
        if (!quote.FindQuote(1))
            throw std::runtime_error("quote 1 is missing");
    }
};

// A function-local static that both benchmarks share; it is built on the first call and destroyed
// at program exit.
Setup &setup()
{
    static Setup s;
    return s;
}

void BM_ConvertQuote(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        // Converts the positioned quote 1 to version AC. The raw side writes the same version and
        // date to the header.
        s.quote.pConvertQuoteInfo("AC", "12/01/2026");
    }
}

using bench::check;
using bench::exec;

// Prepares a statement on the shared connection. The result code goes to check together with the
// handle.
sqlite3_stmt *prepare(sqlite3 *db, const std::string &sql)
{
    sqlite3_stmt *stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr));
    return stmt;
}

// The same reads and one UPDATE per changed row, the new values given.
void rawConversion(const fs::path &dir)
{
    // Opens QuoteHeaders as the main database and attaches the other three files under their table
    // names with the same key. This way one transaction covers all four files.
    const std::string key = storeKey().pragmaLiteral();
    sqlite3 *db = nullptr;
    check(db, sqlite3_open((dir / "QuoteHeaders.ADT").c_str(), &db));
    exec(db, "PRAGMA key = \"" + key + "\"");
    for (const char *table : {"QuoteRooms", "QuoteParts", "QuoteMods"})
        exec(db, "ATTACH DATABASE '" + (dir / (std::string(table) + ".ADT")).string() + "' AS " +
                     table + " KEY \"" + key + "\"");
    // BEGIN IMMEDIATE takes the write lock before the first read, so every UPDATE below runs
    // inside this one transaction.
    exec(db, "BEGIN IMMEDIATE");
    exec(db, "UPDATE QuoteHeaders SET PriceVers = 'AC', EffectiveDate = '2026-12-01' "
             "WHERE QuoteNo = 1");
    sqlite3_stmt *rooms = prepare(db, "SELECT * FROM QuoteRooms WHERE QuoteNo = 1 ORDER BY RoomId");
    sqlite3_stmt *parts =
        prepare(db, "SELECT QuoteNo, RoomId, PartId, PartName, GroupNo, ClassNo, ModsMask, "
                    "ModsMask2 FROM QuoteParts WHERE QuoteNo = 1 ORDER BY RoomId, PartId");
    sqlite3_stmt *mods = prepare(db, "SELECT QuoteNo, RoomId, PartId, ModId, ModCode, ModNo FROM "
                                     "QuoteMods WHERE QuoteNo = 1 ORDER BY RoomId, PartId, ModId");
    sqlite3_stmt *room = prepare(db, "UPDATE QuoteRooms SET STY = 'SHK', Parm1 = 1, Parm2 = 1, "
                                     "Parm8 = 1, Parm18 = 1, Parm19 = 1, Parm20 = 1, Parm21 = 1, "
                                     "Parm22 = 1 WHERE QuoteNo = ? AND RoomId = ?");
    sqlite3_stmt *part = prepare(db, "UPDATE QuoteParts SET GroupNo = 1, ClassNo = 1, ModsMask = "
                                     "1, ModsMask2 = 0 WHERE QuoteNo = ? AND RoomId = ? AND "
                                     "PartId = ?");
    sqlite3_stmt *mod = prepare(db, "UPDATE QuoteMods SET ModNo = 2 WHERE QuoteNo = ? AND "
                                    "RoomId = ? AND PartId = ? AND ModId = ?");
    // For each row the select returns, it rebinds the first `keys` selected columns as parameters
    // 1 to keys and runs the write. The select must therefore list its key columns first, in the
    // order of the UPDATE's placeholders. For example, mods passes 4 for QuoteNo, RoomId, PartId
    // and ModId.
    auto update = [&](sqlite3_stmt *select, sqlite3_stmt *write, int keys) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            sqlite3_reset(write);
            for (int i = 0; i < keys; ++i)
                sqlite3_bind_int(write, i + 1, sqlite3_column_int(select, i));
            check(db, sqlite3_step(write));
        }
    };
    update(mods, mod, 4);
    update(parts, part, 3);
    update(rooms, room, 2);
    // All six statements are finalized before COMMIT and before the connection closes.
    for (sqlite3_stmt *stmt : {rooms, parts, mods, room, part, mod})
        sqlite3_finalize(stmt);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_RawConversion(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
        rawConversion(s.storeDir);
    }
}

// Both benchmarks run exactly five iterations. The names in main therefore carry the
// "/iterations:5" suffix.
BENCHMARK(BM_ConvertQuote)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RawConversion)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Reports the pConvertQuoteInfo time over the raw time under the name convert_quote.
    bench::runWithRatios(
        argc, argv,
        {{"convert_quote", "BM_ConvertQuote/iterations:5", "BM_RawConversion/iterations:5"}});
}
