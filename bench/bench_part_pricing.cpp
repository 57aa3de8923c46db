// Part pricing through TCatalog against the same arithmetic inline over raw prepared
// statements on the same table files: 10,000 "CBX" parts with their doors, each positioned by
// FindPart; every other one priced through a percentage modification (GetModPrice). The raw
// side runs one prepared SELECT per row the catalog positions or seeks (the Cabinets row,
// which fCabinetAllowed reads too, each DoorDFPricing row, the CabMods row). Both sides'
// prices are checked equal. Prints "ratio part_pricing <TCatalog / raw statements>" (goal at
// most 2.0).

#include "catalog/catalog.h"
#include "platform/text/numbers.h"

#include "bench/ratio_reporter.h"
#include "bench/raw_statement.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The benchmarks make 10,000 calls that cycle over g_parts through partAt, so parts repeat when
// fewer than 10,000 qualify.
constexpr int kCalls = 10000;
constexpr int kModGroup = 1, kModNo = 8; // "PCT10", price type 14
// The room: Shaker, standard box, catalog 1, maple.
const std::string kStyle = "SHKF5M*F", kBox = "M*F", kUp = "SHKF5M", kLo = "SHKF5M",
                  kShallow = "SHKFSM", kDeep = "SHKFSM";

fs::path g_dir;
std::vector<std::string> g_parts;
// Each benchmark's last iteration fills its own vector, and main compares the two vectors entry by
// entry.
std::vector<double> g_catalogPrices, g_rawPrices;

using bench::catalogKey;

// Wraps the index around the part list. With 250 parts, for example, i = 260 picks part 10.
const std::string &partAt(int i)
{
    return g_parts[std::size_t(i) % g_parts.size()];
}

void BM_CatalogPartPricing(benchmark::State &state)
{
    // A fresh catalog opened outside the timed loop and positioned on style 1, box construction 1
    // and specie 1, which together form the room.
    TCatalog c;
    c.pSetCatalogDirectory(g_dir);
    if (!c.OpenAllTables("AC", true) || !c.FindStyle(1) || !c.fFindCabBoxConst(1) ||
        !c.fFindSpecieChoice(1)) {
        state.SkipWithError("the catalog did not open");
        return;
    }
    PricingRec pr;
    for (auto _ : state) {
        g_catalogPrices.assign(kCalls, 0);
        for (int i = 0; i < kCalls; ++i) {
            // A part that is not found keeps the price 0, and the raw side skips the same part, so
            // the two prices still match.
            if (!c.FindPart(partAt(i)))
                continue;
            // The door counts come from the part row that FindPart positioned.
            const int up = c.fGetNoUpperDoors(), lo = c.fGetNoLowerDoors(),
                      ut = c.fGetNoUpTallDoors(), lt = c.fGetNoLoTallDoors(),
                      sdf = c.fGetNoShallowDF(), ddf = c.fGetNoDeepDF(),
                      of = c.fGetNoOverlayFillers();
            double price;
            if (i % 2 == 0) {
                price = c.fGetPartPrice(kStyle, "CBX", "STD", kBox, "MAP", kUp, kLo, kShallow,
                                        kDeep, up, lo, ut, lt, sdf, ddf, of, 1, 1, 1, 1, true, true,
                                        true, true, false, false, false, false, false, false, false,
                                        "", "", "", 0);
            } else {
                // Positions the CabMods row on every odd call, matching the raw side's single mod
                // SELECT per odd call.
                c.FindCabMod(kModGroup, kModNo);
                price = c.GetModPrice(pr, kStyle, "CBX", "STD", kBox, "MAP", kUp, kLo, kShallow,
                                      kDeep, up, lo, ut, lt, sdf, ddf, of, 1, 1, 1, 1, "", "", true,
                                      true, true, true, false, false, false, false, false, false,
                                      false, "", "", "", 0, false);
            }
            g_catalogPrices[std::size_t(i)] = price;
        }
        benchmark::DoNotOptimize(g_catalogPrices.data());
    }
}
BENCHMARK(BM_CatalogPartPricing)->Unit(benchmark::kMillisecond);

// One prepared statement on its own connection to a table file, run for one key.
class Raw
{
public:
    // Each Raw has its own connection, opened with the catalog key.
    Raw(const std::string &table, const std::string &columns, const std::string &where)
        : m_statement(g_dir, catalogKey().pragmaLiteral(), table, columns, where)
    {
    }
    // Runs the statement for a text key, or two integers; true when a row came back.
    bool run(const std::string &key) { return step(m_statement.bind(key)); }
    bool run(int a, int b) { return step(m_statement.bind(a, b)); }
    // The column readers read the statement from the last run, so a value is valid only until that
    // statement runs again.
    double number(int col) const { return sqlite3_column_double(m_row, col); }
    int integer(int col) const { return sqlite3_column_int(m_row, col); }
    std::string text(int col) const
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_row, col));
        // A NULL column reads as "", so a NULL mask or DoorGrain counts as empty.
        return t ? t : "";
    }

private:
    bool step(sqlite3_stmt *s)
    {
        m_row = s;
        return sqlite3_step(s) == SQLITE_ROW;
    }
    bench::RawStatement m_statement;
    sqlite3_stmt *m_row = nullptr;
};

// A mask starting with 'A' allows every index; otherwise character n-1 must be 'Y'. "NYY" with n =
// 1 gives false, and "" gives false for any n.
bool maskAllows(const std::string &mask, int n)
{
    if (!mask.empty() && mask[0] == 'A')
        return true;
    return n >= 1 && n <= int(mask.size()) && mask[std::size_t(n - 1)] == 'Y';
}

void BM_RawPartPricing(benchmark::State &state)
{
    // Result columns: 0 PartType, 1 the box price, 2 ItemUpCharge, 3 to 9 the seven door counts,
    // 10 to 13 the four masks, 18 DoorGrain and 19 BompConst.
    Raw cabinet("CabinetsAC",
                "\"PartType\", \"CBX-M*F\", \"ItemUpCharge\", \"NoUpperDoors\", \"NoLowerDoors\", "
                "\"NoUpperTallDoors\", \"NoLowerTallDoors\", \"NoShallowDFs\", \"NoDeepDFs\", "
                "\"NoOF\", \"StyleMask\", \"BoxConstMask\", \"CatalogMask\", \"SpecieMask\", "
                "\"MulDoors\", \"Cut4GlsDoors\", \"MINTCab\", \"Handicap\", \"DoorGrain\", "
                "\"BompConst\"",
                "\"PartName\" = ?");
    // One statement per DoorDFPricing row the layer seeks, with the room's columns.
    Raw door("DoorDFPricingAC", "\"SHKF5M\", \"SHKFSM\"", "\"RowName\" = ?");
    Raw mod("CabModsAC", "\"PriceType\", \"PriceVal1\"", "\"GroupNo\" = ? AND \"ModNo\" = ?");
    // Entry k pairs with counts[k], which follows the order of the count columns 3 to 9. TallDoor
    // appears twice, once for the upper tall count and once for the lower tall count.
    const std::array<const char *, 7> rows = {"UpperDoor", "LowerDoor", "TallDoor", "TallDoor",
                                              "DF",        "DeepDF",    "OF"};
    const std::array<int, 7> column = {0, 0, 0, 0, 1, 1, 0}; // SHKF5M doors, SHKFSM fronts
    for (auto _ : state) {
        g_rawPrices.assign(kCalls, 0);
        for (int i = 0; i < kCalls; ++i) {
            if (!cabinet.run(partAt(i)))
                continue;
            std::array<int, 7> counts;
            for (std::size_t k = 0; k < 7; ++k)
                counts[k] = cabinet.integer(3 + int(k));
            // Sums stored price times count over the rows with a positive count, skipping rows
            // that are missing. One stored value that rounds to -1 makes the whole result -1.
            // Example: 2 upper doors at 45.5 give 91.
            const auto doorPrice = [&] {
                double sum = 0;
                bool none = false;
                for (std::size_t k = 0; k < 7; ++k) {
                    if (counts[k] <= 0 || !door.run(rows[k]))
                        continue;
                    const double stored = door.number(column[k]);
                    if (text::roundWhole(stored) == -1)
                        none = true;
                    else
                        sum += stored * counts[k];
                }
                return none ? -1.0 : sum;
            };
            // Every mask is tested at index 1, and a part is allowed only when DoorGrain and
            // BompConst are both empty.
            const bool allowed =
                maskAllows(cabinet.text(10), 1) && maskAllows(cabinet.text(11), 1) &&
                maskAllows(cabinet.text(12), 1) && maskAllows(cabinet.text(13), 1) &&
                cabinet.text(18).empty() && cabinet.text(19).empty();
            const double boxPrice = cabinet.number(1);
            // A -1 from the box or the doors, or a part that is not allowed, gives -1. The
            // upcharge factor applies only to a positive price with a non-zero factor: box 300
            // plus doors 91 with factor 1.1 gives 430.1, which is then rounded to a whole value.
            const auto partPrice = [&](bool withDoors) {
                const bool anyDoor = withDoors && std::any_of(counts.begin(), counts.end(),
                                                              [](int n) { return n > 0; });
                const double doors = anyDoor ? doorPrice() : 0;
                double price = (boxPrice == -1 || doors == -1) ? -1 : boxPrice + doors;
                if (!allowed)
                    price = -1;
                const double factor = cabinet.number(2);
                if (price > 0 && factor != 0)
                    price = text::roundWhole(price * factor);
                return price;
            };
            double price;
            if (i % 2 == 0) {
                price = partPrice(true);
            } else {
                mod.run(kModGroup, kModNo);
                // The clamp turns a -1 part price into 0 before the multiplier applies.
                const double p = std::max(0.0, partPrice(false));
                const double d = doorPrice(); // read as the layer reads it, unused by type 14
                benchmark::DoNotOptimize(d);
                price = text::roundCents(mod.number(1) * p); // given, not deluxe, "F": V1 x P
            }
            g_rawPrices[std::size_t(i)] = price;
        }
        benchmark::DoNotOptimize(g_rawPrices.data());
    }
}
BENCHMARK(BM_RawPartPricing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_dir = bench::writeSampleCatalog("pricing");
    {
        // This catalog only lists the part names and closes at the end of this block, before
        // either benchmark runs.
        TCatalog catalog;
        catalog.pSetCatalogDirectory(g_dir);
        if (!catalog.OpenAllTables("AC", true))
            return 1;
        db::Table &cabinets = catalog.dataset(CatalogDs::Cabinets);
        for (cabinets.first(); !cabinets.eof(); cabinets.next())
            if (cabinets.field("PricingFormula").asString() == "CBX" &&
                !cabinets.field("CBX-M*F").isNull())
                g_parts.push_back(cabinets.field("PartName").asString());
    }

    bench::runWithRatios(argc, argv,
                         {{"part_pricing", "BM_CatalogPartPricing", "BM_RawPartPricing"}});
    int status = 0;
    // Vector comparison also compares sizes and requires exact equality of the doubles. The first
    // price that differs is printed, and the run exits with 1.
    if (g_catalogPrices != g_rawPrices) {
        for (std::size_t i = 0; i < g_catalogPrices.size() && i < g_rawPrices.size(); ++i)
            if (g_catalogPrices[i] != g_rawPrices[i]) {
                std::fprintf(stderr, "price %zu of %s: catalog %.4f, inline %.4f\n", i,
                             partAt(int(i)).c_str(), g_catalogPrices[i], g_rawPrices[i]);
                break;
            }
        status = 1;
    }
    // The catalog folder is removed whether or not the prices matched.
    fs::remove_all(g_dir);
    return status;
}
