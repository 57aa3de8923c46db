// The door-style photo of the "Rooms" page: the main window of Pricing on a demo installation
// hides the photo and shows it again for a Shaker room whose style's photo is the sample's
// 800 x 600 picture (pResetStyleImage, then pShowStyleImage: the style and photo rows found,
// the stream read from the table, decoded and put up), against decoding the same bytes alone
// (catalog::decodeStylePhoto). Prints "ratio style_photo <window / decoding alone>" (goal at
// most 1.5).

#include "catalog/catalog.h"
#include "catalog/style_photo.h"
#include "pricing/application.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/window/main_form.h"
#include "quotes/quote.h"
#include "tests/fixtures/demo_install.h"
#include "tests/fixtures/qt_app.h"

#include "bench/main_window.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QLabel>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kPhoto[] = "SHKF5"; // the sample's 800 x 600 photo

int g_failures = 0;

void fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    ++g_failures;
}

void BM_WindowShowsPhoto(benchmark::State &state)
{
    for (auto _ : state) {
        MainForm->rooms()->pResetStyleImage();
        MainForm->rooms()->pShowStyleImage();
    }
    if (MainForm->rooms()->findChild<QLabel *>("Image1")->pixmap().size() != QSize(800, 600))
        fail("the window did not show the 800 x 600 photo");
}
BENCHMARK(BM_WindowShowsPhoto)->Unit(benchmark::kMillisecond);

void BM_DecodeAlone(benchmark::State &state)
{
    const std::string jpeg = Catalog->fGetStyleImage(kPhoto);
    QImage picture;
    for (auto _ : state) {
        picture = catalog::decodeStylePhoto(jpeg);
        benchmark::DoNotOptimize(picture);
    }
    if (picture.size() != QSize(800, 600))
        fail("the photo's bytes did not decode to 800 x 600");
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The sample catalog is read from the source folder; the window needs no display.
    setenv("QDC_SOURCE_DIR", QDC_SOURCE_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app<pricing::Application>();

    fixtures::DemoInstall install;
    install.catalog.withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "ImageAbbrev", kPhoto);
    install.build();

    {
        // A photo that asks is not measured.
        const bench::MainWindow started(fail);
        // A quote with one Shaker room, written as the quote store does.
        Quote->Headers.append();
        if (!Quote->fAppendNewQuote(""))
            fail("no quote could be added");
        Quote->AppendRoom("Kitchen");
        pricing::storeChoice(Catalog->GetParmNo("STY"), 1);
        if (g_failures == 0)
            bench::runWithRatios(argc, argv,
                                 {{"style_photo", "BM_WindowShowsPhoto", "BM_DecodeAlone"}});
    }
    return g_failures == 0 ? 0 : 1;
}
