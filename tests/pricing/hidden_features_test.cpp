// The main window's hidden features on the demo installation: nothing of them is reachable,
// and what their handlers do when reached: the faxed mark, the discount dialog, the room
// delete button of the sixth page, the style pick list and the across-all-styles checks.

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/menus/hidden_dialogs.h"
#include "quotes/quote.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using fixtures::QuoteManagerTest;

class HiddenFeaturesTest : public QuoteManagerTest
{
protected:
    // The hidden buttons: no mouse reaches them, so the test clicks them as the program would.
    static void press(QPushButton *button) { button->click(); }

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
        {"View Across All Styles", MainForm->hiddenFeatures()->ViewAcrossAllStyles, false},
        {"Print Across All Styles", MainForm->hiddenFeatures()->PrnAcrossAllStyles, false},
        {"test", MainForm->hiddenFeatures()->test1, false},
        {"Styles By Species", MainForm->hiddenFeatures()->StylesBySpecies1, true},
        {"About Across Styles ", MainForm->hiddenFeatures()->AboutAcrossStyles1, true},
        {"Print DisClaimers", MainForm->hiddenFeatures()->PrintDisClaimers->menuAction(), true},
        {"Introduction", MainForm->hiddenFeatures()->Introduction, true},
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
    EXPECT_EQ(MainForm->hiddenFeatures()->AboutAcrossStyles1->text(), "About Across Styles ");
    for (QPushButton *button :
         {MainForm->hiddenFeatures()->btnApplySpecialDiscount,
          MainForm->hiddenFeatures()->btnMarkAsFaxed, MainForm->hiddenFeatures()->Button1,
          MainForm->hiddenFeatures()->Button3, MainForm->hiddenFeatures()->Button2})
        EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_EQ(MainForm->hiddenFeatures()->btnApplySpecialDiscount->text(), "A.S.D.");
    EXPECT_EQ(MainForm->hiddenFeatures()->btnMarkAsFaxed->text(), "Faxed");
    EXPECT_FALSE(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")->isTabVisible(5));
    EXPECT_TRUE(fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
                    ->widget(5)
                    ->isAncestorOf(MainForm->hiddenFeatures()->Button2));
    EXPECT_EQ(MainForm->hiddenFeatures()->DisClaimerList->item(1)->text(), "DISCLAIMER");
}

TEST_F(HiddenFeaturesTest, FaxedMarksOnlyAQuoteThatMayChange)
{
    startWorking();
    struct Case
    {
        const char *name;
        std::string version, status;
        std::optional<ui::Answer> answer; // none: nothing is asked
        std::string statusAfter;
        bool roomsOpenAfter;
    } cases[] = {
        {"Yes marks it faxed and closes it", "AC", "", ui::Answer::Yes, "FAXED", false},
        {"No leaves it", "AC", "", ui::Answer::No, "", true},
        {"a transmitted quote keeps its record", "AC", "Successfully Transmitted 01/02/2026",
         std::nullopt, "Successfully Transmitted 01/02/2026", false},
        {"an older price version is not changed", "AB", "", std::nullopt, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addQuote("Faxed", c.version, c.status);
        fixtures::windowNotebook().pSetRmCabPagesEnabled(c.status.empty() && c.version == "AC");
        if (!c.status.empty())
            m_prompts.expectMessage(ui::MessageKind::Plain,
                                    "No changes allowed for the following reason:\r\r" + c.status);
        if (c.answer)
            m_prompts.expectConfirm("NOTE:  YOU WILL NOT BE ABLE TO CHANGE THIS QUOTE AFTER "
                                    "CHOOSING YES",
                                    *c.answer);
        press(MainForm->hiddenFeatures()->btnMarkAsFaxed);
        m_prompts.verify();
        EXPECT_EQ(header("EmailStatus"), c.statusAfter);
        EXPECT_EQ(roomsPageOpen(), c.roomsOpenAfter);
    }
}

TEST_F(HiddenFeaturesTest, ApplyDiscountRefusesAMissingOrOutOfRangePercent)
{
    startWorking();
    addQuote("Discount");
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
                type(dlg.DiscAmt, typed);
                QTest::mouseClick(dlg.dbDiscountApplied, Qt::LeftButton, {},
                                  QPoint(8, dlg.dbDiscountApplied->height() / 2));
                EXPECT_EQ(dlg.dbDiscountApplied->isChecked(), !refused);
                QTest::mouseClick(dlg.btnOK, Qt::LeftButton);
                return dlg.result();
            });
        if (c.refused)
            m_prompts.expectMessage(ui::MessageKind::Plain, "Please input a discount value!!!");
        press(MainForm->hiddenFeatures()->btnApplySpecialDiscount);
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

TEST_F(HiddenFeaturesTest, DiscountAndRoomDeleteLeaveAReadOnlyQuoteAlone)
{
    startWorking();
    addQuote("Sent", "AC", "FAXED");
    Quote->AppendRoom("Bath");
    const int rooms = Quote->NoRooms();
    m_prompts.expectMessage(ui::MessageKind::Plain, "No changes allowed for the following reason:");
    press(MainForm->hiddenFeatures()->btnApplySpecialDiscount);
    m_prompts.expectMessage(ui::MessageKind::Plain, "No changes allowed for the following reason:");
    press(MainForm->hiddenFeatures()->Button2);
    m_prompts.verify();
    EXPECT_EQ(Quote->NoRooms(), rooms);
    EXPECT_FALSE(Quote->fGetHeadersDiscounted());
}

TEST_F(HiddenFeaturesTest, Button2DeletesTheRoomUnlessNoAndRenumbers)
{
    startWorking();
    addQuote("Rooms");
    Quote->AppendRoom("Bath");
    Quote->AppendRoom("Laundry");
    Quote->Rooms.first(); // Kitchen
    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::No);
    press(MainForm->hiddenFeatures()->Button2);
    m_prompts.verify();
    EXPECT_EQ(Quote->NoRooms(), 3);

    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::Yes);
    press(MainForm->hiddenFeatures()->Button2);
    m_prompts.verify();
    EXPECT_EQ(Quote->fGetRoomList(), (std::vector<std::string>{"1 - Bath", "2 - Laundry"}));
    EXPECT_EQ(Quote->fGetHeadersRoomCount(), 2);
    Quote->Rooms.first();
    EXPECT_EQ(Quote->RoomName(), "Bath");
    EXPECT_EQ(Quote->Rooms.field("RoomNo").asInt(), 1);
}

TEST_F(HiddenFeaturesTest, StylePickListShowsTheEnabledStylesUncheckedEachTime)
{
    startWorking();
    TfrmAcrossStyles &form = *MainForm->hiddenFeatures()->frmAcrossStyles;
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

TEST_F(HiddenFeaturesTest, AcrossAllStylesStopsAtAnIncompleteRoomAndClearsItsFlag)
{
    startWorking();
    int passes = 0;
    m_services.acrossAllStyles = [&] {
        EXPECT_TRUE(fixtures::windowWorkstation().priceRun().SideMessageOff);
        ++passes;
    };
    addQuote("Across");
    MainForm->hiddenFeatures()->ViewAcrossAllStylesClick();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(fixtures::windowWorkstation().priceRun().SideMessageOff);

    // A second room without its choices stops the comparison before anything opens.
    Quote->AppendRoom("Bath");
    m_prompts.expectMessage(ui::MessageKind::Warning, "Room Parameters Incomplete, will stop");
    MainForm->hiddenFeatures()->PrnAcrossAllStylesClick();
    m_prompts.verify();
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(fixtures::windowWorkstation().priceRun().SideMessageOff);
}

TEST_F(HiddenFeaturesTest, AboutBoxClosesWithOkAndTheDesignerEntryOpensNothing)
{
    startWorking();
    m_prompts.expectDialog("Additional Informaton on Across All Styles", [](QDialog &d) {
        d.show();
        QTest::mouseClick(d.findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        return d.result();
    });
    MainForm->hiddenFeatures()->AboutAcrossStyles1Click();
    m_prompts.verify();

    MainForm->hiddenFeatures()->pShowCustomCabinetDesigner(true);
    EXPECT_TRUE(MainForm->hiddenFeatures()->CustomCabinetIsNew);
    MainForm->hiddenFeatures()->pShowCustomCabinetDesigner(false);
    EXPECT_FALSE(MainForm->hiddenFeatures()->CustomCabinetIsNew);
    // Without their reports and windows the items do nothing.
    m_services.printStylesBySpecies = nullptr;
    m_services.printIntroduction = nullptr;
    m_services.showTwoPageView = nullptr;
    m_services.showStyleImage = nullptr;
    MainForm->hiddenFeatures()->StylesBySpecies1Click();
    MainForm->hiddenFeatures()->IntroductionClick();
    MainForm->hiddenFeatures()->test1Click();
    MainForm->hiddenFeatures()->Button1Click();
    MainForm->hiddenFeatures()->Button3Click();
}

} // namespace
