#pragma once

// Numbers in text, always in the C locale whatever the user's locale: "." before decimals,
// "," between thousands, no other grouping. Parsing and printing go through
// std::from_chars / std::to_chars, never through the C or C++ locale.
//
// Rounding works on the decimal value of a double (its shortest text that reads back to the
// same double), so 2.345 rounds as the decimal 2.345 and not as the binary number
// 2.34499999999999997 it is stored as. Halves go to the even neighbour.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// `value` rounded to `decimals` places (0..15), halves to the even neighbour, decided on the
// decimal value: roundHalfEven(52.5, 0) == 52, roundHalfEven(2.345, 2) == 2.34,
// roundHalfEven(0.375, 2) == 0.38. Returns the double nearest the rounded decimal.
// NaN and infinities come back unchanged.
double roundHalfEven(double value, int decimals);

// Whole currency units, halves to even: 52.5 -> 52, 102.5 -> 102, 53.5 -> 54.
inline double roundWhole(double value)
{
    return roundHalfEven(value, 0);
}
// Cents, halves to the even cent: 2.345 -> 2.34, 0.125 -> 0.12, 0.375 -> 0.38.
inline double roundCents(double value)
{
    return roundHalfEven(value, 2);
}

// Formats `value` into a picture mask of the kind "##,###.##", "###,###.##", "##.###",
// "#####.##" or "$##,###.##":
//  - "#" is a digit position shown blank when it would be a leading zero; "0" a digit position
//    always shown; the digit just before "." is always shown, so 0 gives "0.00";
//  - "," shows "," when a digit stands to its left, else a blank;
//  - "." is the decimal point; the number of "#"/"0" after it is the number of decimals, and
//    the value is rounded to them (halves to even, on the decimal value);
//  - any other character is copied.
// The result is as wide as the mask, digits right-aligned in it. A negative value puts "-"
// just before its first digit. A value too large for the mask is not cut: the extra digits
// (and their separators) widen the text to the left, so an amount is never shown wrong.
std::string formatMask(double value, std::string_view mask);

// formatMask with the leading and trailing blanks removed ("1,234.50").
std::string formatMaskTrimmed(double value, std::string_view mask);

// Integer digits with "," between thousands: "1234567" -> "1,234,567".
std::string groupThousands(std::string_view intDigits);

// Shortest text that reads back to the same double ("2.345", "52", "1e+20").
std::string formatDouble(double value);
// The general number format with 15 significant digits: fixed notation without trailing
// zeros while the value has at most 15 digits before the point and is 0.00001 or more in
// size ("3.5", "0.3" for 0.1 + 0.2, "123456789012345"), else scientific with the shortest
// exponent ("1E15", "1.5E-6"). 0 is "0".
std::string formatGeneral(double value);
// Fixed notation with exactly `decimals` places, rounded as roundHalfEven ("12.30").
std::string formatFixed(double value, int decimals);
std::string formatInteger(long long value);

// Integer text as the platform's conversion accepts it: optional leading blanks, an optional
// sign, then decimal digits, or "$" or "0x" followed by hexadecimal digits; nothing after.
// Empty on anything else or on overflow of 64 bits.
std::optional<long long> parseInteger(std::string_view s);
// parseInteger limited to the 32-bit range.
std::optional<std::int32_t> parseInt32(std::string_view s);
// Decimal floating-point text in the C locale: optional blanks around it, optional sign,
// digits with an optional "." and exponent. Empty on anything else, "inf" and "nan" included.
std::optional<double> parseDouble(std::string_view s);

// What a field with the picture `picture` ("$##,###.##", "##########", "#####.##") holds, as
// the dealer typed it, the same under every locale: blanks around it, a "$" first where the
// picture starts with one, at most as many digits before the point as the picture has "#"
// there, "," only between groups of three digits and only where the picture has one, and at
// most as many decimals after "." as the picture has. An empty text is 0; anything else
// ("12,50", "1.250,50", "12.505" for two decimals, "-5") is empty.
std::optional<double> parsePicture(std::string_view typed, std::string_view picture);
// Whether `typed` is a text of `picture` or the start of one: what a field refuses at the
// keystroke (a character with no place, a digit or decimal too many, a second point). A
// text that is only a start ("12,50" on the way to "12,500") is refused when it is taken.
bool picturePrefix(std::string_view typed, std::string_view picture);

} // namespace text
