#pragma once

// A price version's catalog tables as the maker publishes them for download: "<version>.zip"
// with every table of that version ("CabStylesAB.ADT", ...), encrypted as installed.

#include <filesystem>
#include <string>

namespace demo {

// Writes the archive of `version`'s tables in `pricingDir` to `zipPath` (replaced whole).
// Raises std::runtime_error when it cannot be written.
void writeVersionArchive(const std::filesystem::path &pricingDir, const std::string &version,
                         const std::filesystem::path &zipPath);

} // namespace demo
