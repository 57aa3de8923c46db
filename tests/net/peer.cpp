/*
 * Runs the netpeer.py helper as a Python child process and turns its standard output into a port
 * and a list of events. The constructor only launches the process. port(), waitFor() and events()
 * each pull pending output through readAvailable(), which splits it into lines, takes the port
 * from a READY line and stores the text of each EVENT line. Events are only ever appended, so
 * every search covers everything seen so far. The file also supplies the shared certificate, short
 * time-outs, error capture and a temporary folder for the tests.
 */
#include "peer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace nettest {

namespace {

// Without QDC_SOURCE_DIR the script cannot be found, so this throws and the Peer constructor
// fails.
QString script()
{
    const char *source = std::getenv("QDC_SOURCE_DIR");
    if (!source)
        throw std::runtime_error("QDC_SOURCE_DIR is not set; run the test through ctest");
    return QString::fromUtf8(source) + "/tests/net/netpeer.py";
}

} // namespace

Peer::Peer(const QString &kind, const QString &host, const QStringList &arguments)
    : m_kind(kind.toStdString()), m_host(host.toStdString())
{
    // Status lines are parsed from stdout alone, while stderr is kept for the not-ready message in
    // port().
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start("/usr/bin/python3", QStringList{script(), kind, "--host", host} + arguments);
    // This waits only for the launch. Readiness to accept connections is port()'s job.
    if (!m_process.waitForStarted(5000))
        throw std::runtime_error("netpeer did not start: " + m_process.errorString().toStdString());
}

int Peer::port()
{
    // One ten-second budget covers the whole wait, not each read.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (m_port == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Fails at once if the child has exited, instead of waiting out the deadline, and reports
        // what it wrote on stderr.
        if (left <= 0ms || m_process.state() != QProcess::Running)
            throw std::runtime_error("netpeer " + m_kind + " is not ready: " +
                                     m_process.readAllStandardError().toStdString());
        // Blocks for at most the remaining time. After a timeout, the next turn sees no time left
        // and throws.
        m_process.waitForReadyRead(static_cast<int>(left.count()));
        readAvailable();
    }
    return m_port;
}

Peer::~Peer()
{
    // Waiting after the kill reaps the child before the QProcess member is destroyed.
    m_process.kill();
    m_process.waitForFinished(5000);
}

void Peer::readAvailable()
{
    // Output comes in arbitrary chunks, so m_partial holds an unfinished line until its newline
    // arrives. For example, "EVE" then "NT CMD X\n" yields the single event "CMD X".
    m_partial += m_process.readAllStandardOutput().toStdString();
    std::size_t end;
    while ((end = m_partial.find('\n')) != std::string::npos) {
        const std::string line = m_partial.substr(0, end);
        m_partial.erase(0, end + 1);
        // rfind with position 0 is a starts-with test. 6 is the length of both prefixes. Any other
        // line is dropped.
        if (line.rfind("READY ", 0) == 0)
            m_port = std::stoi(line.substr(6));
        else if (line.rfind("EVENT ", 0) == 0)
            m_events.push_back(line.substr(6));
    }
}

std::string Peer::waitFor(const std::string &prefix, std::chrono::milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        readAvailable();
        // Searching from the first stored event means an event that arrived before the call is
        // returned at once. The earliest match wins.
        for (const std::string &line : m_events)
            if (line.rfind(prefix, 0) == 0)
                return line;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        // The list is searched before the deadline is checked, so even an expired deadline gets
        // one read and one search.
        if (left <= 0ms)
            return "";
        m_process.waitForReadyRead(static_cast<int>(left.count()));
    }
}

std::vector<std::string> Peer::events(const std::string &prefix)
{
    // Nothing is waited for here. Callers use waitFor first when an event may still be on its way.
    readAvailable();
    std::vector<std::string> found;
    for (const std::string &line : m_events)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

const Certificate &testCertificate()
{
    // dir is constructed before certificate, so it is destroyed after it and the files stay for
    // the program's whole run.
    static QTemporaryDir dir;
    static const Certificate certificate = [] {
        Certificate made{dir.filePath("cert.pem"), dir.filePath("key.pem")};
        QProcess openssl;
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1,IP:127.0.0.2,IP:127.0.0.3", "-keyout",
                       made.keyFile, "-out", made.certFile});
        // A timeout or a nonzero exit throws with openssl's error output.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            throw std::runtime_error("openssl could not make a certificate: " +
                                     openssl.readAllStandardError().toStdString());
        return made;
    }();
    return certificate;
}

net::Timeouts quickTimeouts()
{
    net::Timeouts timeouts;
    timeouts.connect = 1000ms;
    timeouts.reply = 1s;
    timeouts.stall = 1s;
    timeouts.stallBytesPerSecond = 1;
    return timeouts;
}

std::optional<net::NetError> errorOf(const std::function<void()> &operation)
{
    try {
        // Only NetError is captured. Any other exception propagates and fails the test.
        operation();
    } catch (const net::NetError &error) {
        return error;
    }
    return std::nullopt;
}

Scratch::Scratch()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
}

std::string Scratch::path(const std::string &name) const
{
    return qpath(QString::fromStdString(name)).toStdString();
}

QString Scratch::qpath(const QString &name) const
{
    // An empty name gives the folder itself, which is also names()'s default subfolder.
    return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
}

std::string Scratch::write(const std::string &name, const std::string &content) const
{
    const QString file = qpath(QString::fromStdString(name));
    // Creates the parent folders a name contains, so "a/b.txt" works in a fresh folder.
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // A short write throws just as a failed open does.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()))
        throw std::runtime_error("cannot write " + file.toStdString());
    return file.toStdString();
}

std::string Scratch::read(const std::string &name) const
{
    QFile in(qpath(QString::fromStdString(name)));
    // A file that cannot be opened reads as a marker string, so comparisons fail with a readable
    // value instead of throwing.
    if (!in.open(QIODevice::ReadOnly))
        return "<missing>";
    return in.readAll().toStdString();
}

bool Scratch::exists(const std::string &name) const
{
    return QFileInfo::exists(qpath(QString::fromStdString(name)));
}

std::vector<std::string> Scratch::names(const std::string &subfolder) const
{
    std::vector<std::string> found;
    const QDir dir(qpath(QString::fromStdString(subfolder)));
    // Hidden files count, but folders are not listed. Sorting makes the result independent of
    // directory order.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        found.push_back(name.toStdString());
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace nettest
