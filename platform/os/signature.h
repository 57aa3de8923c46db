#pragma once

// The check a downloaded program passes before it is started: a detached Ed25519 signature of
// the whole file, made with the maker's private key, checked against the maker's public key
// (32 bytes, base64). No key, a key that is not one, or a signature that does not match all
// fail the check.

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// True when `signature` (the 64 raw signature bytes) signs the content of `file` under
// `publicKeyBase64`. `reason` receives why it does not, when given.
bool verifyFileSignature(const std::filesystem::path &file, const std::filesystem::path &signature,
                         std::string_view publicKeyBase64, std::string *reason = nullptr);

} // namespace os
