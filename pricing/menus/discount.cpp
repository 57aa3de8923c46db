#include "pricing/menus/discount.h"

namespace pricing {

std::optional<std::string> discountRefusal(std::optional<double> DiscAmt)
{
    if (!DiscAmt || *DiscAmt < 0 || *DiscAmt > 100)
        return std::string("Please input a discount value!!!");
    return std::nullopt;
}

DiscountTotals discountedJobTotal(const DiscountInputs &in)
{
    DiscountTotals t;
    t.discountedGoods =
        (in.customerPrice + in.taxableRoomAddOns) * (1 - in.discountPercent / 100);
    t.total = t.discountedGoods + t.discountedGoods * in.salesTaxRate / 100 + in.freightTax +
              in.freight + in.installation + in.nonTaxableAddOns + in.jobTaxableAddOns +
              in.jobTaxableAddOnTax;
    return t;
}

} // namespace pricing
