#pragma once

// One reused libcurl easy handle shared by the FTP, HTTP and SMTP clients: the options every
// transfer carries (time-outs, progress, no signals), data sources and sinks as callbacks,
// and the one conversion of libcurl's result codes into NetError.
//
// Transfers run on a multi handle that this class drives in short ticks, rather than through
// curl_easy_perform: the open connections live in the multi handle between transfers, the
// progress callback runs at every tick (so windows repaint often), and a step libcurl
// forgets to schedule (seen with the data connection of a reused FTP connection) is still
// taken at the next tick instead of at the next time-out.

#include "platform/net/net_error.h"
#include "platform/net/transfer.h"

#include <curl/curl.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

namespace net {

class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    CURL *handle() const { return m_curl; }

    // Clears the options of the previous transfer (the open connections stay cached for
    // reuse) and sets those every transfer carries. `protocols` limits what a URL may ask
    // for ("ftp", "http,https", "smtp,smtps").
    void begin(const char *protocols, const Timeouts &timeouts, const ProgressFn &progress);

    // Sets one option; a refused option raises Unsupported naming `what`.
    template <typename T> void set(CURLoption option, T value, const char *what = "option")
    {
        check(curl_easy_setopt(m_curl, option, value), what);
    }

    // Feeds the request body from `source`, which fills the buffer and returns the bytes
    // written, 0 at the end. Exceptions thrown by it end the transfer and are rethrown.
    void setSource(std::function<std::size_t(char *, std::size_t)> source);
    // Hands the response body to `sink`; same exception rule.
    void setSink(std::function<void(const char *, std::size_t)> sink);
    // Drops the response body.
    void discardBody();
    // Turns on the in-memory cookie store, once per handle: the cookies the server sets go
    // back with every later request of the handle, across the resets of begin(). libcurl
    // keeps a list entry for each time the option is set and does not free it on reset, so
    // setting it per request would grow the handle with every request.
    void keepCookies();
    // Hands every reply line of the server (FTP and SMTP replies, HTTP headers) to `sink`.
    void setReplySink(std::function<void(const std::string &line)> sink);

    // Runs the transfer. Raises NetError (its message starts with `context`) on any error,
    // or the exception a callback threw.
    void perform(const std::string &context);

    // The last reply code the server sent (FTP, SMTP reply or HTTP status), 0 when none.
    long replyCode() const;

    // Closes every cached connection (FTP and SMTP send QUIT) and starts afresh.
    void closeConnections();

private:
    void check(CURLcode code, const char *what) const;
    [[noreturn]] void raise(CURLcode code, const std::string &context) const;
    static int onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow);
    static std::size_t onRead(char *buffer, std::size_t size, std::size_t count, void *self);
    static std::size_t onWrite(char *buffer, std::size_t size, std::size_t count, void *self);
    static std::size_t onReply(char *buffer, std::size_t size, std::size_t count, void *self);

    void createHandles();

    CURLM *m_multi = nullptr;
    CURL *m_curl = nullptr;
    bool m_keepsCookies = false; // the cookie store of m_curl is on
    char m_errorText[CURL_ERROR_SIZE] = {};
    ProgressFn m_progress;
    std::function<std::size_t(char *, std::size_t)> m_source;
    std::function<void(const char *, std::size_t)> m_sink;
    std::function<void(const std::string &)> m_replySink;
    std::exception_ptr m_callbackError;
};

// "scheme://host:port" for a host name or address as the settings give it. Raises
// InvalidName for an empty host, one with characters that would change the URL, or a port
// outside 1..65535.
std::string serverUrl(const char *scheme, const std::string &host, int port);

// Raises InvalidName unless `text` is free of control characters (CR and LF above all),
// which would let a name or header add commands of its own. `what` names it in the message.
void checkNoControls(const std::string &text, const char *what);

// Writes a download into `target` atomically: the body goes to a temporary file beside it,
// which replaces `target` only when `transfer` returns; when it throws, the temporary file
// is removed and `target` is left as it was. `transfer` receives the sink to install.
// `maxBytes` above 0 caps the body: a larger one raises TooLarge (see TransferClient).
// The file is not flushed to disk before the rename (the flush took as long as a loopback
// transfer): after a crash `target` may be torn, so a caller checks a download before it uses
// it (its size, signature or checksums) and fetches a torn one again.
void receiveFile(Session &session, const std::filesystem::path &target,
                 const std::function<void()> &transfer, std::int64_t maxBytes = 0);

} // namespace net
