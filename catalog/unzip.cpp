#include "catalog/catalog.h"

#include "platform/os/env.h"
#include "platform/os/settings.h"

#include <zip.h>

#include <memory>
#include <optional>
#include <system_error>
#include <vector>

// Extraction of a downloaded price archive. An archive comes from outside, so every entry name
// and size is checked before anything is written; each file is streamed into a unique sibling
// of its place (created exclusively and written through the descriptor of that create, so never
// through a link planted in the shared folder) and flushed to disk, and only a complete
// extraction is moved into place, all of it or, when a step fails, none of it.

namespace {

namespace fs = std::filesystem;

constexpr zip_uint32_t kFileTypeMask = 0170000; // the file-type bits of a Unix mode
constexpr zip_uint32_t kRegularType = 0100000;
constexpr zip_uint32_t kFolderType = 0040000;

// Limits against archives that expand beyond any price version ("zip bombs"), far above the
// largest real catalog: the size of one entry and of all entries, and the ratio of an entry's
// size to its compressed size, and the same ratio over the whole archive, so many small entries
// cannot add up to what one large one may not. The ratio is judged only above kRatioFloor
// (of an entry, of the archive's total), since a small table of mostly empty pages compresses
// far.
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

// Streams the data of an entry into `out`, one buffer at a time, and flushes it to disk; false
// when it is not as long as the archive says or fails its checksum. Raises os::OsError when a
// write or the flush fails.
bool extractEntry(zip_t *zip, zip_uint64_t index, zip_uint64_t size, os::FileWriter &out)
{
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip, index, 0));
    if (!in)
        return false;
    std::vector<char> buffer(1 << 16);
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0 || written + zip_uint64_t(n) > size) // more than the archive says: refused
            return false;
        if (n == 0)
            break;
        out.write(std::string_view(buffer.data(), std::size_t(n)));
        written += zip_uint64_t(n);
    }
    if (written != size)
        return false;
    out.close();
    return true;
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

// A file of the archive on its way into the pricing folder: streamed into a unique sibling of
// its place, then moved there, while the file it replaces waits under a unique sibling name of
// its own until every file is in place.
struct Placed
{
    fs::path dir;
    std::string name;
    fs::path staged;
    fs::path to;                    // found at the move, without regard to case
    std::optional<fs::path> backup; // made for the replaced file
    bool asideHeld = false;         // the replaced file is at *backup
    bool moved = false;
};

// Puts every file back as it was, last move first, and removes the files and folders made on
// the way. A replaced file that cannot be put back keeps its sibling name, so it is never lost.
void undo(std::vector<Placed> &placed, const std::vector<fs::path> &madeFolders)
{
    for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
        try {
            if (p->moved)
                os::env().renameFile(p->to, p->staged);
        } catch (const std::exception &) {
            // the old file put back below replaces the new one
        }
        try {
            if (p->asideHeld)
                os::env().renameFile(*p->backup, p->to);
            p->asideHeld = false;
        } catch (const std::exception &) {
            // the old file keeps its sibling name and is not removed below
        }
        os::env().removeFile(p->staged);
        if (p->backup && !p->asideHeld)
            os::env().removeFile(*p->backup);
    }
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) {
        std::error_code ec;
        fs::remove(*folder, ec); // empty again once its files went back
    }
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
    const zip_uint64_t maxEntry = os::Settings::limit(kMaxEntryBytes);
    const zip_uint64_t maxArchive = os::Settings::limit(kMaxArchiveBytes);
    const zip_uint64_t maxRatio = os::Settings::limit(kMaxRatio);
    zip_uint64_t total = 0, totalCompressed = 0;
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
        totalCompressed += st.comp_size;
        const auto beyondRatio = [maxRatio](zip_uint64_t size, zip_uint64_t compressed) {
            return size > kRatioFloor && double(size) > double(maxRatio) * double(compressed);
        };
        if (st.size > maxEntry || total > maxArchive || total < st.size ||
            beyondRatio(st.size, st.comp_size) || beyondRatio(total, totalCompressed))
            return false;
        entries.push_back({i, *path, folder, st.size});
    }

    const fs::path target(InDirectory);
    if (!os::env().folderExists(target))
        return false;
    std::vector<Placed> placed;
    std::vector<fs::path> madeFolders;
    try {
        for (const auto &e : entries) {
            const fs::path dir =
                placeFolder(target, e.folder ? e.path : e.path.parent_path(), madeFolders);
            if (e.folder)
                continue;
            Placed &p = placed.emplace_back();
            p.dir = dir;
            p.name = e.path.filename().string();
            const std::unique_ptr<os::FileWriter> out = os::env().createStagedFile(dir / p.name);
            p.staged = out->path();
            if (!extractEntry(zip.get(), e.index, e.size, *out))
                throw os::OsError("cannot extract " + e.path.string(), p.staged);
        }
        // Each file replaces the one its name already has without regard to case, as the
        // tables are found so.
        for (Placed &p : placed) {
            const std::optional<fs::path> existing = os::env().findNoCase(p.dir, p.name);
            p.to = existing.value_or(p.dir / p.name);
            if (existing && os::env().folderExists(*existing))
                throw os::OsError("a folder has the name of an archive file", *existing);
            if (existing) {
                p.backup = os::env().createUniqueSibling(p.to);
                os::env().renameFile(p.to, *p.backup);
                p.asideHeld = true;
            }
            os::env().renameFile(p.staged, p.to);
            p.moved = true;
        }
    } catch (const std::exception &) { // a step failed, or no memory for a name or a buffer
        undo(placed, madeFolders);
        return false;
    }
    for (const Placed &p : placed)
        if (p.backup)
            os::env().removeFile(*p.backup);
    return true;
}
