#include "platform/os/settings.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"
#include "platform/text/numbers.h"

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

std::uint64_t Settings::limit(const Setting &setting)
{
    const auto value = text::parseInteger(get(setting));
    if (value && *value > 0)
        return std::uint64_t(*value);
    return std::uint64_t(*text::parseInteger(setting.defaultValue));
}

void Settings::reload()
{
    cached().reset();
}

} // namespace os
