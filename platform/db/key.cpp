#include "platform/db/key.h"

#include "platform/db/error.h"

#include <map>
#include <mutex>
#include <openssl/evp.h>

namespace db {

namespace {
// The salt is fixed because every table of the system must open with the key of the one
// password; SQLCipher adds its own per-file salt for the page keys.
constexpr std::string_view kSalt = "qdc.tables.v1";
constexpr int kIterations = 100000;
} // namespace

Key Key::fromPassword(std::string_view password)
{
    static std::mutex mutex;
    static std::map<std::string, Key, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(password); it != cache.end())
        return it->second;
    Key k;
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(kSalt.data()), int(kSalt.size()),
                          kIterations, EVP_sha256(), int(k.m_bytes.size()), k.m_bytes.data()) != 1)
        throw Error("key derivation failed", "");
    k.m_set = true;
    cache.emplace(std::string(password), k);
    return k;
}

Key Key::encryptedOnly() const
{
    Key k = *this;
    k.m_encryptedOnly = m_set;
    return k;
}

std::string Key::pragmaLiteral() const
{
    if (!m_set)
        return {};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s = "x'";
    for (unsigned char b : m_bytes) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    s += '\'';
    return s;
}

} // namespace db
