// The review dialogs driven as a dealer drives them: typed fields, list clicks, check boxes
// and buttons, with the messages answered from a script.

#include "platform/report/pageset.h"
#include "platform/report/preview.h"
#include "reports/po_review.h"
#include "reports/quote_review.h"
#include "reports/report_import.h"
#include "tests/fixtures/qt_app.h"
#include "tests/fixtures/quote_fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using fixtures::setRow;
using ui::MessageKind;

// Each test starts from the sample quote with the dealer's four quote multipliers (1.1 to 1.4) and
// six dealer multipliers (0.4 to 0.65) set. These become the "A - 1.1" and "A - 0.4" list texts
// the dialog shows. ShowDealerCost starts false, so the dealer controls begin hidden.
class ReviewTest : public fixtures::QuoteStoreTest
{
protected:
    void SetUp() override
    {
        app();
        openSampleQuote();
        setRow(m_quote.Dealer, {{"QuoteMultpl1", 1.1},
                                {"QuoteMultpl2", 1.2},
                                {"QuoteMultpl3", 1.3},
                                {"QuoteMultpl4", 1.4},
                                {"DealerMultpl1", 0.4},
                                {"DealerMultpl2", 0.45},
                                {"DealerMultpl3", 0.5},
                                {"DealerMultpl4", 0.55},
                                {"DealerMultpl5", 0.6},
                                {"DealerMultpl6", 0.65},
                                {"ShowDealerCost", false}});
    }

    // Selecting everything first makes the typed text replace the field's contents instead of
    // adding to them. The Tab then moves focus away, and that is when the tests expect the dialog
    // to take the value or refuse it.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The dialog shown and active, so the keyboard focus moves as the dealer moves it.
    static void open(QDialog &dialog)
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Clicks the centre of the row's rectangle inside the viewport, because the items are drawn
    // there and not on the list widget itself.
    static void clickItem(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Collects the item texts in row order, so a whole list can be compared at once.
    static QStringList items(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
};

TEST_F(ReviewTest, MultiplierListsFillTheHeaderFromTheDealersColumns)
{
    // Both header multipliers are emptied, so the dialog has to supply them from the dealer's
    // active columns.
    setRow(m_quote.Headers, {{"QuoteMult", db::Value()}, {"DealerMult", db::Value()}});
    setRow(m_quote.Dealer, {{"ActiveQMultpl", 1.25}, {"ActiveDMultpl", 0.5}});
    TQuoteReview dialog(m_quote);
    open(dialog);
    // A header without a multiplier takes the dealer's defaults on activation.
    EXPECT_DOUBLE_EQ(m_quote.Headers.field("QuoteMult").asDouble(), 1.25);
    EXPECT_EQ(dialog.edQuoteMult->text(), "1.25");
    // Until "Show values" is checked, the customer list shows each letter with nothing after the
    // dash.
    EXPECT_EQ(items(dialog.lbCustMult), QStringList({"A - ", "B - ", "C - ", "D - "}));
    EXPECT_EQ(items(dialog.lbDealerMult),
              QStringList({"A - 0.4", "B - 0.45", "C - 0.5", "D - 0.55", "E - 0.6", "F - 0.65"}));
    click(dialog.xbShowValues);
    EXPECT_EQ(items(dialog.lbCustMult), QStringList({"A - 1.1", "B - 1.2", "C - 1.3", "D - 1.4"}));
    // Row 2 is C, so the header takes QuoteMultpl3, which is 1.3, and the edit shows the same
    // value.
    clickItem(dialog.lbCustMult, 2);
    EXPECT_DOUBLE_EQ(m_quote.Headers.field("QuoteMult").asDouble(), 1.3);
    EXPECT_EQ(dialog.edQuoteMult->text(), "1.3");
    // The dealer controls appear with "Show dealer cost".
    EXPECT_FALSE(dialog.lbDealerMult->isVisible());
    click(dialog.xbShowDealerCost);
    EXPECT_TRUE(dialog.lbDealerMult->isVisible());
    // Row 5 is F, the sixth dealer column, 0.65.
    clickItem(dialog.lbDealerMult, 5);
    EXPECT_DOUBLE_EQ(m_quote.Headers.field("DealerMult").asDouble(), 0.65);
    click(dialog.btnOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // OK writes the check box's state back into the dealer row.
    EXPECT_TRUE(m_quote.Dealer.field("ShowDealerCost").asBool());
}

// Cancel cancels the print job, never the settings typed.
TEST_F(ReviewTest, CancelKeepsTheTypedSettings)
{
    TQuoteReview dialog(m_quote);
    open(dialog);
    EXPECT_TRUE(dialog.xbShowCustMult->isChecked());
    EXPECT_EQ(dialog.btnCancel->toolTip(), "Cancel this Print Job");
    type(dialog.edSalesTax, "7.25");
    type(dialog.edFreightMin, "150");
    dialog.edInstallFactor->setFocus();
    // No Tab follows, so the edit still has focus. The expectations below show the 12 reaches
    // DInstallFactor anyway, and the dealer row is left in Browse state.
    QTest::keyClicks(dialog.edInstallFactor, "12"); // still being typed when Cancel is pressed
    click(dialog.btnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_quote.Dealer.state(), db::Table::State::Browse);
    EXPECT_DOUBLE_EQ(m_quote.Dealer.field("SalesTax").asDouble(), 7.25);
    EXPECT_DOUBLE_EQ(m_quote.Dealer.field("DFreightMin").asDouble(), 150);
    EXPECT_DOUBLE_EQ(m_quote.Dealer.field("DInstallFactor").asDouble(), 12);
}

TEST_F(ReviewTest, TextThatIsNoNumberIsRefused)
{
    setRow(m_quote.Dealer, {{"SalesTax", 6.0}});
    TQuoteReview dialog(m_quote);
    open(dialog);
    // The expectation is set before typing because the message comes during type(), when Tab
    // leaves the field. Afterwards the field and the row both keep their earlier value of 6.
    m_prompts.expectMessage(MessageKind::Error, "'7,5' is not a valid number.");
    type(dialog.edSalesTax, "7,5");
    EXPECT_EQ(dialog.edSalesTax->text(), "6");
    EXPECT_DOUBLE_EQ(m_quote.Dealer.field("SalesTax").asDouble(), 6);
}

TEST_F(ReviewTest, EnabledObjectsFollowTheStyle)
{
    TQuoteReview dialog(m_quote);
    // Called without showing the dialog. False disables the dealer check box and each widget
    // listed in dealerControls.
    dialog.pSetEnabledObjects(false);
    EXPECT_FALSE(dialog.xbShowDealerCost->isEnabled());
    for (QWidget *w : dialog.dealerControls)
        EXPECT_FALSE(w->isEnabled());
    dialog.pSetEnabledObjects(true);
    EXPECT_TRUE(dialog.xbShowDealerCost->isEnabled());
}

// A replacement order with every number missing: three messages in a row, the dialog open.
TEST_F(ReviewTest, PurchaseOrderChecksShowEachFaultAndKeepTheDialogOpen)
{
    setRow(m_quote.Headers, {{"Replacement", true}, {"PONo", ""}});
    TPoReview dialog(m_quote);
    open(dialog);
    // The three expected messages are queued in the order they come, and all three follow from a
    // single click of OK.
    m_prompts.expectMessage(MessageKind::Information,
                            "Please enter a Purchase Order No. before continuing.");
    m_prompts.expectMessage(MessageKind::Information,
                            "Please enter an Original QDC Order No. before continuing.");
    m_prompts.expectMessage(MessageKind::Information,
                            "Please enter your Original Purchase Order No. before continuing.");
    click(dialog.btnOk);
    EXPECT_TRUE(dialog.isVisible());
    // A result of 0 is neither Accepted nor Rejected: the dialog stays visible and waits for
    // input.
    EXPECT_EQ(dialog.result(), 0);

    // The two original numbers are set directly on the row, while PONo is typed into its editor,
    // which is found by field name; the second OK is then accepted.
    setRow(m_quote.Headers, {{"OriginalOrderNo", "Q-5"}, {"OriginalPONo", "PO-1"}});
    type(static_cast<QLineEdit *>(dialog.editors["PONo"]), "PO-9");
    click(dialog.btnOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_quote.Headers.field("PONo").asString(), "PO-9");
}

TEST_F(ReviewTest, PurchaseOrderCancelDropsTheTypedEdits)
{
    setRow(m_quote.Headers, {{"PONo", "PO-1"}, {"ShipCity", "Dayton"}});
    TPoReview dialog(m_quote);
    open(dialog);
    // Unlike the quote review, Cancel here drops the typed "Toledo", and the header keeps
    // "Dayton".
    type(static_cast<QLineEdit *>(dialog.editors["ShipCity"]), "Toledo");
    click(dialog.btnCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_quote.Headers.field("ShipCity").asString(), "Dayton");
}

TEST_F(ReviewTest, AddressButtonsFillTheShipTo)
{
    setRow(m_quote.Headers, {{"PONo", "PO-1"},
                             {"FirstName", "Ann"},
                             {"LastName", "Lee"},
                             {"City", "Springfield"},
                             {"ShipCity", "Dayton"}});
    TPoReview dialog(m_quote);
    open(dialog);
    // Clear empties both the header field and the editor that shows it.
    click(dialog.btnClearShipTo);
    EXPECT_EQ(m_quote.Headers.field("ShipCity").asString(), "");
    EXPECT_EQ(static_cast<QLineEdit *>(dialog.editors["ShipCity"])->text(), "");
    // The customer address fills the ship-to from the header's customer fields: ShipName as "Last,
    // First", and ShipCity from City.
    click(dialog.btnCustomerAddress);
    EXPECT_EQ(m_quote.Headers.field("ShipName").asString(), "Lee, Ann");
    EXPECT_EQ(static_cast<QLineEdit *>(dialog.editors["ShipCity"])->text(), "Springfield");
    // The lead-time box stays hidden until pSetPOSixWeekLeadTimeVisible(true) is called.
    EXPECT_FALSE(dialog.xbSixWeekLeadTime->isVisible());
    dialog.pSetPOSixWeekLeadTimeVisible(true);
    EXPECT_TRUE(dialog.xbSixWeekLeadTime->isVisible());
}

// The import's messages, one line a line, in the preview.
TEST(ReportImportTest, MessagesPrintOneLineEachUnderTheHeading)
{
    // This test has no fixture, so it calls app() itself.
    app();
    TReportImport report;
    report.rb2020.setPrintDateTime(QDateTime(QDate(2026, 12, 16), QTime(9, 30)));
    rpt::PreviewWindow *shown = nullptr;
    // The timer fires only while an event loop runs inside pPrint2020Report. It records any
    // visible preview window and closes it, so a non-null shown proves a preview was on screen.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *window = dynamic_cast<rpt::PreviewWindow *>(w);
                window && window->isVisible()) {
                shown = window;
                window->close();
            }
    });
    // Lines separated by "\r" and by "\n" each become their own memo line, as the expected
    // three-item list shows.
    report.pPrint2020Report("Part XB99 not found\rPart W9 not found\nLine 4: bad quantity");
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(report.memoPad->lines(),
              QStringList({"Part XB99 not found", "Part W9 not found", "Line 4: bad quantity"}));
    EXPECT_EQ(report.rb2020.orientation(), rpt::Orientation::Portrait);
}

} // namespace
