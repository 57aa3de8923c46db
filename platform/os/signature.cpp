#include "platform/os/signature.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace os {

namespace {

// A statement of four short lines and a signature line is far below this; a larger ".sig" is
// not one and is not read further.
constexpr std::size_t kMaxSignatureFile = 4096;
constexpr std::string_view kSignatureKey = "Signature=";

// The 32 key bytes of a base64 text, or nothing when it is not exactly that.
std::optional<std::vector<unsigned char>> keyBytes(std::string_view base64)
{
    while (!base64.empty() && (base64.back() == ' ' || base64.back() == '\r'))
        base64.remove_suffix(1);
    if (base64.size() != 44) // 32 bytes: 43 characters and one "="
        return std::nullopt;
    std::vector<unsigned char> out(33);
    const int n = EVP_DecodeBlock(
        out.data(), reinterpret_cast<const unsigned char *>(base64.data()), int(base64.size()));
    if (n != 33 || base64.back() != '=' || base64[42] == '=')
        return std::nullopt;
    out.resize(32);
    return out;
}

// The 64 signature bytes of a base64 text (86 characters and "=="), or nothing.
std::optional<std::vector<unsigned char>> signatureBytes(std::string_view base64)
{
    if (base64.size() != 88 || !base64.ends_with("==") || base64[85] == '=')
        return std::nullopt;
    std::vector<unsigned char> out(66);
    if (EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(base64.data()),
                        int(base64.size())) != 66)
        return std::nullopt;
    out.resize(64);
    return out;
}

// At most `cap` + 1 bytes of a file, so a larger one shows as larger without being read.
std::optional<std::string> readCapped(const std::filesystem::path &path, std::size_t cap)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(cap + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    if (in.bad())
        return std::nullopt;
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

// The value of line `key`=value of a statement, or nothing when the line is not that key.
std::optional<std::string_view> value(std::string_view line, std::string_view key)
{
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != '=')
        return std::nullopt;
    return line.substr(key.size() + 1);
}

bool fail(std::string *reason, const std::string &why)
{
    if (reason)
        *reason = why;
    return false;
}

// The SHA-256 of a file in lowercase hex, read one buffer at a time; empty when it cannot be
// read.
std::string fileSha256(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    if (!in || !ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        if (in.gcount() > 0 &&
            EVP_DigestUpdate(ctx.get(), buffer.data(), std::size_t(in.gcount())) != 1)
            return {};
    }
    if (in.bad())
        return {};
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest.data(), &length) != 1 || length != digest.size())
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char b : digest) {
        hex += kHex[b >> 4];
        hex += kHex[b & 15];
    }
    return hex;
}

} // namespace

bool verifyRelease(const std::filesystem::path &file, const std::filesystem::path &signature,
                   const SignedRelease &expected, std::string_view publicKeyBase64,
                   std::string *reason)
{
    const auto key = keyBytes(publicKeyBase64);
    if (!key)
        return fail(reason, "no valid signing key is set");
    const auto content = readCapped(signature, kMaxSignatureFile);
    if (!content)
        return fail(reason, "the signature file is missing");
    if (content->size() > kMaxSignatureFile)
        return fail(reason, "the signature file is too large to be one");
    // The statement is everything before the signature line; the signature covers its bytes.
    const std::string_view text(*content);
    const std::size_t at = text.find(std::string("\n") + std::string(kSignatureKey));
    std::string_view encoded = at == std::string_view::npos
                                   ? std::string_view()
                                   : text.substr(at + 1 + kSignatureKey.size());
    if (encoded.ends_with('\n'))
        encoded.remove_suffix(1);
    const auto sig = signatureBytes(encoded);
    if (!sig)
        return fail(reason, "the signature file is not a signature");
    const std::string_view statement = text.substr(0, at + 1);

    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    if (!pkey || !ctx ||
        EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return fail(reason, "no valid signing key is set");
    if (EVP_DigestVerify(ctx.get(), sig->data(), sig->size(),
                         reinterpret_cast<const unsigned char *>(statement.data()),
                         statement.size()) != 1)
        return fail(reason, "the signature does not match its statement");

    // A genuine statement: it must name this release and this content.
    std::vector<std::string_view> lines;
    for (std::size_t from = 0; from < statement.size();) {
        const std::size_t end = statement.find('\n', from);
        lines.push_back(statement.substr(from, end - from));
        from = end + 1;
    }
    const char *const keys[] = {"FileName", "ProgramVersion", "VersionData", "SHA256"};
    std::optional<std::string_view> values[4];
    for (std::size_t i = 0; i < 4 && lines.size() == 4; ++i)
        values[i] = value(lines[i], keys[i]);
    for (const auto &v : values)
        if (!v)
            return fail(reason, "the signature file is not a signature");
    if (*values[0] != expected.fileName)
        return fail(reason, "the signature is for another file (" + std::string(*values[0]) + ")");
    if (*values[1] != expected.programVersion || *values[2] != expected.priceVersion)
        return fail(reason, "the signature is for another version (" + std::string(*values[1]) +
                                std::string(*values[2]) + ")");
    const std::string hash = fileSha256(file);
    if (hash.empty())
        return fail(reason, "the file cannot be read");
    if (*values[3] != hash)
        return fail(reason, "the file is not the one that was signed");
    return true;
}

} // namespace os
