#include "platform/text/display_format.h"

#include "platform/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace text {
namespace {

// A run of digit places: each place is a digit ('0' or '#'), and literal text may stand
// before any place but the first.
struct Places
{
    std::vector<char> digits;
    std::vector<std::string> before; // before[i]: literal text just before place i
};

// One section of a display format, split into the parts that frame the number.
struct Picture
{
    std::string prefix;
    std::string suffix;
    Places integer;
    Places decimals;
    bool grouping = false;
    bool hasDigits = false;
};

std::vector<std::string> splitSections(std::string_view format)
{
    std::vector<std::string> sections;
    std::string current;
    char quote = 0;
    for (char c : format) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.push_back(current);
    return sections;
}

Picture parsePicture(std::string_view section)
{
    Picture p;
    bool inDecimals = false;
    std::string pending; // literal text seen since the last digit place
    char quote = 0;
    auto addPlace = [&](char c) {
        Places &places = inDecimals ? p.decimals : p.integer;
        if (!p.hasDigits) {
            p.prefix = pending;
            places.before.push_back({});
        } else {
            places.before.push_back(pending);
        }
        places.digits.push_back(c);
        pending.clear();
        p.hasDigits = true;
    };
    for (char c : section) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                pending += c;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#') {
            addPlace(c);
        } else if (c == '.' && !inDecimals) {
            // A format may start with its decimal point (".00").
            if (!p.hasDigits)
                p.prefix = pending;
            p.hasDigits = true;
            inDecimals = true;
            pending.clear();
        } else if (c == ',' && p.hasDigits && !inDecimals) {
            p.grouping = true;
        } else {
            pending += c;
        }
    }
    if (p.hasDigits)
        p.suffix = pending;
    else
        p.prefix = pending;
    return p;
}

bool hasInnerLiterals(const Places &places)
{
    return std::any_of(places.before.begin(), places.before.end(),
                       [](const std::string &s) { return !s.empty(); });
}

// The integer digits laid right to left on the places; digits beyond the places go in front.
std::string layInteger(const Picture &p, std::string digits)
{
    const Places &places = p.integer;
    const auto firstZero = std::find(places.digits.begin(), places.digits.end(), '0');
    const size_t minDigits = size_t(places.digits.end() - firstZero);
    while (digits.size() > minDigits && digits.front() == '0')
        digits.erase(0, 1);
    while (digits.size() < minDigits)
        digits.insert(0, 1, '0');
    if (!hasInnerLiterals(places))
        return p.grouping ? groupThousands(digits) : digits;
    // Place k from the right takes digit k from the right; a literal prints when a digit
    // stands to its left.
    std::string out;
    const size_t n = places.digits.size();
    for (size_t k = 0; k < digits.size(); ++k) {
        out.insert(0, 1, digits[digits.size() - 1 - k]);
        const bool moreLeft = k + 1 < digits.size();
        if (k < n && moreLeft)
            out.insert(0, places.before[n - 1 - k]);
    }
    return out;
}

// The decimal digits laid left to right; trailing zeros beyond the last "0" place dropped.
std::string layDecimals(const Places &places, std::string digits)
{
    const auto lastZero = std::find(places.digits.rbegin(), places.digits.rend(), '0');
    const size_t minDigits = size_t(places.digits.rend() - lastZero);
    while (digits.size() > minDigits && digits.back() == '0')
        digits.pop_back();
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
        out += places.before[i] + digits[i];
    return out;
}

std::string formatWith(const Picture &p, double magnitude, bool negative)
{
    if (!p.hasDigits)
        return p.prefix;
    const std::string fixed = formatFixed(magnitude, int(p.decimals.digits.size()));
    std::string integer = fixed;
    std::string decimals;
    if (const size_t dot = fixed.find('.'); dot != std::string::npos) {
        integer = fixed.substr(0, dot);
        decimals = fixed.substr(dot + 1);
    }
    std::string number = layInteger(p, integer);
    decimals = layDecimals(p.decimals, decimals);
    if (!decimals.empty())
        number += '.' + decimals;
    const bool significant =
        std::any_of(fixed.begin(), fixed.end(), [](char c) { return c >= '1' && c <= '9'; });
    if (negative && significant)
        number.insert(0, 1, '-');
    return p.prefix + number + p.suffix;
}

} // namespace

std::string formatDisplay(double value, std::string_view format)
{
    const std::vector<std::string> sections = splitSections(format);
    if (value == 0.0 && sections.size() >= 3 && !sections[2].empty())
        return formatWith(parsePicture(sections[2]), 0.0, false);
    if (value < 0.0 && sections.size() >= 2 && !sections[1].empty())
        return formatWith(parsePicture(sections[1]), -value, false);
    return formatWith(parsePicture(sections[0]), std::fabs(value), value < 0.0);
}

std::string quoteLiteral(std::string_view literal)
{
    // Runs without a single quote go inside single quotes; a single quote inside double ones.
    std::string out;
    std::string run;
    auto flush = [&] {
        if (!run.empty())
            out += '\'' + run + '\'';
        run.clear();
    };
    for (char c : literal) {
        if (c == '\'') {
            flush();
            out += "\"'\"";
        } else {
            run += c;
        }
    }
    flush();
    return out;
}

std::string formatUnformatted(double value)
{
    return formatGeneral(value);
}

} // namespace text
