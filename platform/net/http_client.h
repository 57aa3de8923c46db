#pragma once

#include "platform/net/net_error.h"
#include "platform/net/transfer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net {

// An HTTP(S) client for plain GET downloads. Cookies the server sets are kept for the
// client's lifetime; redirects are not followed (a 3xx is an error like any reply outside
// 2xx); no proxy is used.
class HttpClient : public TransferClient
{
public:
    void setUserAgent(const std::string &userAgent);
    // Adds a request header line such as "Cache-Control: no-cache". Raises InvalidName for
    // a line with control characters.
    void addHeader(const std::string &line);

    // GETs `url` (http or https) and saves the body into `target` atomically: `target` is
    // replaced only by a complete body of a 2xx reply and is left as it was on any error.
    // Returns the status code. Raises Refused with the status for any reply outside 2xx,
    // and NetError as the FTP client does for connection, time-out and transfer failures.
    long get(const std::string &url, const std::filesystem::path &target);

private:
    std::string m_userAgent;
    std::vector<std::string> m_headers;
};

} // namespace net
