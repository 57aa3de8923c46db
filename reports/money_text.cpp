#include "reports/qr.h"

#include "platform/text/display_format.h"

// The part lines' money text. The mask "##,###.##" shows its digit places blank when leading
// and "," between thousands, so after trimming 0.5 is ".50" and 1234.5 "1,234.50"; an amount
// of 100,000 or more keeps every digit ("123,456.00") and a negative one a leading "-".
std::string TQR::PriceS(double Num)
{
    return text::formatDisplay(Num, "#,###.00");
}

std::string TQR::fixStr(const std::string &S, int Len)
{
    const size_t len = size_t(std::max(0, Len));
    return S.size() > len ? S.substr(0, len) : S + std::string(len - S.size(), ' ');
}

std::string TQR::PadStr(const std::string &S, int Len, int RightPad)
{
    return fixStr(S, Len) + std::string(size_t(std::max(0, RightPad)), ' ');
}
