#include "catalog/catalog.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/numbers.h"

#include <zip.h>

#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

// Extraction of a downloaded price archive. An archive comes from outside, so every entry name
// and size is checked before anything is written, the archive is streamed into a staging
// folder, and only a complete extraction is moved into the pricing folder, all of it or, when
// a move fails, none of it.

namespace {

namespace fs = std::filesystem;

constexpr zip_uint32_t kFileTypeMask = 0170000; // the file-type bits of a Unix mode
constexpr zip_uint32_t kRegularType = 0100000;
constexpr zip_uint32_t kFolderType = 0040000;

// Limits against archives that expand beyond any price version ("zip bombs"), far above the
// largest real catalog: the size of one entry and of all entries, and the ratio of an entry's
// size to its compressed size. The ratio is judged only above kRatioFloor, since a small table
// of mostly empty pages compresses far.
constexpr os::Setting kMaxEntryBytes{"PriceArchiveMaxEntryBytes", "4294967296"}; // 4 GiB
constexpr os::Setting kMaxArchiveBytes{"PriceArchiveMaxBytes", "17179869184"};   // 16 GiB
constexpr os::Setting kMaxRatio{"PriceArchiveMaxRatio", "200"};
constexpr zip_uint64_t kRatioFloor = 1u << 20;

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

// Streams the data of an entry into the new file `to`, one buffer at a time; false when it is
// not as long as the archive says, fails its checksum or cannot be written.
bool extractEntry(zip_t *zip, zip_uint64_t index, zip_uint64_t size, const fs::path &to)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip, index, 0));
    if (!in)
        return false;
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 16);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0 || written + zip_uint64_t(n) > size) // more than the archive says: refused
            return false;
        if (n == 0)
            break;
        out.write(buffer.data(), std::streamsize(n));
        written += zip_uint64_t(n);
        if (!out)
            return false;
    }
    out.close();
    return written == size && !out.fail();
}

// A limit of the settings file read as a whole number above 0, else its default.
zip_uint64_t limitSetting(const os::Setting &setting)
{
    const auto value = text::parseInteger(os::Settings::get(setting));
    if (value && *value > 0)
        return zip_uint64_t(*value);
    return zip_uint64_t(*text::parseInteger(setting.defaultValue));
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
        zip_uint64_t size;
    };
    const zip_uint64_t maxEntry = limitSetting(kMaxEntryBytes);
    const zip_uint64_t maxArchive = limitSetting(kMaxArchiveBytes);
    const zip_uint64_t maxRatio = limitSetting(kMaxRatio);
    zip_uint64_t total = 0;
    std::vector<Entry> entries;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char *name = zip_get_name(zip.get(), i, ZIP_FL_ENC_RAW);
        bool folder = false;
        const auto path = name ? safeRelativePath(name, folder) : std::nullopt;
        if (!path || isLinkOrSpecial(zip.get(), i))
            return false;
        // The sizes the archive states bound what is extracted: an entry that streams more
        // than its stated size is refused while it is written.
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE))
            return false;
        total += st.size;
        if (st.size > maxEntry || total > maxArchive || total < st.size ||
            (st.size > kRatioFloor && double(st.size) > double(maxRatio) * double(st.comp_size)))
            return false;
        entries.push_back({i, *path, folder, st.size});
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
                fs::create_directories((fresh / e.path).parent_path(), ec);
                ok = !ec && extractEntry(zip.get(), e.index, e.size, fresh / e.path);
            }
            if (!ok)
                break;
        }
    } catch (const std::exception &) { // no memory for a name or a buffer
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
