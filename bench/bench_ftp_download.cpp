// A 64 MiB install file fetched from the download account (netpeer's FTP on loopback) by the
// main window of Pricing on a demo installation, its download window shown and repainted at
// every progress step, against plain libcurl making the same connect, login, SIZE and RETR
// into a file. Both sides use active mode, as the window does for an empty port id. Neither
// side flushes the file to disk: the window checks a download before it uses it. Prints both
// median times and "ratio ftp_download <window / plain libcurl>" (goal at most 1.5).

#include "platform/os/settings.h"
#include "pricing/app.h"
#include "pricing/application.h"
#include "pricing/updates/downloads.h"
#include "pricing/updates/update_dialogs.h"
#include "pricing/window/main_form.h"
#include "tests/fixtures/demo_install.h"
#include "tests/fixtures/qt_app.h"
#include "tests/net/peer.h"

#include "bench/main_window.h"
#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kFileSize = 64LL << 20;
const std::string kFileName = "VPSetup.run";

nettest::Peer *g_peer = nullptr;
fs::path g_curlTarget;
int g_failures = 0;

void fail(const std::string &what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    ++g_failures;
}

bool whole(const fs::path &file)
{
    std::error_code error;
    return fs::is_regular_file(file, error) &&
           static_cast<std::int64_t>(fs::file_size(file, error)) == kFileSize && !error;
}

// One download a run, five runs, their median compared.
void fiveRuns(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Outside the timing: the downloaded file checked and removed for the next run.
void checkAndRemove(benchmark::State &state, bool done, const fs::path &file,
                    const std::string &failure)
{
    state.PauseTiming();
    if (!done || !whole(file))
        fail(failure);
    std::error_code ignored;
    fs::remove(file, ignored);
    state.ResumeTiming();
}

void BM_WindowDownload(benchmark::State &state)
{
    const fs::path target = MainForm->downloads()->downloadsFolder() / kFileName;
    for (auto _ : state) {
        MainForm->downloads()->pToggleDownLoad(true);
        const bool done = MainForm->downloads()->fGetInetFileFTP(kFileName);
        MainForm->downloads()->pToggleDownLoad(false);
        checkAndRemove(state, done, target, "the window's download did not arrive whole");
    }
}
BENCHMARK(BM_WindowDownload)->Apply(fiveRuns);

// SIZE with no body still hands its header lines to the write callback.
std::size_t discard(char *, std::size_t size, std::size_t count, void *)
{
    return size * count;
}

std::size_t writeToFile(char *data, std::size_t size, std::size_t count, void *file)
{
    return std::fwrite(data, size, count, static_cast<std::FILE *>(file));
}

// One handle, so the RETR reuses the control connection that SIZE logged in on.
void BM_PlainCurl(benchmark::State &state)
{
    const std::string url = "ftp://127.0.0.1:" + std::to_string(g_peer->port()) + "/" + kFileName;
    for (auto _ : state) {
        CURL *curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_USERNAME, "u");
        curl_easy_setopt(curl, CURLOPT_PASSWORD, "p");
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        CURLcode code = curl_easy_perform(curl);
        curl_off_t size = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
        std::FILE *out = std::fopen(g_curlTarget.c_str(), "wb");
        if (code == CURLE_OK && out) {
            curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
            code = curl_easy_perform(curl);
        }
        if (out)
            std::fclose(out);
        curl_easy_cleanup(curl);
        checkAndRemove(state, code == CURLE_OK && size == kFileSize, g_curlTarget,
                       std::string("plain libcurl: ") + curl_easy_strerror(code));
    }
}
BENCHMARK(BM_PlainCurl)->Apply(fiveRuns);

} // namespace

int main(int argc, char **argv)
{
    // The peer finds its script through the source folder; the windows need no display.
    setenv("QDC_SOURCE_DIR", QDC_SOURCE_DIR, 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    app<pricing::Application>();

    nettest::Scratch root;
    {
        std::ofstream out(root.path(kFileName), std::ios::binary);
        const std::string block(1 << 20, 'i');
        for (std::int64_t written = 0; written < kFileSize; written += std::int64_t(block.size()))
            out.write(block.data(), std::streamsize(block.size()));
    }
    nettest::Peer peer("ftp", "127.0.0.1", {"--root", root.qpath(), "--user", "u:p"});
    g_peer = &peer;
    g_curlTarget = root.path("plain.part");

    fixtures::DemoInstall install;
    install.build();
    {
        std::ofstream out(install.layout().root / "Pricing.settings.ini", std::ios::trunc);
        out << "[Settings]\n"
            << "DownloadHost=127.0.0.1\n"
            << "DownloadUserId=u\n"
            << "DownloadPassword=p\n"
            << "UploadPort=" << peer.port() << "\n";
    }
    os::Settings::reload();

    {
        // A download that asks is not measured.
        const bench::MainWindow started(fail);
        const char *window = "BM_WindowDownload/iterations:1/repeats:5_median";
        const char *plain = "BM_PlainCurl/iterations:1/repeats:5_median";
        auto times = bench::runWithRatios(argc, argv, {{"ftp_download", window, plain}});
        for (const char *name : {window, plain})
            if (times[name] > 0)
                std::printf("%s %.1f ms\n", name, times[name]);
        std::fflush(stdout);
    }
    os::Settings::reload();
    curl_global_cleanup();
    return g_failures ? 1 : 0;
}
