/*
 * Hands each parts-pricing call of the window to a PartPricer built for that call over the
 * catalog, the quote, the window's price run and its current price version.
 */
#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "quotes/quote.h"

pricecalc::PartPricer TMainForm::pricer()
{
    // The pricer is a temporary, so anything it keeps only in itself is gone after the call; the
    // callback lets it ask the rooms page whether all room parameters are good.
    return pricecalc::PartPricer(*Catalog, *Quote, m_priceRun, m_state.CurrentPriceVersion,
                                 [this] { return m_rooms->fIfAllRoomParmsAreGood(); });
}

void TMainForm::pCalculatePartsValues()
{
    pricer().pCalculatePartsValues();
}

void TMainForm::pLoadModsAndAmounts(int &No4Ct, int &No7Ct, int &NoRodCt, double &ModAmt)
{
    pricer().pLoadModsAndAmounts(No4Ct, No7Ct, NoRodCt, ModAmt);
}

void TMainForm::pCycleThruPartsTable()
{
    pricer().pCycleThruPartsTable();
}

void TMainForm::pResetGlobalVaribles()
{
    pricer().pResetGlobalVaribles();
}

void TMainForm::pCheckForPriceForecast()
{
    pricer().pCheckForPriceForecast();
}

bool TMainForm::fIsQuoteTransmittable()
{
    return pricer().fIsQuoteTransmittable();
}

void TMainForm::pCycleThruRoomsAndPartsTable()
{
    pricer().pCycleThruRoomsAndPartsTable();
}
