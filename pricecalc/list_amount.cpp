#include "pricecalc/list_amount.h"

#include "catalog/catalog.h"
#include "platform/text/numbers.h"
#include "quotes/quote.h"

#include <algorithm>

namespace pricecalc {

namespace {

// A price column holding 9999 marks an area the style or insert is not offered in.
constexpr double kOutOfRange = 9999;

constexpr double kSquareInchesPerFoot = 144;
constexpr double kSquareMillimetresPerFoot = 92903;

// The amount of `area` square feet before rounding, and the minimum it may rise to; nothing
// when not available. A metal insert takes its price from the metal table, but the minimum
// stays what the style and the part's own price make it.
std::optional<double> areaAmount(TCatalog &catalog, TQuote &quote, const ListInputs &in,
                                 double area, double &minimum)
{
    const bool insert = TQuote::fCustomMetalInserts(in.catalogType);
    double raw = 0;
    if (catalog.fCabStyleMetal()) {
        raw = catalog.fGetCabStyleCustDoorPrice(area);
        if (!insert && raw == kOutOfRange)
            return std::nullopt;
    } else if (in.base > 0) {
        raw = area * in.base;
    } else {
        // Unpriced by the part: the style's door or drawer-front rate is both rate and minimum.
        const double rate = in.hasFronts ? in.frontRate : in.doorRate;
        if (rate < 0 && !insert)
            return std::nullopt;
        if (rate >= 0)
            minimum = rate;
        raw = area * rate;
    }
    if (insert) {
        const int legend = catalog.fGetMtlLegendPriceType(quote.fGetPartFinish());
        raw = catalog.fGetMtlDoorPrice(quote.fGetPartStyle(), legend, area);
        if (raw == kOutOfRange || raw == 0)
            return std::nullopt;
    }
    return raw;
}

} // namespace

bool pricedByArea(TQuote &quote, int catalogType)
{
    if (quote.fCustomCabinet() || TQuote::fCustomFixedPrice(catalogType))
        return false;
    return quote.fCustomPartTypeSqInch() || quote.fCustomPartTypeSqFeet() ||
           quote.fCustomPartTypeMetric();
}

std::optional<double> listAmount(TCatalog &catalog, TQuote &quote, const ListInputs &in)
{
    if (in.base < 0 && in.base != kCustomPriced)
        return std::nullopt;
    const double base = std::max(in.base, 0.0);
    const double qty = in.qty;

    // A custom cabinet and a fixed-price part are priced whole, whatever their size.
    if (quote.fCustomCabinet() || TQuote::fCustomFixedPrice(in.catalogType))
        return qty * base;

    const double width = quote.fGetWidth();
    const double height = quote.fGetHeight();
    double minimum = in.minimum;
    if (quote.fCustomPartTypeSqInch()) {
        const double amount = std::max(text::roundWhole(width * height * base), minimum);
        return qty * catalog.fApplyItemUpcharge(amount);
    }
    if (quote.fCustomPartTypeSqFeet()) {
        const auto raw =
            areaAmount(catalog, quote, in, width * height / kSquareInchesPerFoot, minimum);
        if (!raw)
            return std::nullopt;
        double amount = text::roundWhole(*raw);
        if (TQuote::fCustomPlyPan(in.catalogType)) {
            int minW = 0, maxW = 0, minH = 0, maxH = 0, factor = 0, priceMin = 0, increment = 0;
            std::string dimens;
            catalog.pGetCustLimits(in.catalogType, minW, maxW, minH, maxH, factor, priceMin,
                                   increment, dimens, false);
            minimum = priceMin;
        }
        amount = std::max(amount, minimum);
        if (TQuote::fCustomEndFillerWainscot(in.catalogType))
            amount = std::max(amount, base);
        return qty * catalog.fApplyItemUpcharge(amount);
    }
    if (quote.fCustomPartTypeMetric()) {
        const auto raw =
            areaAmount(catalog, quote, in, width * height / kSquareMillimetresPerFoot, minimum);
        if (!raw)
            return std::nullopt;
        double amount = catalog.fApplyItemUpcharge(std::max(text::roundWhole(*raw), minimum));
        if (TQuote::fCustomFoilDoorDF(in.catalogType))
            amount += in.extra;
        return qty * amount;
    }
    return qty * base;
}

} // namespace pricecalc
