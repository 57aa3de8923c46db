/*
 * Creates an installation's folder tree and fills its pricing folder with the catalog.
 * makeInstallationFolders makes every data folder first and then writes Ads.ini. buildCatalog
 * writes the tables of each price version found in the sources, then the fixed-name tables, all
 * under the same key.
 */
#include "demo/installation.h"

#include "demo/catalog_source.h"

#include <fstream>

namespace demo {

std::string adsIniText()
{
    return "; Aliases of the default edition; relative folders resolve against this file's "
           "folder.\n"
           "[Databases]\n"
           "QdPricing=Data/Pricing;ADT\n"
           "QdQuotes=Data/Quotes;ADT\n"
           "QdEMail=Data/EMail;ADT\n";
}

InstallationLayout makeInstallationFolders(const fs::path &root)
{
    InstallationLayout layout{root};
    for (const auto &dir :
         {layout.pricing(), layout.quotes(), layout.email(), layout.downloads(), layout.logFiles()})
        fs::create_directories(dir);
    // The text goes to a sibling file first, so an existing Ads.ini is replaced only after the new
    // text has been flushed in full.
    const fs::path tmp = layout.adsIni().string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << adsIniText();
        if (!out.flush())
            throw fs::filesystem_error("cannot write", tmp,
                                       std::make_error_code(std::errc::io_error));
    }
    fs::rename(tmp, layout.adsIni());
    return layout;
}

std::vector<std::string> buildCatalog(const fs::path &sources, const fs::path &pricingDir,
                                      const db::Key &key)
{
    const std::vector<std::string> versions = sourceVersions(sources);
    for (const auto &version : versions)
        writeTables(pricingDir, readVersionSources(sources, version), key);
    writeTables(pricingDir, readFixedSources(sources), key);
    return versions;
}

} // namespace demo
