// Build and attribute descriptions: a description mask filled with a part's dimensions,
// edge codes, attribute, name and categories. Pure functions of their arguments.

#include "shared/qdcroutines.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "shared/plaindecimal.h"

#include <cmath>
#include <numeric>

namespace {

// Every text these routines return is cut to at most this many characters.
constexpr std::size_t kMaxText = 255;

std::string cut(std::string s)
{
    if (s.size() > kMaxText)
        s.resize(kMaxText);
    return s;
}

// A non-empty text replaces every placeholder; an empty one removes the first of `removals`
// everywhere, then the next, and so on.
std::string fill(std::string s, const std::string &placeholder, const std::string &value,
                 std::initializer_list<std::string> removals)
{
    // A filled text is cut at once, so a long value cannot push the mask past the limit.
    if (!value.empty())
        return cut(text::replaceAll(s, placeholder, value));
    // Removals run in the given order, so the forms with a space go first. For example, "Door %P
    // Left" with an empty name loses " %P" and becomes "Door Left", not "Door  Left".
    for (const std::string &r : removals)
        s = text::replaceAll(s, r, "");
    return s;
}

// "%P" and the categories, 7 to 20 first and 1 to 6 after them, so that "%1" never matches
// inside "%10".."%20".
std::string fillNameAndCategories(std::string s, const std::string &partName,
                                  const TDMQDCRoutines::DescCategories &cat)
{
    s = fill(s, "%P", partName, {" %P", "%P ", "%P"});
    for (int n : {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 1, 2, 3, 4, 5, 6}) {
        const std::string p = "%" + std::to_string(n);
        // Category n is cat[n - 1], so DescCategories must hold at least 20 entries.
        s = fill(s, p, cat[std::size_t(n - 1)], {" " + p, p + " ", p});
    }
    return s;
}

} // namespace

std::vector<TDMQDCRoutines::FractionEntry> TDMQDCRoutines::pLoadFractArray()
{
    // Entry 0 covers exactly 0, so a zero fraction yields an empty text.
    std::vector<FractionEntry> table{{"", 0, 0}};
    for (int k = 1; k < 32; ++k) {
        const int divisor = std::gcd(k, 32);
        // The fraction is reduced by the gcd: k = 12 gives gcd 4 and "3/8".
        FractionEntry e{std::to_string(k / divisor) + "/" + std::to_string(32 / divisor)};
        // k/32 inch is k * 312.5 ten-thousandths.
        if (k % 2 == 1) {
            // For odd k the exact value ends in a half, as with k = 1 and 312.5, so the range is
            // 312..313.
            e.low = (k * 3125 - 5) / 10;
            e.high = (k * 3125 + 5) / 10;
        } else {
            const int centre = k * 3125 / 10;
            // Sixteenths that are not eighths get plus or minus 5: k = 2 gives 620..630. Eighths
            // must match exactly: k = 4 gives 1250 only.
            const int spread = k % 4 == 2 ? 5 : 0;
            e.low = centre - spread;
            e.high = centre + spread;
        }
        table.push_back(e);
    }
    return table;
}

std::string TDMQDCRoutines::fGetFraction(double InValue)
{
    // Rounding is to whole ten-thousandths, halves to even. For example, 0.375 becomes 3750, which
    // matches "3/8". 0.3 becomes 3000, which lies between the ranges, so the result is "?/?".
    const double tenThousandths = text::roundHalfEven(InValue * 10000, 0);
    for (const FractionEntry &e : pLoadFractArray())
        if (tenThousandths >= e.low && tenThousandths <= e.high)
            return e.text;
    return "?/?";
}

std::string TDMQDCRoutines::fGetADimens(double InValue)
{
    const double value = text::roundHalfEven(InValue, 4);
    if (value <= 0)
        return std::string();
    const double whole = std::floor(value);
    const double fraction = text::roundHalfEven(value - whole, 4);
    // For example, 2.375 gives "2 3/8", and 0.5 gives "1/2" with no leading space.
    std::string out = whole > 0 ? shared::plainDecimal(whole) : std::string();
    if (fraction > 0)
        out += (out.empty() ? "" : " ") + fGetFraction(fraction);
    return out;
}

std::string TDMQDCRoutines::fGetBuildDesc(const BuildDescArgs &a)
{
    const double dims[3] = {a.InThickness + a.InTDimensChg, a.InWidth + a.InWDimensChg,
                            a.InHeight + a.InHDimensChg};
    std::string texts[3];
    int above = 0;
    for (int i = 0; i < 3; ++i) {
        if (dims[i] <= 0)
            continue;
        ++above;
        // Metric with conversion gives millimetres to one place: 1.5 becomes 38.1.
        if (a.InMetric && a.InConvert)
            texts[i] = shared::plainDecimal(text::roundHalfEven(dims[i] * 25.4, 1));
        else if (a.InShowDecimal)
            texts[i] = shared::plainDecimal(text::roundHalfEven(dims[i], 4));
        else
            texts[i] = fGetADimens(dims[i]);
    }

    std::string s = cut(a.InMask);
    // With fewer than two positive dimensions, the mask's 'X' separators are removed.
    if (above < 2)
        s = text::removeChar(s, 'X');
    const char *letters[3] = {"T", "W", "H"};
    for (int i = 0; i < 3; ++i) {
        const std::string p = std::string("%") + letters[i];
        const std::string pp = p + letters[i];
        s = fill(s, p, texts[i], {pp + " X ", p + " X ", pp + " ", p + " ", pp, p});
    }
    s = fill(s, "%EW", a.InWidthEdgeCode, {"%EW"});
    s = fill(s, "%EH", a.InHeightEdgeCode, {"%EH"});
    s = fill(s, "%A", a.InAttrDesc, {" %A", "%A ", "%A"});
    s = text::trim(fillNameAndCategories(s, a.InPartName, a.InCat));
    // A mask that fills to nothing falls back to the trimmed attribute description.
    if (s.empty())
        s = text::trim(a.InAttrDesc);
    return cut(s);
}

std::string TDMQDCRoutines::fGetAttribDesc(const std::string &InMask, const std::string &InPartName,
                                           const DescCategories &InCat)
{
    return cut(text::trim(fillNameAndCategories(cut(InMask), InPartName, InCat)));
}
