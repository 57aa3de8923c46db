// The text quote form on the main window: QotForm's tagged lines printed at the dealer's page
// length on a real PDF, and the room sums after a room's values are computed.

#include "quotes/quote.h"
#include "tests/fixtures/quote_manager_fixture.h"
#include "tests/fixtures/scratch_dir.h"

#include <QListWidget>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using fixtures::QuoteManagerTest;
using namespace pricing::textform;

TEST_F(QuoteManagerTest, TextFormPrintsQotFormAtTheDealersPageLength)
{
    startWorking();
    addQuote("Printed");
    Quote->Dealer.edit();
    Quote->Dealer.field("PageLength").set(6);
    Quote->Dealer.post();
    MainForm->forms()->QotForm->clear();
    for (int i = 0; i < 14; ++i) {
        auto *item = new QListWidgetItem(QString("line %1").arg(i + 1), MainForm->forms()->QotForm);
        item->setData(Qt::UserRole, i == 7 ? TagKeep8 : TagRoomAndPart);
    }
    fixtures::ScratchDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "form.pdf").string()));
    // Six a page: lines 1-6; the caption, line 7, and the keep-together blank (line 8) with
    // only 4 lines left moves on: the caption and lines 8-12; the caption and lines 13-14.
    EXPECT_EQ(MainForm->forms()->pPrintForm(printer, false), 4);
    EXPECT_TRUE(std::filesystem::file_size(dir / "form.pdf") > 0);
}

TEST_F(QuoteManagerTest, RoomSumsFollowTheCurrentRoomsValues)
{
    startWorking();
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
    MainForm->forms()->pInitRoomValues();
    MainForm->forms()->pCalculateRoomValues(in);
    MainForm->forms()->pCalculateRoomValues(in); // a second room: the job holds both

    double grips = 0, pulls = 0, d4 = 0, d7 = 0, hinges = 0, ends = 0, units = 0, cubics = 0;
    MainForm->forms()->pGetGripsAndPullAmts(grips, pulls);
    MainForm->forms()->pGetDrawerAndHingePrices(d4, d7, hinges);
    MainForm->forms()->pGetFinEndsPrices(ends);
    MainForm->forms()->pGetUnitsAndCubics(units, cubics);
    EXPECT_DOUBLE_EQ(grips, 12.5);
    EXPECT_DOUBLE_EQ(pulls, 12);
    EXPECT_DOUBLE_EQ(d4, 20);
    EXPECT_DOUBLE_EQ(d7, 36);
    EXPECT_DOUBLE_EQ(hinges, 18);
    EXPECT_DOUBLE_EQ(ends, 50);
    EXPECT_DOUBLE_EQ(units, 4);
    EXPECT_DOUBLE_EQ(cubics, 31.5);
    // 500 + 20 + 36 + 18 + 12 + 50 for each room.
    EXPECT_DOUBLE_EQ(MainForm->forms()->textFormJob().listPrice, 1272);

    MainForm->forms()->pInitRoomValues();
    MainForm->forms()->pGetUnitsAndCubics(units, cubics);
    EXPECT_DOUBLE_EQ(units, 0);
    EXPECT_DOUBLE_EQ(cubics, 0);
}

// Without a quote the form's print entries open nothing and write nothing.
TEST_F(QuoteManagerTest, TextFormEntriesWithoutAQuoteOpenNothing)
{
    startWorking();
    ASSERT_TRUE(Quote->Headers.isEmpty());
    const int disclaimer = MainForm->forms()->QotForm->count();
    for (void (pricing::FormsPage::*entry)(bool) :
         {&pricing::FormsPage::pPrintCustQuote, &pricing::FormsPage::pPrintDetailQuote,
          &pricing::FormsPage::pPrintInvoice, &pricing::FormsPage::pPrintAcrossAllStylesOld,
          &pricing::FormsPage::pPrintAcrossAllStylesNew})
        (MainForm->forms()->*entry)(true);
    EXPECT_FALSE(MainForm->forms()->fPrintPurchOrder(true));
    m_prompts.verify();
    EXPECT_EQ(MainForm->forms()->QotForm->count(), disclaimer);
}

} // namespace
