// Another workstation for the quote list's tests: it changes the shared store once, as a
// second Pricing would, prints "done" and ends.
//
//   pricing_store_writer <store folder> delete <quote number>...   deletes those quotes
//   pricing_store_writer <store folder> add <last name>            adds a quote, prints its number
//
// Output: "done" (after "added <n>" for add); "error <text>" (exit code 1) on an error.

#include "quotes/quote.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

int main(int argc, char **argv)
{
    const std::string verb = argc >= 4 ? argv[2] : "";
    if (verb != "delete" && verb != "add") {
        std::fprintf(stderr, "usage: pricing_store_writer <folder> delete <n>... | add <name>\n");
        return 2;
    }
    try {
        TQuote quote;
        quote.pSetAllTableAlias(argv[1]);
        if (!quote.OpenAllTables())
            return 1;
        if (verb == "delete") {
            for (int i = 3; i < argc; ++i)
                quote.pQuoteDeleteQuote(std::atoi(argv[i]));
        } else {
            quote.Headers.append();
            if (!quote.fAppendNewQuote(""))
                return 1;
            quote.Headers.edit();
            quote.Headers.field("LastName").set(std::string(argv[3]));
            quote.Headers.post();
            std::printf("added %d\n", quote.fGetQuoteNo());
        }
        quote.CloseAllTables();
        std::printf("done\n");
    } catch (const std::exception &e) {
        std::printf("error %s\n", e.what());
        return 1;
    }
    return 0;
}
