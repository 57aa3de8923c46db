// The grid on the quote headers of the sixth page: it lists the store's quotes when the page is
// shown, shows what changed when shown again, stays empty while the header source is detached,
// and choosing a row leaves the current quote as it was.

#include "quotes/quote.h"
#include "tests/fixtures/quote_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using fixtures::QuoteManagerTest;

// The grid's cells of column `field`, top to bottom.
QStringList headerColumn(const char *field)
{
    QStringList out;
    const QAbstractItemModel *model = MainForm->hiddenFeatures()->HeaderGrid->model();
    if (!model)
        return out;
    int at = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == field)
            at = c;
    EXPECT_GE(at, 0) << field;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, at).data().toString();
    return out;
}

// The sixth page's tab is never shown, so no click reaches it: the page is turned to as the
// program would.
void showSixthPage()
{
    fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
        ->setCurrentIndex(int(pricing::PageIndex::Forms));
    fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")->setCurrentIndex(5);
}

TEST_F(QuoteManagerTest, HeaderGridListsTheQuotesWhenItsPageIsShown)
{
    startWorking();
    addQuote("Lindqvist");
    addQuote("Okafor");
    showSixthPage();
    ASSERT_EQ(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")->currentIndex(), 5);
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Okafor"}));
    EXPECT_EQ(headerColumn("QuoteNo"), (QStringList{"1", "2"}));

    // A name changed meanwhile shows the next time the page is shown.
    fixtures::setRow(Quote->Headers, {{"LastName", "Brandt"}});
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Okafor"}));
    showSixthPage();
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Brandt"}));

    // Clicking a row changes nothing of the current quote, and no cell can be edited.
    const int current = Quote->fGetQuoteNo();
    QTableView *grid = MainForm->hiddenFeatures()->HeaderGrid;
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(Quote->fGetQuoteNo(), current);
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Brandt"}));

    // Detached for bulk work: nothing to list.
    Quote->pClearHeadersDataSet();
    showSixthPage();
    EXPECT_TRUE(headerColumn("LastName").isEmpty());
    Quote->pSetHeadersDataSet();
    showSixthPage();
    EXPECT_EQ(headerColumn("LastName").size(), 2);
}

} // namespace
