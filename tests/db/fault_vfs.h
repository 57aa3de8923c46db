#pragma once

// A VFS that wraps the default one and can fail the Nth write, sync, truncate, open or delete
// from the moment it is armed, as SQLite's own test harness does. Installed as the default
// VFS, so every connection of the table layer goes through it.

#include <functional>
#include <string>

namespace dbtest {

class FaultVfs
{
public:
    // Registers the wrapper as default VFS (once per process).
    static void install();
    // The `n`th write/sync/truncate/open/delete from now fails with an I/O error (n >= 1); 0
    // disarms.
    static void arm(int n);
    static void disarm() { arm(0); }
    // The `n`th write/sync/truncate/open/delete from now ends the process instead, before it is
    // done, as kill -9 would (exit status kCrashed); what it wrote before stays in the files.
    static void crashAt(int n);
    static constexpr int kCrashed = 9;
    // Whether the armed fault happened since the last arm().
    static bool fired();
    // Calls `hook` with the file name of every open from now on (an empty function removes it),
    // so that a test can act as another process at a chosen moment. The hook must not use
    // SQLite.
    static void onOpen(std::function<void(const std::string &name)> hook);
    // Opens the files `readOnly` names for reading only from now on, as a read-only folder or
    // medium would (an empty function ends that).
    static void openReadOnly(std::function<bool(const std::string &name)> readOnly);
    // Calls `hook` whenever a connection is about to sleep while it waits for a busy file (an
    // empty function removes it), so that a test can finish the other writer just then. The hook
    // may use SQLite on other connections.
    static void onSleep(std::function<void()> hook);
};

// Runs `change` with a fault at step 1, 2, 3, ... until a run completes without the fault
// firing. `reset` restores the starting files before each run; `check(faulted)` asserts after
// each run that nothing was lost (the old state intact, or the new one complete).
// Returns the number of runs.
int runWithFaults(const std::function<void()> &reset, const std::function<void()> &change,
                  const std::function<void(bool faulted)> &check);

} // namespace dbtest
