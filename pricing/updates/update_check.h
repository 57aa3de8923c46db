#pragma once

// The update check's decisions, free of windows and transfers: the version file's values, the
// notice it leads to, the information notice's window, the plain names a download may take,
// and the progress labels of the download window.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pricing::updates {

// The values of the maker's version file ("CurrentVersion.qdc"), each with the value a missing
// key gives.
struct VersionFile
{
    std::string programVersion = "3.04";      // PV
    std::string priceVersion = "AB";          // VD
    std::string effectiveDate = "12/31/1899"; // ED
    std::string currentDate = "12/31/1899";   // CD, the maker's today
    std::string versionType = "0";            // VT
    std::string password;                     // the download gate
    std::string windowsName;
    std::string vistaName;
    std::string infoStartDate = "12/31/1899";
    std::string infoEndDate = "12/31/1899";
    std::string infoText;
    // What a file that is not a version file lacks ("no [CurrentVersion] section", "no
    // VersionData"), empty for a version file. An error or login page served with status 200
    // is such a file: its values are the defaults above and announce nothing.
    std::string notAVersionFile;
};

// Reads the version file; `defaultPassword` stands for a missing "Password".
VersionFile readVersionFile(const std::filesystem::path &file, const std::string &defaultPassword);

// What the check found: 1 up to date, 2 a newer version not yet in effect, 3 a newer version
// in effect; 0 nothing to show (the file could not be read or decided). `unreadable` names the
// date that could not be read when it kept the check from deciding.
struct Decision
{
    int msgType = 0;
    std::string unreadable;
};

// Versions compare as texts, as the maker numbers them ("3.04" < "3.10", "AB" < "AC"); the
// dates as dates, read m/d/yyyy.
Decision decide(const std::string &localPriceVersion, const std::string &localProgramVersion,
                const VersionFile &file);

// The text of a version kind: "Unknown", "Price Change", "Product Change", "Program Change",
// "PATCH => URGENT" for 0 to 4, empty for anything else.
std::string versionKind(const std::string &versionType);

// Whole days from `from` to `to` (m/d/yyyy); 0 when either cannot be read.
long long daysBetween(const std::string &from, const std::string &to);

// The lines of the version notice of type 2 or 3.
std::vector<std::string> noticeLines(int msgType, const std::string &programName,
                                     const VersionFile &file);

// Whether the information notice shows on the maker's `currentDate`: a text, and a start and
// end date around it (both included). `unreadable` names a date that could not be read, in
// which case it does not show.
bool informationShows(const VersionFile &file, std::string *unreadable = nullptr);

// Why `name` cannot be a downloaded file's name, or nothing when it can: a plain name of at
// most 15 characters (the width of the version row that remembers it), no folder separators,
// no control characters, not starting with ".".
std::optional<std::string> refusedFileName(const std::string &name);

// The download window's labels for `done` of `total` bytes, in megabytes of 1,048,576 bytes
// rounded to two decimals (halves to even): "1.50 MB of 2.62 MB downloaded" and "57 %", the
// percent from the two rounded values, empty until both are above 0.
struct ProgressLabels
{
    std::string status;
    std::string percent;
};
std::string totalMegabytes(std::int64_t total);
ProgressLabels progressLabels(std::int64_t done, std::int64_t total);

} // namespace pricing::updates
