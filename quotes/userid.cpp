/*
 * Checks user ids by length and character set, and builds a user's ClientSettings column name from
 * an id, refusing any text that fails the check.
 */
#include "quotes/userid.h"

#include <algorithm>
#include <stdexcept>

namespace quotes {

bool isUserId(std::string_view id)
{
    return id.size() == 6 && std::all_of(id.begin(), id.end(), [](char c) {
               // Zero and lower-case letters fail: "AB12C9" passes, "AB10C9" and "ab12c9" do not.
               return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

bool isUserColumn(std::string_view column)
{
    return column.size() == 7 && column[0] == 'C' && isUserId(column.substr(1));
}

std::string userColumn(std::string_view id)
{
    if (!isUserId(id))
        throw std::invalid_argument("Not a user id: \"" + std::string(id) + "\"");
    return "C" + std::string(id);
}

} // namespace quotes
