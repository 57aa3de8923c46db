#pragma once

// The raw file key of encrypted tables. The table password (a setting) is stretched into a
// 32-byte key once per process and cached, so opening a table never pays the derivation.

#include <array>
#include <string>
#include <string_view>

namespace db {

class Key
{
public:
    // A plain key: tables are written and read without encryption.
    Key() = default;
    // The key for `password`; derived (PBKDF2-HMAC-SHA256, fixed salt) on first use of that
    // password in this process, then taken from a cache. Thread-safe.
    static Key fromPassword(std::string_view password);

    // The same key, refusing plain files: a table, SQL statement or transaction opened with it
    // raises NotEncrypted ("not encrypted") on a file found unencrypted, where the lenient
    // key opens it plain. For tables that must be encrypted; the routines that encrypt a
    // plain table open it with the lenient key. A plain key stays plain.
    Key encryptedOnly() const;
    bool requiresEncryption() const { return m_encryptedOnly; }

    bool isPlain() const { return !m_set; }
    // The SQLCipher raw-key literal "x'<64 hex digits>'"; empty for a plain key.
    std::string pragmaLiteral() const;
    bool operator==(const Key &) const = default;

private:
    std::array<unsigned char, 32> m_bytes{};
    bool m_set = false;
    bool m_encryptedOnly = false;
};

} // namespace db
