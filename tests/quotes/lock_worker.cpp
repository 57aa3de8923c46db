// One workstation of the two-process test: on a shared store it takes quote numbers and claims,
// checks and releases the lock of quote 1, printing what it saw.
//
//   quote_lock_worker <store folder> <identity> <rounds>
//
// Each round takes two numbers, adds a room to quote 1, writes the version row "Round<r>" and
// claims the lock three times. It starts when a line arrives on standard input, so that both
// workstations run at once. Output lines: "number <n>" per number taken; "room <id>" per room
// added; "held" per lock claimed and released; "busy" when the other
// workstation held it; "lost <editor>" when the stored lock named another identity while this
// one held it; "error <text>" and exit code 1 on an error.

#include "platform/db/database.h"
#include "quotes/quote.h"
#include "quotes/quoteschema.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// Per round: numbers taken, then lock claims, so the two workstations collide often.
constexpr int kNumbersPerRound = 2;
constexpr int kLockAttempts = 3;

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: quote_lock_worker <folder> <identity> <rounds>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::string identity = argv[2];
    const int rounds = std::atoi(argv[3]);
    // Blocks until the test writes the line, or ends with the test's end of input.
    std::string start;
    if (!std::getline(std::cin, start)) {
        std::printf("error no start line\n");
        return 1;
    }
    try {
        TQuote quote;
        quote.pSetAllTableAlias(dir.string());
        if (!quote.OpenAllTables())
            return 1;
        db::Database sql(dir, quotes::tableKey(quotes::quoteTable("QuoteHeaders")));
        for (int round = 0; round < rounds; ++round) {
            for (int number = 0; number < kNumbersPerRound; ++number)
                std::printf("number %d\n", quote.fGetNextQuoteNo());
            quote.FindQuote(1);
            quote.AppendRoom("Room");
            std::printf("room %d\n", quote.fGetRoomIdInteger());
            quote.pUpdateVersionInfo("Round" + std::to_string(round), identity);
            for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
                quote.FindQuote(1);
                if (quote.fIsRecordLocked(identity)) {
                    std::printf("busy\n");
                    continue;
                }
                const std::string editor =
                    sql.query("SELECT CurrentEditor FROM QuoteHeaders WHERE QuoteNo = 1")
                        .field(0)
                        .asString();
                if (editor != identity)
                    std::printf("lost %s\n", editor.c_str());
                quote.pClearRecordLock(identity);
                std::printf("held\n");
            }
        }
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
