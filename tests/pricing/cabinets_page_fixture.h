#pragma once

// The "Cabinets" page alone over the fake window, with the quote, the catalog and the dealer's
// ways of cabinets_fixture.h.

#include "cabinets_fixture.h"

#include "tests/fixtures/page_fixture.h"

#include <QTest>

#include <filesystem>
#include <functional>
#include <string>

namespace pricing_test {

// The page alone over the fake window: the catalog's lists made and the tree filled as
// start-up leaves them, a quote "Lindqvist" whose room "Kitchen" is the Shaker room, the page
// shown and its tab clicked as the notebook does.
class CabinetsPageAloneTest : public CabinetsDealer<fixtures::PageTest>
{
protected:
    pricing::CabinetsPage &page() override { return *m_cabinets; }
    pricing::MainServices &services() override { return m_window.services(); }
    // The catalog onCabinetsPage builds and the folder of the quote store.
    fixtures::CatalogBuilder &catalogBuilder() { return m_catalogBuilder; }
    std::filesystem::path quoteStore() const { return m_dir.path(); }

    // What the page asks of the window besides its roles: the designer's calls recorded on
    // the fake window, the designer's data handed to `designer` when one is set.
    pricing::CabinetsPage::Links links()
    {
        return {[this](bool NewCabinet) { m_window.customCabinetsShown.push_back(NewCabinet); },
                [this](int CustomerNo, const std::string &CompanyName, const std::string &PONo) {
                    if (designer)
                        designer(CustomerNo, CompanyName, PONo);
                }};
    }

    // `installed` changes the quote store before the page is made.
    void onCabinetsPage(const std::function<void()> &installed = {})
    {
        cabinetsCatalog(m_catalogBuilder);
        m_catalogBuilder.build(m_cabinetsCatalogDir.path());
        if (installed)
            installed();
        m_catalog.pSetCatalogDirectory(m_cabinetsCatalogDir.path());
        ASSERT_TRUE(m_catalog.OpenAllTables("AC", true));
        Catalog->CreateLists();
        // The store beeps through the prompts, as the program hooks it.
        Quote->Beep = [] { ui::prompts().beep(); };
        Quote->Headers.append();
        ASSERT_TRUE(Quote->fAppendNewQuote(""));
        fixtures::setRow(Quote->Headers, {{"LastName", "Lindqvist"},
                                          {"QuoteTitle", "Kitchen remodel"},
                                          {"PriceVers", "AC"},
                                          {"Marketing", "Re-Modeling"},
                                          {"ShipMethod", "Truck"},
                                          {"OrderType", "Regular"}});
        Quote->AppendRoom("Kitchen");
        fixtures::completeRoom();
        shakerRoom();
        // The "Rooms" page leaves the catalog on the room's choices.
        pricing::readRoomContext();
        pricing::Workstation &workstation = m_window;
        pricing::Notebook &notebook = m_window;
        pricing::CabinetsPage::Links cabinetLinks = links();
        m_cabinets = &makePage<pricing::CabinetsPage>(workstation, notebook, cabinetLinks);
        // The page as large as the window's notebook shows it, taking the keys as the window
        // does when it is the active one.
        m_cabinets->resize(800, 520);
        m_cabinets->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_cabinets));
        m_cabinets->pLoadCatalogOutline();
        m_window.services().state.AutoCustomShown = Catalog->fCatalogAllowAutoCustom();
        Catalog->dataset(CatalogDs::Cabinets).setIndexName("PartNameIndex");
        m_window.page = pricing::PageIndex::Cabinets;
        m_cabinets->aboutToShow();
        m_cabinets->tabClicked();
    }

    // Receives the customer number, company name and PO number of a new custom cabinet.
    std::function<void(int, const std::string &, const std::string &)> designer;
    fixtures::CatalogBuilder m_catalogBuilder;
    fixtures::ScratchDir m_cabinetsCatalogDir;
    pricing::CabinetsPage *m_cabinets = nullptr;
};

} // namespace pricing_test
