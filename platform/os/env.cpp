/*
 * Implements the Env operating-system layer on Linux: clock, standard folders, user and machine
 * identity, and file operations that raise OsError with the path and, where known, the errno. New
 * files go beside their target under a random name, made by exclusive create without following
 * links, and are handed to settle together with a reference path: the existing target, else its
 * folder. writeFileAtomic chains createStagedFile, write, close with fsync, renameFile over the
 * target and an fsync of the folder. Reads that must not follow links go through ReadFd. env()
 * returns the Env installed by the innermost live ScopedEnv, else one process-wide default.
 */
#include "platform/os/env.h"

#include "platform/os/settings.h"
#include "platform/text/dates.h"
#include "platform/text/strings.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <pwd.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

std::string systemReason(int error)
{
    return std::strerror(error);
}

// An unset and an empty variable both give an empty path, so callers test empty() or
// is_absolute().
fs::path envPath(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}

// $HOME, else the user's home in the password database.
fs::path homeFolder()
{
    // Falls back to the password database for the effective user only when $HOME is unset or
    // empty.
    fs::path home = envPath("HOME");
    if (home.empty())
        if (const passwd *pw = getpwuid(geteuid()))
            home = pw->pw_dir;
    return home;
}

// The stored star position allows backtracking: on a mismatch after '*', the star takes one more
// character and matching resumes. Trace "*.TXT" on "a.txt": '*' is recorded, '.' fails on 'a', the
// star takes 'a', then ".txt" matches without regard to case.
bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    // Iterative "*" / "?" matching without regard to ASCII case.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto same = [](char a, char b) {
        return text::iequals(std::string_view(&a, 1), std::string_view(&b, 1));
    };
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest. An empty pattern matches only an empty name.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Loops because write() may take fewer bytes than asked, and it retries on EINTR. Passing errno
// lets diskFull() recognise ENOSPC and its kin.
void writeAll(int fd, std::string_view content, const fs::path &path)
{
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw OsError("cannot write " + path.string() + ": " + systemReason(errno), path,
                          errno);
        }
        content.remove_prefix(std::size_t(n));
    }
}

// Reads the open file `fd` (at `path`) to its end, chunk by chunk. Raises OsError.
void readAll(int fd, const fs::path &path, const std::function<void(std::string_view)> &sink)
{
    // Reads in chunks of 256 KiB, so the memory used does not grow with the file's size.
    std::vector<char> buffer(1 << 18);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw OsError("cannot read " + path.string() + ": " + systemReason(errno), path);
        if (n == 0)
            return;
        sink(std::string_view(buffer.data(), std::size_t(n)));
    }
}

// `path` as a folder only this user can enter, made when missing. In a shared folder such as
// /tmp anyone may have made the name first: a link, a file or another user's folder there is
// refused, never followed or used.
fs::path privateFolder(const fs::path &path)
{
    // EEXIST is tolerated, and the lstat below decides whether the existing entry may be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        throw OsError("cannot create folder " + path.string() + ": " + systemReason(errno), path);
    struct stat st
    {
    };
    // lstat, not stat, so a link at the name is seen as a link and fails the S_ISDIR test.
    if (::lstat(path.c_str(), &st) != 0)
        throw OsError("cannot examine folder " + path.string() + ": " + systemReason(errno), path);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        throw OsError(path.string() + " is not a folder of this user", path);
    // Clears any group or other bits on a folder that is this user's but too open.
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        throw OsError("cannot make folder " + path.string() + " private: " + systemReason(errno),
                      path);
    return path;
}

// The folder that holds `path`.
fs::path parentOf(const fs::path &path)
{
    // A bare name such as "file.txt" has no parent, so its folder is ".".
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Null while no ScopedEnv is live; env() then returns its default.
Env *g_current = nullptr;

} // namespace

OsError::OsError(const std::string &what, fs::path path, int systemError)
    : std::runtime_error(what), m_path(std::move(path)), m_systemError(systemError)
{
}

bool OsError::diskFull() const
{
    // True only when the error was built with one of these errno values; any other error, or none,
    // gives false.
    return m_systemError == ENOSPC || m_systemError == EDQUOT || m_systemError == EFBIG;
}

// Sorting by name makes the choice independent of the order getifaddrs reports. Loopback entries,
// addresses that are not 6 bytes long and all-zero addresses are skipped. Bytes 00 1A 2B 3C 4D 5E
// give "00-1A-2B-3C-4D-5E". With no candidate, the result is empty.
std::string firstAdapterAddress(std::vector<NetworkInterface> interfaces)
{
    std::stable_sort(
        interfaces.begin(), interfaces.end(),
        [](const NetworkInterface &a, const NetworkInterface &b) { return a.name < b.name; });
    for (const NetworkInterface &i : interfaces) {
        const auto &a = i.hardwareAddress;
        if (i.loopback || a.size() != 6 ||
            std::all_of(a.begin(), a.end(), [](unsigned char c) { return c == 0; }))
            continue;
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : a) {
            if (!out.empty())
                out += '-';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        return out;
    }
    return std::string();
}

// ---- clock -------------------------------------------------------------------------------

std::chrono::system_clock::time_point Env::now()
{
    return std::chrono::system_clock::now();
}

double Env::nowLocal()
{
    using namespace std::chrono;
    const auto t = now();
    const std::time_t seconds = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The remainder is negative for times before the epoch, hence the +1000 below.
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000;
    return text::encodeDateTime(
        {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
        {local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), int(ms < 0 ? ms + 1000 : ms)});
}

// ---- folders -----------------------------------------------------------------------------

fs::path Env::folder(Folder which)
{
    // An override from setFolder wins over every default.
    if (const auto &set = m_folders[int(which)])
        return *set;
    switch (which) {
    case Folder::Program: {
        std::error_code ec;
        // /proc/self/exe links to the running executable. If it cannot be read, the working
        // directory is used instead.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? workingDirectory() : exe.parent_path();
    }
    case Folder::System:
        return fs::path(Settings::get(kSystemFolder));
    case Folder::UserConfig: {
        // A relative XDG value is ignored and the home folder default applies.
        const fs::path xdg = envPath("XDG_CONFIG_HOME");
        if (xdg.is_absolute())
            return xdg;
        return homeFolder() / ".config";
    }
    case Folder::Documents: {
        const fs::path xdg = envPath("XDG_DOCUMENTS_DIR");
        if (xdg.is_absolute())
            return xdg;
        return homeFolder() / "Documents";
    }
    case Folder::Temp: {
        const fs::path tmp = envPath("TMPDIR");
        return tmp.is_absolute() ? tmp : fs::path("/tmp");
    }
    // Uses XDG_RUNTIME_DIR only when it is absolute and exists. Otherwise a per-user folder under
    // Temp is made and kept private by privateFolder.
    case Folder::Runtime: {
        const fs::path run = envPath("XDG_RUNTIME_DIR");
        if (run.is_absolute() && folderExists(run))
            return run;
        return privateFolder(folder(Folder::Temp) / ("VeltoPricing-" + std::to_string(geteuid())));
    }
    case Folder::PrivateTemp:
        return privateFolder(folder(Folder::Temp) /
                             ("VeltoPricing-" + std::to_string(geteuid()) + "-tmp"));
    // Count is no folder; it gives an empty path.
    case Folder::Count:
        break;
    }
    return fs::path();
}

void Env::setFolder(Folder which, fs::path path)
{
    // An empty path removes the override, so the default applies again.
    if (path.empty())
        m_folders[int(which)].reset();
    else
        m_folders[int(which)] = std::move(path);
}

fs::path Env::workingDirectory()
{
    std::error_code ec;
    // The error_code overload yields an empty path instead of throwing.
    return fs::current_path(ec);
}

void Env::setWorkingDirectory(const fs::path &dir)
{
    if (::chdir(dir.c_str()) != 0)
        throw OsError("cannot change to folder " + dir.string() + ": " + systemReason(errno), dir);
}

// ---- identity ----------------------------------------------------------------------------

std::string Env::userName()
{
    // The password database by effective user id comes first, then $USER, else "".
    if (const passwd *pw = getpwuid(geteuid()))
        return pw->pw_name;
    const char *user = std::getenv("USER");
    return user ? user : "";
}

std::string Env::computerName()
{
    char name[256] = {};
    // One byte is held back and the buffer is zeroed, so the name stays terminated even when
    // gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

std::vector<NetworkInterface> Env::networkInterfaces()
{
    std::vector<NetworkInterface> result;
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (const ifaddrs *i = list; i; i = i->ifa_next) {
        // Only AF_PACKET entries carry the link-layer address, one entry per interface.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto *ll = reinterpret_cast<const sockaddr_ll *>(i->ifa_addr);
        NetworkInterface entry;
        entry.name = i->ifa_name;
        entry.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        // sll_halen is capped at 8, the size of sll_addr.
        entry.hardwareAddress.assign(ll->sll_addr, ll->sll_addr + std::min<int>(ll->sll_halen, 8));
        result.push_back(std::move(entry));
    }
    freeifaddrs(list);
    return result;
}

std::string Env::adapterAddress()
{
    return firstAdapterAddress(networkInterfaces());
}

// Reads up to three leading numeric parts of the release. Example: "6.8.0-45-generic" gives 6, 8
// and 0, then stops at '-'. Parts it does not reach keep OsVersion's defaults.
OsVersion Env::osVersion()
{
    OsVersion v;
    utsname u{};
    if (uname(&u) != 0)
        return v;
    v.system = u.sysname;
    v.release = u.release;
    int *parts[] = {&v.major, &v.minor, &v.build};
    std::size_t i = 0;
    for (int *part : parts) {
        std::size_t digits = 0;
        while (i + digits < v.release.size() &&
               std::isdigit(static_cast<unsigned char>(v.release[i + digits])))
            ++digits;
        if (digits == 0)
            break;
        *part = std::atoi(v.release.substr(i, digits).c_str());
        i += digits;
        if (i >= v.release.size() || v.release[i] != '.')
            break;
        ++i;
    }
    return v;
}

// ---- files and folders -------------------------------------------------------------------

bool Env::fileExists(const fs::path &path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Env::folderExists(const fs::path &path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Env::createFolder(const fs::path &path)
{
    // mkdir is not recursive, so a missing parent gives false. If another process makes the folder
    // at the same moment, mkdir fails but the folder exists, which counts as success. Only a
    // folder this call made goes to settleFolder.
    if (folderExists(path))
        return true;
    if (::mkdir(path.c_str(), 0700) != 0)
        return folderExists(path);
    settleFolder(path, parentOf(path));
    return true;
}

void Env::settleFolder(const fs::path &made, const fs::path &parent)
{
    // O_NOFOLLOW with O_DIRECTORY makes the open fail if a link or non-folder has replaced the
    // folder just made.
    const int fd = ::open(made.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    try {
        if (fd < 0)
            throw OsError("cannot open " + made.string() + ": " + systemReason(errno), made);
        settle(fd, made, parent, true);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::rmdir(made.c_str());
        throw;
    }
    ::close(fd);
}

void Env::requireRealFolder(const fs::path &path)
{
    struct stat st
    {
    };
    // lstat, so a link is reported as a link instead of being followed to its target.
    if (::lstat(path.c_str(), &st) != 0)
        throw OsError("cannot examine the folder " + path.string() + ": " + systemReason(errno),
                      path);
    if (S_ISLNK(st.st_mode))
        throw OsError(path.string() + " is a link, not a folder; nothing is written through it",
                      path);
    if (!S_ISDIR(st.st_mode))
        throw OsError(path.string() + " is not a folder", path);
}

std::optional<std::uint64_t> Env::fileSize(const fs::path &path)
{
    std::error_code ec;
    // file_size follows links; any error, including a missing file or a folder, gives nullopt.
    const auto size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return size;
}

void Env::copyFile(const fs::path &from, const fs::path &to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw OsError("cannot copy " + from.string() + " to " + to.string() + ": " +
                          systemReason(errno),
                      from);
    struct stat before
    {
    };
    // Checked before the open, since O_CREAT makes the name exist. An existing target is the
    // reference for settle; otherwise its folder is.
    const bool replacing = ::lstat(to.c_str(), &before) == 0;
    // O_NOFOLLOW makes a link at the name fail with ELOOP. O_TRUNC empties an existing file before
    // the copy.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw OsError(
            "cannot copy " + from.string() + " to " + to.string() + ": " +
                (error == ELOOP ? std::string("a link has the name") : systemReason(error)),
            to);
    }
    try {
        struct stat made
        {
        };
        // Refuses a FIFO, device or other non-regular entry that the open reached.
        if (::fstat(out, &made) != 0 || !S_ISREG(made.st_mode))
            throw OsError(
                "cannot copy " + from.string() + " to " + to.string() + ": not a regular file", to);
        settle(out, to, replacing ? to : parentOf(to), false);
        readAll(in, from, [&](std::string_view chunk) { writeAll(out, chunk, to); });
        // The result of close is checked because a file system may report a write error only at
        // close.
        if (::close(out) != 0)
            throw OsError("cannot write " + to.string() + ": " + systemReason(errno), to);
    } catch (...) {
        ::close(out);
        ::close(in);
        throw;
    }
    ::close(in);
}

void Env::renameFile(const fs::path &from, const fs::path &to)
{
    struct stat replaced
    {
    }, moved{};
    // Only as root, and only when the owners differ: the new file takes the owner and group of the
    // file it replaces, so replacing a file does not hand it to root.
    if (::geteuid() == 0 && ::lstat(to.c_str(), &replaced) == 0 &&
        ::lstat(from.c_str(), &moved) == 0 &&
        (moved.st_uid != replaced.st_uid || moved.st_gid != replaced.st_gid) &&
        ::lchown(from.c_str(), replaced.st_uid, replaced.st_gid) != 0)
        throw OsError("cannot give " + from.string() + " the owner of " + to.string() + ": " +
                          systemReason(errno),
                      from);
    // rename() replaces `to` in one step when both names are on the same file system.
    if (std::rename(from.c_str(), to.c_str()) != 0)
        throw OsError("cannot rename " + from.string() + " to " + to.string() + ": " +
                          systemReason(errno),
                      from);
}

bool Env::linkFile(const fs::path &from, const fs::path &to)
{
    // Makes a hard link and never replaces anything: an existing `to` gives false, and any other
    // failure raises.
    if (::link(from.c_str(), to.c_str()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throw OsError(
        "cannot link " + from.string() + " to " + to.string() + ": " + systemReason(errno), to);
}

namespace {

// The first free name target + "." + 16 random hex digits + ".tmp" that `create` (an
// exclusive create returning false with errno EEXIST when taken) could make.
fs::path createUniqueName(const fs::path &target,
                          const std::function<bool(const fs::path &)> &create)
{
    // Seeded once from random_device; every call draws from the same generator.
    static std::mt19937_64 rng{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char part[20];
        // Example: target "/a/b.dat" gives candidates such as "/a/b.dat.<16 hex digits>.tmp".
        std::snprintf(part, sizeof part, ".%016llx", static_cast<unsigned long long>(rng()));
        fs::path candidate = target;
        candidate += std::string(part) + ".tmp";
        if (create(candidate))
            return candidate;
        // Relies on `create` leaving errno from its failed system call; only EEXIST leads to
        // another draw.
        if (errno != EEXIST)
            throw OsError("cannot create " + candidate.string() + ": " + systemReason(errno),
                          target);
    }
    throw OsError("cannot find a free name beside " + target.string(), target);
}

// A new file beside `target` under a name no other process or call gets, opened for writing:
// exclusive create without following links, another name drawn when one is taken.
int createUnique(const fs::path &target, fs::path &made)
{
    int fd = -1;
    made = createUniqueName(target, [&fd](const fs::path &candidate) {
        // O_EXCL with O_NOFOLLOW fails with EEXIST on any existing entry, a link included, so the
        // file opened is always new.
        fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd >= 0;
    });
    return fd;
}

// `from` open for reading without following a link, closed with the object; fd is -1 when no
// entry has that name. A link or anything but a regular file is refused (OsError naming it):
// nothing is read through a name another account may have planted.
struct ReadFd
{
    explicit ReadFd(const fs::path &from)
        : fd(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
        // A missing file is no error: fd stays -1 for the caller to test.
        if (fd < 0 && errno == ENOENT)
            return;
        if (fd < 0 && errno == ELOOP)
            throw OsError(from.string() + " is a link, not a file; nothing is read through it",
                          from);
        if (fd < 0)
            throw OsError("cannot read " + from.string() + ": " + systemReason(errno), from);
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw OsError(from.string() + " is not a regular file; nothing is read from it", from);
        }
    }
    ~ReadFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ReadFd(const ReadFd &) = delete;
    ReadFd &operator=(const ReadFd &) = delete;
    const int fd;
};

// Writes into a descriptor from createSettled. close() flushes it with fsync and closeUnflushed()
// does not; both first check that m_path still names the same inode (device and inode number),
// raising when the file was renamed or replaced. Afterwards every call raises "closed".
class StagedFile : public FileWriter
{
public:
    StagedFile(int fd, fs::path path) : m_fd(fd), m_path(std::move(path)) {}
    ~StagedFile() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    const fs::path &path() const override { return m_path; }
    void write(std::string_view chunk) override { writeAll(open(), chunk, m_path); }
    void close() override { finish(true); }
    void closeUnflushed() override { finish(false); }

private:
    void finish(bool flush)
    {
        const int fd = open();
        struct stat written
        {
        }, named{};
        if (flush && ::fsync(fd) != 0)
            throw OsError("cannot flush " + m_path.string() + ": " + systemReason(errno), m_path,
                          errno);
        if (::fstat(fd, &written) != 0 || ::lstat(m_path.c_str(), &named) != 0 ||
            written.st_dev != named.st_dev || written.st_ino != named.st_ino)
            throw OsError("the file written is no longer at " + m_path.string(), m_path);
        // Cleared before close, so the destructor never closes the descriptor a second time. If an
        // earlier check throws, m_fd stays set and the destructor closes it.
        m_fd = -1;
        if (::close(fd) != 0)
            throw OsError("cannot close " + m_path.string() + ": " + systemReason(errno), m_path,
                          errno);
    }
    int open() const
    {
        if (m_fd < 0)
            throw OsError("the file " + m_path.string() + " is closed", m_path);
        return m_fd;
    }
    int m_fd;
    fs::path m_path;
};

} // namespace

int Env::createSettled(const fs::path &target, fs::path &made)
{
    const int fd = createUnique(target, made);
    try {
        // The existing target is the reference for settle; for a new name, its folder is. On
        // failure the half-made file is closed and unlinked.
        settle(fd, made, fileExists(target) ? target : parentOf(target), false);
    } catch (...) {
        ::close(fd);
        ::unlink(made.c_str());
        throw;
    }
    return fd;
}

bool FileWriter::append(const fs::path &from)
{
    // Returns false only when `from` does not exist. A link, a non-regular file or a read error
    // raises.
    const ReadFd in(from);
    if (in.fd < 0)
        return false;
    readAll(in.fd, from, [this](std::string_view chunk) { write(chunk); });
    return true;
}

fs::path Env::createUniqueSibling(const fs::path &target)
{
    fs::path made;
    ::close(createSettled(target, made));
    return made;
}

std::unique_ptr<FileWriter> Env::createStagedFile(const fs::path &target)
{
    fs::path made;
    const int fd = createSettled(target, made);
    return std::make_unique<StagedFile>(fd, std::move(made));
}

fs::path Env::createUniqueSiblingFolder(const fs::path &target)
{
    // mkdir with 0700 fails with EEXIST for any taken name, so createUniqueName draws another.
    const fs::path made = createUniqueName(
        target, [](const fs::path &candidate) { return ::mkdir(candidate.c_str(), 0700) == 0; });
    settleFolder(made, parentOf(target));
    return made;
}

bool Env::removeFolder(const fs::path &path)
{
    // rmdir removes only an empty folder. The result is also true when nothing was there.
    if (::rmdir(path.c_str()) == 0)
        return true;
    return !folderExists(path);
}

bool Env::removeFile(const fs::path &path)
{
    std::error_code ec;
    fs::remove(path, ec);
    // symlink_status, so a dangling link still counts as present and the result stays false.
    return !fs::exists(fs::symlink_status(path, ec));
}

std::vector<std::string> Env::listFolder(const fs::path &dir, std::string_view pattern,
                                         bool includeFolders)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the listing quietly and returns the names read so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        // is_directory follows links, so a link to a folder counts as a folder.
        if (!includeFolders && it->is_directory(typeError))
            continue;
        if (wildcardMatch(pattern, name))
            names.push_back(name);
    }
    // Sorted case-insensitively, with byte order breaking ties: "A.txt" comes before "a.txt", and
    // both before "B.txt".
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int c = text::icompare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

std::optional<fs::path> Env::findNoCase(const fs::path &dir, std::string_view name)
{
    std::error_code ec;
    // An exact name is taken as it stands, without scanning the folder.
    if (fs::exists(dir / fs::path(name), ec))
        return dir / fs::path(name);
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // The same order as listFolder, so two spellings always resolve to the same one.
        if (text::iequals(entry, name) && (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

std::optional<std::string> Env::readRegularFile(const fs::path &path)
{
    // Unlike readFile, refuses links and non-regular files and gives nullopt only when no entry
    // has the name.
    const ReadFd in(path);
    if (in.fd < 0)
        return std::nullopt;
    std::string content;
    readAll(in.fd, path, [&](std::string_view chunk) { content.append(chunk); });
    return content;
}

std::optional<std::string> Env::readFile(const fs::path &path)
{
    // Follows links and gives nullopt whenever the file cannot be opened.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

namespace {

class DescriptorLock : public FileLock
{
public:
    explicit DescriptorLock(int fd) : m_fd(fd) {}
    // An OFD lock belongs to the open file description, so closing this descriptor releases it.
    ~DescriptorLock() override { ::close(m_fd); } // closing the description drops its lock

private:
    int m_fd;
};

} // namespace

std::unique_ptr<FileLock> Env::lockFile(const fs::path &path, std::chrono::milliseconds timeout,
                                        LockMode mode)
{
    struct stat before
    {
    };
    // Checked before the open, since O_CREAT makes the file exist; only a file this call created
    // is settled.
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP)
        throw OsError("the lock file " + path.string() +
                          " is a link; nothing is created or written through it",
                      path);
    if (fd < 0)
        throw OsError("cannot open lock file " + path.string() + ": " + systemReason(errno), path);
    // Created right after the open, so any later throw closes the descriptor.
    auto lock = std::make_unique<DescriptorLock>(fd);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw OsError("the lock file " + path.string() + " is not a regular file", path);
    if (!existed)
        settle(fd, path, parentOf(path), false);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        struct flock whole
        {
        };
        whole.l_type = mode == LockMode::Shared ? F_RDLCK : F_WRLCK;
        whole.l_whence = SEEK_SET; // l_start = l_len = 0: the whole file, however long
        // F_OFD_SETLK never waits, and its lock belongs to this descriptor rather than the
        // process, so two opens in one process still exclude each other.
        if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
            return lock;
        if (errno == EINTR)
            continue;
        // EAGAIN and EACCES mean another holder has the lock; anything else is a real error.
        if (errno != EAGAIN && errno != EACCES)
            throw OsError("cannot lock " + path.string() + ": " + systemReason(errno), path);
        // Returns null once the deadline passes. A zero timeout allows exactly one attempt.
        if (std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        // Short, so that a released lock is taken at once; the kernel offers no timed wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Env::writeFileAtomic(const fs::path &path, std::string_view content)
{
    std::unique_ptr<FileWriter> staged = createStagedFile(path);
    try {
        staged->write(content);
        // Flushes the data before the rename, so the name never points at content that is not yet
        // on disk. On any failure the staged file is unlinked and `path` keeps its old content.
        staged->close();
        renameFile(staged->path(), path);
    } catch (...) {
        ::unlink(staged->path().c_str());
        throw;
    }
    // Make the rename itself durable.
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void Env::flushFileSystem(const fs::path &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw OsError("cannot open " + path.string() + ": " + systemReason(errno), path, errno);
    // syncfs flushes the whole file system that holds `path`. errno is saved before close() can
    // change it.
    const int result = ::syncfs(fd);
    const int error = errno;
    ::close(fd);
    if (result != 0)
        throw OsError("cannot flush " + path.string() + ": " + systemReason(error), path, error);
}

std::optional<DiskSpace> Env::diskSpace(const fs::path &path)
{
    struct statvfs s
    {
    };
    if (::statvfs(path.c_str(), &s) != 0)
        return std::nullopt;
    // f_bavail counts the blocks an unprivileged user may use and f_blocks all blocks; both are
    // multiplied by the fragment size.
    return DiskSpace{std::uint64_t(s.f_bavail) * s.f_frsize,
                     std::uint64_t(s.f_blocks) * s.f_frsize};
}

bool Env::openWithDefaultProgram(const std::string &pathOrUrl)
{
    // True means only that xdg-open started, not that it opened anything.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(pathOrUrl)});
}

// ---- the Env in force --------------------------------------------------------------------

Env &env()
{
    static Env defaultEnv;
    return g_current ? *g_current : defaultEnv;
}

// Saves the previous Env and restores it on destruction, so nested scopes must end in reverse
// order.
ScopedEnv::ScopedEnv(Env &replacement) : m_previous(g_current)
{
    g_current = &replacement;
}

ScopedEnv::~ScopedEnv()
{
    g_current = m_previous;
}

} // namespace os
