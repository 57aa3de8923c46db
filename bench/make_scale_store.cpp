// make_scale_store <installation folder> <quotes>
// Grows the quote store of a demo installation (made by make_demo, which writes quote 2) to
// `quotes` copies of quote 2, as bench/scale_store.h describes, to try the program on a
// dealer's years of quotes:
//     build/demo/make_demo demo /tmp/big && build/bench/make_scale_store /tmp/big 20000

#include "bench/scale_store.h"
#include "demo/installation.h"

#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char **argv)
{
    const int quotes = argc == 3 ? std::atoi(argv[2]) : 0;
    if (quotes < 1) {
        std::cerr << "usage: make_scale_store <installation folder> <quotes>\n";
        return 2;
    }
    try {
        demo::InstallationLayout layout{argv[1]};
        bench::growQuoteStore(layout.quotes(), quotes);
        std::cout << "make_scale_store: quotes 3 to " << quotes + 1 << " in "
                  << layout.quotes().string() << '\n';
    } catch (const std::exception &e) {
        std::cerr << "make_scale_store: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
