/*
 * Wraps SQLite's default VFS so that a test can make one chosen write, truncate, sync, open or
 * file delete fail, or end the process at that point. install() copies the default VFS, replaces
 * its open, delete, access, full-path and sleep entries, and registers the copy as the new
 * default. Each file it opens gets a FaultFile header followed by the real file's storage, and
 * g_methods forwards every call to that real file, asking strike() first on the calls that change
 * files. arm() and crashAt() set a shared countdown that strike() lowers, and fired() reports
 * whether it reached zero. runWithFaults repeats a change with the fault one step later each time.
 */
#include "fault_vfs.h"

#include "platform/db/error.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace dbtest {

namespace {

// The VFS that was the default when install() ran; every forwarded call goes to it, and being
// non-null marks the wrapper as installed.
sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;
// Counted steps left before the fault; 0 means disarmed. For example, arm(3) lets the first two
// counted operations through and fails the third.
int g_countdown = 0;
// Set only by a strike that fails without crashing; arm() clears it.
bool g_fired = false;
bool g_crash = false; // the armed step ends the process
std::function<void(const std::string &)> g_onOpen;
std::function<bool(const std::string &)> g_readOnly;
std::function<void()> g_onSleep;

// True when this operation is the one that must fail.
bool strike()
{
    // Once the countdown has reached zero it stays there, so an arm() produces at most one
    // failure.
    if (g_countdown <= 0)
        return false;
    if (--g_countdown == 0) {
        if (g_crash)
            std::_Exit(FaultVfs::kCrashed);
        g_fired = true;
        return true;
    }
    return false;
}

// SQLite allocates szOsFile bytes and passes them as a sqlite3_file, so base must come first for
// the casts to hold; the real VFS's file lives right after this struct.
struct FaultFile
{
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<FaultFile *>(f)->real;
}

int xClose(sqlite3_file *f)
{
    // The real file is closed only if it has methods; otherwise the close reports success.
    int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    // Reads are not counted as steps and never fail.
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    // A struck write returns before it reaches the real file, so none of its bytes are written.
    return strike() ? SQLITE_IOERR_WRITE : real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 s)
{
    return strike() ? SQLITE_IOERR_TRUNCATE : real(f)->pMethods->xTruncate(real(f), s);
}
int xSync(sqlite3_file *f, int fl)
{
    return strike() ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), fl);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *s)
{
    return real(f)->pMethods->xFileSize(real(f), s);
}
int xLock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file *f, int *r)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}
int xFileControl(sqlite3_file *f, int op, void *a)
{
    return real(f)->pMethods->xFileControl(real(f), op, a);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file *f, int i, int s, int e, void volatile **p)
{
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int xShmLock(sqlite3_file *f, int o, int n, int fl)
{
    return real(f)->pMethods->xShmLock(real(f), o, n, fl);
}
void xShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file *f, int d)
{
    return real(f)->pMethods->xShmUnmap(real(f), d);
}
int xFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p)
{
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p)
{
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

// Version 3 includes the shared-memory and fetch entries, which forward unchanged.
const sqlite3_io_methods g_methods = {3,
                                      xClose,
                                      xRead,
                                      xWrite,
                                      xTruncate,
                                      xSync,
                                      xFileSize,
                                      xLock,
                                      xUnlock,
                                      xCheckReservedLock,
                                      xFileControl,
                                      xSectorSize,
                                      xDeviceCharacteristics,
                                      xShmMap,
                                      xShmLock,
                                      xShmBarrier,
                                      xShmUnmap,
                                      xFetch,
                                      xUnfetch};

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *ff = reinterpret_cast<FaultFile *>(f);
    // A null pMethods tells SQLite not to call xClose when this open fails, either by a strike or
    // in the real VFS.
    ff->base.pMethods = nullptr;
    if (g_onOpen && name)
        g_onOpen(name);
    // The strike comes before the real open, so a failed open leaves nothing open underneath.
    if (strike())
        return SQLITE_CANTOPEN;
    // The real file's storage starts right after the header, inside the extra bytes that install()
    // added to szOsFile.
    ff->real = reinterpret_cast<sqlite3_file *>(ff + 1);
    // Only read-write opens of names the hook picks are changed. CREATE is cleared together with
    // READWRITE, so the changed open neither writes nor creates the file.
    if (g_readOnly && name && (flags & SQLITE_OPEN_READWRITE) && g_readOnly(name))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    int rc = g_real->xOpen(g_real, name, ff->real, flags, outFlags);
    if (rc == SQLITE_OK)
        ff->base.pMethods = &g_methods;
    return rc;
}

// Deleting the rollback journal is the commit point of a transaction, so it is a step too.
int xDelete(sqlite3_vfs *, const char *n, int s)
{
    return strike() ? SQLITE_IOERR_DELETE : g_real->xDelete(g_real, n, s);
}
int xAccess(sqlite3_vfs *, const char *n, int fl, int *r)
{
    return g_real->xAccess(g_real, n, fl, r);
}
int xFullPathname(sqlite3_vfs *, const char *n, int sz, char *out)
{
    return g_real->xFullPathname(g_real, n, sz, out);
}
int xSleep(sqlite3_vfs *, int microseconds)
{
    if (g_onSleep) {
        g_onSleep();
        // Reporting the whole interval as slept lets the busy wait go on without waiting.
        return microseconds;
    }
    return g_real->xSleep(g_real, microseconds);
}

} // namespace

void FaultVfs::install()
{
    // Without this guard a second call would find the wrapper itself as the default and wrap it
    // again.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "qdc-fault";
    // One allocation holds both the header and the real VFS's file.
    g_vfs.szOsFile = int(sizeof(FaultFile)) + g_real->szOsFile;
    g_vfs.xOpen = xOpen;
    g_vfs.xDelete = xDelete;
    g_vfs.xAccess = xAccess;
    g_vfs.xFullPathname = xFullPathname;
    g_vfs.xSleep = xSleep;
    // The remaining entries (randomness, time, dl*) pass straight to the real VFS.
    sqlite3_vfs_register(&g_vfs, 1);
}

void FaultVfs::arm(int n)
{
    // Clearing g_fired and g_crash here means every arm starts fresh; crashAt must therefore set
    // g_crash after this.
    g_countdown = n;
    g_fired = false;
    g_crash = false;
}

void FaultVfs::crashAt(int n)
{
    arm(n);
    g_crash = true;
}

bool FaultVfs::fired()
{
    return g_fired;
}

void FaultVfs::openReadOnly(std::function<bool(const std::string &name)> readOnly)
{
    g_readOnly = std::move(readOnly);
}

void FaultVfs::onOpen(std::function<void(const std::string &name)> hook)
{
    g_onOpen = std::move(hook);
}

void FaultVfs::onSleep(std::function<void()> hook)
{
    g_onSleep = std::move(hook);
}

int runWithFaults(const std::function<void()> &reset, const std::function<void()> &change,
                  const std::function<void(bool faulted)> &check)
{
    FaultVfs::install();
    for (int step = 1;; ++step) {
        // Reset runs before the arm, so its own file operations are not counted as steps.
        reset();
        FaultVfs::arm(step);
        bool raised = false;
        try {
            change();
        } catch (const db::Error &) {
            raised = true;
        }
        // This must be read before disarm(), because arm(0) clears g_fired.
        const bool faulted = FaultVfs::fired();
        FaultVfs::disarm();
        // A fault may fire without an exception reaching here, but an exception with no fault
        // fails the test.
        EXPECT_TRUE(!raised || faulted) << "an error without a fault at step " << step;
        check(faulted && raised);
        // Stops at the first run in which the change finished before its step was reached. For
        // example, with four counted operations, steps 1 to 4 fault and step 5 returns 5; runs
        // stop at 501 at most.
        if (!faulted || step > 500)
            return step;
    }
}

} // namespace dbtest
