// The dealer-specific set-up of a user with all 38 client options on, over the sample catalog
// at AC whose room-parameter choices are grown to 20,000 rows, against the same reads (the 38
// option values) and writes (the five client-default copies and every clear) as plain SQL in
// one transaction on the same files. Prints "ratio dealer_setup <set-up / plain SQL>" (goal at
// most 2) and both times.

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "pricing/setup/dealer_setup.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"
#include "quotes/userid.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The user whose ClientSettings column is created in Setup and set to 1 for every client option,
// so both sides read each option as on for this user.
const std::string kUser = "BNCH41";
// The recursive CTE in Setup inserts kChoiceRows - 42 rows, that is 19,958 rows numbered i = 1 to
// 19,958.
constexpr int kChoiceRows = 20000;

// Built once by setup() and shared by both benchmarks. It owns the temporary catalog and store
// folders, keeps the catalog and quote open for the whole run, and removes both folders when it is
// destroyed.
struct Setup
{
    fs::path catalogDir;
    fs::path storeDir;
    TCatalog catalog;
    TQuote quote;

    Setup()
    {
        catalogDir = bench::writeSampleCatalog("dealer-setup");
        {
            // The sample's choices and generated ones up to 20,000 rows, spread over the
            // parameters the options clear and others.
            db::Transaction tx(catalogDir, bench::catalogKey(), {"RmParmChoicesAC"});
            // Worked rows: i = 1 gives ParmNo 41, ChoiceNo 101, ChoiceCode 'HAN', ChoiceAbbrev
            // 'NP', ChoiceEnabledFA 1. i = 4 gives ParmNo 44, 'DRA', 'A4', ChoiceEnabledFA 0.
            // ParmNo stays within 40..59, and ChoiceEnabledClient starts at 1 on every generated
            // row.
            tx.database().exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(kChoiceRows - 42) +
                ") INSERT INTO RmParmChoicesAC (ParmNo, ChoiceNo, ChoiceCode, ChoiceName, "
                "ChoiceAbbrev, ChoiceEnabled, ChoiceEnabledFA, ChoiceEnabledClient) "
                "SELECT 40 + i % 20, 100 + i, CASE i % 4 WHEN 0 THEN 'DRA' WHEN 1 THEN "
                "'HAN' WHEN 2 THEN 'HIN' ELSE 'X' || (i % 16) END, 'Choice ' || i, "
                "CASE i % 7 WHEN 0 THEN 'RF' WHEN 1 THEN 'NP' WHEN 2 THEN 'EHS' ELSE "
                "'A' || i END, 1, i % 2, 1 FROM n");
            // The commit comes before OpenAllTables below, so the catalog reads the generated
            // rows.
            tx.commit();
        }
        // The random suffix keeps runs that overlap from sharing one store folder.
        storeDir = fs::temp_directory_path() /
                   ("qdc-bench-dealer-setup-store-" + std::to_string(std::random_device{}()));
        fs::create_directories(storeDir);
        quotes::createQuoteStore(storeDir, {345, "Demo Kitchens", 1, {{"VersionData", "AC"}}});
        catalog.pSetCatalogDirectory(catalogDir);
        // Failing here stops both benchmarks from running on a catalog that is only half open.
        if (!catalog.OpenAllTables("AC", true))
            throw std::runtime_error("the sample catalog does not open");
        // The global Catalog points at this instance for as long as Setup lives, and the
        // destructor sets it back to null.
        Catalog = &catalog;
        quote.pSetAllTableAlias(storeDir.string());
        if (!quote.OpenAllTables())
            throw std::runtime_error("the store does not open");
        // This has to run before the inserts below, because they write to this user's column.
        quote.pCreateClientField(kUser);
        {
            db::Database sql(storeDir, clientKey());
            // After this delete, the only rows are the ones inserted next: one per client option,
            // with CDefault 0 and the user's column 1.
            sql.exec("DELETE FROM ClientSettings");
            for (const pricing::ClientOption &o : pricing::clientOptions())
                sql.exec("INSERT INTO ClientSettings (OptionName, CDefault, " +
                             db::quoteName(quotes::userColumn(kUser)) + ") VALUES (?, 0, 1)",
                         {std::string(o.option)});
        }
    }
    // The quote's tables are closed and the global pointer cleared before the folders under them
    // are removed.
    ~Setup()
    {
        quote.CloseAllTables();
        Catalog = nullptr;
        fs::remove_all(catalogDir);
        fs::remove_all(storeDir);
    }

    // Setup and plainSetUp both open ClientSettings with this key.
    static db::Key clientKey() { return quotes::tableKey(quotes::quoteTable("ClientSettings")); }
};

// A function-local static is built on the first call and destroyed at exit. Both benchmarks
// therefore work on the same files, and each one starts from the state the previous run left.
Setup &setup()
{
    static Setup s;
    return s;
}

void BM_DealerSetUp(benchmark::State &state)
{
    Setup &s = setup();
    // Every iteration runs the whole set-up again on the same state, so each pass repeats the same
    // copies and clears.
    for (auto _ : state)
        pricing::setUpCustomerSpecifics(s.catalog, s.quote, kUser);
}

using bench::check;
using bench::exec;

sqlite3 *openKeyed(const fs::path &file, const db::Key &key)
{
    sqlite3 *db = nullptr;
    check(db, sqlite3_open(file.c_str(), &db));
    exec(db, "PRAGMA key = \"" + key.pragmaLiteral() + "\"");
    return db;
}

// The options' values in one statement, then the copies and the clears in one transaction.
void plainSetUp(const Setup &s)
{
    // Collects the names of the options whose user column is 1.
    std::vector<std::string> on;
    {
        // This read connection is closed before the catalog files are written, and it is part of
        // the plain side's timing.
        sqlite3 *db = openKeyed(s.storeDir / "ClientSettings.ADT", Setup::clientKey());
        sqlite3_stmt *read = nullptr;
        check(db, sqlite3_prepare_v2(db,
                                     ("SELECT OptionName FROM ClientSettings WHERE " +
                                      db::quoteName(quotes::userColumn(kUser)) + " = 1")
                                         .c_str(),
                                     -1, &read, nullptr));
        while (sqlite3_step(read) == SQLITE_ROW)
            on.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(read, 0)));
        sqlite3_finalize(read);
        sqlite3_close(db);
    }
    // The predicate answers whether an option is on by scanning the names read above in a linear
    // pass.
    const std::vector<TCatalog::ClientClear> clears =
        pricing::clientClears([&](const std::string &option) {
            for (const std::string &o : on)
                if (o == option)
                    return true;
            return false;
        });

    const std::string key = bench::catalogKey().pragmaLiteral();
    // RmParmChoicesAC is the main database, and the other four files are attached under their own
    // table names. The unqualified names in the updates then resolve to them, and one transaction
    // covers all five files.
    sqlite3 *db = openKeyed(s.catalogDir / "RmParmChoicesAC.ADT", bench::catalogKey());
    for (const char *table :
         {"CabBoxConstructionAC", "SpecieChoicesAC", "CatalogChoicesAC", "CabStylesAC"})
        exec(db, "ATTACH DATABASE '" + (s.catalogDir / (std::string(table) + ".ADT")).string() +
                     "' AS " + table + " KEY \"" + key + "\"");
    // IMMEDIATE takes the write lock at once, so the copies and the clears commit together.
    exec(db, "BEGIN IMMEDIATE");
    // The five copies run before the clears; in the other order, a copy would overwrite the zeros
    // that the clears write.
    exec(db, "UPDATE RmParmChoicesAC SET ChoiceEnabledClient = ChoiceEnabled");
    exec(db, "UPDATE CabBoxConstructionAC SET CBXEnabledClient = CBXEnabled");
    exec(db, "UPDATE SpecieChoicesAC SET SPCEnabledClient = SPCEnabled");
    exec(db, "UPDATE CatalogChoicesAC SET CATEnabledClient = CATEnabled");
    exec(db, "UPDATE CabStylesAC SET StyleEnabledClient = StyleEnabled");
    using K = TCatalog::ClientClearKind;
    for (const TCatalog::ClientClear &c : clears) {
        std::string sql;
        switch (c.kind) {
        case K::BoxSet:
            sql = "UPDATE CabBoxConstructionAC SET CBXEnabledClient = 0 WHERE CBXSet = ?1";
            break;
        case K::FramelessBox:
            sql = "UPDATE CabBoxConstructionAC SET CBXEnabledClient = 0 WHERE CBXAbbrev = ?1";
            break;
        case K::CatalogChoice:
            sql = "UPDATE CatalogChoicesAC SET CATEnabledClient = 0 WHERE CATAbbrev = ?1";
            break;
        case K::SpecieChoice:
            sql = "UPDATE SpecieChoicesAC SET SPCEnabledClient = 0 WHERE SPCAbbrev = ?1";
            break;
        case K::StylesOfSpecie:
            sql = "UPDATE CabStylesAC SET StyleEnabledClient = 0 WHERE SpecieColumn = ?1";
            break;
        // ?1 binds the clear's code to ChoiceAbbrev and ?2 binds parmCode to ChoiceCode. For
        // example, code RF with parmCode DRA would match the generated rows where i is a multiple
        // of 28.
        case K::RoomParmChoice:
            sql = "UPDATE RmParmChoicesAC SET ChoiceEnabledClient = 0 WHERE ChoiceAbbrev = ?1 "
                  "AND ChoiceCode = ?2";
            break;
        }
        // Each clear is prepared and finalized on its own.
        sqlite3_stmt *stmt = nullptr;
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr));
        sqlite3_bind_text(stmt, 1, c.code.c_str(), -1, SQLITE_TRANSIENT);
        if (c.kind == K::RoomParmChoice)
            sqlite3_bind_text(stmt, 2, c.parmCode.c_str(), -1, SQLITE_TRANSIENT);
        check(db, sqlite3_step(stmt));
        sqlite3_finalize(stmt);
    }
    exec(db, "COMMIT");
    sqlite3_close(db);
}

void BM_PlainSetUp(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        plainSetUp(s);
}

// The fixed iteration count appears in the reported names as "/iterations:10", which main passes
// to runWithRatios, so changing the count here also means changing those names.
BENCHMARK(BM_DealerSetUp)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PlainSetUp)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // The first name is the numerator of the ratio and the second is its denominator.
    bench::runWithRatios(
        argc, argv,
        {{"dealer_setup", "BM_DealerSetUp/iterations:10", "BM_PlainSetUp/iterations:10"}});
}
