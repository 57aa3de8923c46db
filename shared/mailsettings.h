#pragma once

// The mail routines' settings (Pricing.settings.ini); the addresses are the back office's
// own and empty by default.

#include "platform/os/settings.h"

namespace shared {

// The probe's recipients, also the sender when "OEMail.ini" names none.
inline constexpr os::Setting kMailTestRecipients{"MailTestRecipients", ""};
inline constexpr os::Setting kMailStaffSender1{"MailStaffSender1", ""};
inline constexpr os::Setting kMailStaffSender2{"MailStaffSender2", ""};
inline constexpr os::Setting kMailConfirmJobNoSender{"MailConfirmJobNoSender", ""};
// Milliseconds between the connection attempts of fSetupEmailHostInfo.
inline constexpr os::Setting kMailConnectPause{"MailConnectPause", "3000"};
// Certificates to trust for the mail servers; empty: the system's.
inline constexpr os::Setting kMailCAFile{"MailCAFile", ""};

} // namespace shared
