#include "quotes/userid.h"

#include <algorithm>

namespace quotes {

bool isUserId(std::string_view id)
{
    return id.size() == 6 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

} // namespace quotes
