#pragma once

// The check a downloaded program passes before it is started. The maker signs, with its
// Ed25519 private key, a short statement that binds the signature to one release: the file's
// name, the program and price version the version file announced for it, and the SHA-256 of
// the file. The ".sig" file beside the download is that statement followed by the signature:
//
//     FileName=<name>\n
//     ProgramVersion=<the version file's ProgramVersion>\n
//     VersionData=<the version file's VersionData>\n
//     SHA256=<64 lowercase hex digits>\n
//     Signature=<base64 of the 64 signature bytes over the four lines above>\n
//
// An older signed install served under a new name, or for another version, fails the check
// as a forged one does. The file is hashed as a stream, never held whole.

#include <filesystem>
#include <string>
#include <string_view>

namespace os {

// What a signature must name for the download to be started.
struct SignedRelease
{
    std::string fileName;
    std::string programVersion;
    std::string priceVersion;
};

// True when `signature` holds a statement signed under `publicKeyBase64` (32 bytes, base64)
// that names `expected` and the SHA-256 of `file`. No key, a key that is not one, a signature
// file that is missing, larger than a statement or malformed, a signature that does not match,
// and a statement of another file, version or content all fail; `reason` receives which.
bool verifyRelease(const std::filesystem::path &file, const std::filesystem::path &signature,
                   const SignedRelease &expected, std::string_view publicKeyBase64,
                   std::string *reason = nullptr);

} // namespace os
