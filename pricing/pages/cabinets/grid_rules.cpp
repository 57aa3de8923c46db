/*
 * Holds the part grid's widget-free rules. A fixed table gives each side number the side it
 * toggles to. A typed quantity is first checked as a 32-bit whole number and then against the
 * range 1 to 999, and each failure comes with its own message. The add-on dialog's browse or edit
 * mode becomes one set of enable flags.
 */
#include "pricing/pages/cabinets/grid_rules.h"

#include <cctype>
#include <climits>
#include <map>

namespace pricing {

int fGetNextSideValue(int Value)
{
    // Following the table, 1 goes to 4, 4 to 5, 5 to 3 and 3 back to 4, so after the first press
    // the cycle never returns to 1; 2 goes to 7 and then 7 and 8 swap.
    static const std::map<int, int> next{
        {1, 4},   {2, 7},   {3, 4},   {4, 5},   {5, 3},   {6, 3},   {7, 8},   {8, 7},
        {13, 14}, {14, 15}, {15, 14}, {16, 17}, {17, 18}, {18, 17}, {22, 23}, {23, 24},
        {24, 25}, {25, 26}, {26, 23}, {27, 28}, {28, 29}, {29, 30}, {30, 31}, {31, 28}};
    const auto at = next.find(Value);
    // Any number missing from the table, such as 0 or 9, comes back unchanged.
    return at == next.end() ? Value : at->second;
}

namespace {

// An optional sign and decimal digits, within the 32-bit range.
std::optional<long long> wholeNumber(const std::string &s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // An empty string, or a lone "+" or "-", has no digits and is refused.
    if (i == s.size())
        return std::nullopt;
    long long value = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
        // Digits stop being taken once the value passes INT_MAX + 1, which is the magnitude of
        // INT_MIN, so long inputs cannot overflow a long long.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // The sign is applied before this check, so "-2147483648" is taken while "2147483648" is
    // refused here.
    if (value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return value;
}

} // namespace

QuantityOverride quantityOverride(const std::string &typed)
{
    const std::optional<long long> n = wholeNumber(typed);
    if (!n)
        return {std::nullopt, "'" + typed + "' is not a valid integer value"};
    // "0" and "1000" get this message; " 5" with a space fails the digit test and gets the
    // conversion message.
    if (*n < 1 || *n > 999)
        return {std::nullopt, "InValid Value: value must be between 1 and 999"};
    return {int(*n), ""};
}

AddOnsEnables addOnsEnables(bool browse)
{
    // The values fill the fields in declared order, so browse turns on add, edit, remove, done and
    // grid, and turns off the other four.
    return {browse, browse, browse, browse, browse, !browse, !browse, !browse, !browse};
}

} // namespace pricing
