// Alias directories: the entries of section "Databases" of "Ads.ini".

#include "shared/qdcroutines.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"
#include "platform/ui/prompts.h"

namespace {

constexpr std::string_view kAdsIni = "Ads.ini";

// The directory an entry names: the text before its first ";". A missing entry, the value
// "Error", a value without ";" and an empty directory name none.
std::optional<std::string> aliasDirectory(const os::fs::path &adsIni, const std::string &alias)
{
    const std::string value = text::IniFile(adsIni).readString("Databases", alias, "Error");
    const auto semicolon = value.find(';');
    if (value == "Error" || semicolon == std::string::npos || semicolon == 0)
        return std::nullopt;
    return value.substr(0, semicolon);
}

std::optional<os::fs::path> adsIniIn(const os::fs::path &dir)
{
    const auto adsIni = os::env().findNoCase(dir, kAdsIni);
    if (adsIni && os::env().fileExists(*adsIni))
        return adsIni;
    return std::nullopt;
}

} // namespace

std::string TDMQDCRoutines::fGetLocalAliasDirectory(const std::string &InAlias)
{
    return fFindLocalAliasDirectory(InAlias).value_or(std::string());
}

std::optional<std::string> TDMQDCRoutines::fFindLocalAliasDirectory(const std::string &InAlias)
{
    os::Env &env = os::env();
    for (const os::Folder folder : {os::Folder::Program, os::Folder::System}) {
        const os::fs::path dir = env.folder(folder);
        // A folder that is not there holds no "Ads.ini"; entering it would raise before the
        // dealer is told what is missing.
        if (!env.folderExists(dir))
            continue;
        env.setWorkingDirectory(dir);
        if (const auto adsIni = adsIniIn(dir))
            return aliasDirectory(*adsIni, InAlias);
    }
    ui::prompts().showMessage("Your Configuration Files are Corrupt!");
    ui::prompts().showMessage("Reload Client Setup!");
    return std::nullopt;
}

bool TDMQDCRoutines::fAdsIniExists() const
{
    return adsIniIn(os::env().folder(os::Folder::Program)) ||
           adsIniIn(os::env().folder(os::Folder::System));
}

std::string TDMQDCRoutines::fGetAliasDirectory(const std::string &InAlias)
{
    return fReadAliasDirectory(os::env().folder(os::Folder::System), InAlias);
}

std::string TDMQDCRoutines::fReadAliasDirectory(const std::filesystem::path &folder,
                                                const std::string &InAlias)
{
    const auto adsIni = os::env().findNoCase(folder, kAdsIni);
    return adsIni ? aliasDirectory(*adsIni, InAlias).value_or(std::string()) : std::string();
}
