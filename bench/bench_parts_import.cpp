// The parts import of a 20-20 tab-separated file of 200 cabinet lines, each followed by a
// modification line, into an empty room, against writing the same 200 parts with their
// modification rows through TQuote::pAppendImportedParts alone (one transaction). The import
// reads the file, converts and looks up every part, runs the modifications dialog's unit on
// every modification and then makes that same one write. Prints "ratio parts_import
// <import / the write alone>" (goal at most 3).

#include "catalog/catalog.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "pricing/pages/cabinets/mods_editor.h"
#include "pricing/pages/cabinets/parts_import.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"

#include "bench/ratio_reporter.h"
#include "bench/sample_catalog.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kCabinets = 200;

fs::path g_catalogDir, g_storeDir, g_file;
std::vector<quotes::ImportedPart> g_parts; // what the import wrote, for the write alone
std::size_t g_importedRows = 0, g_writtenRows = 0;

// Answers every box without a window.
class SilentPrompts : public ui::Prompts
{
public:
    void message(ui::MessageKind, std::string_view) override {}
    ui::Answer confirm(std::string_view, ui::Answer answer) override { return answer; }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view,
                                     bool) override
    {
        return std::nullopt;
    }
    int runModal(QDialog &) override { return 0; }
    void beep() override {}
};

// The room emptied again between runs, outside the timing.
void emptyRoom()
{
    {
        db::Transaction tx(Quote->quoteDirectory(),
                           quotes::tableKey(quotes::quoteTable("QuoteParts")),
                           {"QuoteMods", "QuoteParts"});
        tx.database().exec("DELETE FROM QuoteMods");
        tx.database().exec("DELETE FROM QuoteParts");
        tx.commit();
    }
    Quote->pRefreshAll();
    Quote->Rooms.first();
}

std::size_t storedRows()
{
    Quote->Parts.refresh();
    std::size_t rows = 0;
    for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next())
        rows += 1 + Quote->fGetPartModRows().size();
    return rows;
}

void BM_PartsImport(benchmark::State &state)
{
    pricing::ModsEditor editor;
    pricing::PartsImport import(editor);
    for (auto _ : state) {
        state.PauseTiming();
        emptyRoom();
        state.ResumeTiming();
        import.pImportCSVParts(g_file, "2020", '\t');
    }
    g_importedRows = storedRows();
    // The rows as the import built them, for the write alone.
    g_parts.clear();
    for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next()) {
        quotes::ImportedPart p;
        p.PartName = Quote->PartName();
        p.GroupNo = int(Quote->Parts.field("GroupNo").asInt());
        p.ClassNo = int(Quote->Parts.field("ClassNo").asInt());
        p.Qty = Quote->PartQty();
        p.masks = Quote->fGetPartModMasks();
        p.FinishSType = Quote->fGetSideValue("FinishSType");
        p.HingeSType = Quote->fGetSideValue("HingeSType");
        p.BlindSType = Quote->fGetSideValue("BlindSType");
        p.mods = Quote->fGetPartModRows();
        g_parts.push_back(std::move(p));
    }
}
BENCHMARK(BM_PartsImport)->Unit(benchmark::kMillisecond);

void BM_WriteAlone(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        emptyRoom();
        state.ResumeTiming();
        Quote->pAppendImportedParts(g_parts);
    }
    g_writtenRows = storedRows();
}
BENCHMARK(BM_WriteAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    g_catalogDir = bench::writeSampleCatalog("parts-import");
    const fs::path sources = fs::path(QDC_SOURCE_DIR) / "demo" / "catalog";
    demo::writeTables(g_catalogDir, demo::readFixedSources(sources), bench::catalogKey());
    {
        // Finished ends on every base cabinet: allowed for the sample's styles.
        db::Database sql(g_catalogDir, bench::catalogKey());
        sql.exec("UPDATE \"CabModsAC\" SET \"StyleMask\" = 'YYYYYYYYYY' WHERE \"ModCode\" = 'FE'");
    }
    g_storeDir = g_catalogDir / "quotes";
    quotes::createQuoteStore(g_storeDir, {345, "Demo Kitchens", 1, {{"VersionData", "AC"}}});
    SilentPrompts prompts;
    ui::ScopedPrompts scoped(prompts);

    TCatalog catalog;
    catalog.pSetCatalogDirectory(g_catalogDir);
    catalog.pSetPRGM("VeltoPricing");
    if (!catalog.OpenAllTables("AC", true))
        return 1;
    catalog.CreateLists();
    catalog.pOpen2020ConversionTable();
    Catalog = &catalog;
    TQuote quote;
    quote.pSetAllTableAlias(g_storeDir.string());
    if (!quote.OpenAllTables())
        return 1;
    quote.pSetAllTableLinks();
    Quote = &quote;
    quote.Headers.append();
    quote.Headers.field("QuoteNo").set(1);
    quote.Headers.post();
    quote.Rooms.append();
    quote.Rooms.field("QuoteNo").set(1);
    quote.Rooms.field("RoomId").set(1);
    quote.Rooms.field("RoomNo").set(1);
    for (const auto &[code, number] : {std::pair{"STY", 1}, {"CBX", 1}, {"SPC", 1}, {"CAT", 1}})
        quote.Rooms.field("Parm" + std::to_string(catalog.GetParmNo(code))).set(number);
    quote.Rooms.post();
    quote.Dealer.edit();
    const std::pair<const char *, int> at[] = {{"TTPartIdLoc", 0},  {"TTPartNameLoc", 1},
                                               {"TTPartQtyLoc", 2}, {"TTPartFSLoc", 3},
                                               {"TTPartHSLoc", 4},  {"TTPartBSLoc", 5}};
    for (const auto &[column, position] : at)
        quote.Dealer.field(column).set(position);
    quote.Dealer.post();

    g_file = g_catalogDir / "design.tsv";
    {
        std::ofstream out(g_file, std::ios::binary);
        const char *names[] = {"B12", "B15", "B18", "B24", "B30", "B33"};
        for (int i = 1; i <= kCabinets; ++i)
            out << i << "\t" << names[i % 6] << "\t1\tN\tN\tN\n" << i << ".1\tFE\t1\tN\tN\tN\n";
    }

    bench::runWithRatios(argc, argv, {{"parts_import", "BM_PartsImport", "BM_WriteAlone"}});
    // Both sides wrote every part and modification.
    const int status = g_importedRows == 2 * kCabinets && g_writtenRows == g_importedRows ? 0 : 1;
    if (status)
        std::fprintf(stderr, "rows: imported %zu, written %zu, expected %d\n", g_importedRows,
                     g_writtenRows, 2 * kCabinets);
    Quote = nullptr;
    Catalog = nullptr;
    fs::remove_all(g_catalogDir);
    return status;
}
