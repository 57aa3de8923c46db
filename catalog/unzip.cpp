#include "catalog/catalog.h"

#include "platform/os/env.h"

#include <zip.h>

#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

// Extraction of a downloaded price archive. An archive comes from outside, so every entry name
// is checked before anything is written, the archive is unpacked into a staging folder, and
// only a complete extraction is moved into the pricing folder, all of it or, when a move
// fails, none of it.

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

// The whole data of an entry; nothing when it is not as long as the archive says or fails its
// checksum.
std::optional<std::string> readEntry(zip_t *zip, zip_uint64_t index)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip, index, 0));
    if (!in)
        return std::nullopt;
    std::string content;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0 || content.size() + zip_uint64_t(n) > st.size)
            return std::nullopt;
        if (n == 0)
            break;
        content.append(buffer.data(), std::size_t(n));
    }
    if (content.size() != st.size)
        return std::nullopt;
    return content;
}

// The folder `relative` below `root`, each level found without regard to case or else made;
// the folders made are added to `made`. Raises os::OsError when a level cannot be made.
fs::path placeFolder(const fs::path &root, const fs::path &relative, std::vector<fs::path> &made)
{
    fs::path at = root;
    for (const fs::path &part : relative) {
        const auto found = os::env().findNoCase(at, part.string());
        if (found && os::env().folderExists(*found)) {
            at = *found;
            continue;
        }
        at /= part;
        if (!os::env().createFolder(at))
            throw os::OsError("cannot create folder " + at.string(), at);
        made.push_back(at);
    }
    return at;
}

// A file moved into the pricing folder: from the staging folder to its place, and where the
// file it replaces was put aside.
struct Placed
{
    fs::path from;
    fs::path to;
    std::optional<fs::path> backup;
    bool moved = false;
};

// Puts every file back as it was before the moves, last move first; false when a file could
// not be put back (its copy is then still in the staging folder).
bool undoMoves(const std::vector<Placed> &placed, const std::vector<fs::path> &madeFolders)
{
    bool whole = true;
    for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
        try {
            if (p->moved)
                os::env().renameFile(p->to, p->from);
        } catch (const std::exception &) {
            if (!p->backup) // else putting the old file back replaces the new one
                whole = false;
        }
        try {
            if (p->backup)
                os::env().renameFile(*p->backup, p->to);
        } catch (const std::exception &) {
            whole = false;
        }
    }
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
        std::error_code ec;
        fs::remove(*folder, ec); // empty again once its files went back
    }
    return whole;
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
    const fs::path fresh = staging / "new"; // the extracted archive
    const fs::path aside = staging / "old"; // the files it replaces, until all are in place
    std::error_code ec;
    if (!fs::create_directory(staging, ec) || !fs::create_directory(fresh, ec) ||
        !fs::create_directory(aside, ec)) {
        fs::remove_all(staging, ec);
        return false;
    }
    bool ok = true;
    try {
        for (const auto &e : entries) {
            if (e.folder) {
                fs::create_directories(fresh / e.path, ec);
                ok = !ec;
            } else {
                const std::optional<std::string> content = readEntry(zip.get(), e.index);
                fs::create_directories((fresh / e.path).parent_path(), ec);
                ok = content && !ec;
                if (ok)
                    os::env().writeFileAtomic(fresh / e.path, *content);
            }
            if (!ok)
                break;
        }
    } catch (const std::exception &) { // a failed write, or an entry too large to hold
        ok = false;
    }
    bool restored = true;
    if (ok) {
        // Each file replaces the one its name already has without regard to case, as the
        // tables are found so; the replaced files stay aside until every move succeeded.
        std::vector<Placed> placed;
        std::vector<fs::path> madeFolders;
        try {
            for (const auto &e : entries) {
                if (e.folder) {
                    placeFolder(target, e.path, madeFolders);
                    continue;
                }
                const fs::path dir = placeFolder(target, e.path.parent_path(), madeFolders);
                const std::string name = e.path.filename().string();
                const std::optional<fs::path> existing = os::env().findNoCase(dir, name);
                if (existing && os::env().folderExists(*existing))
                    throw os::OsError("a folder has the name of an archive file", *existing);
                Placed &p = placed.emplace_back(
                    Placed{fresh / e.path, existing.value_or(dir / name), std::nullopt, false});
                if (existing) {
                    const fs::path backup = aside / std::to_string(placed.size());
                    os::env().renameFile(*existing, backup);
                    p.backup = backup;
                }
                os::env().renameFile(p.from, p.to);
                p.moved = true;
            }
        } catch (const std::exception &) {
            ok = false;
            restored = undoMoves(placed, madeFolders);
        }
    }
    if (!restored)
        return false; // the staging folder keeps what could not be put back
    fs::remove_all(staging, ec);
    return ok;
}
