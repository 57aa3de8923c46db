#include "platform/os/signature.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace os {

namespace {

std::optional<std::vector<unsigned char>> readAll(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// The 32 key bytes of a base64 text, or nothing when it is not exactly that.
std::optional<std::vector<unsigned char>> keyBytes(std::string_view base64)
{
    while (!base64.empty() && (base64.back() == ' ' || base64.back() == '\r'))
        base64.remove_suffix(1);
    if (base64.size() != 44) // 32 bytes: 43 characters and one "="
        return std::nullopt;
    std::vector<unsigned char> out(33);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char *>(base64.data()),
                                  int(base64.size()));
    if (n != 33 || base64.back() != '=' || base64[42] == '=')
        return std::nullopt;
    out.resize(32);
    return out;
}

bool fail(std::string *reason, const char *why)
{
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool verifyFileSignature(const std::filesystem::path &file, const std::filesystem::path &signature,
                         std::string_view publicKeyBase64, std::string *reason)
{
    const auto key = keyBytes(publicKeyBase64);
    if (!key)
        return fail(reason, "no valid signing key is set");
    const auto sig = readAll(signature);
    if (!sig || sig->size() != 64)
        return fail(reason, "the signature file is missing or is not a signature");
    const auto content = readAll(file);
    if (!content)
        return fail(reason, "the file cannot be read");
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()),
        EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return fail(reason, "no valid signing key is set");
    if (EVP_DigestVerify(ctx.get(), sig->data(), sig->size(), content->data(), content->size()) != 1)
        return fail(reason, "the signature does not match the file");
    return true;
}

} // namespace os
