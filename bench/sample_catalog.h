#pragma once

// The sample catalog at price version AC, written encrypted into a fresh temporary folder,
// for the benchmarks that read it through the catalog and through the plain engine.

#include "demo/catalog_source.h"
#include "platform/os/settings.h"

#include <filesystem>
#include <random>
#include <string>

namespace bench {

inline db::Key catalogKey()
{
    return db::Key::fromPassword(os::Settings::get(os::kTablePassword));
}

// The folder written ("qdc-bench-<name>-<random>"); the caller removes it.
inline std::filesystem::path writeSampleCatalog(const std::string &name)
{
    namespace fs = std::filesystem;
    std::random_device random;
    const fs::path dir =
        fs::temp_directory_path() / ("qdc-bench-" + name + "-" + std::to_string(random()));
    fs::create_directories(dir);
    const fs::path sources = fs::path(QDC_SOURCE_DIR) / "demo" / "catalog";
    demo::writeTables(dir, demo::readVersionSources(sources, "AC"), catalogKey());
    return dir;
}

} // namespace bench
