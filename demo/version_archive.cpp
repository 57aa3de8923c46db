/*
 * Packs every file in the pricing folder whose name ends in "<version>.ADT" into a zip with
 * libzip. The archive is written to a ".part" file and renamed over the target only after
 * zip_close succeeds, so a failed run leaves any earlier archive in place.
 */
#include "demo/version_archive.h"

#include <zip.h>

#include <stdexcept>

namespace demo {

void writeVersionArchive(const std::filesystem::path &pricingDir, const std::string &version,
                         const std::filesystem::path &zipPath)
{
    const std::filesystem::path partial = zipPath.string() + ".part";
    int error = 0;
    zip_t *zip = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("cannot write " + partial.string());
    const std::string suffix = version + ".ADT";
    for (const auto &entry : std::filesystem::directory_iterator(pricingDir)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the suffix. With version "AB", "CabStylesAB.ADT" is packed,
        // but a file named just "AB.ADT" is skipped.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        zip_source_t *source = zip_source_file(zip, entry.path().c_str(), 0, 0);
        // A source that zip_file_add refused is freed here, and the partial archive is discarded
        // before throwing.
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name + " to " + partial.string());
        }
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, zipPath);
}

} // namespace demo
