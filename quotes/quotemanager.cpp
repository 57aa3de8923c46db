// TQuote: what the quote manager of the main window needs from the store beyond the life
// cycle and the room editing: a quote's price version, and the order type with the original
// order of a replacement order.

#include "quotes/quote.h"

#include "platform/db/error.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace {

// A whole number as an order number writes it: decimal digits only (no blanks, no sign, no
// hexadecimal form) within 32 bits.
std::optional<std::int32_t> decimalNumber(std::string_view s)
{
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

// --- price version ------------------------------------------------------------------------------

db::Value TQuote::fDateFromText(const std::string &InDate)
{
    const std::optional<text::DateTime> day = text::parseMDY(InDate);
    if (!day)
        return {};
    return db::Value::date(text::yearMonthDayOf(*day));
}

db::Value TQuote::fVersionDateValue(const std::string &InVersDate)
{
    if (text::trim(InVersDate).empty())
        return {};
    db::Value date = fDateFromText(InVersDate);
    if (date.isNull())
        throw db::ValueError("Not a month/day/year date: \"" + InVersDate + "\"", "EffectiveDate");
    return date;
}

void TQuote::pSetQuotePriceVers(const std::string &InVers, const std::string &InVersDate)
{
    // The date is read before the header enters edit, so a text that is not a date leaves the
    // header as it was.
    const db::Value date = fVersionDateValue(InVersDate);
    Headers.edit();
    Headers.field("PriceVers").set(InVers);
    Headers.field("EffectiveDate").set(date);
    Headers.post();
}

// --- order type and replacement orders
// -------------------------------------------------------------

void TQuote::pSetOrderType(const std::string &OrderType)
{
    writeField(Headers, "OrderType", OrderType);
}

void TQuote::pSetReplacement(bool InValue)
{
    writeField(Headers, "Replacement", InValue);
}

void TQuote::pSetRushOrder(bool InValue)
{
    writeField(Headers, "RushOrder", InValue);
}

void TQuote::pBlankOutOrginals()
{
    Headers.edit();
    Headers.field("OriginalOrderNo").clear();
    Headers.field("OriginalPONo").clear();
    Headers.post();
}

bool TQuote::fIsItAReplacementOrder()
{
    return Headers.field("Replacement").asBool();
}

bool TQuote::fMarketingInfoComplete()
{
    return !Headers.field("Marketing").isNull();
}

bool TQuote::fShipMethodInfoComplete()
{
    return !Headers.field("ShipMethod").isNull();
}

bool TQuote::fOrderTypeComplete()
{
    return !Headers.field("OrderType").isNull();
}

bool TQuote::fIsOriginalOrderNoAndPONoGood()
{
    bool poPresent = true;
    if (Headers.field("OriginalPONo").isNull()) {
        ui::prompts().showMessage(
            "Please enter your Original Purchase Order No. before continuing.");
        poPresent = false;
    }
    if (Headers.field("OriginalOrderNo").isNull()) {
        ui::prompts().showMessage("Please enter an Original QDC Order No. before continuing.");
        return false;
    }
    if (!fIsValidFormatOriginalOrderNo()) {
        ui::prompts().showMessage("Original Order # is not in a valid format!\r"
                                  "It should have this format:  999999-9     \r" +
                                  std::string(28, ' ') + "OrderNo-RoomNo");
        return false;
    }
    return poPresent;
}

bool TQuote::fIsValidFormatOriginalOrderNo()
{
    const std::string s = Headers.field("OriginalOrderNo").asString();
    const std::size_t dash = s.find('-');
    const std::string order = s.substr(0, dash);
    const std::string room = dash == std::string::npos ? std::string() : s.substr(dash + 1);
    auto refuse = [](const char *message) {
        ui::prompts().showMessage(message);
        return false;
    };
    if (s.find('+') != std::string::npos)
        return refuse("Original Order No has invalid character!");
    if (dash == std::string::npos || order.size() < 6)
        return refuse("Order No needs to be at least 6 characters long!");
    if (s.size() < 8)
        return refuse("Original Order No does not have enough characters!");
    const std::optional<std::int32_t> orderNo = decimalNumber(order);
    if (!orderNo)
        return refuse("OrderNo is not Numeric!");
    if (*orderNo <= 0)
        return refuse("Order No has invalid character!");
    const std::optional<std::int32_t> roomNo = decimalNumber(room);
    if (!roomNo)
        return refuse("RoomNo is not Numeric!");
    if (*roomNo <= 0)
        return refuse("Room No has invalid character");
    return true;
}
