#include "platform/os/settings.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"

#include <optional>

namespace os {

namespace {

// The file as last read; read again when the program folder (and so the file) changes.
std::optional<text::IniFile> &cached()
{
    static std::optional<text::IniFile> ini;
    return ini;
}

} // namespace

std::filesystem::path Settings::file()
{
    return env().folder(Folder::Program) / kFileName;
}

std::string Settings::get(std::string_view key, std::string_view defaultValue)
{
    auto &ini = cached();
    const auto path = file();
    if (!ini || ini->path() != path)
        ini.emplace(path);
    return ini->readString(kSection, key, defaultValue);
}

void Settings::reload()
{
    cached().reset();
}

} // namespace os
