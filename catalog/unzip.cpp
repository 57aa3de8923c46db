#include "catalog/unzip.h"

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/os/settings.h"
#include "platform/text/strings.h"
#include "shared/logtables.h"

#include <zip.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Extraction of a downloaded price archive (the install as a whole is described in unzip.h).
// An archive comes from outside, so every entry's name, kind and size, and the table it would
// replace, are checked before anything is written.
//
//   the checks of an entry         safeRelativePath, isLinkOrSpecial, refusedName
//   the folder's names             FolderNames (each folder listed once)
//   the journal and its undo       writeJournal, readJournal, settleLocked
//   the install                    TCatalog::fUnZipFile

namespace {

namespace fs = std::filesystem;
using catalog::UnZipFailure;

constexpr zip_uint32_t kFileTypeMask = 0170000; // the file-type bits of a Unix mode
constexpr zip_uint32_t kRegularType = 0100000;
constexpr zip_uint32_t kFolderType = 0040000;

// Limits against archives that expand beyond any price version ("zip bombs"), far above the
// largest real catalog: the number of entries (a price version is a few dozen tables), the
// size of one entry and of all entries, and the ratio of an entry's size to its compressed
// size, and the same ratio over the whole archive, so many small entries cannot add up to what
// one large one may not. The ratio is judged only above kRatioFloor (of an entry, of the
// archive's total), since a small table of mostly empty pages compresses far.
constexpr os::Setting kMaxEntries{"PriceArchiveMaxEntries", "4096"};
constexpr os::Setting kMaxEntryBytes{"PriceArchiveMaxEntryBytes", "4294967296"}; // 4 GiB
constexpr os::Setting kMaxArchiveBytes{"PriceArchiveMaxBytes", "17179869184"};   // 16 GiB
constexpr os::Setting kMaxRatio{"PriceArchiveMaxRatio", "200"};
constexpr zip_uint64_t kRatioFloor = 1u << 20;

// How long an install or a settling waits for another program's install to finish.
constexpr std::chrono::seconds kLockWait{60};

// The files of the staging folder: the journal of the moves, renamed to kDone once every move
// is made; "n<i>" is the new file of entry i, "o<i>" the file it replaces.
constexpr const char *kJournal = "journal";
constexpr const char *kDone = "done";

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// A failure with the dealer's words for it, raised inside the install and caught at its end.
struct Refused
{
    std::string message;
    std::string technical;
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

bool isTable(const std::string &name)
{
    return text::iequals(fs::path(name).extension().string(), ".ADT");
}

// The table file `name` belongs to: the table itself, or the journal SQLite keeps beside it,
// which it plays back into the table the next time the table is opened.
std::string tableOf(const std::string &name)
{
    for (const std::string_view journal : {"-journal", "-wal", "-shm"})
        if (name.size() > journal.size() &&
            text::iequals(std::string_view(name).substr(name.size() - journal.size()), journal))
            return name.substr(0, name.size() - journal.size());
    return name;
}

// Whether the table file `name` carries the price version `version`.
bool ofVersion(const std::string &name, const std::string &version)
{
    const std::string_view stem = std::string_view(name).substr(0, name.size() - 4);
    return stem.size() > version.size() &&
           text::iequals(stem.substr(stem.size() - version.size()), version);
}

// Why a file of the archive for `version` may not be placed at the top of the pricing folder,
// by its name alone, or nothing. The archive brings one version's tables and whatever else the
// maker ships; it never brings the tables of another price version, nor the folder's own
// tables that carry no version (the program log's, the import conversions). (A file it would
// replace is judged once the folder is read.)
std::optional<std::string> refusedName(const std::string &name, const std::string &version)
{
    const std::string table = tableOf(name);
    if (!isTable(table))
        return std::nullopt;
    const std::string stem = table.substr(0, table.size() - 4);
    const auto ownTable = [&name](std::string_view table) {
        return name + ", the pricing folder's own table " + std::string(table);
    };
    for (const auto &table : proglog::logTables())
        if (text::iequals(stem, table.name))
            return ownTable(table.name);
    for (const auto &table : catalog::catalogTables())
        if (!table.versioned && text::iequals(stem + ".ADT", table.fileName()))
            return ownTable(table.name);
    // A known table at another version, the unversioned name included.
    for (const auto *tables : {&catalog::catalogTables(), &catalog::alternateTables()})
        for (const auto &table : *tables) {
            if (!table.versioned || !text::istartsWith(stem, table.name))
                continue;
            const std::string other = stem.substr(table.name.size());
            if (text::iequals(other, version))
                return std::nullopt;
            if (const auto checked = catalog::checkPriceVersion(other))
                return name + ", " +
                       (checked->empty() ? "a table without a price version"
                                         : "a table of price version " + *checked);
        }
    return std::nullopt;
}

// The names of the folders an install places files in, each folder listed once, so that an
// archive of many entries costs time in proportion to them. A name is found without regard to
// case, an exact match first, else the first in the listing's order (as Env::findNoCase).
class FolderNames
{
public:
    // The name `name` has in `dir` (which may not exist yet), or nothing.
    std::optional<std::string> find(const fs::path &dir, const std::string &name)
    {
        Names &names = of(dir);
        if (names.exact.count(name))
            return name;
        const auto found = names.folded.find(text::toLower(name));
        if (found == names.folded.end())
            return std::nullopt;
        return found->second;
    }
    void add(const fs::path &dir, const std::string &name)
    {
        Names &names = of(dir);
        names.exact.insert(name);
        names.folded.emplace(text::toLower(name), name);
    }

private:
    struct Names
    {
        std::unordered_set<std::string> exact;
        std::unordered_map<std::string, std::string> folded;
    };
    Names &of(const fs::path &dir)
    {
        auto [at, made] = m_folders.try_emplace(dir.string());
        if (made)
            for (const std::string &name : os::env().listFolder(dir, "*", true)) {
                at->second.exact.insert(name);
                at->second.folded.emplace(text::toLower(name), name);
            }
        return at->second;
    }
    std::unordered_map<std::string, Names> m_folders;
};

// --- the journal ------------------------------------------------------------------------------

// One move of the install, relative to the pricing folder.
struct Move
{
    fs::path to;        // where the new file goes
    std::string staged; // its name in the staging folder
    bool replaces = false;
    std::string aside() const { return "o" + staged; } // the replaced file's name there
};

struct Journal
{
    std::vector<fs::path> folders; // made by the install, parents first
    std::vector<Move> moves;       // in the order they are made
};

// A path as one word of a journal line: '%', blanks and control characters escaped.
std::string escape(const std::string &s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '%' || byte == 127) {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescape(const std::string &s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        if (i + 2 >= s.size())
            return std::nullopt;
        const int high = digit(s[i + 1]), low = digit(s[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

void writeJournal(const fs::path &staging, const Journal &journal)
{
    std::string text;
    for (const fs::path &folder : journal.folders)
        text += "folder " + escape(folder.string()) + "\n";
    for (const Move &m : journal.moves)
        text += "file " + escape(m.to.string()) + " " + escape(m.staged) + " " +
                (m.replaces ? "1" : "0") + "\n";
    os::env().writeFileAtomic(staging / kJournal, text);
}

// The journal, or nothing when a line cannot be read (it is written whole, so that means it
// was tampered with).
std::optional<Journal> readJournal(const fs::path &file)
{
    const std::optional<std::string> text = os::env().readFile(file);
    if (!text)
        return std::nullopt;
    Journal journal;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, a, b, c;
        words >> kind >> a >> b >> c;
        const auto to = unescape(a);
        if (!to)
            return std::nullopt;
        // Only paths below the pricing folder: a journal never moves anything outside it.
        bool isFolder = false;
        if (!safeRelativePath(*to, isFolder) || isFolder)
            return std::nullopt;
        if (kind == "folder" && b.empty()) {
            journal.folders.emplace_back(*to);
        } else if (kind == "file" && (c == "0" || c == "1")) {
            const auto staged = unescape(b);
            if (!staged || staged->find('/') != std::string::npos || staged->empty())
                return std::nullopt;
            journal.moves.push_back({*to, *staged, c == "1"});
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

bool present(const fs::path &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Whether a folder of `relative` below `dir` is not a real folder (a link among them could
// lead a move out of the pricing folder: a journal is undone also by a program run as root).
bool throughLink(const fs::path &dir, const fs::path &relative)
{
    fs::path at = dir;
    for (const fs::path &part : relative.parent_path()) {
        at /= part;
        std::error_code ec;
        if (fs::symlink_status(at, ec).type() != fs::file_type::directory)
            return true;
    }
    return false;
}

// Settles what an install left in `dir`; the caller holds the lock. An unfinished install is
// undone, last move first: each replaced file goes back over the new one, each new file that
// reached its place is removed, each folder made is removed when empty again; a move through a
// link is left alone. Then the staging
// folder goes. Raises Refused when a step fails; what is left is settled by the next call.
void settleLocked(const fs::path &dir)
{
    const fs::path staging = dir / catalog::kArchiveStaging;
    if (!present(staging))
        return;
    std::error_code linkCheck;
    if (fs::is_symlink(staging, linkCheck)) { // never an install's: its journal is not read
        if (!os::env().removeFile(staging))
            throw Refused{"an interrupted install could not be cleared away",
                          "cannot remove the link " + staging.string()};
        return;
    }
    if (present(staging / kJournal)) {
        const std::optional<Journal> journal = readJournal(staging / kJournal);
        if (!journal)
            throw Refused{"an interrupted install left a journal that cannot be read",
                          (staging / kJournal).string() + " cannot be read"};
        try {
            for (auto m = journal->moves.rbegin(); m != journal->moves.rend(); ++m) {
                if (throughLink(dir, m->to))
                    continue;
                const fs::path to = dir / m->to;
                if (m->replaces) {
                    if (present(staging / m->aside()))
                        os::env().renameFile(staging / m->aside(), to);
                } else if (!present(staging / m->staged) && present(to)) {
                    os::env().removeFile(to);
                }
            }
        } catch (const std::exception &e) {
            throw Refused{"an interrupted install could not be undone", e.what()};
        }
        for (auto f = journal->folders.rbegin(); f != journal->folders.rend(); ++f)
            if (!throughLink(dir, *f))
                os::env().removeFolder(dir / *f);
    }
    std::error_code ec;
    fs::remove_all(staging, ec);
    if (ec)
        throw Refused{"an interrupted install could not be cleared away",
                      "cannot remove " + staging.string() + ": " + ec.message()};
}

std::unique_ptr<os::FileLock> takeLock(const fs::path &dir)
{
    std::unique_ptr<os::FileLock> lock;
    try {
        lock = os::env().lockFile(dir / catalog::kArchiveLock, kLockWait);
    } catch (const std::exception &e) {
        throw Refused{"the pricing folder could not be locked for the install", e.what()};
    }
    if (!lock)
        throw Refused{"another program is installing a price archive in the pricing folder",
                      "the lock " + (dir / catalog::kArchiveLock).string() + " stayed taken"};
    return lock;
}

// --- extraction -------------------------------------------------------------------------------

// Streams the data of an entry into `out`, one buffer at a time; false when it is not as long
// as the archive says or fails its checksum. The file is closed unflushed: the install flushes
// them all at once. Raises os::OsError when a write fails.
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
    out.closeUnflushed();
    return true;
}

struct Entry
{
    zip_uint64_t index;
    fs::path path;
    bool folder;
    zip_uint64_t size;
};

// Every entry of the archive, checked; raises Refused for the first that may not be
// installed, before anything is written.
std::vector<Entry> checkedEntries(zip_t *zip, const std::string &version)
{
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0)
        throw Refused{"the downloaded file is not a price archive", "no entries can be read"};
    const zip_uint64_t maxEntries = os::Settings::limit(kMaxEntries);
    if (zip_uint64_t(count) > maxEntries)
        throw Refused{"the price archive holds " + std::to_string(count) +
                          " files, more than the " + std::to_string(maxEntries) +
                          " a price version may have",
                      "more entries than PriceArchiveMaxEntries"};
    const zip_uint64_t maxEntry = os::Settings::limit(kMaxEntryBytes);
    const zip_uint64_t maxArchive = os::Settings::limit(kMaxArchiveBytes);
    const zip_uint64_t maxRatio = os::Settings::limit(kMaxRatio);
    const auto beyondRatio = [maxRatio](zip_uint64_t size, zip_uint64_t compressed) {
        return size > kRatioFloor && double(size) > double(maxRatio) * double(compressed);
    };
    zip_uint64_t total = 0, totalCompressed = 0;
    std::vector<Entry> entries;
    entries.reserve(std::size_t(count));
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        const char *name = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        const std::string shown = name ? name : "";
        bool folder = false;
        const auto path = name ? safeRelativePath(name, folder) : std::nullopt;
        if (!path || isLinkOrSpecial(zip, i))
            throw Refused{"the price archive holds \"" + shown +
                              "\", which is no plain file inside the pricing folder",
                          "entry refused: " + shown};
        if (const std::string first = path->begin()->string();
            text::istartsWith(first, "PriceArchive."))
            throw Refused{"the price archive for price version " + version + " holds " + shown +
                              ", a name the install keeps for itself",
                          "entry refused: " + shown};
        // Judged by the name at the top of the folder: a folder there in a table's or a
        // journal's place keeps SQLite from reading that table.
        if (const auto why = refusedName(path->begin()->string(), version))
            throw Refused{"the price archive for price version " + version + " holds " + *why,
                          "entry refused: " + shown};
        // The sizes the archive states bound what is extracted: an entry that streams more
        // than its stated size is refused while it is written.
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            !(st.valid & ZIP_STAT_COMP_SIZE))
            throw Refused{"the price archive is damaged", "no size for entry " + shown};
        total += st.size;
        totalCompressed += st.comp_size;
        if (st.size > maxEntry || total > maxArchive || total < st.size ||
            beyondRatio(st.size, st.comp_size) || beyondRatio(total, totalCompressed))
            throw Refused{"the price archive expands beyond the size a price version may have",
                          "entry " + shown + " passes a size limit"};
        entries.push_back({i, *path, folder, st.size});
    }
    return entries;
}

// The failure of a step of the install in the dealer's words.
Refused failedStep(const std::exception &e)
{
    if (const auto *failure = dynamic_cast<const os::OsError *>(&e); failure && failure->diskFull())
        return {"the disk is full", e.what()};
    return {"it could not be written into the pricing folder", e.what()};
}

} // namespace

namespace catalog {

bool settlePriceArchive(const fs::path &dir, UnZipFailure *failure)
{
    if (!present(dir / kArchiveStaging))
        return true;
    try {
        const std::unique_ptr<os::FileLock> lock = takeLock(dir);
        settleLocked(dir);
        return true;
    } catch (const Refused &r) {
        if (failure)
            *failure = {r.message, r.technical};
        return false;
    }
}

} // namespace catalog

bool TCatalog::fUnZipFile(const std::string &InZip, const std::string &InDirectory,
                          const std::string &InVersion, catalog::UnZipFailure *Failure)
{
    const fs::path target(InDirectory);
    try {
        const std::optional<std::string> version = catalog::checkPriceVersion(InVersion);
        if (!version || version->empty())
            throw Refused{"\"" + InVersion + "\" is no price version", "no price version"};
        int error = 0;
        std::unique_ptr<zip_t, ZipCloser> zip(zip_open(InZip.c_str(), ZIP_RDONLY, &error));
        if (!zip) {
            zip_error_t why;
            zip_error_init_with_code(&why, error);
            Refused refused{"the downloaded file is not a price archive",
                            InZip + ": " + zip_error_strerror(&why)};
            zip_error_fini(&why);
            throw refused;
        }
        const std::vector<Entry> entries = checkedEntries(zip.get(), *version);
        if (!os::env().folderExists(target))
            throw Refused{"the pricing folder " + target.string() + " is missing",
                          "no folder " + target.string()};

        const std::unique_ptr<os::FileLock> lock = takeLock(target);
        settleLocked(target);

        // Where every entry goes, each folder read once: the folders to make, each file's
        // place (the name it already has there in any letter case, as tables are found so).
        FolderNames names;
        Journal journal;
        std::map<std::string, bool> planned; // the archive's places, true for a folder
        // A table of the folder that is not of this version stays, and so does its journal:
        // the folder's own tables, whatever their names. `found` is the name `name` already
        // has at the top of the folder.
        const auto refuseReplacing = [&](const std::string &name,
                                         const std::optional<std::string> &found) {
            const std::string table = tableOf(name);
            const auto foundTable = table == name ? found : names.find(target, table);
            if (foundTable && isTable(*foundTable) && !ofVersion(*foundTable, *version))
                throw Refused{"the price archive for price version " + *version + " holds " + name +
                                  ", which would replace the table " + *foundTable +
                                  " of the pricing folder",
                              "entry refused: " + name};
        };
        const auto placeFolder = [&](const fs::path &relative) {
            fs::path at;
            for (const fs::path &part : relative) {
                const auto found = names.find(target / at, part.string());
                if (found) {
                    at /= *found;
                    const auto plan = planned.find(at.string());
                    if (plan == planned.end() ? !os::env().folderExists(target / at)
                                              : !plan->second)
                        throw Refused{"the price archive holds a folder named like the file " +
                                          at.string(),
                                      "folder over a file: " + at.string()};
                    continue;
                }
                if (at.empty())
                    refuseReplacing(part.string(), std::nullopt);
                names.add(target / at, part.string());
                at /= part;
                journal.folders.push_back(at);
                planned[at.string()] = true;
            }
            return at;
        };
        std::vector<std::pair<const Entry *, std::size_t>> files;
        for (const Entry &e : entries) {
            const fs::path folder = placeFolder(e.folder ? e.path : e.path.parent_path());
            if (e.folder)
                continue;
            const std::string name = e.path.filename().string();
            const auto found = names.find(target / folder, name);
            const fs::path to = folder / found.value_or(name);
            if (planned.count(to.string()))
                throw Refused{"the price archive holds " + e.path.string() + " twice",
                              "entry twice: " + e.path.string()};
            if (found && os::env().folderExists(target / to))
                throw Refused{"the price archive holds a file named like the folder " + to.string(),
                              "file over a folder: " + to.string()};
            if (folder.empty())
                refuseReplacing(name, found);
            if (!found)
                names.add(target / folder, name);
            planned[to.string()] = false;
            files.emplace_back(&e, journal.moves.size());
            journal.moves.push_back({to, {}, found.has_value()});
        }

        // Staged whole first: every file extracted into the staging folder and flushed.
        const fs::path staging = target / catalog::kArchiveStaging;
        try {
            if (!os::env().createFolder(staging))
                throw os::OsError("cannot create folder " + staging.string(), staging);
            for (const auto &[entry, move] : files) {
                const std::unique_ptr<os::FileWriter> out =
                    os::env().createStagedFile(staging / ("n" + std::to_string(move)));
                journal.moves[move].staged = out->path().filename().string();
                if (!extractEntry(zip.get(), entry->index, entry->size, *out))
                    throw Refused{"the price archive is damaged",
                                  "cannot extract " + entry->path.string()};
            }
            os::env().flushFileSystem(staging);
            writeJournal(staging, journal);
            // Then moved into place: folders first, each replaced file aside, the new one in.
            for (const fs::path &folder : journal.folders)
                if (!os::env().createFolder(target / folder))
                    throw os::OsError("cannot create folder " + (target / folder).string(),
                                      target / folder);
            for (const Move &m : journal.moves) {
                if (m.replaces)
                    os::env().renameFile(target / m.to, staging / m.aside());
                os::env().renameFile(staging / m.staged, target / m.to);
            }
            os::env().flushFileSystem(target);
            os::env().renameFile(staging / kJournal, staging / kDone);
        } catch (const Refused &) {
            settleLocked(target);
            throw;
        } catch (const std::exception &e) { // a step failed, or no memory for a name or buffer
            const Refused refused = failedStep(e);
            settleLocked(target);
            throw refused;
        }
        // Installed: what is left is the replaced files, which go with the staging folder. A
        // failure here leaves them for the next settling, which clears them.
        try {
            settleLocked(target);
        } catch (const Refused &) {
        }
        return true;
    } catch (const Refused &r) {
        if (Failure)
            *Failure = {r.message, r.technical};
        return false;
    } catch (const std::exception &e) { // no memory for the list of entries
        if (Failure)
            *Failure = {"it could not be unpacked", e.what()};
        return false;
    }
}
