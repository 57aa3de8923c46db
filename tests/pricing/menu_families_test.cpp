// The File menu and the report menus on their own, over a fake window: what they ask of the
// window before they act, and what they tell it after.

#include "file_dialogs.h"
#include "pricing/menus/file_menu.h"
#include "pricing/menus/print_menu.h"
#include "tests/fixtures/page_fixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using fixtures::PageTest;
using pricing::PageIndex;
using Notices = std::vector<std::string>;
using LogLines = std::vector<std::pair<std::string, int>>;

// The dealer clicks the dialog's Cancel button.
int cancel(QDialog &d)
{
    d.show();
    QTest::mouseClick(
        d.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel),
        Qt::LeftButton);
    return d.result();
}

class FileMenuFamilyTest : public PageTest
{
protected:
    FileMenuFamilyTest()
    {
        pricing::addMenuItems(&m_file, m_items, &m_menu);
        m_menu.attachMenu(&m_file);
    }

    QWidget m_owner;
    pricing::FileMenu m_menu{m_window, m_window, m_window, m_window, [] { return nullptr; },
                             &m_owner};
    // The "&File" menu as the window builds it: "New" first, then the transfers.
    std::vector<pricing::MenuItem> m_items = [this] {
        std::vector<pricing::MenuItem> rows = {{&m_newQuote, "mnNewQuote", "&New Quote", [] {}},
                                               {}};
        for (pricing::MenuItem &row : m_menu.items())
            rows.push_back(std::move(row));
        return rows;
    }();
    QAction *m_newQuote = nullptr;
    QMenu m_file{&m_owner};
};

// Opening the menu: the transfers can be chosen on the "Quotes" page only; the other items
// always.
TEST_F(FileMenuFamilyTest, TheTransfersCanBeChosenOnlyOnTheQuotesPage)
{
    for (const PageIndex page : {PageIndex::Customer, PageIndex::Quotes, PageIndex::Rooms,
                                 PageIndex::Cabinets, PageIndex::Forms}) {
        SCOPED_TRACE(int(page));
        m_window.page = page;
        emit m_file.aboutToShow();
        const bool onQuotes = page == PageIndex::Quotes;
        EXPECT_TRUE(m_newQuote->isEnabled());
        for (const char *transfer : {"mnBackupQuote", "mnRestoreQuotes", "mnExportQuote",
                                     "mnImportQuote", "RestoreAllQuotesInAppendMode"})
            EXPECT_EQ(fixtures::child<QAction>(m_file, transfer)->isEnabled(), onQuotes)
                << transfer;
    }
}

// A transfer turns the window to the "Quotes" page before its file choice; a quote edited
// elsewhere is not exported and keeps the page. An import that got as far as its file tells
// the window, also when it fails.
TEST_F(FileMenuFamilyTest, ATransferTurnsToTheQuoteListAndAnImportTellsTheWindowAfterwards)
{
    fixtures::addRow(m_quote.Headers, {{"QuoteNo", 7}});
    // A list that is no table.
    const std::filesystem::path list = m_dir.path() / "Import7.ADT";
    std::ofstream(list) << "not a table";
    struct Case
    {
        const char *name;
        bool editedElsewhere;
        std::function<void()> expectations;
        void (pricing::FileMenu::*item)();
        Notices notices;
        LogLines logLines = {};
    };
    const Case cases[] = {
        {"export of a quote edited elsewhere",
         true,
         [] {},
         &pricing::FileMenu::mnExportQuoteClick,
         {}},
        {"export, folder choice cancelled",
         false,
         [this] { m_prompts.expectDialog("Export the Current Quote", cancel); },
         &pricing::FileMenu::mnExportQuoteClick,
         {"showQuotesPage"}},
        {"import, file choice cancelled",
         false,
         [this] { m_prompts.expectDialog("Import Files", cancel); },
         &pricing::FileMenu::mnImportQuoteClick,
         {"showQuotesPage"}},
        {"import of a spoiled list",
         false,
         [this, list] {
             m_prompts
                 .expectDialog(
                     "Import Files",
                     [list](QDialog &d) { return pricing_test::typeNameAndEnter(d, list); })
                 .expectMessage(ui::MessageKind::Plain, "Import was NOT successful!");
         },
         &pricing::FileMenu::mnImportQuoteClick,
         {"showQuotesPage", "afterTransferIn"},
         // The technical text goes to the activity log, the dealer's words to the box.
         {{"Import Failed * The list table cannot be read: not a table, or the password is "
           "wrong (" +
               list.string() + ")",
           12}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_window.notices.clear();
        m_window.editedElsewhere = c.editedElsewhere;
        c.expectations();
        (m_menu.*c.item)();
        m_prompts.verify();
        EXPECT_EQ(m_window.notices, c.notices);
        EXPECT_EQ(m_window.logLines, c.logLines);
        m_window.logLines.clear();
    }
}

class ReportMenusTest : public PageTest
{
protected:
    ReportMenusTest()
    {
        // A quote without rooms: its sides are complete and it has no lead-time notice.
        fixtures::addRow(m_quote.Headers, {{"QuoteNo", 3}});
        m_window.services().printQuoteReport = [this](int kind, bool print) {
            m_reports.push_back(std::to_string(kind) + (print ? " print" : " view"));
            return true;
        };
        m_window.services().reviewPurchaseOrder = [] { return true; };
    }

    QWidget m_owner;
    std::vector<std::string> m_reports;
    Notices m_links; // what the menus asked of the pages
    pricing::ReportMenus m_menus{m_window,
                                 m_window,
                                 m_window,
                                 {[this] { m_links.push_back("bindRoomNo"); },
                                  [this](bool DealerMult, bool InvoiceNo) {
                                      m_links.push_back(std::string("print options ") +
                                                        (DealerMult ? "dealer" : "-") + " " +
                                                        (InvoiceNo ? "invoice" : "-"));
                                      return true;
                                  }},
                                 &m_owner};
};

// Each of the window's checks refuses the report before anything runs; in order, the report
// runs with its kind's options and the "Rooms" page then follows the room current.
TEST_F(ReportMenusTest, TheWindowsChecksComeFirstAndTheRoomsPageFollowsTheReport)
{
    struct Case
    {
        const char *name;
        std::function<void(fixtures::FakeWindow &)> answers;
        void (pricing::ReportMenus::*item)();
        std::vector<std::string> reports;
        Notices links, notices;
        LogLines logLines;
    };
    const Case cases[] = {
        {"no Show Reports right",
         [](fixtures::FakeWindow &w) { w.hasRights = false; },
         &pricing::ReportMenus::PrnDetailQuoteClick,
         {},
         {},
         {},
         {}},
        {"edited elsewhere",
         [](fixtures::FakeWindow &w) { w.editedElsewhere = true; },
         &pricing::ReportMenus::ViewPurchOrderClick,
         {},
         {},
         {},
         {}},
        {"older price version kept",
         [](fixtures::FakeWindow &w) { w.onCurrentVersion = false; },
         &pricing::ReportMenus::ViewInvoiceClick,
         {},
         {},
         {},
         {}},
        {"detailed quote printed",
         [](fixtures::FakeWindow &) {},
         &pricing::ReportMenus::PrnDetailQuoteClick,
         {"2 print"},
         {"print options dealer -", "bindRoomNo"},
         {},
         {}},
        {"invoice viewed",
         [](fixtures::FakeWindow &) {},
         &pricing::ReportMenus::ViewInvoiceClick,
         {"4 view"},
         {"print options - invoice", "bindRoomNo"},
         {},
         {}},
        {"purchase order viewed",
         [](fixtures::FakeWindow &) {},
         &pricing::ReportMenus::ViewPurchOrderClick,
         {"3 view"},
         {"bindRoomNo"},
         {"pGatherComputerInformation"},
         {{"Quote # 3", 4}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::FakeWindow &w = m_window;
        w.hasRights = true;
        w.editedElsewhere = false;
        w.onCurrentVersion = true;
        w.notices.clear();
        w.logLines.clear();
        m_reports.clear();
        m_links.clear();
        c.answers(w);
        (m_menus.*c.item)();
        EXPECT_EQ(m_reports, c.reports);
        EXPECT_EQ(m_links, c.links);
        EXPECT_EQ(w.notices, c.notices);
        EXPECT_EQ(w.logLines, c.logLines);
    }
}

} // namespace
