#pragma once

// The demo installation: a complete installation folder with the sample catalog.
//
//   <install>/Ads.ini        aliases of the default edition and the version-file name
//   <install>/DownLoads      downloaded price archives and installs
//   <install>/LogFiles       activity logs
//   <install>/Data/Pricing   QdPricing: the catalog at every price version of the sources
//   <install>/Data/Quotes    QdQuotes: the quote store (filled by the quote-store layer)
//   <install>/Data/EMail     QdEMail: the transmit folder
//
// The aliases in "Ads.ini" are relative paths, which resolve against the folder of "Ads.ini",
// so an installation can be moved as a whole.

#include "platform/db/key.h"

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

namespace fs = std::filesystem;

struct InstallationLayout
{
    fs::path root;
    fs::path adsIni() const { return root / "Ads.ini"; }
    fs::path pricing() const { return root / "Data" / "Pricing"; }
    fs::path quotes() const { return root / "Data" / "Quotes"; }
    fs::path email() const { return root / "Data" / "EMail"; }
    fs::path downloads() const { return root / "DownLoads"; }
    fs::path logFiles() const { return root / "LogFiles"; }
};

// The text of "Ads.ini" for the layout above.
std::string adsIniText();

// Creates the folders and writes "Ads.ini" (replacing an old one). Raises
// std::filesystem::filesystem_error.
InstallationLayout makeInstallationFolders(const fs::path &root);

// Builds every price version found in `sources` and the fixed-name tables into the pricing
// folder of `root`, encrypted with `key`. Returns the versions built. Raises SourceError,
// db::Error.
std::vector<std::string> buildCatalog(const fs::path &sources, const fs::path &pricingDir,
                                      const db::Key &key);

} // namespace demo
