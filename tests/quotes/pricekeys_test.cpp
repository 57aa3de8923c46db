// The quote side of pricing: the price-column keys of a room, the up-charges read from the
// catalog's parameter choices, the style price forecast under a fixed clock, and the header's
// price version and multipliers.

#include "tests/fixtures/catalog_quote_fixture.h"

#include "demo/quote_reference.h"
#include "platform/db/error.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"

#include <QString>
#include <QtGlobal>

#include <clocale>
#include <string>
#include <vector>

namespace {

using fixtures::addRow;

class PriceKeysTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override { openSampleQuote(); }
    void setRoom(fixtures::Row values) { fixtures::setRow(m_quote.Rooms, values); }
};

TEST_F(PriceKeysTest, RoomKeysFromTheRoomsCodes)
{
    openCatalog();
    const struct
    {
        const char *sty, *upd, *drf, *spc, *cbx, *cat;
        const char *priceCol, *dodf, *image, *species;
    } cases[] = {
        {"SHK", "RAI", "SLB", "MAP", "F", "", "SHKRSM*F", "SHKRSM", "SHKRS", "MAP"},
        {"XX", "RAI", "SLB", "MAP", "F", "", "XX", "", "XX", "MAP"},
        {"JX*S", "RAI", "SLB", "MAP", "F", "", "JX*S", "JX", "JX*S", "MAP"},
        {"SHK", "", "", "OWR", "V1", "", "SHKOWR*V", "SHKOWR", "SHK", "OWR"},
        {"SHK", "RAI", "", "", "V1", "", "SHKR*V", "SHKR", "SHKR", ""},
        {"RPL", "", "SLB", "OWPX", "FBY", "", "RPLSO*FBY", "RPLSO", "RPLS", "OWPX"},
        {"SHK", "", "5", "OWP", "F", "", "SHK5OWP*F", "SHK5OWP", "SHK5", "OWP"},
        // The Corrand catalog names its species columns after the box-species letter.
        {"SHK", "RAI", "SLB", "PEC", "F", "CUS", "SHKRSP*F", "SHKRSP", "SHKRS", "CRND-M"},
        {"SHK", "RAI", "SLB", "YEL", "F", "CUS", "SHKRSY*F", "SHKRSY", "SHKRS", "CRND-C"},
        {"SHK", "RAI", "SLB", "", "F", "CUS", "SHKRS*F", "SHKRS", "SHKRS", "CRND-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.sty) + "/" + c.spc + "/" + c.cbx + "/" + c.cat);
        setRoom({{"STY", c.sty},
                 {"UPD", c.upd},
                 {"DRF", c.drf},
                 {"SPC", c.spc},
                 {"CBX", c.cbx},
                 {"CAT", c.cat}});
        EXPECT_EQ(m_quote.fGetCurrRoomPriceCol(), c.priceCol);
        EXPECT_EQ(m_quote.fGetCurrRoomDODFPriceCol(), c.dodf);
        EXPECT_EQ(m_quote.fGetCurrRoomImageAbbrev(), c.image);
        EXPECT_EQ(m_quote.fGetCurrRoomSpeciePriceCol(), c.species);
    }
}

TEST_F(PriceKeysTest, BoxKeyFollowsTheRoomsBoxAndCatalog)
{
    openCatalog();
    const struct
    {
        const char *cbx, *cat, *specie;
        bool euro, metal;
        const char *key;
    } cases[] = {
        {"V1", "", "EAB", false, true, "M*V-M"},   {"V1", "", "EAB", true, true, "*V-M"},
        {"F", "", "ORV", false, false, "ORV*F"},   {"F", "", "", false, false, "*F"},
        {"F", "CUS", "MAP", false, false, "CRND"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cbx) + "/" + c.cat + "/" + c.specie);
        setRoom({{"CBX", c.cbx}, {"CAT", c.cat}});
        EXPECT_EQ(m_quote.fGetCurrRoomCabinetBoxPriceCol(c.euro, c.metal, c.specie), c.key);
    }
    setRoom({{"DRA", "DOV"},
             {"CUPD", "CU1"},
             {"CLOD", "CL1"},
             {"CDFS", "CS1"},
             {"CDFD", "CD1"},
             {"DRF", "SLB"}});
    EXPECT_EQ(m_quote.fGetCurrRoomDrawerBoxPriceCol(), "DOV");
    EXPECT_EQ(m_quote.fGetCurrRoomCustUpDoorPriceCol(), "CU1");
    EXPECT_EQ(m_quote.fGetCurrRoomCustLoDoorPriceCol(), "CL1");
    EXPECT_EQ(m_quote.fGetCurrRoomCustShallowDFPriceCol(), "CS1");
    EXPECT_EQ(m_quote.fGetCurrRoomCustDeepDFPriceCol(), "CD1");
    EXPECT_EQ(m_quote.fGetCurrRoomDRF(), "SLB");
}

// Val1 of the finish choices as the sample has them: FIN Honey 5, FOP Glaze 2, FSN Matte 1.5;
// here also duo-tone FN1 3, FO2 4.
fixtures::CatalogBuilder upchargeCatalog()
{
    return fixtures::CatalogBuilder()
        .withCell("AB", "RmParmChoices", "ChoiceCode", "FN1", "Val1", 0.03)
        .withCell("AB", "RmParmChoices", "ChoiceCode", "FO2", "Val1", 0.04);
}

TEST_F(PriceKeysTest, FinishUpChargeAddsTheRoomsFinishChoices)
{
    openCatalog(upchargeCatalog());
    // FIN is parameter 2, FOP 3, FSN 14, FN1 4, FO1 5, FN2 6, FO2 7, FS1 15, FS2 16; every
    // duo-tone choice is number 1.
    setRoom({{"Parm2", 2},
             {"Parm3", 2},
             {"Parm14", 3},
             {"Parm4", 1},
             {"Parm5", 1},
             {"Parm6", 1},
             {"Parm7", 1},
             {"Parm15", 1},
             {"Parm16", 1}});
    EXPECT_DOUBLE_EQ(m_quote.fGetFinishUpPercent(), 0.05 + 0.02 + 0.015);
    bool found = false;
    EXPECT_DOUBLE_EQ(m_quote.ParmPrice("FOP", 1, &found), 0.02);
    EXPECT_TRUE(found);
    m_quote.pSetRoomsDuoTone(true);
    EXPECT_DOUBLE_EQ(m_quote.fGetFinishUpPercent(), 0.04 + 0.1); // max(0.03, 0.04) + 0.1
}

TEST_F(PriceKeysTest, MissingParameterOrChoiceGivesZeroAndSaysSo)
{
    openCatalog(upchargeCatalog());
    setRoom({{"Parm2", 2}});
    EXPECT_DOUBLE_EQ(m_quote.ParmPrice("FIN", 1), 0.05); // RmParmChoices now on Honey
    const struct
    {
        const char *code;
        int choice;
        const char *box;
    } cases[] = {
        {"FIN", 99, "Parameter/Choice: \"2/99\""},
        {"ZZZ", 0, "Parameter/Choice: \"0/0\""}, // a code the catalog lacks reads no Parm0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        setRoom({{"Parm2", c.choice}});
        m_prompts.expectMessage(ui::MessageKind::Error, c.box);
        bool found = true;
        EXPECT_DOUBLE_EQ(m_quote.ParmPrice(c.code, 1, &found), 0.0); // not Honey's 0.05
        EXPECT_FALSE(found);
    }
    EXPECT_THROW(m_quote.ParmPrice("FIN", 7), db::FieldNotFound);
}

// The sample's own up-charge fractions (Val1, Val3): Honey 0.05 / 0.075, Glaze 0.02 / 0.03,
// Matte 0.015 / 0.02, Beading 0.04 / 0.06, Finish Exterior 0.03; the first choice of each
// parameter carries none.
TEST_F(PriceKeysTest, UpChargesOfTheSampleChoices)
{
    openCatalog();
    // FIN 2, FOP 3, FSN 14 (Matte, its third), FPR 17, EXT 23: each on its second choice.
    setRoom({{"Parm2", 2}, {"Parm3", 2}, {"Parm14", 3}, {"Parm17", 2}, {"Parm23", 2}});
    const struct
    {
        const char *name;
        int style; // the catalog's current style: 5 is custom-ordered
        const char *cat;
        double finish, frame, exterior;
    } cases[] = {
        {"stock style", 1, "STD", 0.05 + 0.02 + 0.015, 0.04, 0.03},
        {"custom-ordered style reads Val3 of the finishes", 5, "STD", 0.075 + 0.03 + 0.02, 0.04,
         0.03},
        {"custom shop reads Val3 of the frame profile", 1, "CUS", 0.05 + 0.02 + 0.015, 0.06, 0.03},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setRoom({{"CAT", c.cat}});
        ASSERT_TRUE(m_catalog.FindStyle(c.style));
        EXPECT_DOUBLE_EQ(m_quote.fGetFinishUpPercent(), c.finish);
        EXPECT_DOUBLE_EQ(m_quote.fGetFrameProfileUpPercent(), c.frame);
        EXPECT_DOUBLE_EQ(m_quote.fGetExteriorFinUpPercent(), c.exterior);
    }
    setRoom({{"Parm17", 1}, {"Parm23", 1}});
    EXPECT_DOUBLE_EQ(m_quote.fGetFrameProfileUpPercent(), 0.0);
    EXPECT_DOUBLE_EQ(m_quote.fGetExteriorFinUpPercent(), 0.0);
}

// The Corrand up-charges belong to the Corrand catalog: the species' and the box's own
// CorrandUpChg (Cherry 0.08, the standard box 0.04 here) in a "CUS" room, none in any other.
TEST_F(PriceKeysTest, CorrandUpChargesOnlyInTheCorrandCatalog)
{
    openCatalog(fixtures::CatalogBuilder().withCell("AB", "CabBoxConstruction", "CBXNo", "1",
                                                    "CorrandUpChg", 0.04));
    ASSERT_TRUE(m_catalog.fFindSpecieChoice(2));
    ASSERT_TRUE(m_catalog.fFindCabBoxConst(1));
    const struct
    {
        const char *cat;
        double species, box;
    } cases[] = {{"CUS", 0.08, 0.04}, {"STD", 0, 0}, {"", 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cat);
        setRoom({{"CAT", c.cat}});
        EXPECT_DOUBLE_EQ(m_quote.fGetCorrandSPCUpPercent(), c.species);
        EXPECT_DOUBLE_EQ(m_quote.fGetCorrandCBXUpPercent(), c.box);
    }
}

// The exterior finish is off in the sample, so rooms carry no EXT choice: every print reads
// its up-charge, which is then 0 without a box (an unexpected box fails the test).
TEST_F(PriceKeysTest, ExteriorUpChargeOfARoomWithoutAChoiceIsZeroAndSilent)
{
    openCatalog();
    const struct
    {
        int choice;
        double exterior;
    } cases[] = {{0, 0.0}, {99, 0.0}, {2, 0.03}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        setRoom({{"Parm23", c.choice}});
        EXPECT_DOUBLE_EQ(m_quote.fGetExteriorFinUpPercent(), c.exterior);
    }
}

// A clock stopped at noon of 12/16/2026.
class FixedClock : public os::Env
{
public:
    std::chrono::system_clock::time_point now() override
    {
        return std::chrono::sys_days{std::chrono::year(2026) / 12 / 16} + std::chrono::hours(12);
    }
};

// The warnings logged while a test runs.
std::vector<std::string> g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.push_back(message.toStdString());
}

TEST_F(PriceKeysTest, ForecastByTheStylesDateAndFactor)
{
    FixedClock clock;
    os::ScopedEnv scoped(clock);
    // SHK 1.035 from 02/14/2027, RPL 1.05 since 11/16/2026, ALU 1.0; TDY 1.1 from today.
    demo::writeQuoteReferenceRows(m_dir.path(), clock.nowLocal());
    m_quote.tForeCast.refresh();
    addRow(m_quote.tForeCast, {{"StyleAbbrev", "TDY"},
                               {"ForecastDate", db::Value::date(std::chrono::year(2026) / 12 / 16)},
                               {"Surcharge", 1.1}});
    // Rows that lack their date or their surcharge (NSF's date has come, NSN's has not).
    addRow(m_quote.tForeCast, {{"StyleAbbrev", "NDT"}, {"Surcharge", 1.1}});
    addRow(m_quote.tForeCast, {{"StyleAbbrev", "NSF"},
                               {"ForecastDate", db::Value::date(std::chrono::year(2026) / 1 / 5)}});
    addRow(m_quote.tForeCast, {{"StyleAbbrev", "NSN"},
                               {"ForecastDate", db::Value::date(std::chrono::year(2027) / 1 / 5)}});
    const struct
    {
        const char *style;
        double factor;
        bool passed;
        const char *date, *percent;
    } cases[] = {
        {"SHK", 1.035, false, "02/14/2027", "3.5%"},
        {"RPL", 1.05, true, "", ""},
        {"ALU", 1.0, false, "", ""},
        {"TDY", 1.1, true, "", ""},
        {"SHK", 1.035, false, "02/14/2027", "3.5%"},
        {"QQQ", 1.0, false, "", ""}, // no row: the texts of the last check are gone
        // An incomplete row announces nothing and prices at 1.0, asked for again or not.
        {"NDT", 1.0, false, "", ""},
        {"NSF", 1.0, false, "", ""},
        {"SHK", 1.035, false, "02/14/2027", "3.5%"},
        {"NSN", 1.0, false, "", ""},
        {"NDT", 1.0, false, "", ""},
    };
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        setRoom({{"STY", c.style}});
        EXPECT_DOUBLE_EQ(m_quote.fCheckForPriceForecast(), c.factor);
        EXPECT_EQ(m_quote.fIsForeCastDateAlreadyGoneBy(), c.passed);
        EXPECT_EQ(m_quote.fGetForcastDate(), c.date);
        EXPECT_EQ(m_quote.fGetForcastPercent(), c.percent);
    }
    qInstallMessageHandler(previous);
    // Each incomplete row is logged once, however often its style is priced.
    ASSERT_EQ(g_warnings.size(), 3u);
    EXPECT_NE(g_warnings[0].find("NDT"), std::string::npos) << g_warnings[0];
    EXPECT_NE(g_warnings[1].find("NSF"), std::string::npos) << g_warnings[1];
    EXPECT_NE(g_warnings[2].find("NSN"), std::string::npos) << g_warnings[2];
}

TEST_F(PriceKeysTest, PriceVersionDateIsMonthDayYearInAnyLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "run scripts/setup";
    m_quote.pSetQuotePriceVers("AC", "2/3/2027");
    EXPECT_EQ(m_quote.fGetQuotePriceVers(), "AC");
    EXPECT_EQ(m_quote.fGetVersionDate(), "02/03/2027"); // February 3rd, not March 2nd
    m_quote.pSetQuotePriceVers("AD", "");
    EXPECT_TRUE(m_quote.Headers.field("EffectiveDate").isNull());
    EXPECT_EQ(m_quote.fGetVersionDate(), "");
    m_quote.pSetQuotePriceVers("AD", "12/01/2026");
    for (const char *bad : {"03.02.2027", "2027-02-03", "13/01/2026", "soon"}) {
        SCOPED_TRACE(bad);
        try {
            m_quote.pSetQuotePriceVers("ZZ", bad);
            ADD_FAILURE() << "no error";
        } catch (const db::ValueError &e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
        EXPECT_EQ(m_quote.Headers.state(), db::Table::State::Browse);
        EXPECT_EQ(m_quote.fGetQuotePriceVers(), "AD");
        EXPECT_EQ(m_quote.fGetVersionDate(), "12/01/2026");
    }
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(PriceKeysTest, MultipliersComeFromTheNamedDealerColumn)
{
    m_quote.Dealer.edit();
    m_quote.Dealer.field("QuoteMultpl2").set(1.4);
    m_quote.Dealer.field("DealerMultpl3").set(0.55);
    m_quote.Dealer.field("DealerMultpl4").set(0.0);
    m_quote.Dealer.field("ActiveQMultpl").set(1.2);
    m_quote.Dealer.field("ActiveDMultpl").set(0.6);
    m_quote.Dealer.post();
    m_quote.pSetHeaderToDefaultMult();
    EXPECT_DOUBLE_EQ(m_quote.Multiplier(), 1.2);
    EXPECT_DOUBLE_EQ(m_quote.DealerMultiplier(), 0.6);

    m_quote.pSetQuoteMult("2", "Q");
    EXPECT_DOUBLE_EQ(m_quote.Multiplier(), 1.4);
    EXPECT_DOUBLE_EQ(m_quote.DealerMultiplier(), 0.6);
    m_quote.pSetQuoteMult("3", "D"); // the dealer's multiplier, the customer's stays
    EXPECT_DOUBLE_EQ(m_quote.Multiplier(), 1.4);
    EXPECT_DOUBLE_EQ(m_quote.DealerMultiplier(), 0.55);

    const struct
    {
        const char *num, *letter;
    } refused[] = {{"5", "Q"}, {"7", "D"}, {"0", "D"}, {"1\" OR 1", "Q"}, {"1", "X"}};
    for (const auto &r : refused) {
        SCOPED_TRACE(std::string(r.num) + r.letter);
        EXPECT_THROW(m_quote.pSetQuoteMult(r.num, r.letter), std::invalid_argument);
        EXPECT_EQ(m_quote.Headers.state(), db::Table::State::Browse);
        EXPECT_DOUBLE_EQ(m_quote.Multiplier(), 1.4);
        EXPECT_DOUBLE_EQ(m_quote.DealerMultiplier(), 0.55);
    }
    EXPECT_TRUE(m_quote.fIsDealerQuoteNotZero("3"));
    for (const char *num : {"4", "7", "", "QuoteMultpl2"})
        EXPECT_FALSE(m_quote.fIsDealerQuoteNotZero(num)) << num;
}

TEST_F(PriceKeysTest, DiscountAndDealerCostSwitches)
{
    EXPECT_FALSE(m_quote.fGetHeadersDiscounted());
    m_quote.pCheckDiscountApplied();
    EXPECT_FALSE(m_quote.Headers.field("Discounted").isNull()); // stored as False
    EXPECT_FALSE(m_quote.fGetHeadersDiscounted());
    m_quote.pSetShowDealer(true);
    EXPECT_TRUE(m_quote.fShowDealerCost());
    EXPECT_EQ(TQuote::fGetStrPrice(1234.565), "  1,234.56");
    EXPECT_EQ(TQuote::fGetStrPrice(2.675), "      2.68");
}

} // namespace
