#pragma once

// The quote discount, without widgets: whether a discount value can be applied, and the
// discounted job total that the report's discount band prints.

#include <optional>
#include <string>

namespace pricing {

// The message that refuses "Apply Discount": a discount that is missing, below 0 or above
// 100 percent cannot be applied. Empty when `DiscAmt` can be applied.
std::optional<std::string> discountRefusal(std::optional<double> DiscAmt);

// The job values the discounted total is made of.
struct DiscountInputs
{
    double customerPrice = 0;     // accumulated over the rooms
    double taxableRoomAddOns = 0; // accumulated over the rooms
    double discountPercent = 0;   // the header's DiscAmt
    double salesTaxRate = 0;      // percent
    double freight = 0, freightTax = 0, installation = 0;
    double nonTaxableAddOns = 0;  // the job value
    // The job's own taxable add-ons and their tax: part of the job total, never discounted.
    double jobTaxableAddOns = 0, jobTaxableAddOnTax = 0;
};

struct DiscountTotals
{
    double discountedGoods = 0; // G
    double total = 0;
};

// G := (customer price + taxable room add-ons) x (1 - discount / 100); the total is G with its
// sales tax, the freight with its tax, the installation, the non-taxable add-ons and the
// job's own taxable add-ons with their tax.
DiscountTotals discountedJobTotal(const DiscountInputs &in);

} // namespace pricing
