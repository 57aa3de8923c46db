/*
 * Each UserKeyStore call re-reads the whole store file through readStore and works on the one
 * section named by its key path. Changes go back as a whole file through saveStore. Between calls
 * nothing is kept but the section name, so a long-lived store sees other writers' changes.
 */
#include "platform/os/keystore.h"

#include "platform/os/env.h"
#include "platform/text/ini.h"

namespace os {

namespace {

text::IniFile readStore()
{
    return text::IniFile(UserKeyStore::storeFile());
}

void saveStore(const text::IniFile &ini)
{
    const auto file = UserKeyStore::storeFile();
    Env &e = env();
    const auto folder = file.parent_path();
    // A fresh account may have no configuration folder, nor the folders above it.
    std::error_code ec;
    // create_directories also makes any missing parent folders; the existence check first keeps an
    // existing folder out of the error path.
    if (!e.folderExists(folder) && !std::filesystem::create_directories(folder, ec))
        throw OsError("cannot create folder " + folder.string() + ": " + ec.message(), folder);
    e.writeFileAtomic(file, ini.toText());
}

} // namespace

UserKeyStore::UserKeyStore(std::string_view keyPath)
{
    // Every leading backslash is stripped, so "\Software\VPW\Version" and "Software\VPW\Version"
    // name the same section.
    while (!keyPath.empty() && keyPath.front() == '\\')
        keyPath.remove_prefix(1);
    m_section = std::string(keyPath);
}

std::filesystem::path UserKeyStore::storeFile()
{
    return env().folder(Folder::UserConfig) / "VeltoPricing" / "registry.ini";
}

bool UserKeyStore::keyExists() const
{
    return readStore().sectionExists(m_section);
}

void UserKeyStore::createKey()
{
    auto ini = readStore();
    // An existing key is left as is, and the file is not rewritten.
    if (ini.sectionExists(m_section))
        return;
    ini.ensureSection(m_section);
    saveStore(ini);
}

bool UserKeyStore::valueExists(std::string_view name) const
{
    return readStore().valueExists(m_section, name);
}

std::optional<std::string> UserKeyStore::readString(std::string_view name) const
{
    const auto ini = readStore();
    // Checked first so a missing value gives nullopt, not the "" default, which a stored empty
    // value would also give.
    if (!ini.valueExists(m_section, name))
        return std::nullopt;
    return ini.readString(m_section, name, "");
}

bool UserKeyStore::readBool(std::string_view name, bool defaultValue) const
{
    return readStore().readBool(m_section, name, defaultValue);
}

void UserKeyStore::writeString(std::string_view name, std::string_view value)
{
    auto ini = readStore();
    ini.writeString(m_section, name, value);
    saveStore(ini);
}

void UserKeyStore::writeBool(std::string_view name, bool value)
{
    writeString(name, value ? "1" : "0");
}

bool UserKeyStore::deleteValue(std::string_view name)
{
    auto ini = readStore();
    // Nothing was removed, so the file is not saved again.
    if (!ini.deleteKey(m_section, name))
        return false;
    saveStore(ini);
    return true;
}

std::vector<std::string> UserKeyStore::valueNames() const
{
    return readStore().keys(m_section);
}

} // namespace os
