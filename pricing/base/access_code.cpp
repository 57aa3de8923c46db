/*
 * Derives and checks day codes. accessCode runs HMAC-SHA256 over "purpose|YYYY-MM-DD", keyed by
 * the installation setting, and turns successive 5-bit groups of the digest into characters of a
 * 32-character alphabet without I, O, 0 or 1. isAccessCode derives today's nine-character code and
 * compares it with what was typed.
 */
#include "pricing/base/access_code.h"

#include "platform/os/env.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <stdexcept>

namespace pricing {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int kCodeLength = 9;

} // namespace

std::string accessCode(std::string_view key, std::string_view purpose, const text::Date &day,
                       int length)
{
    // 40 characters take 200 bits, within the digest's 256; the last character reads bytes 24 and
    // 25.
    if (length < 1 || length > 40)
        throw std::invalid_argument("An access code has 1 to 40 characters");
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", day.year, day.month, day.day);
    const std::string message = std::string(purpose) + "|" + date;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()),
              reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest,
              &size))
        throw std::runtime_error("The access code cannot be derived");
    // Five bits of the digest per character.
    std::string code;
    for (int i = 0; i < length; ++i) {
        const int bit = i * 5;
        // Two bytes are joined because a group may cross a byte edge. For i = 3, bit is 15, so
        // bytes 1 and 2 form the pair, and the shift 11 − 7 = 4 with mask 31 takes digest bits 15
        // to 19.
        const unsigned pair = (unsigned(digest[bit / 8]) << 8) | digest[bit / 8 + 1];
        code += kAlphabet[(pair >> (11 - bit % 8)) & 31];
    }
    return code;
}

bool isAccessCode(std::string_view typed, std::string_view purpose)
{
    const text::Date today = text::decodeDate(os::env().nowLocal());
    const std::string code =
        accessCode(os::Settings::get(kAccessCodeKey), purpose, today, kCodeLength);
    // A wrong length fails before any byte is compared.
    return typed.size() == code.size() &&
           CRYPTO_memcmp(typed.data(), code.data(), code.size()) == 0;
}

} // namespace pricing
