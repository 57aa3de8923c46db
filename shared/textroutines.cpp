// The string and number helpers of TDMQDCRoutines: pure functions of their arguments.

#include "shared/qdcroutines.h"

#include "platform/text/numbers.h"
#include "platform/text/strings.h"

bool TDMQDCRoutines::fIsInteger(const std::string &S) const
{
    return text::parseInt32(S).has_value();
}

bool TDMQDCRoutines::fIsShortInteger(const std::string &S) const
{
    const auto value = text::parseInt32(S);
    return value && *value >= -32768 && *value <= 32767;
}

bool TDMQDCRoutines::fIsFloatingPoint(const std::string &S) const
{
    // 999999.9 is the value that stands for "no number", so the text of that value is not one.
    constexpr double kNotANumber = 999999.9;
    return text::parseDouble(S).value_or(kNotANumber) != kNotANumber;
}

int TDMQDCRoutines::fIScan(char ch, const std::string &S, int fromPos) const
{
    if (fromPos < 1 || fromPos > static_cast<int>(S.size()))
        return 0;
    const auto found = S.find(ch, static_cast<size_t>(fromPos - 1));
    return found == std::string::npos ? 0 : static_cast<int>(found) + 1;
}

void TDMQDCRoutines::pSplitString(const std::string &S, char Separator,
                                  std::vector<std::string> *SubStrings) const
{
    if (!SubStrings || S.empty())
        return;
    std::vector<std::string> fields = text::split(S, Separator);
    // A trailing separator ends the last field; it does not open an empty one.
    if (S.back() == Separator)
        fields.pop_back();
    SubStrings->insert(SubStrings->end(), fields.begin(), fields.end());
}

std::string TDMQDCRoutines::pRemoveChar(const std::string &InString, char InChar) const
{
    return text::removeChar(InString, InChar);
}

std::string TDMQDCRoutines::fNeedBackSlash(const std::string &strSource) const
{
    if (strSource.empty() || strSource.back() == '/' || strSource.back() == '\\')
        return strSource;
    return strSource + '/';
}

void TDMQDCRoutines::pSeperateDirFromFile(const std::string &InValue, std::string &OutDirectory,
                                          std::string &OutFileName) const
{
    auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    // The file name is the last non-empty run between separators, with any separators that
    // follow it; a folder path therefore splits into its parent and its last folder name.
    size_t end = InValue.size();
    while (end > 0 && isSeparator(InValue[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && !isSeparator(InValue[start - 1]))
        --start;
    OutDirectory = InValue.substr(0, start);
    OutFileName = InValue.substr(start);
}

std::string TDMQDCRoutines::winVersionName(const VersionReport &report, bool &isVista)
{
    isVista = false;
    switch (report.platform) {
    case Platform::Win9x:
        if (report.major == 4 && report.minor == 0)
            return "95";
        if (report.major == 4 && report.minor == 10)
            return report.servicePack.size() >= 2 && report.servicePack[1] == 'A' ? "98SE" : "98";
        if (report.major == 4 && report.minor == 90)
            return "ME";
        return "Unknown";
    case Platform::WinNT:
        if (report.major <= 4)
            return "NT";
        if (report.major == 5 && report.minor == 0)
            return "2000";
        if (report.major == 5 && report.minor == 1)
            return "XP";
        isVista = true;
        return report.major == 6 ? "VISTA" : "Unknown";
    case Platform::Other:
        // Any other system runs the current install files, those named for Vista and later.
        isVista = true;
        break;
    case Platform::Win3x:
    case Platform::QueryFailed:
        break;
    }
    return "UNKNOWN";
}
