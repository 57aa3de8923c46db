// A second workstation for the main window's tests: it claims the record lock of one quote on a
// shared store, says so, and holds it until its standard input closes; then it releases the
// lock it took (never one another workstation holds) and ends.
//
//   pricing_lock_holder <store folder> <identity> <quote number>
//   pricing_lock_holder <store folder> <identity> new
//   pricing_lock_holder <folder> <table> write [plain]
//
// Output: "held" once the lock is this workstation's, "busy" when another held it, "error
// <text>" (exit code 1) on an error. With "new" it makes a quote as the dealer's New Quote does,
// says "created" and its number, and ends. With "write" it says "ready" and writes a row of the
// table (encrypted with the table password, or a plain one) every 20 ms, each write a transaction
// of its own, until its standard input closes; then it says "longest" and the milliseconds its
// slowest write took, waits for other workstations' reads included.

#include "platform/db/database.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

namespace {

int writeUntilClosed(const std::filesystem::path &dir, const std::string &table, const db::Key &key)
{
    std::atomic<bool> closed{false};
    std::thread reader([&] {
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        closed = true;
    });
    std::printf("ready\n");
    std::fflush(stdout);
    std::chrono::steady_clock::duration longest{};
    int writes = 0;
    while (!closed || writes == 0) {
        const auto start = std::chrono::steady_clock::now();
        try {
            db::Transaction tx(dir, key, {table});
            tx.database().exec("UPDATE " + db::quoteName(table) +
                               " SET rowid = rowid WHERE rowid = (SELECT min(rowid) FROM " +
                               db::quoteName(table) + ")");
            tx.commit();
        } catch (const std::exception &e) {
            std::printf("error %s\n", e.what());
            std::fflush(stdout);
            std::_Exit(1);
        }
        longest = std::max(longest, std::chrono::steady_clock::now() - start);
        ++writes;
        // A workstation writes now and then, not without a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    reader.join();
    std::printf("longest %lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 &&
        !(argc == 5 && std::string(argv[3]) == "write" && std::string(argv[4]) == "plain")) {
        std::fprintf(stderr, "usage: pricing_lock_holder <folder> <identity> <quote number> | new\n"
                             "       pricing_lock_holder <folder> <table> write [plain]\n");
        return 2;
    }
    try {
        if (std::string(argv[3]) == "write")
            return writeUntilClosed(
                argv[1], argv[2],
                argc == 5 ? db::Key() : quotes::tableKey(quotes::quoteTable("QuoteHeaders")));
        TQuote quote;
        quote.pSetAllTableAlias(argv[1]);
        if (!quote.OpenAllTables())
            return 1;
        const std::string identity = argv[2];
        if (std::string(argv[3]) == "new") {
            quote.Headers.append();
            quote.Headers.field("LastName").set(std::string("Made elsewhere"));
            if (!quote.fAppendNewQuote(""))
                return 1;
            std::printf("created %d\n", quote.fGetQuoteNo());
            return 0;
        }
        if (!quote.FindQuote(std::atoi(argv[3]))) {
            std::printf("error no such quote\n");
            return 1;
        }
        const bool busy = quote.fIsRecordLocked(identity);
        std::printf(busy ? "busy\n" : "held\n");
        std::fflush(stdout);
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        if (!busy)
            quote.pClearRecordLock(identity);
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
