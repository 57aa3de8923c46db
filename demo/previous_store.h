#pragma once

// A quote store in the layout of the previous program version, for upgrading by hand with
// Ostrelle: QuoteHeaders without SixWeekLeadTime, and UserInfo with a Password of Char 10
// that holds the password in the clear.

#include "platform/db/key.h"

#include <filesystem>
#include <string>

namespace demo {

// Turns the store in `dir` (as quotes::createQuoteStore makes it) into the previous layout:
// drops QuoteHeaders.SixWeekLeadTime (its rows keep their other values) and makes UserInfo
// again with the narrow Password column and the one user `userId`, whose password is its id.
// Raises db::Error.
void makePreviousLayout(const std::filesystem::path &dir, const db::Key &key,
                        const std::string &userId);

} // namespace demo
