// Writing the transmit set of a quote with 40 rooms and 2,000 parts (five encrypted copies and
// the list, built in a staging folder and moved in) against copying the same files with one
// fsync each. Prints "ratio transfer_set <write time / copy time>".

#include "platform/db/database.h"
#include "quotes/quoteschema.h"
#include "quotes/quotestore.h"
#include "quotes/transferset.h"

#include "bench/ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kQuote = 1207;
constexpr int kRooms = 40;
constexpr int kPartsPerRoom = 50; // 2,000 parts
constexpr int kModsPerRoom = 20;  // on the first parts of each room

struct Setup
{
    fs::path root;
    fs::path store;
    fs::path reference; // one written set, the copy benchmark's source
    db::Key key = quotes::tableKey(quotes::quoteTable("QuoteHeaders"));

    Setup()
    {
        root = fs::temp_directory_path() /
               ("qdc-bench-transfer-" + std::to_string(std::random_device{}()));
        store = root / "store";
        reference = root / "reference";
        fs::create_directories(reference);
        quotes::createQuoteStore(store, {345, "Demo Kitchens", 1300, {{"VersionData", "AB"}}});
        fill();
        quotes::writeTransferSet(source(), reference, spec());
    }
    ~Setup() { fs::remove_all(root); }

    quotes::TransferSource source() const { return {store, key, store}; }
    static quotes::SetSpec spec()
    {
        const auto tables = quotes::quoteSetTables();
        return {.tables = {tables.begin(), tables.end()},
                .quoteNo = kQuote,
                .transmitId = "KX73PA",
                .replyToRow = true,
                .listName = "345$1207%KX73PA#FTPList"};
    }

    void fill()
    {
        db::Transaction tx(store, key,
                           {"Dealer", "QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods",
                            "QuoteAddOns"});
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

Setup &setup()
{
    static Setup s;
    return s;
}

fs::path freshTarget(const Setup &s, int n)
{
    const fs::path dir = s.root / ("out" + std::to_string(n));
    fs::remove_all(dir);
    fs::create_directory(dir);
    return dir;
}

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
        for (const auto &entry : fs::directory_iterator(s.reference))
            copyWithOneFsync(entry.path(), dir / entry.path().filename());
    });
}

BENCHMARK(BM_TransferSetWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_TransferSetCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    bench::runWithRatios(argc, argv,
                         {{"transfer_set", "BM_TransferSetWrite/min_time:2.000",
                           "BM_TransferSetCopy/min_time:2.000"}});
    return 0;
}
