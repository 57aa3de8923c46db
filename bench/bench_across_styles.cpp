// The across-all-styles comparison of a 10-room quote on the demo installation (four styles
// checked, each with the three framed box constructions it admits: 120 passes) against the
// same style-5 report passes alone: each room set to the pass's style and box construction and
// priced once. The difference is what the comparison adds: the re-check of each room's
// parameters, the room kept and written back, the rows of AcrossAllStyles. Prints "ratio
// across_styles <whole comparison / the passes alone>" (goal at most 1.25) and the number of
// passes.

#include "catalog/catalog.h"
#include "platform/os/settings.h"
#include "pricecalc/quiet_prompts.h"
#include "pricing/application.h"
#include "pricing/base/main_services.h"
#include "pricing/base/room_rules.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/window/main_form.h"
#include "quotes/quote.h"
#include "reports/qr.h"
#include "tests/fixtures/demo_install.h"
#include "tests/fixtures/qt_app.h"

#include "bench/main_window.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QListWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRooms = 10, kPartsPerRoom = 5;
// The sample styles that admit the regular, deluxe and deluxe painted boxes.
const char *const kStyles[] = {"Cambria Cherry", "Merrow Maple", "Oakhurst Oak", "Paxton Poplar"};

struct Pass
{
    int roomId, roomNo, style, box;
};
std::vector<Pass> g_passes;

void completeRoom()
{
    for (int i = 1; i <= Catalog->NoParms(); ++i) {
        const int parm = Catalog->ParmNo(i);
        const catalog::ItemList items = pricing::catalogItems(parm);
        if (pricing::roomChoiceNo(parm) == 0 && !items.empty())
            pricing::storeChoice(parm, items.front().number);
    }
}

void buildQuote()
{
    Quote->Headers.append();
    Quote->fAppendNewQuote("");
    Quote->Headers.edit();
    Quote->Headers.field("LastName").set("Bench");
    Quote->Headers.field("PriceVers").set("AC");
    Quote->Headers.post();
    for (int r = 1; r <= kRooms; ++r) {
        Quote->AppendRoom("Room " + std::to_string(r));
        completeRoom();
        for (int p = 0; p < kPartsPerRoom; ++p)
            MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
    }
    bench::windowNotices().quoteChanged();
}

void BM_WholeComparison(benchmark::State &state)
{
    for (auto _ : state) {
        g_passes.clear();
        MainForm->hiddenFeatures()->pPrintAcrossAllStylesQR();
    }
}

void BM_PassesAlone(benchmark::State &state)
{
    const int styleParm = Catalog->GetParmNo("STY");
    const int boxParm = Catalog->GetParmNo("CBX");
    const std::vector<Pass> passes = g_passes;
    for (auto _ : state)
        for (const Pass &p : passes) {
            Quote->Rooms.findKey({Quote->fGetQuoteNo(), p.roomId});
            pricing::storeChoice(styleParm, p.style);
            pricing::storeChoice(boxParm, p.box);
            QR->pPrintRBQuote(5, p.roomNo, false);
        }
}

} // namespace

int main(int argc, char **argv)
{
    // The demo installation is built from the source folder; the windows need no display.
    setenv("QDC_SOURCE_DIR", QDC_SOURCE_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app<pricing::Application>();
    fixtures::DemoInstall install;
    install.build();
    os::Settings::reload();
    // Each pass recorded for the passes alone, then run as the comparison runs it.
    const bench::MainWindow started(
        [](const std::string &m) { std::fprintf(stderr, "%s\n", m.c_str()); },
        [](pricing::MainServices &services) {
            const auto pass = services.acrossAllStylesPass;
            services.acrossAllStylesPass = [pass](int RoomNo) {
                g_passes.push_back({Quote->fGetRoomIdInteger(), RoomNo, Quote->StyleNo(),
                                    Quote->fGetCurrRoomParmNo("CBX")});
                return pass(RoomNo);
            };
        });
    // No box is shown: the passes report parts and rooms a style cannot take.
    pricecalc::QuietScope quiet;
    buildQuote();
    MainForm->findChild<TfrmAcrossStyles *>("frmAcrossStyles")->pLoadAvailStylesBox();
    for (const char *style : kStyles)
        for (QListWidgetItem *item : MainForm->findChild<TfrmAcrossStyles *>("frmAcrossStyles")
                                         ->AvailStylesBox->findItems(style, Qt::MatchExactly))
            item->setCheckState(Qt::Checked);
    bench::windowWorkstation().priceRun().SideMessageOff = true;
    MainForm->hiddenFeatures()
        ->pPrintAcrossAllStylesQR(); // the passes the comparison makes, recorded once

    benchmark::RegisterBenchmark("BM_WholeComparison", BM_WholeComparison)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("BM_PassesAlone", BM_PassesAlone)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    const char *whole = "BM_WholeComparison/iterations:1/repeats:3_median";
    const char *alone = "BM_PassesAlone/iterations:1/repeats:3_median";
    auto times = bench::runWithRatios(argc, argv, {{"across_styles", whole, alone}});
    std::printf("passes %zu\n", g_passes.size());
    std::fflush(stdout);
    return 0;
}
