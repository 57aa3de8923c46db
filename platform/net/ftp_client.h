#pragma once

#include "platform/net/net_error.h"
#include "platform/net/proxy_settings.h"
#include "platform/net/transfer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace net {

enum class FtpMode { Passive, Active };

struct FtpLogin
{
    std::string host; // name or address, no scheme
    int port = 21;
    std::string user;
    std::string password; // sent only in PASS; never part of a message or a URL
    FtpMode mode = FtpMode::Passive;
};

// An FTP client that keeps one logged-in connection for all its transfers, always in image
// (binary) type, with remote files given as plain names in the login directory: every
// character of a name reaches the server as given.
//
// Every operation blocks, calls the progress callback while it runs, obeys the time-outs and
// raises NetError on any failure: a refused login (Login), an error reply (Refused, with the
// reply code), a broken or short transfer (Transfer), no answer in time (Timeout), a cancel
// from the progress callback (Cancelled), a name that cannot be sent (InvalidName).
class FtpClient : public ConnectedClient
{
public:
    // The proxy of "Proxy.ini" for the next connect(). Only the None and HttpProxyWithFtp
    // methods can be honoured; connect() refuses the others, and active mode through an HTTP
    // proxy, with Unsupported before it contacts anyone.
    void setProxy(const ProxySettings &proxy);

    // Closes any previous connection, then connects and logs in. Raises on failure, after
    // which the client is not connected.
    void connect(const FtpLogin &login);
    // A connection the server dropped between transfers is reopened (and logged in) by the
    // next transfer; isConnected() stays true.

    // Stores the local file under `remoteName` (STOR) and returns the server's final reply
    // code (226, or another success code such as 250). Raises when the server refuses or
    // the transfer breaks.
    long put(const std::filesystem::path &local, const std::string &remoteName);
    // What a confirmed put found: the final reply and, after a 226 only, the server's SIZE
    // of the file beside the local size. True only when the reply was 226 and the sizes are
    // equal: the test for "this file was sent".
    struct PutCheck
    {
        long reply = 0;
        std::int64_t remoteSize = -1; // -1: not asked, or the server gave none
        std::int64_t localSize = -1;
        long sizeReply = 0; // the reply to a SIZE the server refused (550: no such file)
        explicit operator bool() const { return reply == 226 && remoteSize == localSize; }
    };
    // put(), then, after a 226, the server's SIZE of the file. A SIZE the server refuses is
    // a file not confirmed, not an error; a broken connection or a silence still raises.
    PutCheck putConfirmed(const std::filesystem::path &local, const std::string &remoteName);
    // The server's SIZE of a remote file in bytes. Raises Refused when the server has no
    // such file or gives no size.
    std::int64_t size(const std::string &remoteName);
    // Retrieves a remote file (RETR) into `local`, atomically: `local` is replaced only by a
    // complete file and is left as it was on any error. Returns the final reply code.
    long get(const std::string &remoteName, const std::filesystem::path &local);

    // The last reply code the server sent (0 before any).
    long lastReplyCode() const { return m_lastReply; }

    // Receives every reply line of the server ("230 Login successful.") during the next
    // connects and transfers, for a status display; empty: none. The commands sent, and so
    // the password, never reach it.
    void setStatus(std::function<void(const std::string &line)> status)
    {
        m_status = std::move(status);
    }

private:
    void begin();
    std::string urlFor(const std::string &remoteName) const;
    std::string context(const char *operation, const std::string &remoteName) const;
    void perform(const std::string &context);

    ProxySettings m_proxy;
    FtpLogin m_login;
    std::function<void(const std::string &)> m_status;
    long m_lastReply = 0;
};

} // namespace net
