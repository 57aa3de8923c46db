#pragma once

// One running copy per user. The first copy holds an exclusive lock (flock) on a lock file in
// the runtime folder; the kernel drops the lock when the process ends in any way, so a crashed
// copy never blocks the next start. The first copy also listens on a local socket beside the
// lock; a later copy, finding the lock taken, sends "raise" through the socket so the first
// copy restores and raises its window, and then exits.
//
// The listening side works through the Qt event loop of the first copy (QLocalServer), so
// the activation handler runs on the main thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace os {

class SingleInstance
{
public:
    // `name` identifies the program ("VeltoPrice"); the lock file is
    // <Runtime>/<name>.lock and the socket <Runtime>/<name>.socket.
    explicit SingleInstance(std::string_view name);
    ~SingleInstance(); // releases the lock and stops listening
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock. True for the first copy, which then listens for later copies (a
    // QCoreApplication must exist; a socket that cannot be set up is reported on standard
    // error and only costs the raising). False when another live process holds it. Raises
    // os::OsError when the lock file cannot be created at all, also when the runtime folder
    // is refused (see Env::folder).
    bool tryAcquire();
    bool isPrimary() const;

    // Called on the first copy, on the main thread, each time a later copy asks to be raised.
    void setActivationHandler(std::function<void()> handler);

    // On a later copy: asks the first copy to raise its window and waits for its answer.
    // True when the first copy answered within `timeout` (it may still be starting up, so the
    // request is retried until then).
    bool activateRunning(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

    std::filesystem::path lockFile() const;
    std::filesystem::path socketFile() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace os
