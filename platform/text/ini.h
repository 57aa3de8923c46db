#pragma once

// INI files read and written with the Windows profile rules the installation's files rely on
// ("Ads.ini", "qdc.ini", "Proxy.ini", the version file, the per-user key store):
//  - section and key names compare without regard to ASCII case;
//  - blanks around names and values are dropped; one pair of double quotes enclosing a whole
//    value is dropped; nothing else is interpreted (a ";" inside a value stays, so
//    "C:\Data;N" reads as exactly that);
//  - a line whose first non-blank character is ";" is a comment; lines that are neither a
//    section, a key nor a comment are kept as they are;
//  - the first of two sections or keys of the same name is the one read and written;
//  - writing keeps every other line, comment and the file's line endings (CRLF or LF).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class IniFile
{
public:
    // An empty profile not bound to a file.
    IniFile() = default;

    // Reads the file at `path`. A missing or unreadable file reads as empty, as the Windows
    // profile functions do.
    explicit IniFile(std::filesystem::path path);

    // Parses profile text (used for fuzzing and for text that does not come from a file).
    static IniFile fromText(std::string_view content);

    const std::filesystem::path &path() const { return m_path; }

    // The raw value of `key` in `section`, or `defaultValue` when the section or key is missing.
    // An existing key with an empty value gives "" (not the default).
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The value as a decimal (or "$"/"0x" hexadecimal) integer; `defaultValue` when missing or
    // not a number.
    long long readInteger(std::string_view section, std::string_view key,
                          long long defaultValue) const;
    // Windows profile rule: the value read as an integer, true when non-zero; so "1" is true,
    // "0" false, and a non-numeric text such as "True" gives `defaultValue`.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    // Section names in file order, as written in the file.
    std::vector<std::string> sections() const;
    // Key names of `section` in file order, as written.
    std::vector<std::string> keys(std::string_view section) const;

    // Sets `key` in `section` to `value`, keeping the spelling of an existing key; a new key is
    // added after the section's last key, a new section at the end. Only the in-memory text
    // changes; write toText() to store it.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Adds an empty section at the end unless it exists.
    void ensureSection(std::string_view section);
    void writeInteger(std::string_view section, std::string_view key, long long value);
    // Writes "1" or "0".
    void writeBool(std::string_view section, std::string_view key, bool value);
    // Removes the key's line; returns whether it existed.
    bool deleteKey(std::string_view section, std::string_view key);
    // Removes the section header and all its lines up to the next section; returns whether it
    // existed.
    bool eraseSection(std::string_view section);

    // The whole profile as text, to be stored with os::env().writeFileAtomic(path, toText()).
    std::string toText() const;

private:
    struct Line
    {
        std::string raw;     // the line as written, without its line ending
        std::string section; // for a section line: its name; otherwise empty
        std::string key;     // for a key line: its name; otherwise empty
        bool isSection = false;
        bool isKey = false;
    };

    void parse(std::string_view content);
    // Index of the section's header line, or -1.
    long findSection(std::string_view section) const;
    // Index of the key's line within the section starting at `header`, or -1.
    long findKey(long header, std::string_view key) const;
    // Index one past the section's last line (next header or end).
    long sectionEnd(long header) const;

    std::filesystem::path m_path;
    std::vector<Line> m_lines;
    std::string m_eol = "\n";
};

} // namespace text
