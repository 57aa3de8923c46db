// TQuote: what a purchase order needs (the missing settings), the finish recommendation of a
// room, the check of one imported part line, and the dealer's transmission password.

#include "quotes/quote.h"

#include "platform/db/schema.h"
#include "shared/qdcroutines.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr char kSetupHint[] = "See Options/Setup Menu";
constexpr char kCustomerHint[] = "See Customer Tab";

// An exact, case-sensitive match, so "b" fails against {"B", "N"}.
bool oneOf(const std::string &s, std::initializer_list<std::string_view> values)
{
    return std::find(values.begin(), values.end(), s) != values.end();
}

// A finish option other than "NA" (judged on its first six characters).
bool optionChosen(const std::string &first, const std::string &second)
{
    // Both strings are cut to six characters before the comparison. "" with "NA" gives true,
    // because "" differs from "NA" and "NA" is not empty. "NA" with "NA" gives false, and so do
    // two empty strings.
    return (db::leftChars(first, 6) != "NA" || db::leftChars(second, 6) != "NA") &&
           (!first.empty() || !second.empty());
}

} // namespace

// Customer number counts as missing when it is zero or less; every other setting counts as missing
// only when null. An empty result means nothing is missing. Each missing setting adds its label,
// its hint and "\r".
std::string TQuote::fSetupInfoEntered()
{
    const struct
    {
        bool missing;
        const char *label;
        const char *hint;
    } lines[] = {
        {Dealer.field("CompanyName").isNull(), "Bill To Name             -  ", kSetupHint},
        {Dealer.field("CustomerNo").asInt() <= 0, "Customer Number          -  ", kSetupHint},
        {Dealer.field("EMailHostName").isNull(), "QDC`s FTP Host Name      -  ", kSetupHint},
        {Dealer.field("EMailUserId").isNull(), "QDC`s FTP UserId         -  ", kSetupHint},
        {Dealer.field("EMailSMTPPortId").isNull(), "FTP PortId               -  ", kSetupHint},
        {Dealer.field("EMailReplyTo").isNull(), "Reply To E-Mail Address  -  ", kSetupHint},
        {Dealer.field("PassWord").isNull(), "PassWord  -  ", kSetupHint},
        {Headers.field("ShipMethod").isNull(), "ShipMethod - ", kCustomerHint},
        {Headers.field("Marketing").isNull(), "Marketing Info - ", kCustomerHint},
    };
    std::string missing;
    for (const auto &line : lines)
        if (line.missing)
            missing += std::string(line.label) + line.hint + "\r";
    return missing;
}

std::string TQuote::fQuoteDisclaimerRequired()
{
    // Reads the value of a parameter of the current room by its code.
    auto code = [this](const char *column) { return fGetCurrRoomParmValue(column); };
    bool colour = false;
    bool option = false;
    // A duo-tone room has two finish values and two option values; any other room has one of each.
    if (fGetRoomsDuoTone()) {
        // The colour line is added when any finish value checked starts with "B".
        colour = code("FN1").starts_with("B") || code("FN2").starts_with("B");
        option = optionChosen(code("FO1"), code("FO2"));
    } else {
        colour = code("FIN").starts_with("B");
        option = optionChosen(code("FOP"), code("FOP"));
    }
    std::string lines;
    if (colour)
        lines += "\rA Velto Styles Color has been chosen.";
    if (option)
        lines += "\rA Velto Styles Finish Option has been chosen.";
    // Empty when neither line applies, so the caller gets no note.
    if (lines.empty())
        return "";
    return "\r" + lines +
           "\r\rNOTE: We recommend that you keep a record of your consumer\r"
           "being educated about the unique characteristics expected\r"
           "in these finishes by having them read and sign our\r"
           "Product Awareness Notice\r\rThank You.";
}

// The checks run in this order and the first failure is returned; an empty string means the line
// is valid. The sets differ per field: "B" is a valid hinge side but not a valid blind side.
std::string TQuote::fChkValidCSVFormat(const std::string &InQty, const std::string &InFinSide,
                                       const std::string &InHngSide, const std::string &InBlnSide)
{
    if (!TDMQDCRoutines().fIsInteger(InQty))
        return "Invalid Value for Quantity.";
    if (!oneOf(InFinSide, {"B", "N"}))
        return "Invalid Value for Finish Side.";
    if (!oneOf(InHngSide, {"L", "R", "B", "N"}))
        return "Invalid Value for Hinge Side.";
    if (!oneOf(InBlnSide, {"L", "R", "N"}))
        return "Invalid Value for Blind Side.";
    return "";
}

void TQuote::pSetCustNoPassword(const std::string &PW)
{
    // While Dealer is in edit or insert, the password is only set on the pending row and is stored
    // when that row is posted. Otherwise writeField writes it.
    const db::Table::State state = Dealer.state();
    if (state == db::Table::State::Edit || state == db::Table::State::Insert) {
        Dealer.field("PassWord").set(PW);
        return;
    }
    writeField(Dealer, "PassWord", PW);
}
