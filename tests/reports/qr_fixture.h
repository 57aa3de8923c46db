#pragma once

// The quote report over the sample catalog (AB) and the sample quote: room 1 "Kitchen" with
// B15 (two mods) and W3030, room 2 "Bath" with V24, one add-on per room and one for the job.
// Every room parameter the rooms leave open gets the first choice of its list (none of them
// carries an up-charge), and the part amounts are stored as a repricing would leave them:
//   Kitchen  B15 400.00 (1 ship unit)  W3030 250.00 (1)   add-on 50.00 taxed
//   Bath     V24 300.00 (2)                               add-on 20.00 untaxed
//   job add-on 100.00 untaxed; multipliers 1.5 (customer) and 0.5 (dealer); sales tax 8 %.
// The window is a scripted host that records what the bands ask of it.

#include "reports/qr.h"
#include "tests/fixtures/catalog_quote_fixture.h"
#include "tests/fixtures/qt_app.h"

#include "catalog/catalog.h"
#include "quotes/quote.h"

#include <QDateTime>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace reports_test {

class ScriptedHost : public TQRHost, public TQRPreferences
{
public:
    std::vector<std::string> calls;
    std::string programName = "Velto Pricing";
    bool showCustMult = true;
    bool showNotePad = false;
    int notePadCount = 0;
    bool titleBarsInverted = false;
    bool hideGreenBar = false;
    bool hideHinges = false;
    bool hideVertLines = false;
    bool hidePulls = false;
    bool discountButtonVisible = false;
    // Runs in pCycleThruPartsTable (a repricing), for faults.
    std::function<void()> onReprice;

    void pResetGlobalVaribles() override { calls.push_back("pResetGlobalVaribles"); }
    // Runs in pCheckForPriceForecast, to see what the window would see when it asks.
    std::function<void()> onForecast;
    void pCheckForPriceForecast() override
    {
        calls.push_back("pCheckForPriceForecast");
        if (onForecast)
            onForecast();
    }
    void pCycleThruPartsTable() override
    {
        calls.push_back("pCycleThruPartsTable");
        if (onReprice)
            onReprice();
    }
    void pUpdateRoomScreen(bool InValue) override
    {
        calls.push_back(InValue ? "pUpdateRoomScreen(true)" : "pUpdateRoomScreen(false)");
    }
    std::string fGetgProgramName() const override { return programName; }
    bool fShowCustMult() const override { return showCustMult; }
    const TQRPreferences &fGetSetupPreferences() const override { return *this; }
    bool fDiscountButtonVisible() const override { return discountButtonVisible; }
    bool fGetShowNotePad() const override { return showNotePad; }
    int fGetNotePadCount() const override { return notePadCount; }
    bool fGetTitleBarsInverted() const override { return titleBarsInverted; }
    bool fGetHideGreenBar() const override { return hideGreenBar; }
    bool fGetHideHinges() const override { return hideHinges; }
    bool fGetHideVertLines() const override { return hideVertLines; }
    bool fGetHidePulls() const override { return hidePulls; }

    int count(const std::string &call) const
    {
        return int(std::count(calls.begin(), calls.end(), call));
    }
};

class QRTest : public fixtures::CatalogQuoteTest
{
protected:
    void SetUp() override
    {
        app();
        openSampleQuote();
        openCatalog(catalog());
        m_catalog.CreateLists();
        fixtures::setRow(m_quote.Headers, {{"QuoteMult", 1.5},
                                           {"DealerMult", 0.5},
                                           {"PriceVers", "AB"},
                                           {"FirstName", "Ann"},
                                           {"LastName", "Lee"},
                                           {"City", "Springfield"},
                                           {"State", "IL"},
                                           {"Zip", "62701"},
                                           {"PONo", "PO-77"}});
        fixtures::setRow(m_quote.Dealer, {{"SalesTax", 8.0},
                                          {"ShowFreightPrice", false},
                                          {"ShowInstallPrice", false},
                                          {"DFreightMin", 0.0}});
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next())
            completeRoom();
        m_quote.Rooms.first();
        storePart(1, 1, 400, 1);
        storePart(1, 2, 250, 1);
        storePart(2, 1, 300, 2);
        storeAddOn(1, 50, true);
        storeAddOn(2, 20, false);
        storeAddOn(0, 100, false);
        m_quote.Rooms.first();

        m_qr = std::make_unique<TQR>(m_quote, m_catalog, &m_host);
        m_qr->pPassInVersion("7.1");
        m_qr->rbQuote.setPrintDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
        m_pdf = QString::fromStdString((m_out.path() / "Report.pdf").string());
        m_qr->rbQuote.printer().setOutputFileName(m_pdf);
        m_qr->rbQuote.printer().setDialogRunner([](QPrinter &) { return true; });
    }

    // The catalog of the fixture; tests override it to change rows.
    virtual fixtures::CatalogBuilder catalog() const { return {}; }

    // Every parameter left open takes the first choice of its list. The exterior finish is
    // off in the sample: the rooms get "Standard Exterior", which the heading prints.
    void completeRoom()
    {
        m_quote.Rooms.edit();
        const std::string exterior = "Parm" + std::to_string(m_catalog.GetParmNo("EXT"));
        if (m_quote.Rooms.field(exterior).asInt() == 0)
            m_quote.Rooms.field(exterior).set(1);
        for (int i = 1; i <= m_catalog.NoParms(); ++i) {
            const int parm = m_catalog.ParmNo(i);
            const std::string column = "Parm" + std::to_string(parm);
            if (!m_quote.Rooms.fieldExists(column) || m_quote.Rooms.field(column).asInt() != 0)
                continue;
            const catalog::ItemList &items = m_catalog.ParmsList.at(size_t(parm));
            if (!items.empty())
                m_quote.Rooms.field(column).set(items.front().number);
        }
        m_quote.Rooms.post();
    }

    void goToRoom(int roomId)
    {
        for (m_quote.Rooms.first(); !m_quote.Rooms.eof(); m_quote.Rooms.next())
            if (m_quote.fGetRoomIdInteger() == roomId)
                return;
        FAIL() << "no room " << roomId;
    }

    void storePart(int roomId, int partId, double total, double shipUnits)
    {
        goToRoom(roomId);
        for (m_quote.Parts.first(); !m_quote.Parts.eof(); m_quote.Parts.next())
            if (m_quote.fGetPartIdInteger() == partId) {
                fixtures::setRow(m_quote.Parts, {{"TotalPrice", total},
                                                 {"ListPrice", total},
                                                 {"ShipUnit", shipUnits},
                                                 {"Qty", 1}});
                return;
            }
        FAIL() << "no part " << partId << " in room " << roomId;
    }

    void storeAddOn(int roomId, double price, bool taxed)
    {
        m_quote.pClearAddOnsFilter();
        for (m_quote.AddOns.first(); !m_quote.AddOns.eof(); m_quote.AddOns.next())
            if (m_quote.AddOns.field("RoomId").asInt() == roomId) {
                fixtures::setRow(m_quote.AddOns, {{"AddOnPrice", price}, {"WithTax", taxed}});
                return;
            }
        FAIL() << "no add-on of room " << roomId;
    }

    double var(const char *name) const { return m_qr->find<rpt::Variable>(name)->value(); }
    QString text(const char *name) const
    {
        return m_qr->find<rpt::TextComponent>(name)->displayText();
    }
    bool visible(const char *name) const
    {
        if (rpt::Component *c = m_qr->component(name))
            return c->isVisible();
        return m_qr->band(name)->isVisible();
    }

    ScriptedHost m_host;
    fixtures::ScratchDir m_out;
    QString m_pdf;
    std::unique_ptr<TQR> m_qr;
};

} // namespace reports_test
