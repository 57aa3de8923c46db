#pragma once

// A test server (netpeer.py: FTP, HTTP, SMTP, HTTP proxy or a silent listener) run as a
// child process on loopback. Its destructor stops it, so a failing test cannot leave it
// running; the script also stops by itself when this process goes away.

#include "platform/net/net_error.h"
#include "platform/net/transfer.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nettest {

using namespace std::chrono_literals;

class Peer
{
public:
    // Starts `netpeer.py <kind> --host <host> <arguments>`; port() waits for it to be ready,
    // so several peers start side by side.
    Peer(const QString &kind, const QString &host, const QStringList &arguments = {});
    ~Peer();
    Peer(const Peer &) = delete;
    Peer &operator=(const Peer &) = delete;

    // The port the server listens on, once it is ready. Throws std::runtime_error when it
    // does not become ready in time.
    int port();
    std::string host() const { return m_host; }

    // Waits until an event whose text starts with `prefix` has arrived and returns it
    // ("CMD STOR a.ADT"), or "" when none came within `deadline`.
    std::string waitFor(const std::string &prefix, std::chrono::milliseconds deadline = 3s);
    // The events that start with `prefix`, of those arrived so far.
    std::vector<std::string> events(const std::string &prefix = "");

private:
    void readAvailable();

    std::string m_kind;
    QProcess m_process;
    std::string m_host;
    int m_port = 0;
    std::string m_partial;
    std::vector<std::string> m_events;
};

// A self-signed certificate for 127.0.0.1 to 127.0.0.3, made with openssl once per test program.
struct Certificate
{
    QString certFile;
    QString keyFile;
};
const Certificate &testCertificate();

// Time-outs short enough that a silent peer fails a test in about a second.
net::Timeouts quickTimeouts();

// The NetError `operation` raised, or nothing when it returned.
std::optional<net::NetError> errorOf(const std::function<void()> &operation);

// A scratch folder for one test.
class Scratch
{
public:
    Scratch();
    std::string path(const std::string &name = "") const;
    QString qpath(const QString &name = "") const;
    // Writes `content` into the named file and returns its path.
    std::string write(const std::string &name, const std::string &content) const;
    // The content of a file, or "<missing>".
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;
    // The names of the files in the folder or a subfolder, sorted.
    std::vector<std::string> names(const std::string &subfolder = "") const;

private:
    QTemporaryDir m_dir;
};

} // namespace nettest
