/*
 * Hashes logon passwords with PBKDF2-HMAC-SHA512 under a fresh random salt, and checks typed
 * passwords against the stored text. hashUserPassword upper-cases the password, derives a 32-byte
 * hash and joins the scheme, the iteration count, the base64 salt and the base64 hash with '$'.
 * userPasswordMatches splits that text, decodes each part strictly and derives again with the
 * stored salt and count. The count for new hashes is held in g_iterations, which only
 * setPasswordHashIterationsForTests changes.
 */
#include "quotes/userpassword.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace quotes {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha512";
int g_iterations = kPasswordHashIterations;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

using Bytes = std::vector<unsigned char>;

std::string encode(const Bytes &bytes)
{
    // Four characters for each started group of three bytes: 16 salt bytes take 24 characters and
    // 32 hash bytes take 44.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(out.data()), bytes.data(),
                                  int(bytes.size()));
    out.resize(std::size_t(n));
    return out;
}

std::optional<Bytes> decode(std::string_view text, std::size_t expected)
{
    // Any other length is refused before decoding, so a salt field must be exactly 24 characters
    // and a hash field exactly 44.
    if (text.size() != 4 * ((expected + 2) / 3))
        return std::nullopt;
    Bytes out(text.size() / 4 * 3);
    if (EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(text.data()),
                        int(text.size())) < 0)
        return std::nullopt;
    out.resize(expected); // EVP_DecodeBlock counts the padding as zero bytes
    // Only the canonical text of those bytes is the stored form.
    if (encode(out) != text)
        return std::nullopt;
    return out;
}

Bytes derive(std::string_view password, const Bytes &salt, int iterations)
{
    Bytes out(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()),
                          iterations, EVP_sha512(), kHashBytes, out.data()) != 1)
        throw std::runtime_error("The password hash could not be computed");
    return out;
}

} // namespace

void setPasswordHashIterationsForTests(int iterations)
{
    if (iterations < 1)
        throw std::invalid_argument("A password hash needs at least one iteration");
    g_iterations = iterations;
}

std::string hashUserPassword(std::string_view password)
{
    Bytes salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1)
        throw std::runtime_error("No random salt for the password hash");
    // Upper-casing happens only here; userPasswordMatches derives from the typed text as given, so
    // the caller upper-cases it before the check.
    const Bytes hash = derive(text::toUpper(password), salt, g_iterations);
    return std::string(kScheme) + "$" + std::to_string(g_iterations) + "$" + encode(salt) + "$" +
           encode(hash);
}

bool userPasswordMatches(std::string_view typed, std::string_view stored)
{
    const std::vector<std::string> parts = text::split(stored, '$');
    // Anything but four '$'-separated parts under this scheme name is refused without deriving, so
    // an empty or clear-text column never matches.
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    const auto iterations = text::parseInt32(parts[1]);
    const auto salt = decode(parts[2], kSaltBytes);
    const auto hash = decode(parts[3], kHashBytes);
    if (!iterations || *iterations < 1 || !salt || !hash)
        return false;
    const Bytes candidate = derive(typed, *salt, *iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the timing does not show how
    // much of the hash matched.
    return CRYPTO_memcmp(candidate.data(), hash->data(), kHashBytes) == 0;
}

} // namespace quotes
