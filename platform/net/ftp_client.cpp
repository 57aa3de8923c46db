/*
 * Drives one FTP login through the shared Session of ConnectedClient. connect() checks the proxy
 * and login settings, stores the login and lets open() run a request that only logs in. Every
 * later transfer calls begin(), which resets the session and reapplies login, proxy and mode, then
 * sets the file URL and runs perform(). perform() keeps the last reply code even when the request
 * raises, so put() and get() return it, and putConfirmed() chains put() with size() to compare
 * byte counts.
 */
#include "platform/net/ftp_client.h"

#include "platform/net/session.h"

#include <fstream>
#include <system_error>

namespace net {

namespace {

// Raises InvalidName for an empty name, ".", ".." or any name holding '/', so a request names one
// file in the login directory; control characters are refused as for other texts.
void checkRemoteName(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw NetError(ErrorKind::InvalidName,
                       "not a file name for the FTP server: \"" + name + "\"");
    checkNoControls(name, "remote file name");
}

} // namespace

void FtpClient::setProxy(const ProxySettings &proxy)
{
    m_proxy = proxy;
}

void FtpClient::connect(const FtpLogin &login)
{
    disconnect(); // also when the new settings are refused below
    // Only HttpProxyWithFtp passes; ServerType 3, for instance, fails with "the FTP proxy method
    // Site (ServerType 3)".
    if (m_proxy.enabled() && m_proxy.serverType != FtpProxyMethod::HttpProxyWithFtp)
        throw NetError(ErrorKind::Unsupported,
                       std::string("Proxy.ini: the FTP proxy method ") +
                           methodName(m_proxy.serverType) + " (ServerType " +
                           std::to_string(static_cast<int>(m_proxy.serverType)) +
                           ") is not supported; use ServerType 1 (an HTTP proxy) or 0 (none)");
    // readProxySettings gives 0 for a missing or non-numeric ServerPort, so an enabled proxy
    // without a port stops here.
    if (m_proxy.enabled() && (m_proxy.serverPort < 1 || m_proxy.serverPort > 65535))
        throw NetError(ErrorKind::Unsupported, "Proxy.ini: ServerPort " +
                                                   std::to_string(m_proxy.serverPort) +
                                                   " is not a port number");
    if (m_proxy.enabled() && login.mode == FtpMode::Active)
        throw NetError(ErrorKind::Unsupported,
                       "Proxy.ini: active mode cannot pass an HTTP proxy; use passive mode");
    // FTP commands end at a line break, so CR or LF in the user or password would start another
    // command.
    checkNoControls(login.user, "user name");
    checkNoControls(login.password, "password");
    m_login = login;
    // The URL is thrown away; the call only raises InvalidName for a bad host or port.
    serverUrl("ftp", login.host, login.port); // validates before anything is sent
    // open() marks the client connected before the lambda runs, which lets begin() pass its check,
    // and undoes that on any exception.
    open([&] {
        begin();
        // With NOBODY set no body is transferred, so the request to the login directory serves
        // only to log in.
        m_session->set(CURLOPT_NOBODY, 1L);
        perform("FTP login as " + login.user + " on " + login.host + ":" +
                std::to_string(login.port));
    });
}

long FtpClient::put(const std::filesystem::path &local, const std::string &remoteName)
{
    checkRemoteName(remoteName);
    std::error_code error;
    const auto length = std::filesystem::file_size(local, error);
    std::ifstream in(local, std::ios::binary);
    if (error || !in)
        throw NetError(ErrorKind::LocalFile, "cannot read " + local.string());
    begin();
    m_session->set(CURLOPT_URL, urlFor(remoteName).c_str());
    m_session->set(CURLOPT_UPLOAD, 1L);
    // The announced length becomes the upload total that the progress callback sees.
    m_session->set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(length));
    // The lambda holds `in` and `local` by reference, which holds because perform() runs before
    // put() returns. A short count at end of file ends the upload, and a bad read raises inside
    // onRead, which aborts the transfer so perform() rethrows it.
    m_session->setSource([&in, &local](char *buffer, std::size_t capacity) {
        in.read(buffer, static_cast<std::streamsize>(capacity));
        if (in.bad())
            throw NetError(ErrorKind::LocalFile, "cannot read " + local.string());
        return static_cast<std::size_t>(in.gcount());
    });
    perform(context("FTP put", remoteName));
    return m_lastReply;
}

FtpClient::PutCheck FtpClient::putConfirmed(const std::filesystem::path &local,
                                            const std::string &remoteName)
{
    PutCheck check;
    check.reply = put(local, remoteName);
    // A success other than 226, such as 250, returns with both sizes at -1; the bool test still
    // fails on the reply.
    if (check.reply != 226)
        return check;
    std::error_code error;
    const auto length = std::filesystem::file_size(local, error);
    if (error)
        throw NetError(ErrorKind::LocalFile, "cannot read " + local.string());
    check.localSize = static_cast<std::int64_t>(length);
    // Only a Refused SIZE is absorbed: its code, e.g. 550, goes to sizeReply and remoteSize stays
    // -1, which no real local size equals, so the check is false.
    try {
        check.remoteSize = size(remoteName);
    } catch (const NetError &e) {
        if (e.kind() != ErrorKind::Refused)
            throw;
        check.sizeReply = e.replyCode();
    }
    return check;
}

std::int64_t FtpClient::size(const std::string &remoteName)
{
    checkRemoteName(remoteName);
    begin();
    m_session->set(CURLOPT_URL, urlFor(remoteName).c_str());
    m_session->set(CURLOPT_NOBODY, 1L);
    const std::string what = context("FTP size of", remoteName);
    perform(what);
    curl_off_t length = -1;
    curl_easy_getinfo(m_session->handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length < 0)
        throw NetError(ErrorKind::Refused, what + ": the server gave no size", m_lastReply);
    return length;
}

long FtpClient::get(const std::string &remoteName, const std::filesystem::path &local)
{
    checkRemoteName(remoteName);
    begin();
    m_session->set(CURLOPT_URL, urlFor(remoteName).c_str());
    receiveFile(
        *m_session, local, [&] { perform(context("FTP get", remoteName)); }, m_maxBytes);
    return m_lastReply;
}

// Session::begin() resets every option, so each request must set URL, credentials, type, mode and
// proxy again here.
void FtpClient::begin()
{
    if (!isConnected())
        throw NetError(ErrorKind::Connect, "FTP: not connected");
    m_session->begin("ftp", m_timeouts, m_progress);
    Session &s = *m_session;
    s.set(CURLOPT_URL, (serverUrl("ftp", m_login.host, m_login.port) + "/").c_str());
    s.set(CURLOPT_USERNAME, m_login.user.c_str());
    s.set(CURLOPT_PASSWORD, m_login.password.c_str());
    // Names are sent as they are: no CWD walk, no directory creation, image type always.
    s.set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    s.set(CURLOPT_TRANSFERTEXT, 0L);
    // "-" lets libcurl pick the local address for PORT; null selects passive mode.
    s.set(CURLOPT_FTPPORT, m_login.mode == FtpMode::Active ? "-" : nullptr, "active mode");
    if (m_status)
        s.setReplySink(m_status);
    if (m_proxy.enabled()) {
        s.set(CURLOPT_PROXY, m_proxy.serverName.c_str(), "proxy");
        s.set(CURLOPT_PROXYPORT, static_cast<long>(m_proxy.serverPort), "proxy port");
        s.set(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // The FTP connection runs inside a CONNECT tunnel through the HTTP proxy.
        s.set(CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!m_proxy.serverUser.empty()) {
            s.set(CURLOPT_PROXYUSERNAME, m_proxy.serverUser.c_str());
            s.set(CURLOPT_PROXYPASSWORD, m_proxy.serverPassword.c_str());
        }
    } else {
        s.set(CURLOPT_PROXY, "", "proxy"); // not even the *_proxy environment variables
    }
}

std::string FtpClient::urlFor(const std::string &remoteName) const
{
    // The name is percent-encoded as one path segment, so "a b.txt" becomes "a%20b.txt" after the
    // server part.
    return serverUrl("ftp", m_login.host, m_login.port) + "/" + urlPathSegment(remoteName);
}

std::string FtpClient::context(const char *operation, const std::string &remoteName) const
{
    return std::string(operation) + " \"" + remoteName + "\" on " + m_login.host + ":" +
           std::to_string(m_login.port);
}

void FtpClient::perform(const std::string &context)
{
    // The reply code is read on both paths so lastReplyCode() describes a failed request too.
    try {
        m_session->perform(context);
    } catch (...) {
        m_lastReply = m_session->replyCode();
        throw;
    }
    m_lastReply = m_session->replyCode();
}

} // namespace net
