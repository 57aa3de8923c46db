/*
 * Each get() rebuilds the request on the shared Session: reset, URL, no proxy, no redirects,
 * cookies, agent and headers. receiveFile() then streams the body into a partial file that
 * replaces `target` only after a 2xx reply.
 */
#include "platform/net/http_client.h"

#include "platform/net/session.h"

namespace net {

namespace {

// Frees the header list on every way out of get(), exceptions included, once perform() no longer
// uses it.
struct HeaderList
{
    curl_slist *list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

} // namespace

void HttpClient::setUserAgent(const std::string &userAgent)
{
    checkNoControls(userAgent, "user agent");
    m_userAgent = userAgent;
}

void HttpClient::addHeader(const std::string &line)
{
    checkNoControls(line, "header line");
    if (line.find(':') == std::string::npos)
        throw NetError(ErrorKind::InvalidName, "not a header line: \"" + line + "\"");
    m_headers.push_back(line);
}

long HttpClient::get(const std::string &url, const std::filesystem::path &target)
{
    checkNoControls(url, "URL");
    Session &s = *m_session;
    s.begin("http,https", m_timeouts, m_progress);
    s.set(CURLOPT_URL, url.c_str(), "URL");
    // An empty proxy turns off any proxy, environment variables included.
    s.set(CURLOPT_PROXY, "", "proxy");
    s.set(CURLOPT_FOLLOWLOCATION, 0L);
    s.keepCookies();
    if (!m_userAgent.empty())
        s.set(CURLOPT_USERAGENT, m_userAgent.c_str());
    HeaderList headers;
    for (const std::string &line : m_headers)
        headers.list = curl_slist_append(headers.list, line.c_str());
    s.set(CURLOPT_HTTPHEADER, headers.list);

    const std::string what = "HTTP get " + url;
    long status = 0;
    receiveFile(
        s, target,
        [&] {
            s.perform(what);
            // An error page lands only in the temporary file, which receiveFile drops.
            status = s.replyCode();
            // A 304 or 404, say, raises here inside the transfer, so receiveFile() drops the
            // partial file.
            if (status < 200 || status > 299)
                throw NetError(ErrorKind::Refused,
                               what + ": the server answered " + std::to_string(status), status);
        },
        m_maxBytes);
    return status;
}

} // namespace net
