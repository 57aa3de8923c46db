#include "updater/aliasdir.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"

namespace updater {

std::string fGetAliasDataDir(const std::string &alias)
{
    os::Env &env = os::env();
    const std::filesystem::path program = env.folder(os::Folder::Program);
    const std::optional<std::filesystem::path> ini = env.findNoCase(program, "ADS.Ini");
    if (!ini)
        return {};
    const std::string value = text::IniFile(*ini).readString("Databases", alias, "Error");
    const std::size_t semi = value.find(';');
    if (value == "Error" || semi == std::string::npos || semi == 0)
        return {};
    std::filesystem::path dir = value.substr(0, semi);
    if (dir.is_relative())
        dir = program / dir;
    return dir.lexically_normal().string();
}

} // namespace updater
