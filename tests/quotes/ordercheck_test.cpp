// What a purchase order needs (the missing settings), the finish recommendation of a room,
// the check of one imported part line, and the dealer's transmission password.

#include "tests/fixtures/quote_fixture.h"

#include <string>

namespace {

class OrderCheckTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        openSampleQuote();
        // Every setting fSetupInfoEntered checks is filled, so the baseline gives an empty text;
        // the password's 6 characters fit the 8-character column.
        fixtures::setRow(m_quote.Dealer, {{"CompanyName", "Demo Kitchens"},
                                          {"CustomerNo", 345},
                                          {"EMailHostName", "orders.example.com"},
                                          {"EMailUserId", "dealer345"},
                                          {"EMailSMTPPortId", "21"},
                                          {"EMailReplyTo", "office@example.com"},
                                          {"PassWord", "Se3ret"}});
        // The header's shipping method and marketing are filled too, since the check reads them as
        // well.
        fixtures::setRow(m_quote.Headers, {{"ShipMethod", "Truck"}, {"Marketing", "Show"}});
    }
};

TEST_F(OrderCheckTest, MissingSettingsOneLineEachInOrder)
{
    // Each missing setting has a fixed line ending in a carriage return; the result joins the
    // lines of all missing settings.
    const std::string billTo = "Bill To Name             -  See Options/Setup Menu\r";
    const std::string customer = "Customer Number          -  See Options/Setup Menu\r";
    const std::string host = "QDC`s FTP Host Name      -  See Options/Setup Menu\r";
    const std::string user = "QDC`s FTP UserId         -  See Options/Setup Menu\r";
    const std::string port = "FTP PortId               -  See Options/Setup Menu\r";
    const std::string replyTo = "Reply To E-Mail Address  -  See Options/Setup Menu\r";
    const std::string password = "PassWord  -  See Options/Setup Menu\r";
    const std::string ship = "ShipMethod - See Customer Tab\r";
    const std::string marketing = "Marketing Info - See Customer Tab\r";
    const struct
    {
        const char *table;
        const char *column;
        db::Value value;
        // The whole expected result when only this one setting is missing.
        std::string missing;
    } cases[] = {
        {"Dealer", "CompanyName", "", billTo},
        {"Dealer", "CustomerNo", 0, customer},
        {"Dealer", "CustomerNo", -1, customer},
        {"Dealer", "CustomerNo", db::Value(), customer},
        {"Dealer", "EMailHostName", "", host},
        {"Dealer", "EMailUserId", "", user},
        {"Dealer", "EMailSMTPPortId", "", port},
        {"Dealer", "EMailReplyTo", "", replyTo},
        {"Dealer", "PassWord", "", password},
        {"Headers", "ShipMethod", "", ship},
        {"Headers", "Marketing", "", marketing},
        // Blanks alone are an empty text.
        {"Dealer", "EMailReplyTo", "   ", replyTo},
    };
    EXPECT_EQ(m_quote.fSetupInfoEntered(), "");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        // The table name picks the dataset.
        db::Table &table = std::string(c.table) == "Dealer" ? m_quote.Dealer : m_quote.Headers;
        table.edit();
        // The old value is put back after each case, so each case leaves one setting missing at a
        // time.
        const db::Value kept = table.field(c.column).value();
        table.field(c.column).set(c.value);
        table.post();
        EXPECT_EQ(m_quote.fSetupInfoEntered(), c.missing);
        table.edit();
        table.field(c.column).set(kept);
        table.post();
    }
    // Everything missing: every line, in the fixed order.
    fixtures::setRow(m_quote.Dealer, {{"CompanyName", ""},
                                      {"CustomerNo", 0},
                                      {"EMailHostName", ""},
                                      {"EMailUserId", ""},
                                      {"EMailSMTPPortId", ""},
                                      {"EMailReplyTo", ""},
                                      {"PassWord", ""}});
    fixtures::setRow(m_quote.Headers, {{"ShipMethod", ""}, {"Marketing", ""}});
    // All nine lines, in the order the constants are declared.
    EXPECT_EQ(m_quote.fSetupInfoEntered(),
              billTo + customer + host + user + port + replyTo + password + ship + marketing);
}

TEST_F(OrderCheckTest, FinishRecommendationOfTheRoom)
{
    // Follows the colour and option lines whenever either is present.
    const std::string note = "\r\rNOTE: We recommend that you keep a record of your consumer\r"
                             "being educated about the unique characteristics expected\r"
                             "in these finishes by having them read and sign our\r"
                             "Product Awareness Notice\r\rThank You.";
    const std::string colour = "\rA Velto Styles Color has been chosen.";
    const std::string option = "\rA Velto Styles Finish Option has been chosen.";
    const struct
    {
        const char *name;
        bool duoTone;
        // Single-tone rooms read FIN and FOP only; duo-tone rooms read FN1/FO1 and FN2/FO2 and
        // ignore FIN and FOP, as "duo: both NA" shows.
        const char *fin, *fop, *fn1, *fo1, *fn2, *fo2;
        std::string result;
    } cases[] = {
        {"single: colour", false, "BLU", "", "", "", "", "", "\r" + colour + note},
        {"single: colour and NA", false, "B", "NA", "", "", "", "", "\r" + colour + note},
        {"single: option", false, "HON", "GLZ", "", "", "", "", "\r" + option + note},
        {"single: both", false, "BRN", "GLZ", "HON", "", "HON", "", "\r" + colour + option + note},
        {"single: NA is no option", false, "HON", "NA", "", "", "", "", ""},
        {"single: nothing", false, "HON", "", "BLU", "GLZ", "BLU", "GLZ", ""},
        {"single: a lower-case b", false, "blu", "", "", "", "", "", ""},
        {"duo: second colour", true, "BLU", "GLZ", "HON", "", "BRN", "", "\r" + colour + note},
        {"duo: first colour", true, "HON", "", "BLK", "NA", "HON", "NA", "\r" + colour + note},
        {"duo: second option", true, "HON", "", "HON", "NA", "HON", "GLZ", "\r" + option + note},
        {"duo: both NA", true, "BLU", "GLZ", "HON", "NA", "HON", "NA", ""},
        {"duo: nothing", true, "BLU", "GLZ", "HON", "", "HON", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::setRow(m_quote.Rooms, {{"DuoTone", c.duoTone},
                                         {"FIN", c.fin},
                                         {"FOP", c.fop},
                                         {"FN1", c.fn1},
                                         {"FO1", c.fo1},
                                         {"FN2", c.fn2},
                                         {"FO2", c.fo2}});
        EXPECT_EQ(m_quote.fQuoteDisclaimerRequired(), c.result);
    }
}

TEST_F(OrderCheckTest, ImportedLinesFirstFaultWins)
{
    const struct
    {
        const char *qty, *finish, *hinge, *blind;
        const char *fault;
    } cases[] = {
        {"2", "B", "L", "N", ""},
        {"1", "N", "B", "R", ""},
        {"12", "B", "R", "L", ""},
        {" 2", "B", "N", "N", ""}, // a whole number as the integer test reads it
        {"-3", "B", "L", "N", ""},
        {"$A", "B", "L", "N", ""},
        {"2x", "Q", "Q", "Q", "Invalid Value for Quantity."},
        {"", "B", "L", "N", "Invalid Value for Quantity."},
        {"1.5", "B", "L", "N", "Invalid Value for Quantity."},
        {"99999999999", "B", "L", "N", "Invalid Value for Quantity."},
        {"1", "b", "Q", "Q", "Invalid Value for Finish Side."},
        {"1", "L", "L", "N", "Invalid Value for Finish Side."},
        {"1", "BN", "L", "N", "Invalid Value for Finish Side."},
        {"1", "", "L", "N", "Invalid Value for Finish Side."},
        {"1", "B", "r", "Q", "Invalid Value for Hinge Side."},
        {"1", "B", "X", "N", "Invalid Value for Hinge Side."},
        {"1", "N", "", "N", "Invalid Value for Hinge Side."},
        {"1", "B", "L", "B", "Invalid Value for Blind Side."},
        {"1", "B", "L", "n", "Invalid Value for Blind Side."},
        {"1", "B", "L", "", "Invalid Value for Blind Side."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.qty) + "," + c.finish + "," + c.hinge + "," + c.blind);
        EXPECT_EQ(m_quote.fChkValidCSVFormat(c.qty, c.finish, c.hinge, c.blind), c.fault);
    }
}

TEST_F(OrderCheckTest, TransmissionPasswordAsTyped)
{
    // With the row browsing, the password is posted at once, cut to the column's 8 characters:
    // "Pw4Dealer" becomes "Pw4Deale", with its case as typed.
    m_quote.pSetCustNoPassword("Pw4Dealer");
    m_quote.Dealer.refresh();
    EXPECT_EQ(m_quote.Dealer.state(), db::Table::State::Browse);
    EXPECT_EQ(m_quote.Dealer.field("PassWord").asString(), "Pw4Deale"); // the column's 8

    // While the dealer row is being edited only the field is set: the edit goes on.
    m_quote.Dealer.edit();
    m_quote.Dealer.field("CompanyName").set("New Name");
    // In Edit the field is only set: the row stays in Edit with the new company name pending.
    m_quote.pSetCustNoPassword("mixedCs");
    EXPECT_EQ(m_quote.Dealer.state(), db::Table::State::Edit);
    EXPECT_EQ(m_quote.Dealer.field("PassWord").asString(), "mixedCs");
    {
        // A second object on the same folder still reads the old password, so nothing was written
        // before the post.
        TQuote other;
        fixtures::openLinkedQuote(other, m_dir.path());
        EXPECT_EQ(other.Dealer.field("PassWord").asString(), "Pw4Deale");
    }
    // Posting stores both the password and the company name set during the edit.
    m_quote.Dealer.post();
    m_quote.Dealer.refresh();
    EXPECT_EQ(m_quote.Dealer.field("PassWord").asString(), "mixedCs");
    EXPECT_EQ(m_quote.Dealer.field("CompanyName").asString(), "New Name");
}

} // namespace
