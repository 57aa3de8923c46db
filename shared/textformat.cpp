// Text formatting for amounts and fixed widths; pure functions of their arguments.

#include "shared/qdcroutines.h"

#include "shared/plaindecimal.h"

std::string TDMQDCRoutines::fConvertStrToCurrency(double Invalue)
{
    std::string s = shared::plainDecimal(Invalue);
    const auto point = s.find('.');
    if (point == std::string::npos)
        return s + ".00";
    // Amounts get exactly two decimals by truncation: the text "12.345" gives "12.34", "2.5" gives
    // "2.50" (point + 3 - size adds one zero), and "7" gives "7.00".
    s.resize(std::min(s.size(), point + 3)); // further decimals are cut, not rounded
    return s + std::string(point + 3 - s.size(), '0');
}

std::string TDMQDCRoutines::fPadLeftSideOfString(int InCt, const std::string &Instr,
                                                 const std::string &InChar)
{
    // A negative width counts as 0. InChar goes outside the padding: width 5, "ab" and "$" give "$
    // ab". Text already as wide is not cut.
    const std::size_t width = InCt > 0 ? std::size_t(InCt) : 0;
    return InChar + std::string(width > Instr.size() ? width - Instr.size() : 0, ' ') + Instr;
}

std::string TDMQDCRoutines::fPadRightSideOfString(int InCt, const std::string &Instr,
                                                  const std::string &InChar)
{
    // Mirrors the left pad: width 5, "ab" and "$" give "ab   $".
    const std::size_t width = InCt > 0 ? std::size_t(InCt) : 0;
    return Instr + std::string(width > Instr.size() ? width - Instr.size() : 0, ' ') + InChar;
}

std::string TDMQDCRoutines::fPadStringToLeftSpecial(int InCt, const std::string &Instr,
                                                    const std::string &InChar)
{
    // The empty case returns at once; otherwise the loop below could never grow s and would not
    // end.
    if (InChar.empty())
        return Instr;
    std::string s = Instr;
    // Whole copies of InChar are prepended, so a longer InChar can pass the width: 5, "abc" and
    // "xy" give "xyxyabc".
    while (static_cast<int>(s.size()) < InCt)
        s = InChar + s;
    return s;
}
