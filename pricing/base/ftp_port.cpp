/*
 * Derives the FTP port and its mode from a dealer record's port id, falling back to a default port
 * when the id is empty or asks for passive mode.
 */
#include "pricing/base/ftp_port.h"

#include "platform/text/numbers.h"

namespace pricing {

FtpPort ftpPortRule(const std::string &portId, const std::string &defaultPort)
{
    FtpPort rule;
    std::string text = portId;
    // Trailing spaces are trimmed first, so "999  " still selects passive mode.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    rule.passive = text == "999";
    if (text.empty() || rule.passive)
        text = defaultPort;
    // The default is checked too: "0" or "70000" keeps port 21 and sets failure.
    const auto port = text::parseInt32(text);
    if (port && *port >= 1 && *port <= 65535)
        rule.port = *port;
    else
        rule.failure = "the FTP port " + text + " is not a port from 1 to 65535";
    return rule;
}

FtpPort ftpPortRule(const std::string &portId)
{
    return ftpPortRule(portId, os::Settings::get(kUploadPort));
}

} // namespace pricing
