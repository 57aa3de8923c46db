// TQuote: the up-charge percentages of a room (read from the catalog's room-parameter choices
// and choice rows) and the style price forecast.

#include "quotes/quote.h"

#include "catalog/catalog.h"

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <stdexcept>

// --- up-charges ---------------------------------------------------------------------------------

double TQuote::ParmPrice(const std::string &ParmCode, int Val, bool *Found)
{
    TCatalog &catalog = catalogModule();
    db::Table &choices = catalog.dataset(CatalogDs::ParmChoices);
    const std::string column = "Val" + std::to_string(Val);
    if (!choices.fieldExists(column))
        choices.field(column); // raises db::FieldNotFound naming the column, before any seek
    // A code the catalog lacks has parameter number 0 and choice 0: no row, so the box shows
    // and nothing of whatever row was current is read.
    const bool found =
        catalog.FindParmChoice(catalog.GetParmNo(ParmCode), fGetCurrRoomParmNo(ParmCode));
    if (Found)
        *Found = found;
    return found ? choices.field(column).asDouble() : 0.0;
}

double TQuote::fGetFinishUpPercent()
{
    TCatalog &catalog = catalogModule();
    const int val = catalog.fCabStyleCustomOrdered() ? 3 : 1;
    if (fGetRoomsDuoTone()) {
        const double first = ParmPrice("FN1", val) + ParmPrice("FO1", val) + ParmPrice("FS1", val);
        const double second = ParmPrice("FN2", val) + ParmPrice("FO2", val) + ParmPrice("FS2", val);
        return std::max(first, second) + 0.1;
    }
    double percent = ParmPrice("FIN", val);
    if (catalog.fFindParmCodeEnabled("FOP"))
        percent += ParmPrice("FOP", val);
    if (catalog.fFindParmCodeEnabled("FSN"))
        percent += ParmPrice("FSN", val);
    return percent;
}

double TQuote::fGetFrameProfileUpPercent()
{
    TCatalog &catalog = catalogModule();
    if (!catalog.fFindParmCode("FPR"))
        return 0.0;
    const bool corrand =
        catalog.fFindParmCodeEnabled("FPR") && Rooms.field("CAT").asString() == "CUS";
    return ParmPrice("FPR", corrand ? 3 : 1);
}

double TQuote::fGetExteriorFinUpPercent()
{
    // The exterior finish is mostly switched off, and its rooms then carry no EXT choice:
    // their up-charge is 0 without a message, as every print asks for it.
    TCatalog &catalog = catalogModule();
    if (!catalog.fFindParmCode("EXT") ||
        !catalog.FindParmChoiceNoErrorMsg(catalog.GetParmNo("EXT"), fGetCurrRoomParmNo("EXT")))
        return 0.0;
    return catalog.dataset(CatalogDs::ParmChoices).field("Val1").asDouble();
}

double TQuote::fGetCorrandSPCUpPercent()
{
    TCatalog &catalog = catalogModule();
    const bool corrand =
        catalog.fFindParmCodeEnabled("SPC") && Rooms.field("CAT").asString() == "CUS";
    return corrand ? catalog.fGetSpecieChoiceCorrandUpcharge() : 0.0;
}

double TQuote::fGetCorrandCBXUpPercent()
{
    TCatalog &catalog = catalogModule();
    const bool corrand =
        catalog.fFindParmCodeEnabled("CBX") && Rooms.field("CAT").asString() == "CUS";
    return corrand ? catalog.fGetCabBoxConstCorrandUpcharge() : 0.0;
}

double TQuote::fGetCatalogUpPercent()
{
    TCatalog &catalog = catalogModule();
    return catalog.fGetCurrCatalogChoiceEnabled() ? catalog.fGetCatalogUpcharge() : 0.0;
}

std::string TQuote::fGetCatalogSurchargeDesc()
{
    TCatalog &catalog = catalogModule();
    return catalog.fGetCurrCatalogChoiceEnabled() ? catalog.fGetCatalogSurchargeDesc()
                                                  : std::string();
}

std::string TQuote::fGetCatalogSurchargeItemName()
{
    TCatalog &catalog = catalogModule();
    return catalog.fGetCurrCatalogChoiceEnabled() ? catalog.fGetCatalogSurchargeItemName()
                                                  : std::string();
}

// --- style price forecast -----------------------------------------------------------------------

double TQuote::fCheckForPriceForecast()
{
    m_forecastDate.clear();
    m_forecastPercent.clear();
    m_forecastPassed = false;
    if (!tForeCast.findKey({Rooms.field("STY").asString()}))
        return 1.0;
    // A row without its date or its surcharge announces nothing and changes no price: it
    // cannot say from when, or by how much. It is logged once per style, not per room priced.
    if (tForeCast.field("ForecastDate").isNull() || tForeCast.field("Surcharge").isNull()) {
        const std::string style = tForeCast.field("StyleAbbrev").asString();
        if (m_forecastRowsLogged.insert(style).second)
            qWarning().noquote() << "CabStyleForecast: the row of style"
                                 << QString::fromStdString(style)
                                 << "has no date or no surcharge and is not applied";
        return 1.0;
    }
    const double surcharge = tForeCast.field("Surcharge").asDouble();
    if (surcharge == 1.0)
        return 1.0;
    const std::chrono::year_month_day day = tForeCast.field("ForecastDate").asDate();
    const text::DateTime forecast =
        text::encodeDate(int(day.year()), int(unsigned(day.month())), int(unsigned(day.day())));
    if (text::dateOf(os::env().nowLocal()) >= forecast) {
        m_forecastPassed = true;
        return surcharge;
    }
    m_forecastDate = text::formatMDY(forecast);
    // Whole hundredths of a percent: 1.035 gives "3.5%".
    m_forecastPercent = text::formatGeneral(text::roundWhole((surcharge - 1) * 10000) / 100) + "%";
    return surcharge;
}
