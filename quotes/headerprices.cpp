// TQuote: the header's price values (version date, multipliers, discount) and the dealer's
// dealer-cost switch.

#include "quotes/quote.h"

#include "platform/text/dates.h"
#include "platform/text/numbers.h"

#include <stdexcept>

namespace {

// The dealer column "QuoteMultpl" 1-4 or "DealerMultpl" 1-6 that InNum names; empty for any
// other number, so no column name is ever made from arbitrary text.
std::string multiplierColumn(std::string_view prefix, const std::string &InNum)
{
    // A prefix of "QuoteMultpl" allows 1 to 4, any other prefix 1 to 6. InNum is compared as exact
    // text: "3" with "QuoteMultpl" gives "QuoteMultpl3", while "03", " 3" or "5" give empty.
    const int count = prefix == "QuoteMultpl" ? 4 : 6;
    for (int n = 1; n <= count; ++n) {
        if (InNum == std::to_string(n))
            return std::string(prefix) + InNum;
    }
    return {};
}

} // namespace

std::string TQuote::fGetVersionDate()
{
    // A header with no effective date gives an empty string, not a formatted date.
    const db::Value date = Headers.field("EffectiveDate").value();
    if (date.isNull())
        return {};
    const std::chrono::year_month_day d = date.asDate();
    return text::formatMDY(
        text::encodeDate(int(d.year()), int(unsigned(d.month())), int(unsigned(d.day()))));
}

// With post false the header stays in edit mode, so the caller can set more columns before
// posting.
void TQuote::pSetHeaderToDefaultMult(bool post)
{
    Headers.edit();
    Headers.field("QuoteMult").set(Dealer.field("ActiveQMultpl").asDouble());
    Headers.field("DealerMult").set(Dealer.field("ActiveDMultpl").asDouble());
    if (post)
        Headers.post();
}

// The letter must be exactly "D" or "Q". E.g. ("5", "D") copies the dealer's DealerMultpl5 into
// the header's DealerMult, while ("5", "Q") throws because QuoteMultpl only goes up to 4.
void TQuote::pSetQuoteMult(const std::string &InNum, const std::string &InLetter)
{
    const bool dealer = InLetter == "D";
    if (!dealer && InLetter != "Q")
        throw std::invalid_argument("Not a multiplier letter: \"" + InLetter + "\"");
    const std::string column = multiplierColumn(dealer ? "DealerMultpl" : "QuoteMultpl", InNum);
    if (column.empty())
        throw std::invalid_argument("Not a multiplier number: \"" + InNum + "\"");
    writeField(Headers, dealer ? "DealerMult" : "QuoteMult", Dealer.field(column).asDouble());
}

// A number outside 1..6 gives false instead of throwing; a zero or negative multiplier also gives
// false.
bool TQuote::fIsDealerQuoteNotZero(const std::string &InNum)
{
    const std::string column = multiplierColumn("DealerMultpl", InNum);
    return !column.empty() && Dealer.field(column).asDouble() > 0;
}

void TQuote::pCheckDiscountApplied()
{
    if (!fGetHeadersDiscounted())
        writeField(Headers, "Discounted", false);
}

bool TQuote::fGetHeadersDiscounted()
{
    return Headers.field("Discounted").asBool();
}

double TQuote::fGetDiscountAmount()
{
    return Headers.field("DiscAmt").asDouble();
}

bool TQuote::fShowDealerCost()
{
    return Dealer.field("ShowDealerCost").asBool();
}

void TQuote::pSetShowDealer(bool Invalue)
{
    writeField(Dealer, "ShowDealerCost", Invalue);
}

std::string TQuote::fGetStrPrice(double Num)
{
    return text::formatMask(Num, "###,###.##");
}
