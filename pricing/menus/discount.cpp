/*
 * Decides whether a discount percent may be applied.
 */
#include "pricing/menus/discount.h"

namespace pricing {

std::optional<std::string> discountRefusal(std::optional<double> DiscAmt)
{
    // Both bounds pass: 0 and 100 are accepted, while -0.5 and 100.5 are refused.
    if (!DiscAmt || *DiscAmt < 0 || *DiscAmt > 100)
        return std::string("Please input a discount value!!!");
    return std::nullopt;
}

} // namespace pricing
