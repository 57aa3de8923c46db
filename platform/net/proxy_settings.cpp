/*
 * Turns the caller's INI values into ProxySettings, reading numbers with toInt() and mapping any
 * ServerType outside 1 to 6 to None; methodName() names a method for messages.
 */
#include "platform/net/proxy_settings.h"

#include <charconv>

namespace net {

namespace {

// Trims spaces only, then the rest must parse whole: " 8080 " gives 8080, while "", "8080x", "+5"
// or a number beyond int give the fallback.
int toInt(const std::string &text, int fallback)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return fallback;
    const auto last = text.find_last_not_of(' ');
    const char *begin = text.data() + first;
    const char *end = text.data() + last + 1;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : fallback;
}

} // namespace

ProxySettings readProxySettings(
    const std::function<std::string(const std::string &key, const std::string &def)> &read)
{
    ProxySettings settings;
    settings.serverName = read("ServerName", "");
    settings.serverPort = toInt(read("ServerPort", "0"), 0);
    settings.serverUser = read("ServerUser", "");
    settings.serverPassword = read("ServerPassword", "");
    const int type = toInt(read("ServerType", "0"), 0);
    // ServerType 7 or -1 reads as None, which enabled() treats as no proxy.
    settings.serverType =
        type >= 1 && type <= 6 ? static_cast<FtpProxyMethod>(type) : FtpProxyMethod::None;
    return settings;
}

const char *methodName(FtpProxyMethod method)
{
    switch (method) {
    case FtpProxyMethod::None:
        return "None";
    case FtpProxyMethod::HttpProxyWithFtp:
        return "HttpProxyWithFtp";
    case FtpProxyMethod::Open:
        return "Open";
    case FtpProxyMethod::Site:
        return "Site";
    case FtpProxyMethod::Transparent:
        return "Transparent";
    case FtpProxyMethod::UserPass:
        return "UserPass";
    case FtpProxyMethod::UserSite:
        return "UserSite";
    }
    // Reached only by a value cast from outside the enum.
    return "None";
}

} // namespace net
