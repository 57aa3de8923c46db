#pragma once

#include <functional>
#include <string>

namespace net {

// How an FTP client reaches its server through the proxy of "Proxy.ini" (the numbers are
// the ServerType values of that file; every other number means None).
enum class FtpProxyMethod {
    None = 0,
    HttpProxyWithFtp = 1, // an HTTP proxy that tunnels FTP (CONNECT); honoured
    Open = 2,             // FTP-level proxies: not honoured, refused with Unsupported
    Site = 3,
    Transparent = 4,
    UserPass = 5,
    UserSite = 6,
};

// The section "Ftp_Proxy" of "Proxy.ini".
struct ProxySettings
{
    std::string serverName;     // "ServerName"; empty: no proxy, whatever the other keys say
    int serverPort = 0;         // "ServerPort"
    std::string serverUser;     // "ServerUser"
    std::string serverPassword; // "ServerPassword"
    FtpProxyMethod serverType = FtpProxyMethod::None; // "ServerType"

    bool enabled() const { return !serverName.empty() && serverType != FtpProxyMethod::None; }
};

// Reads the keys of section "Ftp_Proxy" through `read(key, default)` (the caller's INI
// reader) with the file's defaults. A ServerPort or ServerType that is not a whole number
// reads as its default, as INI integers do.
ProxySettings readProxySettings(
    const std::function<std::string(const std::string &key, const std::string &def)> &read);

// The name of a method for messages ("HttpProxyWithFtp").
const char *methodName(FtpProxyMethod method);

} // namespace net
