#pragma once

// The order of program versions ("2.15BX", "3.50", "10.0"): compared part by part between the
// dots, each part by its leading digits as a number and then by the letters after them (case
// ignored); a missing part counts as "0". So "9.5" is below "10.0", "3.5" below "3.50" (5 is
// below 50), "2.15" below "2.15BX", and "3.50" equals "3.50.0".

#include <string_view>

namespace updater {

// <0, 0 or >0 as `a` is below, equal to or above `b`.
int compareProgramVersions(std::string_view a, std::string_view b);

} // namespace updater
