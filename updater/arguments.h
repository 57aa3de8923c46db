#pragma once

// The four arguments of an Ostrelle run: price version, program version, version date and
// edition code. They name the marker file and fill the version rows, so they are checked
// before anything is touched.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace updater {

struct RunArguments
{
    std::string priceVersion;   // 1-4 letters or digits, upper-cased ("AB")
    std::string programVersion; // 1-15 letters, digits or dots, the first no dot ("3.50")
    std::string versionDate;    // MM/dd/yyyy, a real day
    std::string editionCode;    // "VM", "FA", "VT", "VTFA", or "Qd" for any other text
};

// The message shown for refused arguments.
inline constexpr std::string_view kUsage =
    "Usage: Ostrelle <price version> <program version> <version date MM/dd/yyyy> <edition>";

// The run values of four arguments, or of three with the edition read as empty (upper-cased,
// the edition mapped), or nullopt when their count or any of the first three is refused.
std::optional<RunArguments> parseArguments(std::span<const std::string> args);

// The quote alias of an edition code: "VMQuotes", "FAQuotes", "VTQuotes", "VTFAQuotes" or
// "QdQuotes".
std::string quoteAlias(std::string_view editionCode);

} // namespace updater
