#pragma once

#include "platform/os/settings.h"

namespace pricing {

// The maker's customer-service telephone number, which the notices and failure messages give.
inline constexpr os::Setting kCustomerServicePhone{"CustomerServicePhone", "1-800-555-0142"};

} // namespace pricing
