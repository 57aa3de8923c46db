// The customer quote of a generated quote (20 rooms, 200 parts) written to a PDF file against
// the same run with no output device: the cost of painting and writing the pages on top of
// the band events, the repricing of every room and the totals.
// Prints "ratio quote_report_pdf <run to a PDF file / run with no device>" (goal at most 1.5).

#include "catalog/catalog.h"
#include "pricecalc/part_pricer.h"
#include "pricecalc/quiet_prompts.h"
#include "quotes/quote.h"
#include "quotes/quotestore.h"
#include "reports/qr.h"

#include "bench/ratio_reporter.h"
#include "bench/sample_catalog.h"

#include <QApplication>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The window's part of a run: each room repriced, the forecast answered without a question.
class RepricingHost : public TQRHost
{
public:
    // The host holds references to the catalog and the quote, so both must outlive it; main builds
    // it only after buildQuote has filled the quote.
    RepricingHost(TCatalog &catalog, TQuote &quote) : m_catalog(catalog), m_quote(quote) {}
    // Each of the three hooks builds a new PartPricer through pricer() and calls one step on it,
    // so nothing but m_run is carried from one hook call to the next.
    void pResetGlobalVaribles() override { pricer().pResetGlobalVaribles(); }
    void pCheckForPriceForecast() override { pricer().pCheckForPriceForecast(false); }
    void pCycleThruPartsTable() override { pricer().pCycleThruPartsTable(); }

private:
    // Returned by value on every call, over the same catalog, quote, m_run and version "AC"; the
    // callback passed last always answers true.
    pricecalc::PartPricer pricer()
    {
        return pricecalc::PartPricer(m_catalog, m_quote, m_run, "AC", [] { return true; });
    }
    TCatalog &m_catalog;
    TQuote &m_quote;
    // The one price run shared by every pricer this host builds.
    pricecalc::PriceRun m_run;
};

// Owns everything main builds for the run; the benchmark functions take only a State, so they
// reach it through g.
struct Setup
{
    fs::path catalogDir;
    fs::path quoteDir;
    std::unique_ptr<TCatalog> catalog;
    std::unique_ptr<TQuote> quote;
    std::unique_ptr<RepricingHost> host;
    std::unique_ptr<TQR> qr;
};
// Points at main's stack Setup from before the first benchmark until main returns; the benchmarks
// run only inside runWithRatios.
Setup *g;

void buildQuote(TCatalog &catalog, TQuote &quote)
{
    quote.Headers.append();
    quote.Headers.field("QuoteNo").set(1);
    quote.Headers.field("PriceVers").set("AC");
    quote.Headers.field("QuoteMult").set(1.5);
    quote.Headers.field("DealerMult").set(0.5);
    quote.Headers.post();
    // parts[part % 3] for parts 1 to 10 gives W3030, V24, B15, W3030, ... so each room holds four
    // W3030, three V24 and three B15, 200 parts over the 20 rooms.
    const char *parts[] = {"B15", "W3030", "V24"};
    for (int room = 1; room <= 20; ++room) {
        quote.AppendRoom("Room " + std::to_string(room));
        quote.Rooms.edit();
        // Each catalog parameter is set to the first item of its list; a parameter whose list is
        // empty is left unset.
        for (int i = 1; i <= catalog.NoParms(); ++i) {
            const int parm = catalog.ParmNo(i);
            const catalog::ItemList &items = catalog.ParmsList.at(size_t(parm));
            if (!items.empty())
                quote.Rooms.field("Parm" + std::to_string(parm)).set(items.front().number);
        }
        quote.Rooms.post();
        for (int part = 1; part <= 10; ++part)
            quote.pAppendNewParts(1, room, part, 1, 1, 1, 0, 0, 0, 0, 0, 0, parts[part % 3]);
    }
    // The Rooms cursor is left on the first room after the appends.
    quote.Rooms.first();
}

void BM_QuoteReportPdf(benchmark::State &state)
{
    const QString file = QString::fromStdString((g->quoteDir / "Report.pdf").string());
    // The output file and a dialog runner that always accepts are set once, outside the loop, so
    // no print dialog stops an iteration; every pass overwrites the same Report.pdf.
    g->qr->rbQuote.printer().setOutputFileName(file);
    g->qr->rbQuote.printer().setDialogRunner([](QPrinter &) { return true; });
    // A failed print reports TQR's last error through SkipWithError.
    for (auto _ : state)
        if (!g->qr->pPrintRBQuote(1, 0, true))
            state.SkipWithError(g->qr->lastError().c_str());
}
BENCHMARK(BM_QuoteReportPdf)->Unit(benchmark::kMillisecond);

void BM_QuoteReportNoDevice(benchmark::State &state)
{
    // The same run as the purchase-order pass makes it: generated, shown nowhere.
    for (auto _ : state) {
        // The room hold and the job values are initialised again before every print.
        g->qr->pInitializeRoomHold();
        g->qr->pInitializeJobGlobalVaribles();
        g->qr->rbQuote.setDevice(rpt::DeviceType::None);
        // DoNotOptimize keeps the result of print from being discarded.
        benchmark::DoNotOptimize(g->qr->rbQuote.print());
    }
}
BENCHMARK(BM_QuoteReportNoDevice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set unconditionally before QApplication is built, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives for the whole of main, so the benchmarks and teardown run inside it.
    pricecalc::QuietScope quiet;
    Setup setup;
    g = &setup;
    setup.catalogDir = bench::writeSampleCatalog("report-catalog");
    // A sibling directory named after the catalog directory with "-q" added, not inside it; both
    // are removed at the end.
    setup.quoteDir = setup.catalogDir.parent_path() / (setup.catalogDir.filename().string() + "-q");
    fs::create_directories(setup.quoteDir);
    quotes::createQuoteStore(setup.quoteDir, {345, "Demo Kitchens", 1, {{"VersionData", "AC"}}});
    setup.catalog = std::make_unique<TCatalog>();
    setup.catalog->pSetCatalogDirectory(setup.catalogDir);
    if (!setup.catalog->OpenAllTables("AC", true))
        return 1;
    setup.catalog->CreateLists();
    Catalog = setup.catalog.get();
    setup.quote = std::make_unique<TQuote>();
    setup.quote->pSetAllTableAlias(setup.quoteDir.string());
    if (!setup.quote->OpenAllTables())
        return 1;
    setup.quote->pSetAllTableLinks();
    buildQuote(*setup.catalog, *setup.quote);
    setup.host = std::make_unique<RepricingHost>(*setup.catalog, *setup.quote);
    // TQR gets the host as a raw pointer; Setup keeps ownership and frees the host after qr, since
    // members are destroyed in reverse order.
    setup.qr = std::make_unique<TQR>(*setup.quote, *setup.catalog, setup.host.get());
    bench::runWithRatios(argc, argv,
                         {{"quote_report_pdf", "BM_QuoteReportPdf", "BM_QuoteReportNoDevice"}});
    // Teardown runs from the report down: qr refers to the quote, the catalog and the host, and
    // the global Catalog is cleared before the catalog it points at is freed.
    setup.qr.reset();
    setup.quote.reset();
    Catalog = nullptr;
    setup.catalog.reset();
    fs::remove_all(setup.catalogDir);
    fs::remove_all(setup.quoteDir);
    return 0;
}
