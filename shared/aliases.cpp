// Alias directories: the entries of section "Databases" of "Ads.ini".

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"
#include "platform/ui/prompts.h"

namespace {

constexpr std::string_view kAdsIni = "Ads.ini";

// The directory an entry names: the text before its first ";". A missing entry, the value
// "Error" and a value without ";" name none.
std::string aliasDirectory(const os::fs::path &adsIni, const std::string &alias)
{
    const std::string value = text::IniFile(adsIni).readString("Databases", alias, "Error");
    const auto semicolon = value.find(';');
    if (value == "Error" || semicolon == std::string::npos)
        return {};
    return value.substr(0, semicolon);
}

} // namespace

std::string TDMQDCRoutines::fGetLocalAliasDirectory(const std::string &InAlias)
{
    os::Env &env = os::env();
    for (const os::Folder folder : {os::Folder::Program, os::Folder::System}) {
        const os::fs::path dir = env.folder(folder);
        env.setWorkingDirectory(dir);
        if (const auto adsIni = env.findNoCase(dir, kAdsIni); adsIni && env.fileExists(*adsIni))
            return aliasDirectory(*adsIni, InAlias);
    }
    ui::prompts().showMessage("Your Configuration Files are Corrupt!");
    ui::prompts().showMessage("Reload Client Setup!");
    return {};
}

std::string TDMQDCRoutines::fGetAliasDirectory(const std::string &InAlias)
{
    os::Env &env = os::env();
    const auto adsIni = env.findNoCase(env.folder(os::Folder::System), kAdsIni);
    return adsIni ? aliasDirectory(*adsIni, InAlias) : std::string();
}
