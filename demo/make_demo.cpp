// make_demo <demo source folder> <installation folder> [previous]
// Builds the sample catalog from its text sources (every price version and the fixed-name
// tables) and the empty program-log tables, and writes the demo installation around it. An
// existing quote store is kept, so running the tool again refreshes the catalog without
// losing the dealer's quotes. Each version's catalog is also written as "<version>.zip" into
// "DownloadServer", the files of the maker's download account. With "previous", a new quote
// store is written in the layout of the previous program version (demo/previous_store.h), for
// Ostrelle to upgrade. A new store holds the two sample quotes of demo/demo_quote.h.

#include "demo/catalog_source.h"
#include "demo/custcab_rates.h"
#include "demo/demo_quote.h"
#include "demo/installation.h"
#include "demo/previous_store.h"
#include "demo/quote_reference.h"
#include "demo/setup_sample.h"
#include "demo/version_archive.h"
#include "platform/db/database.h"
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
    // The dealer's installation is closed to other accounts, as the programs keep it.
    os::env().closeNewFiles();
    try {
        const demo::InstallationLayout layout = demo::makeInstallationFolders(argv[2]);
        const db::Key key = db::Key::fromPassword(os::Settings::get(os::kTablePassword));
        const auto versions =
            demo::buildCatalog(std::filesystem::path(argv[1]) / "catalog", layout.pricing(), key);
        demo::writeCustCabRates(std::filesystem::path(argv[1]) / "catalog", layout.pricing(), key);
        std::cout << "make_demo: catalog versions";
        for (const auto &v : versions)
            std::cout << ' ' << v;
        std::cout << " in " << layout.pricing().string() << '\n';
        // Each version's archive as the maker's download account serves it, for a quote whose
        // version an installation lacks.
        const std::filesystem::path published = layout.root / "DownloadServer";
        std::filesystem::create_directories(published);
        for (const auto &v : versions)
            demo::writeVersionArchive(layout.pricing(), v, published / (v + ".zip"));
        // The program log's tables, empty, where its connections point after the edition
        // switch; kept with their rows when they exist.
        proglog::createLogTables(layout.pricing(), key);
        std::filesystem::copy_file(std::filesystem::path(argv[1]) / "Readme.txt",
                                   layout.root / "Readme.txt",
                                   std::filesystem::copy_options::overwrite_existing);
        // Sample design-software exports for the parts import, where its file dialog opens.
        std::filesystem::create_directories(layout.root / "DesExport");
        std::filesystem::copy(std::filesystem::path(argv[1]) / "DesExport",
                              layout.root / "DesExport",
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
        // The report preferences; a file the dealer has already is kept.
        demo::writeQdcIni(layout.root);
        // The installation's settings, which hold its passwords; a file the dealer has
        // already is kept.
        if (!os::env().fileExists(layout.root / os::Settings::kFileName))
            os::env().copyFile(std::filesystem::path(argv[1]) / os::Settings::kFileName,
                               layout.root / os::Settings::kFileName);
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
            demo::writeDemoQuote(layout.quotes());
            demo::writeRoomsDemoQuote(layout.quotes());
            demo::writeSetupSamples(layout.quotes());
            {
                // The 20-20 export's columns as the sample "DesExport/Kitchen.tsv" has them.
                db::Database sql(layout.quotes(), key);
                sql.exec("UPDATE Dealer SET TTPartIdLoc = 0, TTPartNameLoc = 1, TTPartQtyLoc = 2, "
                         "TTPartFSLoc = 3, TTPartHSLoc = 4, TTPartBSLoc = 5, TTPartMCLoc = 6");
            }
            if (previous)
                demo::makePreviousLayout(layout.quotes(), key, "DEMO11");
            std::cout << "make_demo: quote store with two sample quotes in "
                      << layout.quotes().string() << '\n';
        }
    } catch (const std::exception &e) {
        std::cerr << "make_demo: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
