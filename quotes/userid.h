#pragma once

// User ids: the installation's dealer id and the salesmen's ids. An id names files (the
// activity log), table columns ("C" + id in ClientSettings) and transmit file names, so it is
// checked before any of those is built from it.

#include <string>
#include <string_view>

namespace quotes {

// Six characters, each "1".."9" or "A".."Z".
bool isUserId(std::string_view id);

// A user's column of ClientSettings: "C" followed by a user id.
bool isUserColumn(std::string_view column);
// "C" + id. Raises std::invalid_argument, naming the text, when `id` is not a user id.
std::string userColumn(std::string_view id);

} // namespace quotes
