/*
 * Wraps one libcurl easy handle that is always run through a multi handle, so connections stay
 * open between requests. A client calls begin() to reset and configure it, may install a source,
 * sink or reply sink, then calls perform(), which drives the transfer and turns any failure into a
 * NetError. The C callbacks never let an exception through: they store it and make libcurl stop,
 * and perform() rethrows it. receiveFile() saves a download through a partial file renamed only on
 * success.
 */
#include "platform/net/session.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

namespace net {

namespace {

// The static runs curl_global_init once and keeps its result, so after a failed start every later
// Session raises the same error.
void initialiseCurlOnce()
{
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK)
        throw NetError(ErrorKind::Unsupported,
                       std::string("libcurl could not start: ") + curl_easy_strerror(code));
}

// Anything unlisted counts as a Transfer failure; raise() may still turn Transfer into Refused
// from the reply code.
ErrorKind kindOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_PROXY:
        return ErrorKind::Connect;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return ErrorKind::Login;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return ErrorKind::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        return ErrorKind::Cancelled;
    case CURLE_FILESIZE_EXCEEDED:
        return ErrorKind::TooLarge;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
        return ErrorKind::Refused;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_NOT_BUILT_IN:
    case CURLE_UNKNOWN_OPTION:
        return ErrorKind::Unsupported;
    case CURLE_READ_ERROR:
    case CURLE_WRITE_ERROR:
        return ErrorKind::LocalFile;
    default:
        return ErrorKind::Transfer;
    }
}

} // namespace

// Keeps only the RFC 3986 unreserved characters and percent-encodes every other byte, UTF-8 ones
// included: "a b/c" becomes "a%20b%2Fc". Three bytes per input byte is the longest result.
std::string urlPathSegment(std::string_view name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size() * 3);
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

// Raises InvalidName for an empty host, one holding URL delimiters, '@', brackets, backslash,
// space or control characters, or a port outside 1..65535.
std::string serverUrl(const char *scheme, const std::string &host, int port)
{
    if (host.empty() || host.find_first_of("/?#@[]\\ ") != std::string::npos)
        throw NetError(ErrorKind::InvalidName, "not a host name: \"" + host + "\"");
    checkNoControls(host, "host name");
    if (port < 1 || port > 65535)
        throw NetError(ErrorKind::InvalidName, "not a port number: " + std::to_string(port));
    const bool ipv6 = host.find(':') != std::string::npos;
    return std::string(scheme) + "://" + (ipv6 ? "[" + host + "]" : host) + ":" +
           std::to_string(port);
}

// Refuses bytes below 0x20 and DEL; bytes from 0x80 up pass. The message names only what was
// checked, never the text, so a password is not echoed.
void checkNoControls(const std::string &text, const char *what)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            throw NetError(ErrorKind::InvalidName,
                           std::string("a ") + what + " may not hold control characters");
    }
}

TransferClient::TransferClient() : m_session(std::make_unique<Session>()) {}

TransferClient::~TransferClient() = default;

// Does nothing when not connected; otherwise closeConnections() replaces both handles, dropping
// cached connections.
void ConnectedClient::disconnect()
{
    if (!m_connected)
        return;
    m_connected = false;
    m_session->closeConnections();
}

// m_connected is set before login() runs so that begin(), called inside it, passes its
// isConnected() check; any exception clears it and closes the half-opened connection before
// travelling on.
void ConnectedClient::open(const std::function<void()> &login)
{
    disconnect();
    m_connected = true;
    try {
        login();
    } catch (...) {
        m_connected = false;
        m_session->closeConnections();
        throw;
    }
}

Session::Session()
{
    initialiseCurlOnce();
    createHandles();
}

Session::~Session()
{
    curl_multi_cleanup(m_multi); // closes the open connections politely (QUIT)
    curl_easy_cleanup(m_curl);
}

// Fresh handles carry no cookies, so m_keepsCookies goes back to false and keepCookies() will
// switch them on again. On failure the handle that was created is freed; libcurl's cleanups accept
// null.
void Session::createHandles()
{
    m_multi = curl_multi_init();
    m_curl = curl_easy_init();
    m_keepsCookies = false;
    if (!m_multi || !m_curl) {
        curl_multi_cleanup(m_multi);
        curl_easy_cleanup(m_curl);
        throw NetError(ErrorKind::Unsupported, "libcurl could not create a transfer handle");
    }
}

// curl_easy_reset clears every option but keeps the cached connections, so each request starts
// from defaults and must set all it needs. The callbacks of the previous request are dropped too,
// so a stale source or sink is never called.
void Session::begin(const char *protocols, const Timeouts &timeouts, const ProgressFn &progress)
{
    curl_easy_reset(m_curl);
    m_progress = progress;
    m_source = nullptr;
    m_sink = nullptr;
    m_replySink = nullptr;
    m_callbackError = nullptr;
    m_errorText[0] = '\0';
    set(CURLOPT_ERRORBUFFER, m_errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, protocols, "protocols");
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()), "connect timeout");
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeouts.reply.count()),
        "reply timeout");
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeouts.stall.count()), "stall timeout");
    set(CURLOPT_LOW_SPEED_LIMIT, timeouts.stallBytesPerSecond, "stall limit");
    set(CURLOPT_XFERINFOFUNCTION, &Session::onProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    // Without a sink of its own libcurl would write a body to standard output; the empty sink
    // discards it unless the caller installs another.
    discardBody();
}

void Session::setSource(std::function<std::size_t(char *, std::size_t)> source)
{
    m_source = std::move(source);
    set(CURLOPT_READFUNCTION, &Session::onRead);
    set(CURLOPT_READDATA, this);
}

void Session::setSink(std::function<void(const char *, std::size_t)> sink)
{
    m_sink = std::move(sink);
    set(CURLOPT_WRITEFUNCTION, &Session::onWrite);
    set(CURLOPT_WRITEDATA, this);
}

// Switches on the cookie engine once per handle pair; createHandles() resets the flag.
void Session::keepCookies()
{
    if (m_keepsCookies)
        return;
    set(CURLOPT_COOKIEFILE, "", "cookies"); // an empty name: in memory only
    m_keepsCookies = true;
}

void Session::discardBody()
{
    setSink([](const char *, std::size_t) {});
}

// Adds the handle to the multi handle and loops: perform, read finished messages, then poll at
// most 50 ms, until this handle reports DONE or a multi call fails. The handle is removed on every
// path, so it is outside the multi handle between requests.
void Session::perform(const std::string &context)
{
    m_errorText[0] = '\0';
    m_callbackError = nullptr;
    constexpr int tickMs = 50;
    CURLMcode status = curl_multi_add_handle(m_multi, m_curl);
    CURLcode code = CURLE_OK;
    bool done = false;
    while (status == CURLM_OK && !done) {
        int running = 0;
        status = curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl) {
                code = message->data.result;
                done = true;
            }
        }
        if (status == CURLM_OK && !done)
            status = curl_multi_poll(m_multi, nullptr, 0, tickMs, nullptr);
    }
    curl_multi_remove_handle(m_multi, m_curl);
    if (status != CURLM_OK)
        throw NetError(ErrorKind::Transfer, context + ": " + curl_multi_strerror(status));
    // Checked after a multi failure but before libcurl's result, so the callback's own error wins:
    // a sink throwing TooLarge makes onWrite return 0 and libcurl end with CURLE_WRITE_ERROR, yet
    // the caller sees TooLarge.
    if (m_callbackError)
        std::rethrow_exception(std::exchange(m_callbackError, nullptr));
    if (code != CURLE_OK)
        raise(code, context);
}

void Session::setReplySink(std::function<void(const std::string &)> sink)
{
    m_replySink = std::move(sink);
    set(CURLOPT_HEADERFUNCTION, &Session::onReply);
    set(CURLOPT_HEADERDATA, this);
}

long Session::replyCode() const
{
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

void Session::closeConnections()
{
    // Cleaning up the multi handle closes its cached connections politely (QUIT); new
    // handles start with none.
    curl_multi_cleanup(std::exchange(m_multi, nullptr));
    curl_easy_cleanup(std::exchange(m_curl, nullptr));
    createHandles();
}

void Session::check(CURLcode code, const char *what) const
{
    if (code != CURLE_OK)
        throw NetError(ErrorKind::Unsupported, std::string("libcurl refused the ") + what +
                                                   " setting: " + curl_easy_strerror(code));
}

void Session::raise(CURLcode code, const std::string &context) const
{
    std::string message = context + ": " + curl_easy_strerror(code);
    if (m_errorText[0] != '\0' && std::strcmp(m_errorText, curl_easy_strerror(code)) != 0)
        message += std::string(" (") + m_errorText + ")";
    long proxyReply = 0;
    curl_easy_getinfo(m_curl, CURLINFO_HTTP_CONNECTCODE, &proxyReply);
    if (proxyReply >= 300) // the proxy refused the tunnel: the server was never reached
        throw NetError(ErrorKind::Connect,
                       message + " [proxy reply " + std::to_string(proxyReply) + "]", proxyReply);
    const long reply = replyCode();
    if (reply != 0)
        message += " [server reply " + std::to_string(reply) + "]";
    ErrorKind kind = kindOf(code);
    // libcurl reports some refusals only as a failed step (a refused RCPT, a 554 after the
    // mail data, a 451 after STOR); the reply code tells them from a broken connection
    // (421 closing, 426 transfer aborted).
    const bool errorReply = reply >= 400 && reply <= 599 && reply != 421 && reply != 426;
    // A code that kindOf() maps to Transfer, arriving with reply 451, becomes Refused with 451;
    // with 421 or 426, or with no 4xx or 5xx reply, the kind stays as kindOf() gave it.
    if (errorReply && (kind == ErrorKind::Transfer || code == CURLE_WEIRD_SERVER_REPLY))
        kind = ErrorKind::Refused;
    throw NetError(kind, message, reply);
}

int Session::onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                        curl_off_t ulNow)
{
    auto *session = static_cast<Session *>(self);
    if (!session->m_progress)
        return 0;
    // Any upload counter above zero marks an upload, whose counts go to the callback; otherwise
    // the download counts do, each as (done, total).
    const bool upload = ulTotal > 0 || ulNow > 0;
    try {
        const ProgressAction action =
            upload ? session->m_progress(ulNow, ulTotal) : session->m_progress(dlNow, dlTotal);
        // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which kindOf() maps
        // to Cancelled.
        return action == ProgressAction::Cancel ? 1 : 0;
    } catch (...) {
        session->m_callbackError = std::current_exception();
        return 1;
    }
}

std::size_t Session::onRead(char *buffer, std::size_t size, std::size_t count, void *self)
{
    auto *session = static_cast<Session *>(self);
    try {
        return session->m_source(buffer, size * count);
    } catch (...) {
        session->m_callbackError = std::current_exception();
        // CURL_READFUNC_ABORT ends the transfer at once; perform() then rethrows the stored error.
        return CURL_READFUNC_ABORT;
    }
}

std::size_t Session::onWrite(char *buffer, std::size_t size, std::size_t count, void *self)
{
    auto *session = static_cast<Session *>(self);
    try {
        session->m_sink(buffer, size * count);
        return size * count;
    } catch (...) {
        session->m_callbackError = std::current_exception();
        return 0; // any short count makes libcurl stop with a write error
    }
}

std::size_t Session::onReply(char *buffer, std::size_t size, std::size_t count, void *self)
{
    auto *session = static_cast<Session *>(self);
    try {
        std::string line(buffer, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        session->m_replySink(line);
        return size * count;
    } catch (...) {
        session->m_callbackError = std::current_exception();
        return 0;
    }
}

namespace {

// Creates and opens a new file beside `target`, under its name and a random suffix that no
// other file has (another download of the same name may be under way).
std::filesystem::path openBeside(QFile &file, const std::filesystem::path &target)
{
    for (;;) {
        std::filesystem::path partial = target;
        // A random 32-bit suffix, e.g. "data.zip.123456"; NewOnly fails if that name exists, and
        // the loop then tries another.
        partial += "." + std::to_string(QRandomGenerator::global()->generate());
        file.setFileName(QFile::decodeName(partial.c_str()));
        // Unbuffered: each write reaches the file at once, so a full disk is told by the write
        // that met it, with the system's reason.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return partial;
        // A failed open with no file of that name is not a clash but a real error, such as a
        // missing directory.
        if (!file.exists())
            throw NetError(ErrorKind::LocalFile, "cannot create " + target.string() + ": " +
                                                     file.errorString().toStdString());
    }
}

} // namespace

// Order: open the partial file, arm the remover, set the cap and sink, run the transfer, drop the
// sink, flush, close, rename, and only then keep the file.
void receiveFile(Session &session, const std::filesystem::path &target,
                 const std::function<void()> &transfer, std::int64_t maxBytes)
{
    QFile file;
    const std::filesystem::path partial = openBeside(file, target);
    // The partial file goes on every way out but the rename. It is removed by its path:
    // QFile::remove() gives up when closing fails, as it does after a failed write or flush
    // on a full disk.
    struct Remover
    {
        QFile &file;
        const std::filesystem::path &partial;
        bool kept = false;
        ~Remover()
        {
            if (kept)
                return;
            file.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
        }
    } remover{file, partial};
    const auto tooLarge = [&target, maxBytes] {
        return NetError(ErrorKind::TooLarge, "the download is larger than " +
                                                 std::to_string(maxBytes) + " bytes (" +
                                                 target.string() + ")");
    };
    // A maxBytes of 0 or less means no cap. libcurl refuses an announced size above the cap with
    // CURLE_FILESIZE_EXCEEDED (TooLarge); the sink counts bytes for bodies whose size was not
    // announced.
    if (maxBytes > 0)
        session.set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes), "size cap");
    std::int64_t received = 0;
    session.setSink([&](const char *data, std::size_t length) {
        received += static_cast<std::int64_t>(length);
        // With a cap of 1000, a 600-byte chunk after 500 bytes makes 1100 and raises before
        // writing.
        if (maxBytes > 0 && received > maxBytes)
            throw tooLarge();
        // errno is cleared so the value read after a failed write comes from this write; ENOSPC
        // there makes diskFull() true.
        errno = 0;
        if (file.write(data, static_cast<qint64>(length)) != static_cast<qint64>(length)) {
            const int error = errno;
            throw NetError(ErrorKind::LocalFile,
                           "cannot write " + target.string() + ": " + std::strerror(error), 0,
                           error);
        }
    });
    try {
        transfer();
    } catch (...) {
        // The sink holds references to `file` and `received`, locals of this frame, so it is
        // replaced before the frame unwinds.
        session.discardBody(); // the sink refers to `file`
        throw;
    }
    session.discardBody();
    errno = 0;
    // A flush failure is reported with errno like a failed write.
    if (!file.flush()) {
        const int error = errno;
        throw NetError(ErrorKind::LocalFile,
                       "cannot write " + target.string() + ": " + std::strerror(error), 0, error);
    }
    file.close();
    std::error_code error;
    // rename replaces an existing target; if it fails, the remover deletes the partial file and
    // the target stays as it was.
    std::filesystem::rename(partial, target, error);
    if (error)
        throw NetError(ErrorKind::LocalFile,
                       "cannot save " + target.string() + ": " + error.message());
    remover.kept = true;
}

} // namespace net
