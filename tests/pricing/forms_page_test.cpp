// The "Forms" page built alone over the sample catalog (AB) and a quote store: the disclaimer
// and its marker, the double-click it leaves to the window and the working mode it then shows,
// a form of the quote written into QotForm, its printer and styles asked of the window, QotForm's
// tagged lines printed at the dealer's page length on a real PDF, and the room sums.

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/forms/disclaimer.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/scratch_dir.h"

#include <QApplication>
#include <QListWidget>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pricing::textform;

class FormsPageTest : public fixtures::PageTest
{
protected:
    pricing::FormsPage &page()
    {
        pricing::FormsPage &made = makePage<pricing::FormsPage>(m_window, m_window, m_links);
        list = fixtures::child<QListWidget>(made, "QotForm");
        return made;
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }

    // Quote 1 for Maja Lind at a customer multiplier of 1.5 and 8 % sales tax: one room,
    // every parameter on its first choice (a Shaker room of the standard line), two toe kicks
    // with their sides chosen.
    void quoteWithToeKicks()
    {
        Catalog->CreateLists();
        fixtures::addRow(Quote->Headers, {{"QuoteNo", 1},
                                          {"PriceVers", "AB"},
                                          {"FirstName", "Maja"},
                                          {"LastName", "Lind"},
                                          {"QuoteMult", 1.5}});
        Quote->Dealer.first();
        fixtures::setRow(Quote->Dealer, {{"SalesTax", 8.0}});
        fixtures::addRow(Quote->Rooms,
                         {{"QuoteNo", 1}, {"RoomId", 1}, {"RoomNo", 1}, {"RoomName", "Kitchen"}});
        ASSERT_TRUE(Quote->Headers.findKey({1}));
        Quote->Rooms.first();
        for (const catalog::ListItem &parm : Catalog->ParmNames)
            ASSERT_EQ(pricing::storeChoice(parm.number, 1), std::vector<std::string>{})
                << parm.name;
        ASSERT_TRUE(Catalog->FindPart("TK8"));
        Quote->pQuoteAppendCabinet("TK8", 0, {}, 0);
        fixtures::setRow(Quote->Parts,
                         {{"Qty", 2}, {"FinishSType", 3}, {"HingeSType", 4}, {"BlindSType", 0}});
    }

    QListWidget *list = nullptr;
    // What the page asks of the window besides its roles, answered and recorded by the fake.
    pricing::FormsPage::Links m_links{
        [this] { m_window.QotFormDblClick(); },
        [this](bool Value) { m_window.setNewQuoteEnabled(Value); },
        [this] { return m_window.fShowCustMult(); },
        [this](QPrinter &printer) { return m_window.runFormPrintDialog(printer); },
        [this] { return m_window.pickAcrossStyles(); }};
};

TEST_F(FormsPageTest, TheDisclaimerIsShownWhileItsMarkerIsTheSecondLine)
{
    pricing::FormsPage &forms = page();
    ASSERT_NE(list, nullptr);
    forms.pSetQotFormDisclaimer();
    EXPECT_TRUE(forms.disclaimerShown());
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(1)->text(), "DISCLAIMER");
    EXPECT_EQ(list->item(15)->text(), "  Double click here with your mouse to Get Started...");

    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        bool shown;
    } cases[] = {
        {"the marker second", {"", "DISCLAIMER"}, true},
        {"the marker first", {"DISCLAIMER", ""}, false},
        {"the marker alone", {"DISCLAIMER"}, false},
        {"the marker in other letters", {"", "Disclaimer"}, false},
        {"the working mode's note", pricing::formsPageNote(), false},
        {"nothing", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        list->clear();
        for (const std::string &line : c.lines)
            list->addItem(QString::fromStdString(line));
        EXPECT_EQ(forms.disclaimerShown(), c.shown);
    }
}

TEST_F(FormsPageTest, TheDoubleClickIsTheWindowsAndTheAcceptedDisclaimerStartsTheWorkingMode)
{
    fixtures::addSampleQuote(m_quote, 1);
    fixtures::addSampleQuote(m_quote, 2);
    ASSERT_TRUE(m_quote.Headers.findKey({1}));
    pricing::FormsPage &forms = page();
    ASSERT_NE(list, nullptr);
    forms.pSetQotFormDisclaimer();

    // A double-click as the mouse sends it: the page tells the window and changes nothing.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(m_window.notices, std::vector<std::string>{"QotFormDblClick"});
    EXPECT_TRUE(forms.disclaimerShown());

    // The window accepts it: menus, the first four pages and "New" open, the note replaces the
    // disclaimer, the last quote is current and the start is logged.
    m_window.menusEnabled = m_window.first4PagesEnabled = m_window.newQuoteEnabled = false;
    forms.pSetQotFormDefault();
    EXPECT_TRUE(m_window.menusEnabled);
    EXPECT_TRUE(m_window.first4PagesEnabled);
    EXPECT_TRUE(m_window.newQuoteEnabled);
    EXPECT_EQ(lines(), pricing::formsPageNote());
    EXPECT_FALSE(forms.disclaimerShown());
    EXPECT_EQ(Quote->fGetQuoteNo(), 2);
    EXPECT_EQ(m_window.logLines,
              (std::vector<std::pair<std::string, int>>{{"program started", 13}}));
    EXPECT_TRUE(m_window.services().state.DisclaimerAccepted);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormsPageTest, TheQuotesFormIsWrittenIntoQotFormWithPrinterAndStylesFromTheWindow)
{
    pricing::FormsPage &forms = page();
    ASSERT_NE(list, nullptr);
    ASSERT_NO_FATAL_FAILURE(quoteWithToeKicks());
    m_window.services().state.CurrentProgramVersion = "7.0";

    // Worked by hand: TK8 36.00 (its own price column) x 2 = 72.00; customer price x 1.5 =
    // 108.00; sales tax 8 % of it 8.64; the room and the job 116.64.
    ASSERT_TRUE(forms.fWriteForm(CustomerQuote));
    const std::vector<std::string> form = lines();
    ASSERT_FALSE(form.empty());
    EXPECT_EQ(form.front(), margin() + "C U S T O M E R  Q U O T E  *  No.  1");
    const std::vector<std::string> expected = {
        margin() + "R O O M   1  -  Kitchen : (7.0:AB)",
        margin() + "  1   2  Mouldings                             TK8                   72.00",
        summaryLine("ROOM TOTAL . . . . . . . . . . . .", "    116.64"),
        summaryLine("Cabinets & Parts, Customer Price", "    108.00"),
        summaryLine("Sales Tax ( 8.000 %)", "      8.64"),
        summaryLine("JOB TOTAL . . . . . . . . . . . .", "    116.64"),
    };
    for (const std::string &line : expected)
        EXPECT_NE(std::find(form.begin(), form.end(), line), form.end()) << "[" << line << "]";
    EXPECT_DOUBLE_EQ(forms.textFormJob().listPrice, 72);
    EXPECT_DOUBLE_EQ(forms.textFormJob().total, 116.64);

    // To print, the window's print dialog chooses the printer: cancelled, nothing is printed
    // and the form stays on the page.
    forms.pPrintDetailQuote(true);
    EXPECT_EQ(m_window.formPrintDialogs, 1);
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(list->item(0)->text().toStdString(),
              margin() + "D E T A I L E D  Q U O T E  *  No.  1");

    // The across-all-styles form takes the styles the window's pick list leaves checked; with
    // none it writes nothing.
    list->clear();
    forms.pPrintAcrossAllStylesNew(false);
    EXPECT_EQ(list->count(), 0);
    m_window.pickedStyles = {"Shaker"};
    forms.pPrintAcrossAllStylesNew(false);
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(list->item(0)->text().toStdString(),
              margin() + "A C R O S S  A L L  S T Y L E S  *  No.  1");
    EXPECT_EQ(m_window.formPrintDialogs, 1);
}

TEST_F(FormsPageTest, QotFormIsPrintedAtTheDealersPageLength)
{
    pricing::FormsPage &forms = page();
    ASSERT_NE(list, nullptr);
    fixtures::addSampleQuote(m_quote, 1);
    ASSERT_TRUE(m_quote.Headers.findKey({1}));
    m_quote.Dealer.first();
    fixtures::setRow(m_quote.Dealer, {{"PageLength", 6}});
    for (int i = 0; i < 14; ++i) {
        auto *item = new QListWidgetItem(QString("line %1").arg(i + 1), list);
        item->setData(Qt::UserRole, i == 7 ? TagKeep8 : TagRoomAndPart);
    }
    fixtures::ScratchDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "form.pdf").string()));
    // Six a page: lines 1-6; the caption, line 7, and the keep-together blank (line 8) with
    // only 4 lines left moves on: the caption and lines 8-12; the caption and lines 13-14.
    EXPECT_EQ(forms.pPrintForm(printer, false), 4);
    EXPECT_TRUE(std::filesystem::file_size(dir / "form.pdf") > 0);
}

TEST_F(FormsPageTest, RoomSumsFollowTheCurrentRoomsValues)
{
    pricing::FormsPage &forms = page();
    RoomInputs in;
    in.partsAndMods = 500;
    in.gripAmount = 12.5;
    in.hinges = 6;
    in.hingePrice = 3;
    in.drawers4 = 2;
    in.dra1 = 10;
    in.drawers7 = 3;
    in.dra2 = 12;
    in.pulls.doorAmount = 8;
    in.pulls.drawerAmount = 4;
    in.finishedBoth = 2;
    in.finishedEndPrice = 25;
    in.shipUnits = 4;
    in.cubicFeet = 31.5;
    in.customerMult = 1;
    forms.pInitRoomValues();
    forms.pCalculateRoomValues(in);
    forms.pCalculateRoomValues(in); // a second room: the job holds both

    double grips = 0, pulls = 0, d4 = 0, d7 = 0, hinges = 0, ends = 0, units = 0, cubics = 0;
    forms.pGetGripsAndPullAmts(grips, pulls);
    forms.pGetDrawerAndHingePrices(d4, d7, hinges);
    forms.pGetFinEndsPrices(ends);
    forms.pGetUnitsAndCubics(units, cubics);
    EXPECT_DOUBLE_EQ(grips, 12.5);
    EXPECT_DOUBLE_EQ(pulls, 12);
    EXPECT_DOUBLE_EQ(d4, 20);
    EXPECT_DOUBLE_EQ(d7, 36);
    EXPECT_DOUBLE_EQ(hinges, 18);
    EXPECT_DOUBLE_EQ(ends, 50);
    EXPECT_DOUBLE_EQ(units, 4);
    EXPECT_DOUBLE_EQ(cubics, 31.5);
    // 500 + 20 + 36 + 18 + 12 + 50 for each room.
    EXPECT_DOUBLE_EQ(forms.textFormJob().listPrice, 1272);

    forms.pInitRoomValues();
    forms.pGetUnitsAndCubics(units, cubics);
    EXPECT_DOUBLE_EQ(units, 0);
    EXPECT_DOUBLE_EQ(cubics, 0);
}

// Without a quote the form's print entries open nothing, ask the window nothing and write
// nothing.
TEST_F(FormsPageTest, TextFormEntriesWithoutAQuoteOpenNothing)
{
    pricing::FormsPage &forms = page();
    ASSERT_TRUE(m_quote.Headers.isEmpty());
    forms.pSetQotFormDisclaimer();
    const int disclaimer = list->count();
    m_window.pickedStyles = {"Shaker"};
    int reviews = 0;
    m_window.services().reviewPurchaseOrder = [&reviews] {
        ++reviews;
        return true;
    };
    for (void (pricing::FormsPage::*entry)(bool) :
         {&pricing::FormsPage::pPrintCustQuote, &pricing::FormsPage::pPrintDetailQuote,
          &pricing::FormsPage::pPrintInvoice, &pricing::FormsPage::pPrintAcrossAllStylesOld,
          &pricing::FormsPage::pPrintAcrossAllStylesNew})
        (forms.*entry)(true);
    EXPECT_FALSE(forms.fPrintPurchOrder(true));
    m_prompts.verify();
    EXPECT_EQ(reviews, 0);
    EXPECT_EQ(m_window.formPrintDialogs, 0);
    EXPECT_EQ(list->count(), disclaimer);
}

} // namespace
