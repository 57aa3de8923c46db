#include "catalog/catalog.h"
#include "platform/os/keystore.h"
#include "platform/ui/scripted_prompts.h"
#include "pricing/app.h"
#include "pricing/dialogs.h"
#include "pricing/main_form.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"
#include "tests/fixtures/demo_install.h"
#include "tests/fixtures/qt_app.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace MainState;

namespace {

class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest() : m_scoped(m_prompts)
    {
        app();
        m_prompts.setFailureHandler([](const std::string &m) { ADD_FAILURE() << m; });
        TMainForm::startPauseMs = 0;
        TMainForm::commandLine = [this] { return m_commandLine; };
        TdlgLogon::terminate = [this] { ++m_terminated; };
    }

    ~MainFormTest() override
    {
        pricing::destroyModules();
        m_prompts.verify();
    }

    // Creates the modules and runs the first activation, as the program main does.
    void start()
    {
        pricing::createModules();
        MainForm->FormActivate();
    }

    std::string log(const std::string &id) const
    {
        std::ifstream in(m_install.layout().logFiles() / ("C_" + id + "_Log.qdc"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QString currentPage() const { return MainForm->QuoteBook->tabText(MainForm->QuoteBook->currentIndex()); }
    bool pageEnabled(const char *caption) const
    {
        for (int i = 0; i < MainForm->QuoteBook->count(); ++i)
            if (MainForm->QuoteBook->tabText(i) == caption)
                return MainForm->QuoteBook->isTabEnabled(i);
        return false;
    }
    bool menusEnabled() const
    {
        for (QAction *a : MainForm->menuBar()->actions())
            if (!a->isEnabled())
                return false;
        return true;
    }

    fixtures::DemoInstall m_install;
    ui::ScriptedPrompts m_prompts;
    ui::ScopedPrompts m_scoped;
    std::string m_commandLine;
    int m_terminated = 0;
};

TEST_F(MainFormTest, ShowsTheDisclaimerWithEverythingElseDisabledUntilDoubleClicked)
{
    m_install.build();
    start();
    EXPECT_FALSE(StartUpFailed);
    EXPECT_EQ(currentPage(), "Forms");
    ASSERT_TRUE(MainForm->disclaimerShown());
    EXPECT_EQ(MainForm->QotForm->item(15)->text(), "  Double click here with your mouse to Get Started...");
    EXPECT_EQ(MainForm->windowTitle(), "Quendar Cabinets, Inc.  -  Velto Pricing Program");
    EXPECT_FALSE(menusEnabled());
    for (const char *page : {"Quotes", "Customer", "Rooms", "Cabinets"})
        EXPECT_FALSE(pageEnabled(page)) << page;
    EXPECT_EQ(CurrentPriceVersion, "AC");
    EXPECT_EQ(Catalog->priceVersion(), "AC");
    EXPECT_EQ(VersionCaption, "1.0:AC");

    MainForm->QotFormDblClick();
    EXPECT_TRUE(DisclaimerAccepted);
    EXPECT_EQ(currentPage(), "Quotes");
    EXPECT_TRUE(menusEnabled());
    for (const char *page : {"Quotes", "Customer", "Rooms", "Cabinets"})
        EXPECT_TRUE(pageEnabled(page)) << page;
    EXPECT_FALSE(MainForm->disclaimerShown());
    EXPECT_NE(log(CurrentUserId).find("program started"), std::string::npos);

    // A second double-click on the note does nothing.
    MainForm->QotFormDblClick();
    EXPECT_EQ(MainForm->QotForm->count(), 4);

    MainForm->FormClose();
    EXPECT_NE(log(CurrentUserId).find("program closed"), std::string::npos);
}

TEST_F(MainFormTest, FirstStartMakesAndStoresADealerIdWithItsUserRow)
{
    m_install.build();
    ASSERT_FALSE(os::UserKeyStore().readString("DealerID"));
    start();
    const auto stored = os::UserKeyStore().readString("DealerID");
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, CurrentUserId);
    EXPECT_EQ(stored->size(), 6u);
    EXPECT_TRUE(Quote->fUserExists(*stored));

    // The next start reads it back.
    pricing::destroyModules();
    start();
    EXPECT_EQ(CurrentUserId, *stored);
}

TEST_F(MainFormTest, ClosingBeforeTheDisclaimerLogsBothLines)
{
    m_install.build();
    start();
    MainForm->FormClose();
    const std::string text = log(CurrentUserId);
    EXPECT_NE(text.find("program opened, no double click"), std::string::npos);
    EXPECT_NE(text.find("program closed, no double click"), std::string::npos);
}

TEST_F(MainFormTest, CommandLineVersionReplacesThePriceVersion)
{
    m_install.build();
    m_commandLine = "AB";
    start();
    EXPECT_EQ(CurrentPriceVersion, "AB");
    EXPECT_EQ(Catalog->priceVersion(), "AB");
    EXPECT_EQ(CYArgument, "");
}

TEST_F(MainFormTest, MissingAdsIniEndsTheStartWithItsTwoMessages)
{
    m_install.build();
    std::filesystem::remove(m_install.layout().adsIni());
    m_prompts.expectMessage(ui::MessageKind::Plain, "Your Configuration Files are Corrupt!")
        .expectMessage(ui::MessageKind::Plain, "Reload Client Setup!");
    start();
    EXPECT_TRUE(StartUpFailed);
}

class LogonTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        for (auto &row : m_install.versionRows)
            if (row.first == "LogonRequired")
                row.second = "True";
        m_install.build();
        start();
        ASSERT_TRUE(LogonIsRequired);
        EXPECT_EQ(CurrentUserId, "");
        Quote->pSetDealerID("SALES1", "ANNA", "WS1"); // password: the id
    }

    void expectLogon(const char *user, const char *password)
    {
        m_prompts.expectDialog("dlgLogon", [=](QDialog &d) {
            auto &logon = static_cast<TdlgLogon &>(d);
            logon.FormShow();
            logon.UserName->setText(user);
            logon.Password->setText(password);
            logon.OKBtnClick();
            return logon.result();
        });
    }
};

TEST_F(LogonTest, SalesmanLogsOnInAnyLetterCaseAndKeepsHisId)
{
    expectLogon("anna", "sales1");
    MainForm->QotFormDblClick();
    EXPECT_EQ(CurrentUserId, "SALES1");
    EXPECT_EQ(GlobalDealerID, "SALES1");
    EXPECT_TRUE(DisclaimerAccepted);
    EXPECT_EQ(currentPage(), "Quotes");
}

TEST_F(LogonTest, ThirdFailureEndsTheProgram)
{
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        logon.FormShow();
        for (int i = 0; i < 3; ++i) {
            logon.UserName->setText("anna");
            logon.Password->setText("wrong");
            logon.OKBtnClick();
        }
        return logon.result();
    });
    for (int i = 0; i < 3; ++i)
        m_prompts.expectMessage(ui::MessageKind::Plain, "Password does not match User Name");
    m_prompts.expectMessage(ui::MessageKind::Plain, "The logon has failed 3 times.");
    MainForm->QotFormDblClick();
    EXPECT_EQ(m_terminated, 1);
    EXPECT_FALSE(DisclaimerAccepted);
}

TEST_F(LogonTest, CancelClosesTheProgram)
{
    m_prompts.expectDialog("dlgLogon", [&](QDialog &d) {
        static_cast<TdlgLogon &>(d).CancelBtnClick();
        return d.result();
    });
    m_prompts.expectMessage(ui::MessageKind::Plain, "Program will Close");
    MainForm->QotFormDblClick();
    EXPECT_EQ(m_terminated, 1);
}

} // namespace
