// The main window's hidden features: on the demo installation nothing of them is reachable and
// a read-only quote is left alone; on their own, over a fake window, what their handlers do when
// reached: the faxed mark, the discount dialog, the room delete button of the sixth page, the
// style pick list, the across-all-styles checks and the sixth page's grid on the quote headers.

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using fixtures::QuoteManagerTest;

// The hidden buttons: no mouse reaches them, so the test clicks them as the program would.
void press(QPushButton *button)
{
    button->click();
}

class HiddenFeaturesTest : public QuoteManagerTest
{
protected:
    bool roomsPageOpen() const
    {
        return fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
            ->isTabEnabled(int(pricing::PageIndex::Rooms));
    }
};

TEST_F(HiddenFeaturesTest, NoItemOrButtonIsShownAndThreeItemsAreDisabled)
{
    startWorking();
    struct Item
    {
        const char *name;
        QAction *action;
        bool enabled;
    } items[] = {
        {"View Across All Styles", fixtures::child<QAction>(*MainForm, "ViewAcrossAllStyles"),
         false},
        {"Print Across All Styles", fixtures::child<QAction>(*MainForm, "PrnAcrossAllStyles"),
         false},
        {"test", fixtures::child<QAction>(*MainForm, "test1"), false},
        {"Styles By Species", fixtures::child<QAction>(*MainForm, "StylesBySpecies1"), true},
        {"About Across Styles ", fixtures::child<QAction>(*MainForm, "AboutAcrossStyles1"), true},
        {"Print DisClaimers", fixtures::child<QMenu>(*MainForm, "PrintDisClaimers")->menuAction(),
         true},
        {"Introduction", fixtures::child<QAction>(*MainForm, "Introduction"), true},
    };
    for (const Item &item : items) {
        ASSERT_NE(item.action, nullptr) << item.name;
        EXPECT_FALSE(item.action->isVisible()) << item.name;
        // A hidden action is also disabled; shown, it would be enabled as it was made.
        EXPECT_FALSE(item.action->isEnabled()) << item.name;
        item.action->setVisible(true);
        EXPECT_EQ(item.action->isEnabled(), item.enabled) << item.name;
        item.action->setVisible(false);
    }
    EXPECT_EQ(fixtures::child<QAction>(*MainForm, "AboutAcrossStyles1")->text(),
              "About Across Styles ");
    for (QPushButton *button : {fixtures::child<QPushButton>(*MainForm, "btnApplySpecialDiscount"),
                                fixtures::child<QPushButton>(*MainForm, "btnMarkAsFaxed"),
                                fixtures::child<QPushButton>(*MainForm, "Button1"),
                                fixtures::child<QPushButton>(*MainForm, "Button3"),
                                fixtures::child<QPushButton>(*MainForm, "Button2")})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_EQ(fixtures::child<QPushButton>(*MainForm, "btnApplySpecialDiscount")->text(), "A.S.D.");
    EXPECT_EQ(fixtures::child<QPushButton>(*MainForm, "btnMarkAsFaxed")->text(), "Faxed");
    EXPECT_FALSE(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")->isTabVisible(5));
    EXPECT_TRUE(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
                    ->widget(5)
                    ->isAncestorOf(fixtures::child<QPushButton>(*MainForm, "Button2")));
    EXPECT_EQ(fixtures::child<QListWidget>(*MainForm, "DisClaimerList")->item(1)->text(),
              "DISCLAIMER");
    EXPECT_EQ(MainForm->hiddenFeatures()->introductionLines().value(1), "DISCLAIMER");
}

// A quote that may not change, for its status or its older price version, keeps its status,
// its discount and its rooms: the window says why and the buttons change nothing.
TEST_F(HiddenFeaturesTest, DiscountFaxedAndRoomDeleteLeaveAReadOnlyQuoteAlone)
{
    startWorking();
    addQuote("Sent", "AC", "FAXED");
    Quote->AppendRoom("Bath");
    const int rooms = Quote->NoRooms();
    for (const char *button : {"btnApplySpecialDiscount", "btnMarkAsFaxed", "Button2"}) {
        SCOPED_TRACE(button);
        m_prompts.expectMessage(ui::MessageKind::Plain,
                                "No changes allowed for the following reason:");
        press(fixtures::child<QPushButton>(*MainForm, button));
        m_prompts.verify();
    }
    EXPECT_EQ(Quote->NoRooms(), rooms);
    EXPECT_FALSE(Quote->fGetHeadersDiscounted());
    EXPECT_EQ(header("EmailStatus"), "FAXED");

    // Transmitted, and on an older price version: nothing is asked, the record stays.
    struct Case
    {
        const char *name;
        std::string version, status;
    } cases[] = {
        {"a transmitted quote keeps its record", "AC", "Successfully Transmitted 01/02/2026"},
        {"an older price version is not changed", "AB", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addQuote("Faxed", c.version, c.status);
        fixtures::windowNotebook().pSetRmCabPagesEnabled(false);
        if (!c.status.empty())
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "No changes allowed for the following reason:\r\r" + c.status);
        press(fixtures::child<QPushButton>(*MainForm, "btnMarkAsFaxed"));
        m_prompts.verify();
        EXPECT_EQ(header("EmailStatus"), c.status);
        EXPECT_FALSE(roomsPageOpen());
    }
}

// The features alone: the bar's two report menus, the button bar and the notebook's six pages
// they are built into, over a fake window, on quote 1 with its rooms Kitchen and Bath.
class HiddenFeaturesAloneTest : public fixtures::PageTest
{
protected:
    HiddenFeaturesAloneTest()
    {
        fixtures::addSampleQuote(m_quote, 1);
        m_quote.Headers.findKey({1});
        m_quote.Rooms.first();
    }

    std::string header(const char *field) { return m_quote.Headers.field(field).asString(); }
    QPushButton *button(const char *name) { return fixtures::child<QPushButton>(m_owner, name); }

    QWidget m_owner;
    QMenuBar m_bar{&m_owner};
    QWidget m_buttons{&m_owner};
    QTabWidget m_notebook{&m_owner};
    std::vector<std::string> m_links;        // what the features asked of the pages, in order
    std::set<std::string> m_incompleteRooms; // rooms whose parameter set lacks a choice
    pricing::HiddenFeatures m_features = makeFeatures();

private:
    pricing::HiddenFeatures makeFeatures();
};

pricing::HiddenFeatures HiddenFeaturesAloneTest::makeFeatures()
{
    m_bar.addMenu(" &View   ")->setObjectName("ViewMenu");
    m_bar.addMenu("&Print ")->setObjectName("PrintMenu");
    for (int page = 0; page < 6; ++page)
        m_notebook.addTab(new QWidget, "");
    return pricing::HiddenFeatures(
        m_window, m_window,
        {[this] { m_links.push_back("SetRoomNumbers"); },
         [this] { return !m_incompleteRooms.contains(Quote->RoomName()); },
         [this] { m_links.push_back("applyDuoToneRule"); },
         [this](int ParmNo, int ChoiceNo) {
             m_links.push_back("storeChoice " + std::to_string(ParmNo) + " " +
                               std::to_string(ChoiceNo));
         },
         [this](bool, bool) {
             m_links.push_back("fShowPrintOptions");
             return true;
         }},
        &m_owner, &m_bar, &m_buttons, &m_notebook);
}

// "Faxed" asks first: Yes marks the quote "FAXED" and has the window close it to changes; No
// leaves it. A quote the window says may not change is not asked about.
TEST_F(HiddenFeaturesAloneTest, FaxedMarksOnlyAQuoteThatMayChange)
{
    struct Case
    {
        const char *name;
        bool mayNotChange;
        std::optional<ui::Answer> answer; // none: nothing is asked
        std::string statusAfter;
        std::vector<std::string> notices;
    } cases[] = {
        {"Yes marks it faxed and closes it",
         false,
         ui::Answer::Yes,
         "FAXED",
         {"pNoChangesAllowed"}},
        {"No leaves it", false, ui::Answer::No, "", {}},
        {"a quote that may not change is not asked", true, std::nullopt, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::setRow(m_quote.Headers, {{"EmailStatus", ""}});
        m_window.notices.clear();
        m_window.quoteMayNotChange = c.mayNotChange;
        if (c.answer)
            m_prompts.expectConfirm("NOTE:  YOU WILL NOT BE ABLE TO CHANGE THIS QUOTE AFTER "
                                    "CHOOSING YES",
                                    *c.answer);
        press(button("btnMarkAsFaxed"));
        m_prompts.verify();
        EXPECT_EQ(header("EmailStatus"), c.statusAfter);
        EXPECT_EQ(m_window.notices, c.notices);
    }
}

TEST_F(HiddenFeaturesAloneTest, ApplyDiscountRefusesAMissingOrOutOfRangePercent)
{
    struct Case
    {
        const char *name;
        QString typed;
        bool refused;
        std::optional<double> stored;
    } cases[] = {
        {"empty", "", true, std::nullopt},
        {"below 0", "-5", true, -5},
        {"above 100", "150", true, 150},
        {"ten percent", "10", false, 10},
        {"whole price", "100", false, 100},
        // After 100 was stored: a text that is not a number leaves none, never the last one.
        {"comma decimals", "12,50", true, std::nullopt},
        {"comma decimals with a point", "1.250,50", true, std::nullopt},
        {"letters", "abc", true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.expectDialog(
            "Velto Pricing Discount", [typed = c.typed, refused = c.refused](QDialog &d) {
                auto &dlg = static_cast<TDiscountDlg &>(d);
                dlg.show();
                EXPECT_FALSE(dlg.dbDiscountApplied->isChecked());
                EXPECT_FALSE(dlg.btnCancel->isVisible());
                dlg.DiscAmt->setFocus();
                QTest::keyClick(dlg.DiscAmt, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(dlg.DiscAmt, Qt::Key_Delete);
                QTest::keyClicks(dlg.DiscAmt, typed);
                QTest::mouseClick(dlg.dbDiscountApplied, Qt::LeftButton, {},
                                  QPoint(8, dlg.dbDiscountApplied->height() / 2));
                EXPECT_EQ(dlg.dbDiscountApplied->isChecked(), !refused);
                QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
                return dlg.result();
            });
        if (c.refused)
            m_prompts.expectMessage(ui::MessageKind::Plain, "Please input a discount value!!!");
        press(button("btnApplySpecialDiscount"));
        m_prompts.verify();
        EXPECT_EQ(Quote->fGetHeadersDiscounted(), !c.refused);
        const db::Value amount = Quote->Headers.field("DiscAmt").value();
        EXPECT_EQ(amount.isNull(), !c.stored.has_value());
        if (c.stored) {
            EXPECT_DOUBLE_EQ(amount.asDouble(), *c.stored);
        }
        // The next case starts undiscounted.
        Quote->Headers.edit();
        Quote->Headers.field("Discounted").set(false);
        Quote->Headers.post();
    }
}

// "Button2" deletes the current room when the dealer does not say No; the "Rooms" page then
// renumbers the rest and the header counts them. A quote that may not change keeps its rooms.
TEST_F(HiddenFeaturesAloneTest, Button2DeletesTheRoomUnlessNoAndRenumbers)
{
    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::No);
    press(button("Button2"));
    m_prompts.verify();
    EXPECT_EQ(m_quote.NoRooms(), 2);
    EXPECT_TRUE(m_links.empty());

    m_window.quoteMayNotChange = true;
    press(button("Button2"));
    EXPECT_EQ(m_quote.NoRooms(), 2);
    m_window.quoteMayNotChange = false;

    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::Yes);
    press(button("Button2"));
    m_prompts.verify();
    EXPECT_EQ(m_links, std::vector<std::string>{"SetRoomNumbers"});
    EXPECT_EQ(m_quote.NoRooms(), 1);
    EXPECT_EQ(m_quote.fGetHeadersRoomCount(), 1);
    m_quote.Rooms.first();
    EXPECT_EQ(m_quote.RoomName(), "Bath");
}

TEST_F(HiddenFeaturesAloneTest, StylePickListShowsTheEnabledStylesUncheckedEachTime)
{
    TfrmAcrossStyles &form = *fixtures::child<TfrmAcrossStyles>(m_owner, "frmAcrossStyles");
    // Made once, adjusted to the screen as the window is.
    EXPECT_EQ(m_window.adjustedForms, std::vector<QWidget *>{&form});
    const std::vector<std::string> styles = Catalog->fLoadAvailStyles();
    ASSERT_GE(styles.size(), 2u);
    form.show();
    ASSERT_EQ(form.AvailStylesBox->count(), static_cast<int>(styles.size()));
    EXPECT_EQ(form.fGetNumberItemsChecked(), 0);

    QTest::mouseClick(form.btnSelectAll, Qt::LeftButton);
    EXPECT_EQ(form.fGetNumberItemsChecked(), static_cast<int>(styles.size()));
    QTest::mouseClick(form.btnClearAll, Qt::LeftButton);
    EXPECT_EQ(form.fGetNumberItemsChecked(), 0);

    // The dealer ticks the second style.
    QListWidget *list = form.AvailStylesBox;
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(second.left() + 8, second.center().y()));
    EXPECT_EQ(form.fGetNumberItemsChecked(), 1);
    EXPECT_TRUE(form.fIsStyleChecked(styles[1]));
    EXPECT_FALSE(form.fIsStyleChecked(styles[0]));
    EXPECT_FALSE(form.fIsStyleChecked(styles[1] + " "));
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    // The checks stay readable after OK, until the next showing.
    EXPECT_TRUE(form.fIsStyleChecked(styles[1]));
    form.show();
    EXPECT_EQ(form.fGetNumberItemsChecked(), 0);

    // The list takes 2/3 of the form's width and 5/6 of its height, centred.
    form.resize(600, 480);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->width(), 400);
    EXPECT_EQ(list->height(), 400);
    EXPECT_EQ(list->x(), 100);
    EXPECT_NEAR(form.btnOK->geometry().center().x(), 300, 1);
    EXPECT_GT(form.btnOK->y(), list->geometry().bottom());
    form.hide();
}

// The comparison runs with the part price calculation's side check off and turns it on again;
// a room whose parameter set lacks a choice stops it before anything runs, and the current room
// stays where it was.
TEST_F(HiddenFeaturesAloneTest, AcrossAllStylesStopsAtAnIncompleteRoomAndClearsItsFlag)
{
    int passes = 0;
    m_window.services().acrossAllStyles = [&] {
        EXPECT_TRUE(m_window.priceRun().SideMessageOff);
        ++passes;
    };
    m_features.ViewAcrossAllStylesClick();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(m_window.priceRun().SideMessageOff);

    m_incompleteRooms = {"Bath"};
    m_prompts.expectMessage(ui::MessageKind::Warning, "Room Parameters Incomplete, will stop");
    m_features.PrnAcrossAllStylesClick();
    m_prompts.verify();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(m_window.priceRun().SideMessageOff);
    EXPECT_EQ(m_quote.RoomName(), "Kitchen");
}

TEST_F(HiddenFeaturesAloneTest, AboutBoxClosesWithOkAndTheDesignerEntryOpensNothing)
{
    m_prompts.expectDialog("Additional Informaton on Across All Styles", [](QDialog &d) {
        d.show();
        QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        return d.result();
    });
    m_features.AboutAcrossStyles1Click();
    m_prompts.verify();

    m_features.pShowCustomCabinetDesigner(true);
    EXPECT_TRUE(m_features.customCabinetIsNew());
    m_features.pShowCustomCabinetDesigner(false);
    EXPECT_FALSE(m_features.customCabinetIsNew());
    // Without their reports and windows the items do nothing.
    m_features.StylesBySpecies1Click();
    m_features.IntroductionClick();
    m_features.test1Click();
    m_features.Button1Click();
    m_features.Button3Click();
    EXPECT_TRUE(m_links.empty());
    EXPECT_TRUE(m_window.notices.empty());
}

// The grid on the quote headers of the sixth page: it lists the store's quotes when the page is
// shown, shows what changed when shown again, stays empty while the header source is detached,
// and choosing a row leaves the current quote as it was.
TEST_F(HiddenFeaturesAloneTest, HeaderGridListsTheQuotesWhenItsPageIsShown)
{
    // The grid's cells of column `field`, top to bottom.
    auto headerColumn = [this](const char *field) {
        QStringList out;
        const QAbstractItemModel *model =
            fixtures::child<QTableView>(m_owner, "HeaderGrid")->model();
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
    };
    // The sixth page's tab is never shown, so no click reaches it: the page is turned to as the
    // program would.
    auto showSixthPage = [this] {
        m_notebook.setCurrentIndex(int(pricing::PageIndex::Forms));
        m_notebook.setCurrentIndex(5);
    };
    m_owner.show();
    fixtures::setRow(m_quote.Headers, {{"LastName", "Lindqvist"}});
    fixtures::addSampleQuote(m_quote, 2, {{"LastName", "Okafor"}});
    ASSERT_TRUE(m_quote.Headers.findKey({2}));
    EXPECT_TRUE(headerColumn("LastName").isEmpty());
    showSixthPage();
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Okafor"}));
    EXPECT_EQ(headerColumn("QuoteNo"), (QStringList{"1", "2"}));

    // A name changed meanwhile shows the next time the page is shown, not when another page is.
    fixtures::setRow(m_quote.Headers, {{"LastName", "Brandt"}});
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Okafor"}));
    m_notebook.setCurrentIndex(int(pricing::PageIndex::Forms));
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Okafor"}));
    showSixthPage();
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Brandt"}));

    // Clicking a row changes nothing of the current quote, and no cell can be edited.
    const int current = m_quote.fGetQuoteNo();
    QTableView *grid = fixtures::child<QTableView>(m_owner, "HeaderGrid");
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(m_quote.fGetQuoteNo(), current);
    EXPECT_EQ(headerColumn("LastName"), (QStringList{"Lindqvist", "Brandt"}));

    // Detached for bulk work: nothing to list.
    m_quote.pClearHeadersDataSet();
    showSixthPage();
    EXPECT_TRUE(headerColumn("LastName").isEmpty());
    m_quote.pSetHeadersDataSet();
    showSixthPage();
    EXPECT_EQ(headerColumn("LastName").size(), 2);
}

} // namespace
