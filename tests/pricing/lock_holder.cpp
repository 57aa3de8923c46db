// A second workstation for the main window's tests: it claims the record lock of one quote on a
// shared store, says so, and holds it until its standard input closes; then it releases the
// lock it took (never one another workstation holds) and ends.
//
//   pricing_lock_holder <store folder> <identity> <quote number>
//   pricing_lock_holder <store folder> <identity> new
//
// Output: "held" once the lock is this workstation's, "busy" when another held it, "error
// <text>" (exit code 1) on an error. With "new" it makes a quote as the dealer's New Quote does,
// says "created" and its number, and ends.

#include "quotes/quote.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: pricing_lock_holder <folder> <identity> <quote number> | new\n");
        return 2;
    }
    try {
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
