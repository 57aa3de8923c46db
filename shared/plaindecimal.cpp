/*
 * Formats a double without exponent: std::to_chars, which ignores the locale, rounds it to 15
 * significant digits in scientific form, the digits lose trailing zeros, and the exponent places
 * the point; non-finite values fall back to std::to_string.
 */
#include "shared/plaindecimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace shared {

std::string plainDecimal(double value)
{
    if (!std::isfinite(value))
        return std::to_string(value);
    if (value == 0)
        return "0";
    // "d.dddddddddddddde+XX": the 15 significant digits and the power of ten of the first.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                   std::chars_format::scientific, 14)
                         .ptr;
    const std::string scientific(buffer, end);
    const auto e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (exponent < 0) {
        // 0.0000015: digits "15", exponent -6, so five zeros follow "0." before them.
        out = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else {
        const std::size_t whole = std::size_t(exponent) + 1;
        // 12.5: digits "125", exponent 1, two whole digits, so "12.5"; for 1e20 the single digit
        // gets 20 zeros appended.
        if (digits.size() <= whole)
            out = digits + std::string(whole - digits.size(), '0');
        else
            out = digits.substr(0, whole) + "." + digits.substr(whole);
    }
    return value < 0 ? "-" + out : out;
}

} // namespace shared
