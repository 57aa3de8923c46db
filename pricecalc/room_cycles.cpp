#include "pricecalc/part_pricer.h"

#include "catalog/catalog.h"
#include "platform/db/readscope.h"
#include "platform/ui/prompts.h"
#include "pricecalc/held_prompts.h"
#include "quotes/quote.h"

#include <utility>

namespace pricecalc {

PartPricer::PartPricer(TCatalog &catalog, TQuote &quote, PriceRun &run, std::string priceVersion,
                       std::function<bool()> roomParmsComplete)
    : m_catalog(catalog), m_quote(quote), m_run(run), m_priceVersion(std::move(priceVersion)),
      m_roomParmsComplete(std::move(roomParmsComplete))
{
}

void PartPricer::pResetGlobalVaribles()
{
    m_run.RoomDoorPulls = 0;
    m_run.RoomDrawerPulls = 0;
}

void PartPricer::pCycleThruPartsTable()
{
    pResetGlobalVaribles();
    // A transmitted quote is the order the maker holds: its parts keep the amounts it was sent
    // with, and viewing or printing it writes nothing.
    if (!m_quote.fGetEMailStatus().empty())
        return;
    // The room's parts and modification flags are stored together or not at all; its boxes
    // wait for the commit or the rollback, so that none holds the room's tables locked.
    HeldPrompts boxes;
    try {
        // The catalog's rows are read under one read transaction per table for the room: the
        // pass only reads the catalog, and holds its boxes, so the scope ends soon and
        // waits for nobody.
        db::ReadScope catalogReads(m_catalog.directory());
        m_quote.changePartsAndModsAsOne([this] {
            m_pass = RoomPass{gatherRoomInputs(m_catalog, m_quote), {}};
            for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next())
                pCalculatePartsValues();
        });
    } catch (...) {
        m_pass.reset();
        boxes.release();
        throw;
    }
    m_pass.reset();
    boxes.release();
}

void PartPricer::pCheckForPriceForecast(bool ask)
{
    m_run.PriceFactor = 1.0;
    // Looking at a room, asked or not, makes it the last one looked at.
    const std::pair<int, std::string> room{m_quote.fGetQuoteNo(), m_quote.RoomNo()};
    const bool sameRoom = room == m_run.LastForecastRoom;
    if (ask)
        m_run.LastForecastRoom = room;
    // Transmitted quotes and quotes of another price version keep the prices they were made at.
    if (!m_quote.fGetEMailStatus().empty() || m_quote.fGetQuotePriceVers() != m_priceVersion)
        return;
    const double factor = m_quote.fCheckForPriceForecast();
    if (factor == 1)
        return;
    // A forecast dated today has passed.
    if (m_quote.fIsForeCastDateAlreadyGoneBy()) {
        m_run.PriceFactor = factor;
        return;
    }
    const auto key = std::make_tuple(room.first, room.second, m_quote.StyleNo());
    auto answer = m_run.ForecastAnswers.find(key);
    if (ask && (answer == m_run.ForecastAnswers.end() || !sameRoom)) {
        const bool yes = ui::prompts().confirmYes(
            m_catalog.StyleName() + " has a forecast price increase of \n" +
            m_quote.fGetForcastPercent() + " on " + m_quote.fGetForcastDate() +
            "!\nDo you want to use these forecast?");
        answer = m_run.ForecastAnswers.insert_or_assign(key, yes).first;
    }
    if (answer != m_run.ForecastAnswers.end() && answer->second)
        m_run.PriceFactor = factor;
}

void positionCatalogOnRoom(TCatalog &catalog, TQuote &quote)
{
    catalog.FindStyle(quote.StyleNo());
    catalog.fFindCabBoxConst(quote.fGetCurrRoomParmNo("CBX"));
    const std::pair<const char *, bool (TCatalog::*)(int)> choices[] = {
        {"UPD", &TCatalog::fFindUpperDoorChoice},   {"DRF", &TCatalog::fFindDrawerFrontChoice},
        {"SPC", &TCatalog::fFindSpecieChoice},      {"CUPD", &TCatalog::fFindCustUpDoorChoice},
        {"CLOD", &TCatalog::fFindCustLoDoorChoice}, {"CDFS", &TCatalog::fFindCustShallowDFChoice},
        {"CDFD", &TCatalog::fFindCustDeepDFChoice},
    };
    for (const auto &[code, find] : choices)
        if (const int number = quote.fGetCurrRoomParmNo(code); number > 0)
            (catalog.*find)(number);
}

void PartPricer::positionCatalogOnRoom()
{
    pricecalc::positionCatalogOnRoom(m_catalog, m_quote);
}

bool PartPricer::fIsQuoteTransmittable()
{
    m_run.QuoteReady = true;
    m_run.ModsNotPriced.clear();
    for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next()) {
        positionCatalogOnRoom();
        // Each room at its own factor; an increase the dealer has not answered is not applied.
        pCheckForPriceForecast(false);
        if (m_catalog.fGetStyleEnabled() && m_roomParmsComplete() && !m_quote.Parts.isEmpty())
            pCycleThruPartsTable();
        else
            m_run.QuoteReady = false;
    }
    return m_run.QuoteReady;
}

void PartPricer::pCycleThruRoomsAndPartsTable()
{
    for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next()) {
        positionCatalogOnRoom();
        pCheckForPriceForecast(false);
        pCycleThruPartsTable();
    }
}

} // namespace pricecalc
