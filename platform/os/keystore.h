#pragma once

// The per-user key store that stands in for a key of the current user's registry, such as
// "\Software\VPW\Version". Both programs share it: it is the INI file
// <UserConfig>/VeltoPricing/registry.ini, one section per key path (the path without its
// leading "\", compared without regard to case), one entry per value.
//
// Every read looks at the file as it is now (so one program sees the other's writes) and
// every change is saved at once, atomically. Booleans are stored as "1" / "0".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

inline constexpr std::string_view kVersionKey = "\\Software\\VPW\\Version";

class UserKeyStore
{
public:
    // The store's key `keyPath` ("\Software\VPW\Version").
    explicit UserKeyStore(std::string_view keyPath = kVersionKey);

    // The file that holds every key of the store.
    static std::filesystem::path storeFile();

    // Whether the key has been created (by a write or createKey()).
    bool keyExists() const;
    // Creates the key without values (a registry key opened with "create").
    void createKey();
    bool valueExists(std::string_view name) const;
    // The value, or empty when the key or the value is missing (the caller decides whether a
    // missing value is an error).
    std::optional<std::string> readString(std::string_view name) const;
    // True for a stored "1" (or any non-zero number); `defaultValue` when missing.
    bool readBool(std::string_view name, bool defaultValue) const;
    // Writes the value, creating the key. Raises os::OsError when the file cannot be saved.
    void writeString(std::string_view name, std::string_view value);
    void writeBool(std::string_view name, bool value);
    // Deletes the value; returns whether it existed. Raises os::OsError on a failed save.
    bool deleteValue(std::string_view name);
    // Names of the key's values in stored order.
    std::vector<std::string> valueNames() const;

private:
    std::string m_section;
};

} // namespace os
