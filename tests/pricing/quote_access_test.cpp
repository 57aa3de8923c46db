// Who may change, send and print a quote, through the real menus and widgets: the record lock a
// send holds from its first check to its end (a real second process as the other workstation,
// a real FTP server on loopback), the lock after every turn of the program to the "Quotes" page,
// the users' Allow Transmit and Show Reports rights, and a transmitted quote shown read-only.

#include "cabinets_fixture.h"
#include "other_workstation.h"
#include "review_dialogs.h"

#include "platform/os/settings.h"
#include "reports/po_review.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_faults.h"
#include "tests/net/peer.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

using pricing_test::Review;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ui::MessageKind;

const char *const kSent = "Purchase Order successfully Sent!!!";
const char *const kNotSent = "Purchase Order was NOT transmitted!";
const char *const kDisclaimer = "Transmitted Purchase Order Disclaimer";
const char *const kMayNotTransmit = "the administrator must grant it the Allow Transmit right";
const char *const kMayNotPrint = "the administrator must grant it the Show Reports right";

class QuoteAccessTest : public pricing_test::CabinetsPageTest
{
protected:
    // The Shaker room with one wall cabinet whose sides are chosen, on the "Cabinets" page,
    // in network mode when `network`; the dealer record names one intake server on 127.0.0.1.
    // The report runs are recorded, not printed.
    void prepare(bool network)
    {
        if (network)
            setVersionRow("NetWork", "True");
        m_server = std::make_unique<nettest::Peer>(
            "ftp", "127.0.0.1", QStringList{"--root", m_root.qpath(), "--user", "dealer1:wmtra"});
        const int port = m_server->port();
        onCabinetsPage([&] {
            std::ofstream(m_install.layout().root / "Pricing.settings.ini")
                << "[Settings]\nUploadConfirmPause=0\nUploadPort=" << port << "\n";
            os::Settings::reload();
        });
        ASSERT_EQ(state().NetworkMode, network);
        addSendableCabinet();
        setDealer({{"CustomerNo", 1207},
                   {"EMailHostName", "127.0.0.1"},
                   {"EMailUserId", "dealer1"},
                   {"EMailSMTPPortId", "999"}, // passive mode on the upload port
                   {"EMailReplyTo", "orders@dealer.example"},
                   {"PassWord", "pw$77"}});
        m_services.printQuoteReport = [this](int style, bool print) {
            m_reports.push_back(std::to_string(style) + (print ? " print" : " view"));
            return true;
        };
        m_services.showEMailStatus = [] { return false; };
        m_quoteNo = Quote->fGetQuoteNo();
    }

    ~QuoteAccessTest() override { os::Settings::reload(); }

    // The lock table: "quote|editor|" for every header that is locked or names an editor.
    std::string locks() const
    {
        return fixtures::storeRows(m_install.layout().quotes(),
                                   "SELECT QuoteNo, CurrentEditor FROM QuoteHeaders "
                                   "WHERE Editing = 1 OR COALESCE(CurrentEditor, '') <> '' "
                                   "ORDER BY QuoteNo");
    }
    std::string ours(int quoteNo)
    {
        return std::to_string(quoteNo) + "|" + state().LockIdentity + "|\n";
    }
    std::string stored(const std::string &select) const
    {
        return fixtures::storeRows(m_install.layout().quotes(), select);
    }

    // The purchase-order review: `seen` looks at it while it shows; then the dealer types a PO
    // number and clicks OK, or cancels.
    void expectReview(Review answer, std::function<void(TPoReview &)> seen = {})
    {
        m_prompts.expectDialog("Purchase Order Ship Review", [answer, seen](QDialog &d) {
            auto &review = static_cast<TPoReview &>(d);
            review.show();
            if (seen)
                seen(review);
            if (answer == Review::Ok) {
                auto *po = static_cast<QLineEdit *>(review.editors.at("PONo"));
                po->setFocus();
                QTest::keyClicks(po, "PO-4471");
            }
            QTest::mouseClick(answer == Review::Ok ? review.btnOk : review.btnCancel,
                              Qt::LeftButton);
            return review.result();
        });
    }

    // The dealer opens a menu of the menu bar and closes it again with Escape.
    void openAndClose(QAction *item)
    {
        QMenuBar *bar = MainForm->menuBar();
        for (QAction *top : bar->actions())
            if (top->menu() && top->menu()->actions().contains(item)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
                ASSERT_TRUE(top->menu()->isVisible());
                QTest::keyClick(top->menu(), Qt::Key_Escape);
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no menu holds " << item->text().toStdString();
    }

    // The dealer clicks an item; the work the menu's opening queued is done too.
    void click(QAction *item)
    {
        clickMenuItem(item);
        QCoreApplication::processEvents();
    }

    // The current user's right switched on or off, as the users grid of Setup does it.
    void setRight(const char *right, bool on)
    {
        ASSERT_TRUE(Quote->fUserExists(state().CurrentUserId));
        Quote->pToggleUserInfoBoolean(right, on);
    }

    nettest::Scratch m_root;
    std::unique_ptr<nettest::Peer> m_server;
    std::vector<std::string> m_reports;
    int m_quoteNo = 0;
};

// --- the send's lock ----------------------------------------------------------------------------

struct SendEnd
{
    const char *name;
    Review review;
    ui::Answer disclaimer; // when the review is passed
    const char *message;   // what the dealer sees last
    bool sent;
    bool olderVersion = false; // the quote is on "AB" and kept on its own prices
};

class SendLockTest : public QuoteAccessTest, public ::testing::WithParamInterface<SendEnd>
{
};

// From its first check to its end the send holds the quote: another workstation that asks for it
// is told it is busy, in the review and after the quote is marked. A send that ends on the list
// lets go, however it ended.
TEST_P(SendLockTest, TheQuoteIsHeldUntilTheSendEndsOnTheList)
{
    const SendEnd &end = GetParam();
    prepare(true);
    ASSERT_EQ(locks(), ours(m_quoteNo)); // the "Cabinets" page claimed it
    if (end.olderVersion) {
        // Kept on its own prices, the quote turns read-only: the send still holds it.
        Quote->Headers.edit();
        Quote->Headers.field("PriceVers").set("AB");
        Quote->Headers.post();
        m_prompts.expectConfirm("Would you like to Update the Current Quote to Current Prices?",
                                ui::Answer::No);
    }
    auto heldHere = [this] {
        EXPECT_EQ(locks(), ours(m_quoteNo));
        pricing_test::OtherWorkstation other;
        EXPECT_EQ(other.tryHold(m_install.layout().quotes(), m_quoteNo), "busy");
    };
    expectReview(end.review, [&](TPoReview &) {
        EXPECT_EQ(currentPage(), "Quotes");
        heldHere();
    });
    if (end.review == Review::Ok)
        m_prompts.expectConfirm(kDisclaimer, end.disclaimer);
    if (end.sent)
        m_prompts.expectMessage(MessageKind::Plain, end.message, heldHere);
    else
        m_prompts.expectMessage(MessageKind::Plain, end.message);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();

    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_EQ(locks(), "");
    EXPECT_EQ(m_server->events("CMD STOR ").size(), end.sent ? 4u : 0u);
    EXPECT_EQ(Quote->fGetEMailStatus().empty(), !end.sent);
    pricing_test::OtherWorkstation other;
    EXPECT_EQ(other.tryHold(m_install.layout().quotes(), m_quoteNo), "held");
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SendLockTest,
    ::testing::Values(SendEnd{"Sent", Review::Ok, ui::Answer::Yes, kSent, true},
                      SendEnd{"ReviewCancelled", Review::Cancel, ui::Answer::No,
                              "Purchase Order was NOT transmitted!\rYou may have a room", false},
                      SendEnd{"DisclaimerDeclined", Review::Ok, ui::Answer::No, kNotSent, false},
                      SendEnd{"OlderVersionReviewCancelled", Review::Cancel, ui::Answer::No,
                              kNotSent, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QuoteAccessTest, AQuoteAnotherWorkstationHoldsIsNotSentAndKeepsItsLock)
{
    prepare(true);
    fixtures::clickTab(pricing::PageIndex::Quotes);
    pricing_test::OtherWorkstation other;
    other.hold(m_install.layout().quotes(), m_quoteNo);
    // Once as the Transmit menu opens, once for the item.
    for (int shown = 0; shown < 2; ++shown)
        m_prompts.expectMessage(MessageKind::Plain,
                                "Record is currently being edited by another user.");
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();
    EXPECT_EQ(locks(), std::to_string(m_quoteNo) + "|00-16-3E-00-00-99|\n");
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(m_server->events("CONNECT").size(), 0u);
}

// --- every program turn to the list lets go -----------------------------------------------------

// Runs as the dealer's steps after the quote was entered on the "Customer" page.
class ProgramTurnsTest : public QuoteAccessTest
{
public:
    void viewMenu() { openAndClose(fixtures::child<QAction>(*MainForm, "ViewCustQuote")); }
    void printMenu() { openAndClose(fixtures::child<QAction>(*MainForm, "PrnInvoice")); }
    void viewCustomerQuote()
    {
        pricing_test::expectQuoteReview(m_prompts, Review::Ok);
        click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    }
    void printPurchaseOrder()
    {
        expectReview(Review::Ok);
        click(fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder"));
    }
    void fileNewQuoteCancelled()
    {
        click(fixtures::child<QAction>(*MainForm, "mnNewQuote"));
        QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
    }
    void sendCancelledInTheReview()
    {
        expectReview(Review::Cancel);
        m_prompts.expectMessage(MessageKind::Plain, kNotSent);
        click(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    }
    void selectOther() { select(m_other); }
    void checkNoLock(const char *after)
    {
        m_prompts.verify();
        EXPECT_EQ(locks(), "") << after;
    }

    int m_other = 0;
};

TEST_F(ProgramTurnsTest, AfterMenusQuoteChangesAndExitThisWorkstationHoldsNoLock)
{
    prepare(true);
    m_other = addQuote("Berg");
    fixtures::windowNotices().quoteChanged();
    ASSERT_TRUE(Quote->FindQuote(m_quoteNo));
    fixtures::windowNotices().quoteChanged();
    using T = ProgramTurnsTest;
    const struct
    {
        const char *name;
        std::vector<std::pair<const char *, void (T::*)()>> steps;
    } cases[] = {
        {"View opened and closed", {{"the View menu", &T::viewMenu}}},
        {"Print opened and closed, another quote chosen",
         {{"the Print menu", &T::printMenu}, {"the other quote", &T::selectOther}}},
        {"a customer quote viewed", {{"View > Customer Quote", &T::viewCustomerQuote}}},
        {"a purchase order printed", {{"Print > Purchase Order", &T::printPurchaseOrder}}},
        {"File > New Quote, cancelled", {{"the new quote", &T::fileNewQuoteCancelled}}},
        {"a send cancelled in the review",
         {{"the send", &T::sendCancelledInTheReview}, {"the other quote", &T::selectOther}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The quote is entered on the "Customer" page: this workstation holds it.
        fixtures::clickTab(pricing::PageIndex::Quotes);
        select(m_quoteNo);
        fixtures::clickTab(pricing::PageIndex::Customer);
        ASSERT_EQ(locks(), ours(m_quoteNo));
        for (const auto &[after, step] : c.steps) {
            (this->*step)();
            checkNoLock(after);
        }
        EXPECT_EQ(currentPage(), "Quotes");
    }
    // The quote entered last, then the View menu, the other quote, and the exit.
    select(m_quoteNo);
    fixtures::clickTab(pricing::PageIndex::Rooms);
    ASSERT_EQ(locks(), ours(m_quoteNo));
    viewMenu();
    selectOther();
    fixtures::clickTab(pricing::PageIndex::Customer);
    ASSERT_EQ(locks(), ours(m_other));
    viewMenu();
    checkNoLock("the View menu");
    MainForm->close();
    EXPECT_EQ(locks(), "");
}

// --- rights -------------------------------------------------------------------------------------

TEST_F(QuoteAccessTest, WithoutAllowTransmitTheSendIsRefusedBeforeAnyCheck)
{
    prepare(true);
    setRight("AllowTransmit", false);
    fixtures::clickTab(pricing::PageIndex::Quotes);
    m_prompts.expectMessage(MessageKind::Plain, kMayNotTransmit);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();
    ASSERT_FALSE(m_prompts.shown().empty());
    EXPECT_THAT(m_prompts.shown().back().text, StartsWith(kNotSent));
    EXPECT_TRUE(m_reports.empty());
    EXPECT_EQ(m_server->events("CONNECT").size(), 0u);
    EXPECT_EQ(locks(), "");
    EXPECT_EQ(Quote->fGetEMailStatus(), "");

    // Granted, the same click reaches the review.
    setRight("AllowTransmit", true);
    expectReview(Review::Cancel);
    m_prompts.expectMessage(MessageKind::Plain, kNotSent);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
}

TEST_F(QuoteAccessTest, WithoutShowReportsTheEightViewAndPrintItemsAreRefused)
{
    prepare(false);
    setRight("ShowReports", false);
    for (QAction *item : fixtures::viewAndPrintItems()) {
        SCOPED_TRACE(item->objectName().toStdString());
        m_prompts.expectMessage(MessageKind::Plain, kMayNotPrint);
        click(item);
        m_prompts.verify();
    }
    EXPECT_TRUE(m_reports.empty());

    setRight("ShowReports", true);
    pricing_test::expectQuoteReview(m_prompts, Review::Ok);
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    EXPECT_EQ(m_reports, std::vector<std::string>{"1 view"});
}

// --- a transmitted quote ------------------------------------------------------------------------

const char *const kCustomerRow =
    "SELECT LastName, FirstName, Notes, OrderType, PONo, ShipName, ShipAddress1, ShipCity "
    "FROM QuoteHeaders WHERE QuoteNo = ";

// After a real send, the quote's customer and order data stay as sent: the "Customer" page is
// read-only, the review of View and Print changes nothing, and a new quote is open again.
TEST_F(QuoteAccessTest, ASentQuoteCannotBeChangedOnTheCustomerPageOrInTheReview)
{
    prepare(false);
    expectReview(Review::Ok);
    m_prompts.expectConfirm(kDisclaimer, ui::Answer::Yes);
    m_prompts.expectMessage(MessageKind::Plain, kSent);
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnSendCurrent"));
    m_prompts.verify();
    ASSERT_THAT(Quote->fGetEMailStatus(), StartsWith("Successfully Transmitted "));
    const std::string row = kCustomerRow + std::to_string(m_quoteNo);
    const std::string before = stored(row);
    ASSERT_THAT(before, HasSubstr("PO-4471"));

    fixtures::clickTab(pricing::PageIndex::Customer);
    ASSERT_EQ(currentPage(), "Customer");
    const QWidget *const fields[] = {
        fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"),
        fixtures::child<QLineEdit>(*MainForm->customer(), "QuoteTitle"),
        fixtures::child<QLineEdit>(*MainForm->customer(), "PONo"),
        fixtures::child<QLineEdit>(*MainForm->customer(), "InstallDate"),
        fixtures::child<QPlainTextEdit>(*MainForm->customer(), "QuoteNotes"),
        fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgOrderType"),
        fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgShipMethod"),
        fixtures::child<QGroupBox>(*MainForm->customer(), "dbrgMarketingInfo"),
        fixtures::child<QWidget>(*MainForm->customer(), "InstallDateSpinner")};
    for (const QWidget *w : fields)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"),
                      Qt::LeftButton);
    QTest::keyClicks(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName"), "Changed");
    QTest::keyClicks(fixtures::child<QPlainTextEdit>(*MainForm->customer(), "QuoteNotes"),
                     "a note");
    fixtures::clickTab(pricing::PageIndex::Quotes);
    EXPECT_EQ(stored(row), before);

    // The purchase-order review shows the order as sent and stores nothing.
    m_prompts.expectDialog("Purchase Order Ship Review", [](QDialog &d) {
        auto &review = static_cast<TPoReview &>(d);
        review.show();
        for (const char *field : {"PONo", "ShipName", "ShipAddress1", "Comment1"}) {
            auto *edit = static_cast<QLineEdit *>(review.editors.at(field));
            EXPECT_TRUE(edit->isReadOnly()) << field;
            edit->setFocus();
            QTest::keyClicks(edit, "X");
        }
        for (QPushButton *b : {review.btnNextAddress, review.btnPriorAddress, review.btnClearShipTo,
                               review.btnCustomerAddress}) {
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QTest::mouseClick(review.btnOk, Qt::LeftButton);
        return review.result();
    });
    click(fixtures::child<QAction>(*MainForm, "ViewPurchOrder"));
    m_prompts.verify();
    EXPECT_EQ(m_reports, (std::vector<std::string>{"6 view", "3 view"}));
    EXPECT_EQ(stored(row), before);

    // Delete and copy stay; the copy, not sent, is open on the "Customer" page.
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->quotes(), "btnCopy"), Qt::LeftButton);
    ASSERT_EQ(currentPage(), "Customer");
    ASSERT_NE(Quote->fGetQuoteNo(), m_quoteNo);
    for (const QWidget *w : fields)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // So is a new quote started from the sent one.
    fixtures::clickTab(pricing::PageIndex::Quotes);
    select(m_quoteNo);
    fixtures::clickTab(pricing::PageIndex::Customer);
    ASSERT_FALSE(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->isEnabled());
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    EXPECT_TRUE(fixtures::child<QLineEdit>(*MainForm->customer(), "CustLastName")->isEnabled());
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"), Qt::LeftButton);
}

} // namespace
