#pragma once

// Logon passwords of the users table, kept as salted slow hashes (PBKDF2-HMAC-SHA512 with a
// random salt per password), never in the clear. The logon compares the upper-cased password
// it was typed as, so a password is hashed in upper case. Both programs write user rows
// through these two functions.
//
// Stored form: "pbkdf2-sha512$<iterations>$<salt, base64>$<hash, base64>"; it fits the
// Password column of UserInfo (kStoredPasswordWidth characters).

#include <string>
#include <string_view>

namespace quotes {

inline constexpr int kStoredPasswordWidth = 100;

// About a tenth of a second per hash on a current desktop: slow for guessing, quick for a
// logon. The count is stored with each hash, so a change keeps old hashes valid.
inline constexpr int kPasswordHashIterations = 210000;

// The iteration count of the hashes made from now on (kPasswordHashIterations until called).
// Only tests lower it, so that their logons cost little; a hash is always checked with the
// count stored in it. Raises std::invalid_argument for a count below 1.
void setPasswordHashIterationsForTests(int iterations);

// The stored form of `password`, upper-cased first. Raises std::runtime_error when the
// system's random source or the key derivation fails.
std::string hashUserPassword(std::string_view password);

// Whether `typed` is the password of `stored`, the typed text taken as it is (the logon passes
// it upper-cased). False for a stored value that is not of the stored form (an empty or a
// clear-text column never matches).
bool userPasswordMatches(std::string_view typed, std::string_view stored);

} // namespace quotes
