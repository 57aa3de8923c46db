#pragma once

#include <string>
#include <vector>

namespace pricing {

// The lines the "Forms" page shows until the dealer accepts them by double-clicking; the
// second line is the marker the double-click handler looks for.
std::vector<std::string> disclaimerLines();
inline constexpr const char *kDisclaimerMarker = "DISCLAIMER";

// The note the "Forms" page shows once the program is in working mode.
std::vector<std::string> formsPageNote();

} // namespace pricing
