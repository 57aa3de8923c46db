/*
 * Keeps one running copy per user: tryAcquire takes an exclusive, non-blocking flock on the lock
 * file and only then starts a QLocalServer on the socket file, so only the lock holder removes and
 * serves that socket. A later copy that fails the lock calls activateRunning, which connects,
 * sends the request line and waits for the reply line. The holder accepts only peers of its own
 * user, runs the activation handler and answers before disconnecting. The descriptor in lockFd and
 * the server share the Private's lifetime and are released together in the destructor.
 */
#include "platform/os/single_instance.h"

#include "platform/os/env.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace os {

namespace {

// Both sides compare whole lines, so the request and reply must be sent exactly as written here,
// newline included.
constexpr char kRequest[] = "raise\n";
constexpr char kReply[] = "ok\n";

// Only a process of the same user may ask the first copy to raise its window.
bool peerIsSameUser(const QLocalSocket &socket)
{
    // SO_PEERCRED reports the uid of the process at the other end of the Unix socket; a negative
    // descriptor or a failing getsockopt counts as a different user and the peer is refused.
    ucred cred{};
    socklen_t len = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
           cred.uid == geteuid();
}

} // namespace

// lockFd stays -1 until the lock is held; server exists only once listen has run, which happens
// only after the lock is taken.
class SingleInstance::Private
{
public:
    std::string name;
    int lockFd = -1;
    std::unique_ptr<QLocalServer> server;
    std::function<void()> handler;

    void listen(const std::filesystem::path &socketFile)
    {
        // UserAccessOption restricts the socket file to the owning user, in addition to the peer
        // check made on every connection.
        server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        const QString path = QString::fromStdString(socketFile.string());
        // A socket left by a crashed copy would refuse the listen; holding the lock proves
        // nobody else serves it.
        QLocalServer::removeServer(path);
        if (!server->listen(path)) {
            // Not fatal: this copy runs and holds the lock; only a later copy cannot raise it.
            std::cerr << "single instance: cannot listen on " << socketFile.string() << ": "
                      << server->errorString().toStdString() << std::endl;
        }
        // The server is the connection's context, so the handler is dropped with the server and
        // never runs on a destroyed Private.
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [this] {
            // Drains every pending connection in one signal, so connections that queued up
            // together are all handled.
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                // Each socket deletes itself once disconnected, which covers both the refused peer
                // and the answered request.
                QObject::connect(socket, &QLocalSocket::disconnected, socket,
                                 &QObject::deleteLater);
                if (!peerIsSameUser(*socket)) {
                    socket->disconnectFromServer();
                    continue;
                }
                // Waits until a whole line has arrived; any line other than the request gets no
                // reply and is disconnected.
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                    if (!socket->canReadLine())
                        return;
                    const QByteArray line = socket->readLine(64);
                    if (line == kRequest) {
                        if (handler)
                            handler();
                        socket->write(kReply);
                        socket->flush();
                    }
                    socket->disconnectFromServer();
                });
            }
        });
    }
};

// Only records the name; nothing touches the file system until tryAcquire.
SingleInstance::SingleInstance(std::string_view name) : d(std::make_unique<Private>())
{
    d->name = std::string(name);
}

// The server is closed while the lock is still held, so the socket file is gone before another
// copy can take the lock.
SingleInstance::~SingleInstance()
{
    if (d->server)
        d->server->close(); // removes the socket file
    if (d->lockFd >= 0)
        ::close(d->lockFd); // drops the lock
}

std::filesystem::path SingleInstance::lockFile() const
{
    return env().folder(Folder::Runtime) / (d->name + ".lock");
}

std::filesystem::path SingleInstance::socketFile() const
{
    return env().folder(Folder::Runtime) / (d->name + ".socket");
}

bool SingleInstance::tryAcquire()
{
    // A second call on the holder returns true without opening the file again.
    if (d->lockFd >= 0)
        return true;
    const auto file = lockFile();
    // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OsError("cannot create lock file " + file.string() + ": " + std::strerror(errno),
                      file);
    // LOCK_NB makes a held lock fail at once instead of waiting; the descriptor is closed so a
    // failed attempt leaves nothing open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The lock lasts only while this descriptor is open, so it is kept until the destructor.
    d->lockFd = fd;
    d->listen(socketFile());
    return true;
}

bool SingleInstance::isPrimary() const
{
    return d->lockFd >= 0;
}

void SingleInstance::setActivationHandler(std::function<void()> handler)
{
    d->handler = std::move(handler);
}

// Each attempt uses a fresh socket; a failed connect or a missing reply costs a 20 ms pause before
// the next, until the deadline. With the default 3000 ms the caller waits at most about three
// seconds.
bool SingleInstance::activateRunning(std::chrono::milliseconds timeout)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + timeout;
    const QString path = QString::fromStdString(socketFile().string());
    // Clamps the time left to zero and converts it to int for the Qt wait calls, so a passed
    // deadline never becomes a negative wait.
    auto remainingMs = [&] {
        return int(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now())
                   .count()));
    };
    while (remainingMs() > 0) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(remainingMs())) {
            socket.write(kRequest);
            socket.flush();
            QByteArray reply;
            // Takes bytes already buffered before waiting, and stops at the first newline or at
            // the deadline.
            while (!reply.contains('\n') && remainingMs() > 0 &&
                   (socket.bytesAvailable() > 0 || socket.waitForReadyRead(remainingMs())))
                reply += socket.readAll();
            // Only the exact reply counts; a partial or different answer falls through to another
            // attempt.
            if (reply == kReply)
                return true;
        }
        // The first copy may hold the lock but not listen yet: try again shortly.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace os
