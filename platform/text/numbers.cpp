/*
 * Rounds and formats doubles by working on decimal digit text: roundDecimal takes the shortest
 * round-trip scientific text from std::to_chars, rounds its digits half to even and returns sign
 * plus digits, which roundHalfEven, formatFixed and formatMask then place around a decimal point.
 * Parsing wraps std::from_chars with explicit handling of blanks, signs and hexadecimal prefixes.
 * parsePicture and picturePrefix derive a PictureShape from a picture, split the typed text at the
 * point, and check the grouping of the whole part with wholeFits, differing only in whether a
 * short last group is allowed. The C and C++ locale are not consulted.
 */
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <vector>

namespace text {

namespace {

// A value rounded to a number of decimals, as the integer value * 10^decimals in decimal
// digits (no leading zeros beyond one "0") and a sign.
struct Decimal
{
    // Cleared when the rounded value is zero, so -0.001 at two decimals gives "0" and no "-".
    bool negative = false;
    std::string digits; // at least decimals + 1 digits
};

// Adds one with carry and returns whether the carry created a new leading digit: "129" becomes
// "130" (false), "999" becomes "1000" (true).
bool incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// Rounds the shortest decimal text of `value` to `decimals` places, halves to even.
Decimal roundDecimal(double value, int decimals)
{
    Decimal result;
    char buf[64];
    // Shortest round-trip digits in scientific form: d.ddddde[+-]xx
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    (void)ec;
    std::string_view s(buf, end - buf);
    if (!s.empty() && s.front() == '-') {
        result.negative = true;
        s.remove_prefix(1);
    }
    // For 2.345 the text is "2.345e+00": digits "2345", exponent 0, one digit before the point.
    const auto e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    const int pointPos = exponent + 1; // digits before the decimal point
    // keep counts the digits that lie left of the rounding position. For 2.345 at two decimals
    // keep is 3: kept "234", dropped "5", an exact half with even 4, so 2.34. For 0.375
    // ("3.75e-01") keep is 2: kept "37", odd, so "38".
    const int keep = pointPos + decimals;
    std::string kept;
    // 52 at two decimals: digits "52", keep 4, padded to "5200".
    if (keep >= int(digits.size())) {
        kept = digits + std::string(keep - digits.size(), '0');
    } else if (keep < 0) {
        kept = "0";
    } else {
        kept = digits.substr(0, keep);
        const std::string_view dropped = std::string_view(digits).substr(keep);
        const bool moreThanHalf =
            dropped.front() > '5' ||
            (dropped.front() == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
        const bool half = dropped.front() == '5' && !moreThanHalf;
        // Computed before kept is filled in, so an empty kept counts as the even digit 0: 0.005 at
        // two decimals (keep 0) stays 0, while 0.006 rounds up to "1", that is 0.01.
        const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
        if (kept.empty())
            kept = "0";
        if (moreThanHalf || (half && lastOdd))
            incrementDigits(kept);
    }
    const auto firstNonZero = kept.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        kept = "0";
        result.negative = false;
    } else {
        kept.erase(0, firstNonZero);
    }
    // Pads so at least one digit precedes the point: "38" at two decimals becomes "038".
    if (int(kept.size()) < decimals + 1)
        kept.insert(0, std::string(decimals + 1 - kept.size(), '0'));
    result.digits = std::move(kept);
    return result;
}

bool isDigitPosition(char c)
{
    return c == '#' || c == '0';
}

} // namespace

// A comma goes before index i when the digits left from i are a multiple of three: "1234567" gets
// commas before indexes 1 and 4. Expects digits only, no sign.
std::string groupThousands(std::string_view intDigits)
{
    std::string out;
    const int n = int(intDigits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += intDigits[i];
    }
    return out;
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = std::clamp(decimals, 0, 15);
    const Decimal d = roundDecimal(value, decimals);
    // Rebuilding as digits with a negative exponent ("234e-2") lets from_chars return the double
    // nearest the rounded decimal.
    std::string text = (d.negative ? "-" : "") + d.digits + "e-" + std::to_string(decimals);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return formatDouble(value);
    decimals = std::clamp(decimals, 0, 15);
    const Decimal d = roundDecimal(value, decimals);
    std::string out = d.negative ? "-" : "";
    // digits holds at least decimals + 1 characters, so intLen is at least 1.
    const std::size_t intLen = d.digits.size() - decimals;
    out += d.digits.substr(0, intLen);
    if (decimals > 0)
        out += "." + d.digits.substr(intLen);
    return out;
}

std::string formatMask(double value, std::string_view mask)
{
    const auto dot = mask.find('.');
    const std::string_view intMask = mask.substr(0, dot);
    // fracMask keeps the "." itself, which is copied to the output unchanged.
    const std::string_view fracMask =
        dot == std::string_view::npos ? std::string_view() : mask.substr(dot);
    const int decimals = int(std::count_if(fracMask.begin(), fracMask.end(), isDigitPosition));
    // A non-finite value is formatted as 0.
    const Decimal d = roundDecimal(std::isfinite(value) ? value : 0.0, decimals);
    const std::string intDigits = d.digits.substr(0, d.digits.size() - decimals);
    std::string_view fracDigits = std::string_view(d.digits).substr(intDigits.size());

    // Integer part, right to left. The digit just before "." is always shown.
    std::string intOut(intMask);
    int remaining = int(intDigits.size());
    if (intDigits == "0")
        remaining = 0; // a lone zero is shown only at the last position (below)
    // True until the rightmost digit position before "." has been handled.
    bool lastDigitPosition = true;
    int firstShown = -1; // index in intOut of the leftmost digit written
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
        const char c = intMask[i];
        if (isDigitPosition(c)) {
            if (remaining > 0) {
                intOut[i] = intDigits[--remaining];
                firstShown = i;
            } else if (c == '0' || lastDigitPosition) {
                intOut[i] = '0';
                firstShown = i;
            } else {
                intOut[i] = ' ';
            }
            lastDigitPosition = false;
        } else if (c == ',') {
            // The comma shows when digits remain to place or a "0" position further left will be
            // shown. Example: 1234 in "##,###.##" fills 4, 3, 2, then "," (one digit remains),
            // then 1, then a blank: " 1,234.00".
            bool digitLeft = remaining > 0;
            for (int j = i - 1; j >= 0 && !digitLeft; --j)
                digitLeft = intMask[j] == '0';
            intOut[i] = digitLeft ? ',' : ' ';
        }
    }
    // Also taken when the mask has no digit position before "." and the value is non-zero.
    // Example: 123456 in "$##,###.##" leaves one digit over, so the text becomes "$123,456.00".
    if (remaining > 0 || (lastDigitPosition && intDigits != "0")) {
        // Too large for the mask (or a mask without integer positions): show every digit.
        const bool grouped = intMask.find(',') != std::string_view::npos;
        std::string prefix;
        for (char c : intMask)
            if (!isDigitPosition(c) && c != ',' && c != ' ')
                prefix += c;
        intOut = prefix + (grouped ? groupThousands(intDigits) : intDigits);
        firstShown = int(prefix.size());
    }
    if (d.negative) {
        // The minus takes the blank left of the first digit so the width is kept: -5 in "##.##"
        // gives "-5.00"; with no blank there it is inserted and widens the text.
        if (firstShown > 0 && intOut[firstShown - 1] == ' ')
            intOut[firstShown - 1] = '-';
        else
            intOut.insert(firstShown < 0 ? intOut.size() : std::size_t(firstShown), "-");
    }

    std::string fracOut(fracMask);
    for (char &c : fracOut) {
        if (isDigitPosition(c)) {
            // fracDigits holds exactly one digit per "#" or "0" after the point, and a "#" here
            // shows its digit even when it is zero.
            c = fracDigits.front();
            fracDigits.remove_prefix(1);
        }
    }
    return intOut + fracOut;
}

std::string formatMaskTrimmed(double value, std::string_view mask)
{
    return std::string(trimBlanks(formatMask(value, mask)));
}

std::string formatGeneral(double value)
{
    // Non-finite values get the to_chars spelling; zero of either sign gives "0".
    if (value == 0 || !std::isfinite(value))
        return value == 0 ? "0" : formatDouble(value);
    // d.dddddddddddddde[+-]x: the 15 significant digits and the power of ten of the first.
    char buf[64];
    // Precision 14 gives 15 significant digits, so 0.1 + 0.2 prints as "3.00000000000000e-01" and
    // trims to "0.3".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    (void)ec;
    const std::string sci(buf, end);
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string digits = sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    digits.erase(1, 1); // the point
    const int exponent = std::stoi(sci.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = negative ? "-" : "";
    // With 15 significant digits, exponent 15 is the first with more integer digits than can be
    // shown: 1e15 gives "1E15", 1.5e-6 gives "1.5E-6".
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return out + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const std::size_t intLen = std::size_t(exponent) + 1;
    // 1200 has digits "12" and exponent 3, so two zeros are added.
    if (digits.size() <= intLen)
        return out + digits + std::string(intLen - digits.size(), '0');
    return out + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

std::string formatDouble(double value)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::string formatInteger(long long value)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::optional<long long> parseInteger(std::string_view s)
{
    // Only spaces are skipped, and only before the number; any trailing character fails the
    // full-length check below.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Refuses a second sign, a sign after "$" or "0x", and a prefix with no digits such as "0x"
    // alone.
    if (s.empty() || s.front() == '+' || s.front() == '-')
        return std::nullopt;
    unsigned long long magnitude = 0;
    // The magnitude is read unsigned so the sign can be applied with its own limits; overflow
    // shows as a non-zero ec.
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    constexpr auto maxPositive =
        static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (negative) {
        // The negative side allows one more than the positive: "-9223372036854775808" gives the
        // minimum without negating a value that does not fit.
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        return magnitude == maxPositive + 1 ? std::numeric_limits<long long>::min()
                                            : -static_cast<long long>(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return static_cast<long long>(magnitude);
}

std::optional<std::int32_t> parseInt32(std::string_view s)
{
    const auto v = parseInteger(s);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() ||
        *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<double> parseDouble(std::string_view s)
{
    s = trimBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Digits or a point must come first: no "inf", "nan", hexadecimal or a second sign.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.'))
        return std::nullopt;
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    // The sign is applied after parsing, so "-0" gives negative zero; from_chars in general format
    // also takes an exponent such as "1e5".
    return negative ? -v : v;
}

namespace {

struct PictureShape
{
    bool currency = false, grouped = false;
    std::size_t whole = 0, decimals = 0;
};

// Only "#" is counted, "0" not; currency is set only by a leading "$". "$##,###.##" gives
// currency, grouped, whole 5, decimals 2.
PictureShape shapeOf(std::string_view picture)
{
    PictureShape p;
    p.currency = !picture.empty() && picture.front() == '$';
    const std::size_t point = picture.find('.');
    for (std::size_t i = 0; i < picture.size(); ++i) {
        if (picture[i] == ',')
            p.grouped = true;
        else if (picture[i] == '#')
            ++(point != std::string_view::npos && i > point ? p.decimals : p.whole);
    }
    return p;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The whole part: plain digits, or, in a grouped picture, groups of three after a first of
// one to three. `complete` false lets the last group be still short, as while typing.
bool wholeFits(std::string_view w, const PictureShape &p, bool complete)
{
    std::vector<std::string_view> groups;
    // Text without commas is one group, and empty text one empty group, which passes.
    for (std::size_t from = 0;;) {
        const std::size_t comma = w.find(',', from);
        groups.push_back(w.substr(from, comma - from));
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    if (groups.size() > 1 && !p.grouped)
        return false;
    std::size_t digits = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::string_view group = groups[g];
        if (!std::all_of(group.begin(), group.end(), isDigit))
            return false;
        digits += group.size();
        if (groups.size() == 1)
            continue;
        const bool last = g + 1 == groups.size();
        // The first group needs one to three digits, later ones exactly three, except a short last
        // group while typing. "1,234" passes; "12,50" passes only with complete false; "1,2345"
        // and ",123" never pass.
        if (g == 0 ? group.empty() || group.size() > 3
                   : group.size() > 3 || (group.size() < 3 && (!last || complete)))
            return false;
    }
    // Commas are not counted: "12,345" has 5 digits and fits a whole of 5.
    return digits <= p.whole;
}

// The text without its blanks and "$", and the parts before and after the point; false when
// a character has no place in the picture.
bool split(std::string_view typed, const PictureShape &p, std::string_view &whole,
           std::optional<std::string_view> &decimals)
{
    // Blanks inside the text ("1 234") stay and fail the digit checks.
    typed = trimBlanks(typed);
    if (p.currency && !typed.empty() && typed.front() == '$')
        typed.remove_prefix(1);
    const std::size_t point = typed.find('.');
    whole = typed.substr(0, point);
    decimals.reset();
    if (point == std::string_view::npos)
        return true;
    if (p.decimals == 0)
        return false;
    decimals = typed.substr(point + 1);
    // An empty decimal part, as in "12.", is allowed.
    return decimals->size() <= p.decimals &&
           std::all_of(decimals->begin(), decimals->end(), isDigit);
}

} // namespace

std::optional<double> parsePicture(std::string_view typed, std::string_view picture)
{
    const PictureShape p = shapeOf(picture);
    std::string_view whole;
    std::optional<std::string_view> decimals;
    if (!split(typed, p, whole, decimals) || !wholeFits(whole, p, true))
        return std::nullopt;
    if (whole.empty() && (!decimals || decimals->empty()))
        return trimBlanks(typed).empty() ? std::optional<double>(0) : std::nullopt;
    std::string plain;
    for (const char c : whole)
        if (c != ',')
            plain += c;
    if (decimals)
        plain += "." + std::string(*decimals);
    // The text is rebuilt without commas, "1,234.5" as "1234.5", before the double is parsed.
    return parseDouble(plain);
}

bool picturePrefix(std::string_view typed, std::string_view picture)
{
    const PictureShape p = shapeOf(picture);
    std::string_view whole;
    std::optional<std::string_view> decimals;
    // A short last group is allowed only until "." is typed: "12,50" passes, "12,50." does not.
    return split(typed, p, whole, decimals) && wholeFits(whole, p, decimals.has_value());
}

} // namespace text
