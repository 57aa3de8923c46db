// The "Forms" page built alone over the sample catalog (AB) and a quote store: the disclaimer
// and its marker, the double-click it leaves to the window and the working mode it then shows,
// and a form of the quote written into QotForm, its printer and styles asked of the window.

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/forms/disclaimer.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
