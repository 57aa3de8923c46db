#pragma once

#include <functional>
#include <string>

namespace pricing {

// The 35 characters a dealer id is drawn from: digits 1-9 and capital letters (no zero).
inline constexpr std::string_view kDealerIdAlphabet = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A fresh six-character dealer id drawn from the system's random source, each character
// uniformly from kDealerIdAlphabet, and not one for which `taken` answers true.
std::string makeDealerId(const std::function<bool(const std::string &)> &taken);

} // namespace pricing
