#pragma once

// The port rule of the dealer record's "EMailSMTPPortId", which both FTP accounts (the
// order-intake upload and the maker's download account) log in by.

#include "platform/os/settings.h"

#include <string>

namespace pricing {

// The port of an empty port id and of its passive-mode value.
inline constexpr os::Setting kUploadPort{"UploadPort", "21"};

// Empty: `defaultPort` in active mode; "999": `defaultPort` in passive mode; any other number:
// that port in active mode. `failure` says why a port id (or the default) is no port from 1 to
// 65535.
struct FtpPort
{
    int port = 21;
    bool passive = false;
    std::string failure;
};
FtpPort ftpPortRule(const std::string &portId, const std::string &defaultPort);
// The rule with the "UploadPort" setting as the default port.
FtpPort ftpPortRule(const std::string &portId);

} // namespace pricing
