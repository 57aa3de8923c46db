// make_demo <demo source folder> <installation folder> [previous]
// Builds the sample catalog from its text sources (every price version and the fixed-name
// tables) and the empty program-log tables, and writes the demo installation around it. An
// existing quote store is kept, so running the tool again refreshes the catalog without
// losing the dealer's quotes. With "previous", a new quote store is written in the layout of
// the previous program version (demo/previous_store.h), for Ostrelle to upgrade.

#include "demo/catalog_source.h"
#include "demo/installation.h"
#include "demo/previous_store.h"
#include "demo/quote_reference.h"
#include "platform/db/error.h"
#include "platform/db/files.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "quotes/quotestore.h"
#include "shared/logtables.h"

#include <iostream>

int main(int argc, char **argv)
{
    const bool previous = argc == 4 && std::string(argv[3]) == "previous";
    if (argc != 3 && !previous) {
        std::cerr << "usage: make_demo <demo source folder> <installation folder> [previous]\n";
        return 2;
    }
    try {
        const demo::InstallationLayout layout = demo::makeInstallationFolders(argv[2]);
        const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
        const auto versions =
            demo::buildCatalog(std::filesystem::path(argv[1]) / "catalog", layout.pricing(), key);
        std::cout << "make_demo: catalog versions";
        for (const auto &v : versions)
            std::cout << ' ' << v;
        std::cout << " in " << layout.pricing().string() << '\n';
        // The program log's tables, empty, where its connections point after the edition
        // switch; kept with their rows when they exist.
        proglog::createLogTables(layout.pricing(), key);
        std::filesystem::copy_file(std::filesystem::path(argv[1]) / "Readme.txt",
                                   layout.root / "Readme.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        // The installation's settings; a file the dealer has already is kept.
        std::filesystem::copy_file(std::filesystem::path(argv[1]) / os::Settings::kFileName,
                                   layout.root / os::Settings::kFileName,
                                   std::filesystem::copy_options::skip_existing);
        if (!db::tableExists(layout.quotes(), "QuoteHeaders")) {
            quotes::createQuoteStore(layout.quotes(), {1001,
                                                       "Demo Kitchens & Baths",
                                                       1,
                                                       {{"VersionData", versions.back()},
                                                        {"ProgramVersion", "1.0"},
                                                        {"VersionDate", "12/01/2026"},
                                                        {"VersionNo", "4"},
                                                        {"QDCFaxNo", "555-0100"},
                                                        {"LogonRequired", "False"},
                                                        {"NetWork", "False"}}});
            demo::writeQuoteReferenceRows(layout.quotes(), os::env().nowLocal());
            if (previous)
                demo::makePreviousLayout(layout.quotes(), key, "DEMO11");
            std::cout << "make_demo: empty quote store in " << layout.quotes().string() << '\n';
        }
    } catch (const std::exception &e) {
        std::cerr << "make_demo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
