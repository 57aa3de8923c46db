#pragma once

// The updater's settings, in the settings file beside the program (platform/os/settings.h).
// They are the installation's own: the maker's internal mail host, the three order-intake
// hosts and the order-intake account that the dealer record is repaired with, the four
// door-style codes whose rooms keep "NA" for an empty shallow drawer front, and the version
// below which the side numbers are remapped. No host or account is built in.

#include "platform/os/settings.h"

namespace updater {

inline constexpr os::Setting kInternalMailHost{"UpdaterInternalMailHost", ""};
inline constexpr os::Setting kIntakeHost1{"UpdaterIntakeHost1", ""};
inline constexpr os::Setting kIntakeHost2{"UpdaterIntakeHost2", ""};
inline constexpr os::Setting kIntakeHost3{"UpdaterIntakeHost3", ""};
inline constexpr os::Setting kIntakeUserId{"UpdaterIntakeUserId", ""};
// Four codes separated by ",".
inline constexpr os::Setting kStyleCodes{"UpdaterStyleCodes", ""};
// The program version below which a store still holds the side numbers of older versions, so
// that the upgrade remaps them; empty: no store is remapped.
inline constexpr os::Setting kSideRemapsBelow{"UpdaterSideRemapsBelow", ""};

} // namespace updater
