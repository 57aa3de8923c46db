#pragma once

#include <string>

namespace shared {

// A number in plain decimal notation: at most 15 significant digits, never an exponent, no
// trailing zeros after the point and no point without decimals, "." before the decimals in
// every locale: 12.5 -> "12.5", 3 -> "3", 1e20 -> "100000000000000000000",
// 0.0000015 -> "0.0000015", -0.1 -> "-0.1", 0.1 + 0.2 -> "0.3".
std::string plainDecimal(double value);

} // namespace shared
