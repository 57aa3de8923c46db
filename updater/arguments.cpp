/*
 * Checks and normalizes the Ostrelle command line. parseArguments runs the price version, program
 * version and date through small character, digit and calendar checks, upper-cases the versions
 * and edition, and maps any unknown edition to "Qd". quoteAlias turns that edition code into its
 * quote alias. The letter and digit checks in allOf refuse every byte at or above 0x80, whatever
 * the locale.
 */
#include "updater/arguments.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace updater {
namespace {

bool allOf(std::string_view text, bool allowDot)
{
    return std::all_of(text.begin(), text.end(), [allowDot](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned cast keeps isalnum's argument in range, and the 0x80 test comes first so a
        // locale cannot admit accented letters.
        return u < 0x80 && (std::isalnum(u) || (allowDot && c == '.'));
    });
}

bool digits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view text)
{
    int n = 0;
    // Callers pass only checked digit strings of two or four characters, so n stays far from int
    // overflow.
    for (char c : text)
        n = n * 10 + (c - '0');
    return n;
}

// MM/dd/yyyy naming a day that exists.
bool validDate(std::string_view text)
{
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return false;
    const std::string_view mm = text.substr(0, 2), dd = text.substr(3, 2), yy = text.substr(6);
    if (!digits(mm) || !digits(dd) || !digits(yy))
        return false;
    const int month = number(mm), day = number(dd), year = number(yy);
    if (month < 1 || month > 12 || day < 1 || year < 1)
        return false;
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: "02/29/2000" is accepted, while "02/29/1900" is refused because 1900 is
    // divisible by 100 but not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<RunArguments> parseArguments(std::span<const std::string> args)
{
    // A missing edition is an empty one, which is the Qd edition.
    if (args.size() != 3 && args.size() != 4)
        return std::nullopt;
    const std::string &price = args[0], &program = args[1], &date = args[2];
    if (price.empty() || price.size() > 4 || !allOf(price, false))
        return std::nullopt;
    // A version begins with a letter or digit: "." and ".." are no versions, and they would
    // name the marker "._ABComplete.ADT".
    if (program.empty() || program.size() > 15 || !allOf(program, true) || program[0] == '.')
        return std::nullopt;
    if (!validDate(date))
        return std::nullopt;
    // Only a given fourth argument is upper-cased: "vtfa" becomes "VTFA", while "xyz" or a missing
    // edition falls to "Qd" below.
    std::string edition = args.size() == 4 ? upper(args[3]) : std::string();
    if (edition != "VM" && edition != "FA" && edition != "VT" && edition != "VTFA")
        edition = "Qd";
    return RunArguments{upper(price), upper(program), date, edition};
}

std::string quoteAlias(std::string_view editionCode)
{
    return editionCode == "VM" || editionCode == "FA" || editionCode == "VT" ||
                   editionCode == "VTFA"
               ? std::string(editionCode) + "Quotes"
               : std::string("QdQuotes");
}

} // namespace updater
