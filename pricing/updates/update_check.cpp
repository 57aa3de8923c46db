/*
 * Turns the maker's version file into values and decisions, with no windows or transfers involved.
 * readVersionFile fills a VersionFile from three INI sections. decide compares it with the
 * installed versions, and noticeLines, versionKind and daysBetween build the text of the notice
 * that decision leads to. informationShows and refusedFileName guard the information notice and
 * the names of downloaded files, and totalMegabytes and progressLabels turn byte counts into the
 * download window's labels through one half-to-even rounding.
 */
#include "pricing/updates/update_check.h"

#include "platform/text/dates.h"
#include "platform/text/ini.h"
#include "platform/text/numbers.h"

#include <cmath>

namespace pricing::updates {

VersionFile readVersionFile(const std::filesystem::path &file, const std::string &defaultPassword)
{
    const text::IniFile ini(file);
    VersionFile v;
    // Each field's current value is passed as the default, so a missing key leaves the struct's
    // default in place, e.g. programVersion stays "3.04".
    auto read = [&](const char *section, const char *key, std::string &value) {
        value = ini.readString(section, key, value);
    };
    // Set before the read, so a file without "Password" keeps `defaultPassword`.
    v.password = defaultPassword;
    read("CurrentVersion", "VersionData", v.priceVersion);
    read("CurrentVersion", "ProgramVersion", v.programVersion);
    read("CurrentVersion", "EffectiveDate", v.effectiveDate);
    read("CurrentVersion", "CurrentDate", v.currentDate);
    read("CurrentVersion", "VersionType", v.versionType);
    read("CurrentVersion", "Password", v.password);
    read("DownLoad", "WindowsName", v.windowsName);
    read("DownLoad", "VistaName", v.vistaName);
    read("Information", "InfoStartDate", v.infoStartDate);
    read("Information", "InfoEndDate", v.infoEndDate);
    read("Information", "InfoText", v.infoText);
    // All values are read even from a file that is not a version file; the check only fills
    // notAVersionFile, naming the missing section before a missing VersionData.
    if (!ini.sectionExists("CurrentVersion"))
        v.notAVersionFile = "no [CurrentVersion] section";
    else if (!ini.valueExists("CurrentVersion", "VersionData"))
        v.notAVersionFile = "no VersionData";
    return v;
}

Decision decide(const std::string &localPriceVersion, const std::string &localProgramVersion,
                const VersionFile &file)
{
    // An update exists when either version is behind, e.g. local "3.04"/"AB" against the file's
    // "3.04"/"AC". The dates are parsed only after this, so an up-to-date file with unreadable
    // dates still gives 1.
    if (localPriceVersion >= file.priceVersion && localProgramVersion >= file.programVersion)
        return {1, {}};
    const auto effective = text::parseMDY(file.effectiveDate);
    if (!effective)
        return {0, "EffectiveDate " + file.effectiveDate};
    const auto current = text::parseMDY(file.currentDate);
    if (!current)
        return {0, "CurrentDate " + file.currentDate};
    // The maker's today on or after the effective date gives 3, earlier gives 2.
    return {*current >= *effective ? 3 : 2, {}};
}

std::string versionKind(const std::string &versionType)
{
    static const char *const kinds[] = {"Unknown", "Price Change", "Product Change",
                                        "Program Change", "PATCH => URGENT"};
    const auto n = text::parseInt32(versionType);
    // Anything that does not parse, or falls outside 0 to 4 (e.g. "7"), gives the empty text.
    return n && *n >= 0 && *n <= 4 ? kinds[*n] : "";
}

long long daysBetween(const std::string &from, const std::string &to)
{
    const auto a = text::parseMDY(from);
    const auto b = text::parseMDY(to);
    // The difference is rounded with llround, so a half day rounds away from zero.
    return a && b ? static_cast<long long>(std::llround(*b - *a)) : 0;
}

std::vector<std::string> noticeLines(int msgType, const std::string &programName,
                                     const VersionFile &file)
{
    // Program version followed by price version, e.g. "3.04" and "AC" give "3.04AC".
    const std::string version = file.programVersion + file.priceVersion;
    const std::string kind = versionKind(file.versionType);
    // Only type 2 gets the announcement; any other type gets the out-of-date lines with the days
    // past.
    if (msgType == 2)
        return {"There is new version of " + programName + " ( " + version + " ) ",
                "This new version is a/an " + kind,
                "Effective " + file.effectiveDate + " and is available for download"};
    return {"Your version of " + programName + " is out of Date. ",
            "There is a new version available for download.",
            "It is (" + version + ") " + "and went into effect on " + file.effectiveDate + ".",
            "This new version is a " + kind,
            "You are currently " +
                std::to_string(daysBetween(file.effectiveDate, file.currentDate)) +
                " days past effective date."};
}

bool informationShows(const VersionFile &file, std::string *unreadable)
{
    if (file.infoText.empty())
        return false;
    const std::pair<const char *, const std::string *> dates[] = {
        {"InfoStartDate", &file.infoStartDate},
        {"InfoEndDate", &file.infoEndDate},
        {"CurrentDate", &file.currentDate}};
    text::DateTime values[3] = {};
    // Dates are read in the order start, end, current; the first unreadable one is named and stops
    // the check.
    for (int i = 0; i < 3; ++i) {
        const auto value = text::parseMDY(*dates[i].second);
        if (!value) {
            if (unreadable)
                *unreadable = std::string(dates[i].first) + " " + *dates[i].second;
            return false;
        }
        values[i] = *value;
    }
    // Both ends are included, and a start after the end never shows.
    return values[0] <= values[2] && values[2] <= values[1];
}

std::optional<std::string> refusedFileName(const std::string &name)
{
    if (name.empty())
        return "no file name given";
    if (name.size() > 15)
        return "the file name " + name + " is longer than 15 characters";
    if (name.front() == '.')
        return "the file name " + name + " starts with \".\"";
    // Unsigned, so bytes above 0x7f are not taken as negative and refused as control characters.
    for (const unsigned char c : name) {
        if (c == '/' || c == '\\')
            return "the file name " + name + " names a folder";
        if (c < 0x20 || c == 0x7f)
            return "the file name has a control character";
    }
    return std::nullopt;
}

namespace {

// `numerator` / `denominator` rounded to a whole number, halves to even (both above 0).
std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t q = numerator / denominator;
    // E.g. 250/100: q 2 and twice 100 equals the denominator, q is even, so 2 is kept; 350/100
    // moves 3 up to 4.
    const std::int64_t twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 != 0))
        ++q;
    return q;
}

// Hundredths of a megabyte of 1,048,576 bytes, halves to even.
std::int64_t centiMegabytes(std::int64_t bytes)
{
    // E.g. 1,572,864 bytes give 157,286,400 / 1,048,576 = 150 hundredths, exactly 1.50 MB.
    return bytes > 0 ? divideHalfEven(bytes * 100, 1048576) : 0;
}

std::string twoDecimals(std::int64_t cents)
{
    // The fraction is padded to two digits, so 105 hundredths read "1.05".
    const std::int64_t fraction = cents % 100;
    return text::groupThousands(std::to_string(cents / 100)) + "." + (fraction < 10 ? "0" : "") +
           std::to_string(fraction);
}

} // namespace

std::string totalMegabytes(std::int64_t total)
{
    const std::int64_t cents = centiMegabytes(total);
    std::string shown = std::to_string(cents / 100);
    // A zero fraction shows the whole number alone (300 gives "3"), and a trailing zero is dropped
    // (110 gives "1.1", 262 stays "2.62").
    if (const std::int64_t fraction = cents % 100) {
        shown += "." + std::string(fraction < 10 ? "0" : "") + std::to_string(fraction);
        if (shown.back() == '0')
            shown.pop_back();
    }
    return shown;
}

ProgressLabels progressLabels(std::int64_t done, std::int64_t total)
{
    const std::int64_t doneCents = centiMegabytes(done);
    const std::int64_t totalCents = centiMegabytes(total);
    ProgressLabels labels;
    labels.status = twoDecimals(doneCents) + " MB of " + totalMegabytes(total) + " MB downloaded";
    // The percent comes from the rounded values: 150 of 262 hundredths is 57.25, which gives "57
    // %".
    if (doneCents > 0 && totalCents > 0)
        labels.percent = std::to_string(divideHalfEven(doneCents * 100, totalCents)) + " %";
    return labels;
}

} // namespace pricing::updates
