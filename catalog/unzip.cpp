#include "catalog/catalog.h"

#include "platform/os/env.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

// Extraction of a downloaded price archive. An archive comes from outside, so every entry name
// is checked before anything is written, the archive is unpacked into a staging folder, and
// only a complete extraction is moved into the pricing folder.

namespace {

namespace fs = std::filesystem;

constexpr zip_uint32_t kFileTypeMask = 0170000; // the file-type bits of a Unix mode
constexpr zip_uint32_t kRegularType = 0100000;
constexpr zip_uint32_t kFolderType = 0040000;

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// The entry's path below the target folder, or nothing when the name could leave it: empty,
// absolute, with a drive letter or a device name, with "." or ".." parts or a NUL byte.
// Backslashes count as separators, as the archive may come from a Windows packer.
std::optional<fs::path> safeRelativePath(std::string_view name, bool &isFolder)
{
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.front() == '/' || name.front() == '\\')
        return std::nullopt;
    isFolder = name.back() == '/' || name.back() == '\\';
    if (isFolder)
        name.remove_suffix(1);
    fs::path out;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/' && name[i] != '\\')
            continue;
        const std::string_view part = name.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        out /= std::string(part);
    }
    return out;
}

// Links, devices and pipes are refused; only plain files and folders are extracted.
bool isLinkOrSpecial(zip_t *zip, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &opsys, &attributes) != 0)
        return true;
    if (opsys != ZIP_OPSYS_UNIX)
        return false;
    const zip_uint32_t type = (attributes >> 16) & kFileTypeMask;
    return type != 0 && type != kRegularType && type != kFolderType;
}

bool extractEntry(zip_t *zip, zip_uint64_t index, const fs::path &target)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip, index, 0));
    if (!in)
        return false;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec)
        return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    std::vector<char> buffer(1 << 16);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        total += zip_uint64_t(n);
        if (total > st.size || !out.write(buffer.data(), std::streamsize(n)))
            return false;
    }
    return total == st.size && bool(out.flush());
}

std::string stagingName()
{
    std::random_device random;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string name = ".unzip-";
    for (int i = 0; i < 12; ++i)
        name += "0123456789abcdef"[digit(random)];
    return name;
}

} // namespace

bool TCatalog::fUnZipFile(const std::string &InZip, const std::string &InDirectory)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(InZip.c_str(), ZIP_RDONLY, &error));
    if (!zip)
        return false;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0)
        return false;

    struct Entry
    {
        zip_uint64_t index;
        fs::path path;
        bool folder;
    };
    std::vector<Entry> entries;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char *name = zip_get_name(zip.get(), i, ZIP_FL_ENC_RAW);
        bool folder = false;
        const auto path = name ? safeRelativePath(name, folder) : std::nullopt;
        if (!path || isLinkOrSpecial(zip.get(), i))
            return false;
        entries.push_back({i, *path, folder});
    }

    const fs::path target(InDirectory);
    if (!os::env().folderExists(target))
        return false;
    const fs::path staging = target / stagingName();
    std::error_code ec;
    if (!fs::create_directory(staging, ec))
        return false;
    bool ok = true;
    for (const auto &e : entries) {
        if (e.folder) {
            fs::create_directories(staging / e.path, ec);
            ok = !ec;
        } else {
            ok = extractEntry(zip.get(), e.index, staging / e.path);
        }
        if (!ok)
            break;
    }
    if (ok) {
        try {
            for (const auto &e : entries) {
                if (e.folder) {
                    fs::create_directories(target / e.path);
                    continue;
                }
                fs::create_directories((target / e.path).parent_path());
                os::env().renameFile(staging / e.path, target / e.path);
            }
        } catch (const std::exception &) {
            ok = false;
        }
    }
    fs::remove_all(staging, ec);
    return ok;
}
