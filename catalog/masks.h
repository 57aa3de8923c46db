#pragma once

// How a compatibility mask is read: one character per 1-based number of another catalog
// entity, where only "Y" allows.

#include <string_view>

namespace catalog {

// Position n holds "Y"; a position below 1 or beyond the end refuses, so an empty mask refuses
// everything.
inline bool maskAllows(std::string_view mask, int n)
{
    return n >= 1 && std::size_t(n) <= mask.size() && mask[std::size_t(n) - 1] == 'Y';
}

// A mask that restricts only when it is not empty and the number is above 0.
inline bool optionalMaskAllows(std::string_view mask, int n)
{
    return mask.empty() || n <= 0 || maskAllows(mask, n);
}

// A cabinet mask: a first character "A" allows all ("ALL"); otherwise as maskAllows.
inline bool cabinetMaskAllows(std::string_view mask, int n)
{
    return (!mask.empty() && mask[0] == 'A') || maskAllows(mask, n);
}

} // namespace catalog
