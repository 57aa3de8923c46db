#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace net {

// Limits on every transfer, so that a dead or silent server ends in a Timeout error and
// never in a hang. Whole seconds where libcurl counts in seconds.
struct Timeouts
{
    std::chrono::milliseconds connect{15000}; // TCP connect plus TLS handshake
    std::chrono::seconds reply{30};           // each command reply (greeting, login, STOR...)
    std::chrono::seconds stall{30};           // how long a transfer may run below stallBytes
    long stallBytesPerSecond = 1;
};

enum class ProgressAction { Continue, Cancel };

// Called on the caller's thread while a blocking transfer runs, about 20 times a second
// also while the server says nothing, so the caller can repaint its windows.
// `total` is 0 while unknown. Returning Cancel ends the transfer with ErrorKind::Cancelled.
// An exception thrown here also ends the transfer and is rethrown to the caller.
using ProgressFn = std::function<ProgressAction(std::int64_t done, std::int64_t total)>;

class Session;

// What the FTP, HTTP and SMTP clients share: their libcurl session and the settings every
// transfer of theirs obeys.
class TransferClient
{
public:
    void setTimeouts(const Timeouts &timeouts) { m_timeouts = timeouts; }
    // The callback for the client's next transfers; empty: none.
    void setProgress(ProgressFn progress) { m_progress = std::move(progress); }
    // The most bytes the client's next downloads may bring, 0 for no cap. A download that
    // announces more is refused before its body; one that brings more stops at the cap. Both
    // end in ErrorKind::TooLarge and leave no file.
    void setMaxBytes(std::int64_t maxBytes) { m_maxBytes = maxBytes; }

protected:
    TransferClient();
    ~TransferClient(); // closes the open connections (FTP and SMTP send QUIT)

    std::unique_ptr<Session> m_session;
    Timeouts m_timeouts;
    ProgressFn m_progress;
    std::int64_t m_maxBytes = 0;
};

// What the FTP and SMTP clients add: one logged-in connection kept between transfers.
class ConnectedClient : public TransferClient
{
public:
    // True after a successful connect() until disconnect() or a failed connect().
    bool isConnected() const { return m_connected; }
    // Sends QUIT and closes the connection; does nothing when not connected.
    void disconnect();

protected:
    // Marks the client connected and runs `login` (whose transfers may then start); when it
    // throws, the client is closed and not connected, and the exception passes on.
    void open(const std::function<void()> &login);

private:
    bool m_connected = false;
};

// Percent-encodes every byte of `name` outside the unreserved URL characters, so that the
// name reaches the server exactly as given ("$", "%", "#", spaces and all).
std::string urlPathSegment(std::string_view name);

} // namespace net
