// TQuote: aiming, opening, closing, master-detail links, refresh, navigation and counts.

#include "quotes/quote.h"

#include "platform/os/env.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"
#include "platform/ui/prompts.h"
#include "quotes/idmoves.h"
#include "quotes/quoteschema.h"
#include "quotes/storelock.h"
#include "shared/qdcroutines.h"

TQuote *Quote = nullptr;
std::string GlobalDealerID;

TQuote::TQuote()
{
    Headers.setTableName("QuoteHeaders");
    Rooms.setTableName("QuoteRooms");
    Parts.setTableName("QuoteParts");
    Mods.setTableName("QuoteMods");
    AddOns.setTableName("QuoteAddOns");
    Dealer.setTableName("Dealer");
    tControl.setTableName("QuoteControl");
    tShipTo.setTableName("QuoteShipTo");
    tRoomNames.setTableName("QuoteRoomNames");
    tForeCast.setTableName("CabStyleForecast");
    tAcrossAllStyles.setTableName("AcrossAllStyles");
    tUserInfo.setTableName("UserInfo");
    tClient.setTableName("ClientSettings");
    tVersionInfo.setTableName("VersionInfo");
    ImportList.setTableName("ImportList");
    // The side texts the part grid and the reports show, under the catalog's rules.
    Parts.addCalculatedField("HingeSide", 10, [this] { return GetSideString("HingeSType"); });
    Parts.addCalculatedField("FinishSide", 10, [this] { return GetSideString("FinishSType"); });
    Parts.addCalculatedField("BlindSide", 10, [this] { return GetSideString("BlindSType"); });
}

TQuote::~TQuote()
{
    // Details closed before their masters and before their links go: a closed dataset does
    // not move when its master link changes, so nothing here reads a file, and a busy or
    // damaged file cannot make the destructor fail. Whatever a close raises is dropped so the
    // other datasets still close.
    std::vector<db::Table *> order = {&Mods, &Parts, &AddOns, &Rooms};
    for (db::Table *table : allDatasets())
        order.push_back(table);
    for (db::Table *table : order) {
        try {
            table->close();
        } catch (...) {
        }
    }
    for (db::Table *table : {&Mods, &Parts, &AddOns, &Rooms}) {
        try {
            table->setMasterSource(nullptr, {});
        } catch (...) {
        }
    }
}

std::vector<db::Table *> TQuote::allDatasets()
{
    return {&Dealer,       &Rooms,
            &Parts,        &Mods,
            &AddOns,       &Headers,
            &tControl,     &tShipTo,
            &tVersionInfo, &tUserInfo,
            &tClient,      &tRoomNames,
            &tForeCast,    &tAcrossAllStyles,
            &ImportList,   &ImportHeader,
            &ImportCopyTo, &ImportCopyFrom};
}

void TQuote::pSetAllTableAlias(const std::string &InAliasName)
{
    const bool isDirectory = InAliasName.find_first_of("/\\") != std::string::npos;
    if (isDirectory) {
        m_installDirectory = InAliasName;
    } else {
        // A relative alias directory is relative to the folder of "Ads.ini", where the lookup
        // leaves the working directory; it is fixed now so that later moves do not change it.
        TDMQDCRoutines routines;
        const auto found = routines.fFindLocalAliasDirectory(InAliasName);
        m_installDirectory = found ? std::filesystem::path(*found) : std::filesystem::path();
        if (found && m_installDirectory.is_relative())
            m_installDirectory = os::env().workingDirectory() / m_installDirectory;
    }
    m_quoteDirectory = m_installDirectory;
    for (db::Table *table : allDatasets()) {
        table->close();
        table->setDirectory(m_installDirectory);
    }
    letGoOfPartTables();
}

void TQuote::letGoOfPartTables()
{
    Parts.setDatabase(nullptr);
    Mods.setDatabase(nullptr);
    m_partTables.reset();
}

bool TQuote::OpenAllTables()
{
    struct Step
    {
        db::Table *table;
        std::string_view name;
        std::string_view index;
    };
    const Step steps[] = {
        {&Dealer, "Dealer", ""},
        {&Headers, "QuoteHeaders", "PRIMARY"},
        {&Rooms, "QuoteRooms", "PRIMARY"},
        {&Parts, "QuoteParts", "PRIMARY"},
        {&Mods, "QuoteMods", "PRIMARY"},
        {&AddOns, "QuoteAddOns", "PRIMARY"},
        {&tRoomNames, "QuoteRoomNames", "ROOMNAME"},
        {&tControl, "QuoteControl", ""},
        {&tShipTo, "QuoteShipTo", "Default"},
        {&tForeCast, "CabStyleForecast", "PRIMARY"},
        {&tAcrossAllStyles, "AcrossAllStyles", "PRIMARY"},
        {&tUserInfo, "UserInfo", "PRIMARY"},
    };
    OpenFailed = false;
    if (const std::string refused = takeStoreLock(); !refused.empty()) {
        ui::prompts().error(refused);
        OpenFailed = true;
        return false;
    }
    for (const Step &step : steps) {
        try {
            if (step.table == &Parts && !Parts.isOpen()) {
                // Parts and Mods share one connection over their two files; when it cannot be
                // made, each opens alone and reports its own fault.
                letGoOfPartTables();
                try {
                    m_partTables = std::make_unique<db::Database>(m_quoteDirectory, storeKey(),
                                                                  quotes::kPartTables);
                    Parts.setDatabase(m_partTables.get());
                    Mods.setDatabase(m_partTables.get());
                } catch (const db::Error &) {
                    letGoOfPartTables();
                }
            }
            step.table->setIndexName(step.index);
            quotes::openQuoteTable(*step.table, quotes::quoteTable(step.name));
        } catch (const db::Error &e) {
            ui::prompts().error(e.what());
            OpenFailed = true;
            // No half-open store: the tables opened before the failing one close again.
            for (const Step &opened : steps)
                opened.table->close();
            letGoOfPartTables();
            m_storeLock.reset();
            break;
        }
    }
    return !OpenFailed;
}

void TQuote::CloseAllTables()
{
    for (db::Table *table : {&Dealer, &Headers, &Rooms, &Parts, &Mods, &AddOns, &tControl, &tShipTo,
                             &tForeCast, &tAcrossAllStyles})
        table->close();
    letGoOfPartTables();
    m_reader.reset();
    m_storeLock.reset();
}

db::Database &TQuote::reader()
{
    if (!m_reader || m_reader->directory() != m_quoteDirectory)
        m_reader = std::make_unique<db::Database>(m_quoteDirectory, storeKey());
    return *m_reader;
}

std::string TQuote::takeStoreLock()
{
    // A folder that is not there holds no tables; opening them says which one is missing.
    if (m_storeLock || !os::env().folderExists(m_installDirectory))
        return {};
    try {
        m_storeLock = quotes::lockStore(m_installDirectory, os::LockMode::Shared);
    } catch (const os::OsError &e) {
        return e.what();
    }
    if (!m_storeLock)
        return "The quote tables are being updated. Start the program again when the update "
               "has finished.";
    // Taken after the lock: an upgrade writes its journal only while it holds the lock.
    if (quotes::upgradeJournalExists(m_installDirectory)) {
        m_storeLock.reset();
        return "An update of the quote tables was cut off before it finished. Run the update "
               "again to complete it; the quotes cannot be opened until then.";
    }
    return {};
}

void TQuote::linkRooms()
{
    Rooms.setMasterSource(m_headerSrAttached ? &Headers : nullptr, {"QuoteNo"});
}

void TQuote::pSetAllTableLinks()
{
    m_linked = true;
    linkRooms();
    Parts.setMasterSource(&Rooms, {"QuoteNo", "RoomId"});
    Mods.setMasterSource(&Parts, {"QuoteNo", "RoomId", "PartId"});
    AddOns.setMasterSource(&Rooms, {"QuoteNo"});
}

void TQuote::pSetHeadersDataSet()
{
    m_headerSrAttached = true;
    if (m_linked)
        linkRooms();
}

void TQuote::pClearHeadersDataSet()
{
    m_headerSrAttached = false;
    if (m_linked)
        linkRooms();
}

void TQuote::pSetHeadersEnableControls()
{
    if (m_headersControlsDisabled > 0)
        --m_headersControlsDisabled;
}

void TQuote::pRefreshAll()
{
    Dealer.close();
    Dealer.open();
    Dealer.last();
    // The rooms stay linked to the header while it is opened again: let go of it, they would
    // read the rows of every quote of the store on the way.
    Headers.close();
    Headers.open();
    Headers.last();
    if (!m_headerSrAttached)
        pSetHeadersDataSet();
    // Linked to the header again first, the rooms and what hangs on them read the rows of its
    // quote only, not every row of the store.
    for (db::Table *table : {&Rooms, &Parts, &Mods, &AddOns, &tControl, &tShipTo})
        table->refresh();
}

void TQuote::pRefreshHeader()
{
    Headers.refresh();
}

void TQuote::pSetHeaderTableIndex(const std::string &InIndexName)
{
    Headers.setIndexName(InIndexName);
}

void TQuote::pFindNearestQuote(const std::string &InFind)
{
    // The quote number index takes numbers; the others compare text.
    if (text::iequals(Headers.indexName(), "PRIMARY")) {
        if (const auto number = text::parseInt32(InFind)) {
            Headers.findNearest({*number});
            return;
        }
    }
    Headers.findNearest({InFind});
}

bool TQuote::FindQuote(int QuoteNo)
{
    const std::string index = Headers.indexName();
    if (text::iequals(index, "PRIMARY"))
        return Headers.findKey({QuoteNo});
    Headers.setIndexName("PRIMARY");
    const bool found = Headers.findKey({QuoteNo});
    Headers.setIndexName(index);
    return found;
}

void TQuote::pInvokeMethod(const std::string &InTable, const std::string &InValue)
{
    db::Table *table = InTable == "Headers" ? &Headers : InTable == "tShipTo" ? &tShipTo : nullptr;
    if (!table)
        return;
    if (InValue == "post" && table == &tShipTo)
        postShipTo();
    else if (InValue == "post")
        table->post();
    else if (InValue == "cancel")
        table->cancel();
    else if (InValue == "edit")
        table->edit();
    else if (InValue == "delete")
        table->deleteRecord();
}

bool TQuote::fIsTableEmpty()
{
    return tShipTo.isEmpty();
}

bool TQuote::searchMods(const std::function<bool()> &matches)
{
    if (Mods.isEmpty())
        return false;
    for (Mods.first(); !Mods.eof(); Mods.next()) {
        if (matches())
            return true;
    }
    return false;
}

bool TQuote::SearchForMod(int ModNo)
{
    return searchMods([&] { return Mods.field("ModNo").asInt() == ModNo; });
}

bool TQuote::FindQuoteMod(int ModNo)
{
    if (SearchForMod(ModNo))
        return true;
    ui::prompts().error("Modification No " + std::to_string(ModNo) + " not found");
    return false;
}

bool TQuote::SearchforModCode(const std::string &InModCode)
{
    return searchMods([&] { return Mods.field("ModCode").asString() == InModCode; });
}

void TQuote::refreshIfBrowsing(db::Table &table)
{
    if (table.isOpen() && table.state() == db::Table::State::Browse)
        table.refresh();
}

int TQuote::visibleCount(db::Table &table)
{
    // The count respects the table's filter; the filter switch is set back afterwards.
    const bool wasFiltered = table.filtered();
    if (wasFiltered || table.filter().empty())
        return table.recordCount();
    const std::int64_t mark = table.bookmark();
    table.setFiltered(true);
    const int count = table.recordCount();
    table.setFiltered(false);
    table.gotoBookmark(mark);
    return count;
}
