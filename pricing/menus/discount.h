#pragma once

// The quote discount, without widgets: whether a discount value can be applied. The
// discounted job total is the report's (reports::computeDiscountedTotal).

#include <optional>
#include <string>

namespace pricing {

// The message that refuses "Apply Discount": a discount that is missing, below 0 or above
// 100 percent cannot be applied. Empty when `DiscAmt` can be applied.
std::optional<std::string> discountRefusal(std::optional<double> DiscAmt);

} // namespace pricing
