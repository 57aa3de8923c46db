#pragma once

// Built-in passwords, accounts and hosts are settings, with their long-standing values as defaults,
// in one file beside the program shared by both programs: <Program>/Pricing.settings.ini,
// section [Settings]. A missing file or entry gives the default. The file is read once per
// process (reload() reads it again).
//
// Each layer declares its keys next to the code that uses them, as a Setting constant:
//     inline constexpr os::Setting kTablePassword{"TablePassword", "qimt"};
//     std::string password = os::Settings::get(kTablePassword);

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace os {

struct Setting
{
    std::string_view key;
    std::string_view defaultValue;
};

// The table password of every catalog table, quote table and encrypted copy.
inline constexpr Setting kTablePassword{"TablePassword", "qimt"};
// The group whose members share the installation's files (see os::Sharing); empty: none.
inline constexpr Setting kSharedGroup{"SharedGroup", ""};
// The system configuration folder (stands in for the Windows folder).
inline constexpr Setting kSystemFolder{"SystemFolder", "/etc/VeltoPricing"};

class Settings
{
public:
    inline static constexpr std::string_view kFileName = "Pricing.settings.ini";
    inline static constexpr std::string_view kSection = "Settings";

    // The settings file: the program folder (os::Folder::Program) plus kFileName.
    static std::filesystem::path file();
    // The value of `key` (case-insensitive) as written in the file, or `defaultValue`.
    static std::string get(std::string_view key, std::string_view defaultValue);
    static std::string get(const Setting &setting)
    {
        return get(setting.key, setting.defaultValue);
    }
    // A limit (a size cap, a ratio): the value as a whole number above 0, else the default,
    // which must be one.
    static std::uint64_t limit(const Setting &setting);
    // Forgets the cached file so the next get() reads it again (tests; a changed program folder).
    static void reload();
};

} // namespace os
