#pragma once

// Access codes that guard service functions (clearing every record lock, the administrator
// functions). A code is derived from the day and the function's purpose with a keyed hash
// (HMAC-SHA256) whose key is an installation setting, so a code is good for one day and one
// purpose. It is only as secret as the key: with the default key, which ships with every copy,
// anyone who has the program can work out each day's codes. Only where the maker set its own
// "AccessCodeKey" and keeps it from the dealers can a code not be worked out from the program.

#include "platform/os/settings.h"
#include "platform/text/dates.h"

#include <string>
#include <string_view>

namespace pricing {

// The key of the access codes.
inline constexpr os::Setting kAccessCodeKey{"AccessCodeKey", "VELTOSERV"};

// The purposes.
inline constexpr std::string_view kRestoreRecordLockPurpose = "RestoreRecordLock";

// The code of `purpose` on `day`: `length` characters of "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"
// (1 to 40).
std::string accessCode(std::string_view key, std::string_view purpose, const text::Date &day,
                       int length);

// Whether `typed` is today's code of `purpose` (nine characters, the installation's key);
// compared in constant time.
bool isAccessCode(std::string_view typed, std::string_view purpose);

} // namespace pricing
