#pragma once

// The one seam to the operating system. Files, folders, locks, clock, identity, disk sizes and
// the desktop's "open with" go through Env; nothing above platform/os includes system headers.
//
// Env's methods do the real work. A test derives from Env, overrides the one method it wants
// to change (a fixed clock, a failing rename, a given adapter address) and installs it with
// ScopedEnv; every caller reaches the seam through os::env(), so the override applies
// everywhere. Env is used from the main thread only.
//
// Errors: operations whose failure the caller can live with return false / empty; operations
// whose failure must stop the caller (copy, atomic write, rename) raise os::OsError naming the
// file.
//
// What the seam makes is closed to other accounts (see Sharing): a file or folder it creates
// gets the sharing's mode and group, and a process run as root gives it the owner of the file
// it replaces, else of the folder that holds it, so the dealer's data stays the dealer's.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace os {

namespace fs = std::filesystem;

// An operating-system failure, with the file it concerns and the system's own reason.
class OsError : public std::runtime_error
{
public:
    // `systemError` is the system's error number when there is one (0 otherwise).
    OsError(const std::string &what, fs::path path, int systemError = 0);
    const fs::path &path() const { return m_path; }
    // Whether the write failed for want of room: the disk or the user's quota is full, or the
    // file reached the process's file-size limit.
    bool diskFull() const;

private:
    fs::path m_path;
    int m_systemError;
};

enum class Folder {
    Program,     // the folder of the running executable (binaries, "Ads.ini", "Readme.txt")
    System,      // the system configuration folder, standing in for the Windows folder; the
                 // setting "SystemFolder" (see settings.h), default "/etc/VeltoPricing"
    UserConfig,  // the user's configuration folder: $XDG_CONFIG_HOME, else ~/.config
    Temp,        // the temporary folder: $TMPDIR, else /tmp
    Runtime,     // per-user runtime folder for locks and sockets: $XDG_RUNTIME_DIR, else
                 // <Temp>/VeltoPricing-<uid>, made with access for this user alone
    PrivateTemp, // this user's own temporary folder: <Temp>/VeltoPricing-<uid>-tmp, made with
                 // access for this user alone, so no other user can plant or read its files
    Documents,   // the user's documents folder: $XDG_DOCUMENTS_DIR, else ~/Documents
    Count        // the number of folders, not a folder
};

struct DiskSpace
{
    std::uint64_t freeBytes = 0;  // available to this user
    std::uint64_t totalBytes = 0; // size of the file system
};

struct OsVersion
{
    std::string system;  // "Linux"
    std::string release; // the kernel release text, "6.1.0-18-amd64"
    int major = 0;
    int minor = 0;
    int build = 0; // the third number of the release, 0 when absent
    // "Linux 6.1.0-18-amd64"
    std::string text() const { return system + " " + release; }
};

// A print queue of the print system.
struct PrinterQueue
{
    std::string name;       // "Office_Laser"
    bool isDefault = false; // the print system's default for this user
};

// Whether `name` can be a print queue's name: 1 to 127 printable characters without blanks,
// "/", "\\" or "#", so that it can go into the printer options file as one word.
bool isPrinterName(std::string_view name);

struct NetworkInterface
{
    std::string name; // "eth0"
    bool loopback = false;
    std::vector<unsigned char> hardwareAddress; // empty when the interface has none
};

// The lock identity's adapter address among `interfaces`: the first by name that is not a
// loopback and has a six-byte address that is not all zero, as "XX-XX-XX-XX-XX-XX"; empty when
// none qualifies.
std::string firstAdapterAddress(std::vector<NetworkInterface> interfaces);

// How a lock is held: exclusively by one holder, or shared by any number of readers while no
// one holds it exclusively.
enum class LockMode { Exclusive, Shared };

// Who may open the files and folders the programs make. By default this user alone: files
// 0600, folders 0700. With the setting "SharedGroup" naming a group (a shop whose workstations
// share one installation, each account a member), the group's members too: files 0660 and
// folders 2770 in that group, whose set-group bit gives new entries the folder's group.
struct Sharing
{
    unsigned fileMode = 0600;
    unsigned folderMode = 0700;
    std::optional<unsigned> group; // the group's id, when the setting names one
    std::string groupName;
};

// A held lock from Env::lockFile(); destroying it releases the lock.
class FileLock
{
public:
    FileLock() = default;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;
    virtual ~FileLock() = default;
};

// A new file being filled in chunks, from Env::createStagedFile. Its name stays as made:
// renaming it into place or removing it is the caller's. Destroying a writer that was not
// closed closes the file without flushing it.
class FileWriter
{
public:
    FileWriter() = default;
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;
    virtual ~FileWriter() = default;

    // The file's path, beside the target it was made for.
    virtual const fs::path &path() const = 0;
    // Appends `chunk`. Raises OsError.
    virtual void write(std::string_view chunk) = 0;
    // Appends the whole content of the regular file `from` as it streams, in large blocks, never
    // holding it in memory. Not by the kernel's own copy: behind the chunks written before it,
    // the copy starts at an offset the kernel copies a third slower and writes out in smaller
    // pieces. False, appending nothing, when no entry has that name. Never reads through a link: a
    // link or anything but a regular file at `from` raises OsError naming it, as does a read or
    // write that fails.
    virtual bool append(const fs::path &from);
    // Flushes the file to disk and closes it. Raises OsError when either fails, or when the
    // path no longer names the file written (a link or another file was put in its place),
    // so that nothing but the file written is ever moved into place.
    virtual void close() = 0;
    // The same without the flush, for a batch of files flushed at once by
    // Env::flushFileSystem (one flush instead of one per file).
    virtual void closeUnflushed() { close(); }
};

class Env
{
public:
    Env() = default;
    Env(const Env &) = delete;
    Env &operator=(const Env &) = delete;
    virtual ~Env() = default;

    // ---- clock ---------------------------------------------------------------------------
    virtual std::chrono::system_clock::time_point now();
    // now() as a local day-count date-time (text::DateTime: days since 1899-12-30).
    double nowLocal();

    // ---- folders -------------------------------------------------------------------------
    // The folder, from setFolder() when one was set, else as the platform reports it.
    // Runtime without $XDG_RUNTIME_DIR: the folder is made when missing and made private when
    // it is this user's; raises OsError when it cannot be made or something else (a link, a
    // file, another user's folder) has its name.
    virtual fs::path folder(Folder which);
    // Overrides a folder for the rest of the process (tests, the demo installation).
    // An empty path removes the override.
    void setFolder(Folder which, fs::path path);
    virtual fs::path workingDirectory();
    // Raises OsError when the folder cannot be entered.
    virtual void setWorkingDirectory(const fs::path &dir);

    // ---- identity ------------------------------------------------------------------------
    // The login name of the process's user as the system spells it (not upper-cased); $USER
    // when the user database has no entry; empty when neither exists.
    virtual std::string userName();
    // The host name; empty when the system cannot tell.
    virtual std::string computerName();
    // The network interfaces with their hardware addresses, in the system's order.
    virtual std::vector<NetworkInterface> networkInterfaces();
    // firstAdapterAddress(networkInterfaces()): the first non-loopback interface by name with a
    // non-zero address, as "XX-XX-XX-XX-XX-XX". Empty when there is none.
    virtual std::string adapterAddress();
    virtual OsVersion osVersion();

    // ---- sharing ---------------------------------------------------------------------------
    // The sharing in force, from the setting "SharedGroup". Raises OsError when it names a
    // group the system does not know, or one this account (unless root) is not a member of.
    virtual Sharing sharing();
    // Keeps whatever any library creates from now on (a PDF, a download, a database journal)
    // closed to the group and to other accounts, by the process's file creation mask; the
    // seam's own files and folders are given the sharing's modes explicitly. Each program
    // calls it once at start.
    void closeNewFiles();
    // Brings the folder `dir` and everything in it to the sharing's modes and group; owners
    // stay as they are. A link is neither followed nor changed. Raises OsError naming the first
    // entry that cannot be changed.
    virtual void closeTree(const fs::path &dir);
    // The owner (login name, else the number) of the first entry of the tree `dir`, itself
    // included, whose mode, group or owner this process could not keep or set as closeTree and
    // the seam's writes do; empty when there is none, always so for root.
    virtual std::optional<std::string> foreignOwnerIn(const fs::path &dir);

    // ---- files and folders ---------------------------------------------------------------
    virtual bool fileExists(const fs::path &path); // a regular file (or a link to one)
    virtual bool folderExists(const fs::path &path);
    // Creates one folder level (the parent must exist) with the sharing's mode and group. True
    // when it exists afterwards. Raises OsError (and removes it again) when the new folder
    // cannot be given them.
    virtual bool createFolder(const fs::path &path);
    // Raises OsError naming `path` unless it is a folder itself: a link in its place (even one
    // to a folder) is refused, so nothing is read or written through it.
    virtual void requireRealFolder(const fs::path &path);
    // Size in bytes; empty when the file is missing.
    virtual std::optional<std::uint64_t> fileSize(const fs::path &path);
    // Copies a whole file, replacing the target's content in place (a new target is made with
    // the sharing's mode and group). A link at the target is refused, never written through.
    // Raises OsError.
    virtual void copyFile(const fs::path &from, const fs::path &to);
    // Renames, replacing an existing target atomically (same file system); run as root, the
    // file put in place first takes the owner and group of the one it replaces. Raises OsError.
    virtual void renameFile(const fs::path &from, const fs::path &to);
    // Gives the file `from` the second name `to` (a hard link), never replacing anything:
    // false when `to` exists, so a file another workstation put there meanwhile stays.
    // Raises OsError on any other failure.
    virtual bool linkFile(const fs::path &from, const fs::path &to);
    // Creates a new, empty file beside `target` under a name that no other process or call
    // gets: the target's file name, a random part and ".tmp" ("Dealer.ADT.5f0c9e2a7b41d3c8.tmp").
    // Exclusive create that never follows a link: a file or link planted in a shared folder
    // is never opened or written through; another name is drawn instead. Returns the path;
    // filling, renaming and removing it is the caller's. Raises OsError.
    virtual fs::path createUniqueSibling(const fs::path &target);
    // Creates a new file beside `target` as createUniqueSibling does and keeps it open for
    // writing: the chunks go into the file created, never through a name or link put there
    // since. Raises OsError.
    virtual std::unique_ptr<FileWriter> createStagedFile(const fs::path &target);
    // Creates a new folder beside `target` under a name no other process or call gets: the
    // target's name, a random part and ".tmp". Exclusive create (an existing entry of that name
    // is never taken over); made for this user alone. Returns the path. Raises OsError.
    virtual fs::path createUniqueSiblingFolder(const fs::path &target);
    // Removes a file when it exists; true when it is gone afterwards.
    virtual bool removeFile(const fs::path &path);
    // Removes an empty folder when it exists; true when it is gone afterwards.
    virtual bool removeFolder(const fs::path &path);
    // The names (not paths) of the entries of `dir` whose names match `pattern` without regard
    // to case ("*" and "?" wildcards; "*.AD?" matches "Quote.adt"), sorted by name. Folders
    // are listed only when `includeFolders`. Empty when the folder is missing.
    virtual std::vector<std::string> listFolder(const fs::path &dir, std::string_view pattern = "*",
                                                bool includeFolders = false);
    // The entry of `dir` whose name equals `name` without regard to case (an exact match
    // first); empty when none.
    virtual std::optional<fs::path> findNoCase(const fs::path &dir, std::string_view name);
    virtual std::optional<std::string> readFile(const fs::path &path);
    // readFile without following a link, for a folder other accounts may write: empty when
    // the name is free; raises OsError naming the path when a link, a folder or anything but
    // a regular file has the name, or the file cannot be read. Nothing is read through a link.
    virtual std::optional<std::string> readRegularFile(const fs::path &path);
    // Writes the whole file atomically: a staged file (createStagedFile) is written, flushed to
    // disk and renamed over `path`, so a crash leaves the old content or the new, never a mix.
    // Raises OsError.
    virtual void writeFileAtomic(const fs::path &path, std::string_view content);

    // Takes an exclusive kernel lock (an open-file-description record lock) on the whole of
    // `path`, creating the file when it is missing (a link or anything but a regular file at
    // `path` is refused with OsError, never followed); the file itself is never removed, since a
    // writer may be waiting on it. Other processes, and other lockFile() calls of this one,
    // wait for it; the workstations of a shared folder do too where its file system forwards
    // record locks (NFS and SMB mounts do). The kernel drops the lock when the FileLock is
    // destroyed or the process ends in any way, so a crashed holder never blocks the next.
    // Polls every millisecond or two until `timeout` has passed: empty when another holder
    // kept it that long. Raises OsError when the file cannot be opened or locked at all.
    // A Shared lock waits only for an exclusive holder and keeps exclusive callers waiting.
    virtual std::unique_ptr<FileLock> lockFile(const fs::path &path,
                                               std::chrono::milliseconds timeout,
                                               LockMode mode = LockMode::Exclusive);
    // Flushes to disk every file written on the file system that holds `path`, with its
    // folders. Raises OsError.
    virtual void flushFileSystem(const fs::path &path);

    // Free and total size of the file system holding `path`; empty when it cannot be asked.
    virtual std::optional<DiskSpace> diskSpace(const fs::path &path);

    // ---- printers (CUPS) -------------------------------------------------------------------
    // The print queues the print system offers, without instances, in its order; empty when
    // the print system cannot be reached.
    virtual std::vector<PrinterQueue> printerQueues();
    // The file of this user's own printer choices: $HOME/.cups/lpoptions.
    virtual fs::path userPrinterOptionsFile();
    // This user's default printer: the queue that the "Default" line of the user's options
    // file names when it is one of printerQueues(), else the queue the print system marks as
    // default; empty when there is none.
    std::string defaultPrinter();
    // Makes queue `name` this user's default printer by the "Default" line of the user's
    // options file (the system's default stays); the other lines of the file stay, the
    // options of the queue's own line move to the new "Default" line, and an earlier default
    // keeps its options on a "Dest" line. Raises OsError for a name isPrinterName() refuses
    // and when the file cannot be written.
    void setUserDefaultPrinter(const std::string &name);

    // Opens a file or URL with the desktop's default program ("xdg-open", given the path as
    // one argument, never through a shell). Returns whether the opener could be started.
    virtual bool openWithDefaultProgram(const std::string &pathOrUrl);

private:
    // Gives the open file or folder `fd` (at `path`) the sharing's mode and group and, run as
    // root, the owner of `like`: the file it replaces, or the folder that will hold it. A mode,
    // group or owner it has already is left alone. Raises OsError.
    void settle(int fd, const fs::path &path, const fs::path &like, bool folder);
    // A new file beside `target` (createUniqueSibling's name, `made`), settled and open for
    // writing.
    int createSettled(const fs::path &target, fs::path &made);
    // Settles the folder `made` just created in `parent`; removes it and raises OsError when
    // that fails.
    void settleFolder(const fs::path &made, const fs::path &parent);

    std::optional<fs::path> m_folders[int(Folder::Count)];
};

// The Env in force: the one a ScopedEnv installed, else the process's default.
Env &env();

// Installs `replacement` as os::env() for its lifetime; restores the previous one after.
// The replacement must outlive the ScopedEnv.
class ScopedEnv
{
public:
    explicit ScopedEnv(Env &replacement);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    Env *m_previous;
};

} // namespace os
