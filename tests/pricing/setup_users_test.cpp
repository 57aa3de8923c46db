// The Setup dialog's administration page under a stopped clock: the access codes of its three
// buttons, the logon switch, the users grid and its menu (rights, name and password bounds,
// adding and deleting users, also when the store fails), and a user's client settings.

#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "pricing/base/access_code.h"
#include "pricing/setup/setup_dialog.h"
#include "pricing/setup/users_dialog.h"
#include "quotes/quoteschema.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

// Defined inside the Qt namespace so googletest finds it by argument-dependent lookup and prints a
// failing QString comparison as quoted text rather than as raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A clock stopped at noon of 12/16/2026.
class StoppedClock : public os::Env
{
public:
    // Every call returns the same instant. The dialog therefore works out its codes for the same
    // day that code() passes, and a code for any other day, such as the 12/15 case below, is
    // stale.
    std::chrono::system_clock::time_point now() override
    {
        return std::chrono::sys_days{std::chrono::year(2026) / 12 / 16} + std::chrono::hours(12);
    }
};

class SetupUsersTest : public fixtures::QuoteManagerTest
{
protected:
    // m_scopedClock takes a reference to m_clock. This only works because m_clock is declared
    // first and so is constructed first.
    SetupUsersTest() : m_scopedClock(m_clock) {}

    // The dialog expectation is queued before the menu click because the click is what opens the
    // dialog. verify() afterwards fails the test if the dialog never came up.
    void openSetup(const std::function<void(TSetupDialog &)> &drive)
    {
        m_prompts.expectDialog("SetupDialog", [drive](QDialog &d) {
            // Showing the dialog is needed for the isVisible checks the tests make on its panels.
            // drive's return value is ignored, and the dialog's own result becomes the outcome of
            // the modal call.
            d.show();
            drive(static_cast<TSetupDialog &>(d));
            d.hide();
            return d.result();
        });
        clickMenuItem(fixtures::child<QAction>(*MainForm, "Setup1"));
        m_prompts.verify();
    }

    // Today's code of a purpose under the default key, worked out apart from the dialog.
    std::string code(std::string_view purpose)
    {
        // The date must match StoppedClock's day for the code to open anything. The test with
        // yesterday's date shows that another day yields a code the dialog refuses.
        return pricing::accessCode("VELTOSERV", purpose, text::Date{2026, 12, 16}, 9);
    }

    // The dealer presses "UnLock Admin" and types `typed`.
    void unlock(TSetupDialog &d, const std::string &typed)
    {
        // The input is queued first because clicking the button raises the password prompt before
        // clickButton returns.
        m_prompts.expectInput("Enter Password", typed);
        clickButton(d, "btnUnLockAdmin");
    }

    void unlockAdmin(TSetupDialog &d)
    {
        // Selects the page that holds the unlock buttons before pressing one of them.
        d.PageControl->setCurrentIndex(4);
        unlock(d, code("SetupUnLockAdmin"));
        // A fatal assertion in a helper returns only from the helper. The calling test goes on, so
        // a failure here is followed by further reports.
        ASSERT_TRUE(d.pnlAdmin->isVisible());
    }

    // Scans column 0, which holds user ids, in row order. It returns -1 when no row matches, so
    // callers must check before using the row.
    static int rowOf(TSetupDialog &d, const std::string &id)
    {
        for (int r = 0; r < d.dbgUser->rowCount(); ++r)
            if (d.dbgUser->item(r, 0)->text().toStdString() == id)
                return r;
        return -1;
    }

    // Clicks the centre of the id cell so the selection goes through the view's mouse handling, as
    // a dealer's would. The ASSERT stops before item(-1) is ever dereferenced.
    static void selectUser(TSetupDialog &d, const std::string &id)
    {
        const int row = rowOf(d, id);
        ASSERT_GE(row, 0) << id;
        QTest::mouseClick(d.dbgUser->viewport(), Qt::LeftButton, {},
                          d.dbgUser->visualItemRect(d.dbgUser->item(row, 0)).center());
    }

    // Looks through the actions attached to the grid and triggers the first one whose text matches
    // exactly. ADD_FAILURE is non-fatal, so a misspelt item is reported without ending the test.
    static void menu(TSetupDialog &d, const char *text)
    {
        for (QAction *a : d.dbgUser->actions())
            if (a->text() == text) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << text;
    }

    // Opens the ClientSettings table on its own, apart from the dialog. LIMIT 0 returns the column
    // names without any rows. A per-user column is "C" plus a 6-character id, for example
    // "CZ9Y8X7" with 1 + 6 = 7 characters. The filter keeps 7-character names starting with C,
    // except CDefault.
    std::vector<std::string> clientColumns()
    {
        db::Database sql(Quote->databaseDirectory(),
                         quotes::tableKey(quotes::quoteTable("ClientSettings")));
        std::vector<std::string> names;
        const db::Query q = sql.query("SELECT * FROM ClientSettings LIMIT 0");
        for (const db::Column &c : q.columns())
            if (c.name.size() == 7 && c.name[0] == 'C' && c.name != "CDefault")
                names.push_back(c.name);
        return names;
    }

    // A second user added through the quote store; its id.
    std::string secondUser()
    {
        // The id is fixed so tests can find the user's row with rowOf and build its settings
        // column as "C" + id.
        Quote->pAddUserWithClientField("Z9Y8X7", "ASTRID", "DESK2");
        return "Z9Y8X7";
    }

    StoppedClock m_clock;
    os::ScopedEnv m_scopedClock;
};

TEST_F(SetupUsersTest, EachButtonTakesTodaysCodeOfItsOwnPurposeInAnyCase)
{
    startWorking();
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(4);
        // Each case has a name for failure output, the text the prompt returns (none when the
        // prompt is cancelled), and whether the admin panel should appear.
        const struct
        {
            const char *name;
            std::optional<std::string> typed; // empty: the dealer cancels the prompt
            bool opens;
        } cases[] = {
            {"cancelled, which is no wrong code", std::nullopt, false},
            {"nothing typed", "", false},
            {"the version viewer's code", code("SetupVersionInfo"), false},
            {"yesterday's code",
             pricing::accessCode("VELTOSERV", "SetupUnLockAdmin", text::Date{2026, 12, 15}, 9),
             false},
            {"today's code in lower case",
             QString::fromStdString(code("SetupUnLockAdmin")).toLower().toStdString(), true},
        };
        // An error message is expected only when a wrong code is actually typed. A cancelled
        // prompt raises no message. The lower-case case opens the panel, so the typed code is
        // matched regardless of case.
        for (const auto &c : cases) {
            m_prompts.expectInput("Enter Password", c.typed);
            if (!c.opens && c.typed)
                m_prompts.expectMessage(ui::MessageKind::Error, "Invalid password entered!");
            clickButton(d, "btnUnLockAdmin");
            m_prompts.verify();
            // The only case that opens the panel comes last, so every earlier check starts from a
            // hidden panel.
            EXPECT_EQ(d.pnlAdmin->isVisible(), c.opens) << c.name;
        }
        clickButton(d, "btnCancel");
    });
    // Closing hides the panel again: the code is asked at every opening.
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(4);
        EXPECT_FALSE(d.pnlAdmin->isVisible());
        // The buttons sit at the top of the page, locked or not: above them only the page's
        // margin, less than a button's height.
        const QPoint locked = d.btnUnLockAdmin->pos();
        // pos() is relative to the page. A y below the button's own height means only the margin
        // sits above the button.
        EXPECT_LT(locked.y(), d.btnUnLockAdmin->height());
        unlock(d, code("SetupUnLockAdmin"));
        ASSERT_TRUE(d.pnlAdmin->isVisible());
        // Unlocking must not shift the button, so the panel is laid out below the buttons.
        EXPECT_EQ(d.btnUnLockAdmin->pos(), locked);
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, TheTableViewerShowsTheVersionRowsAndTheDealerWithItsPasswordMasked)
{
    startWorking();
    // The stored password has 8 characters, yet the cell expected below shows 6 stars. The mask
    // therefore does not reveal the password's length.
    Quote->pSetCustNoPassword("abcd1234");
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(4);
        m_prompts.expectInput("Enter Password", code("SetupVersionInfo"));
        // One viewer class serves both buttons. Which of its two grids is visible tells the
        // version view apart from the dealer view.
        m_prompts.expectDialog("dlgVersion", [](QDialog &v) {
            auto &viewer = static_cast<TdlgVersion &>(v);
            EXPECT_EQ(viewer.windowTitle(), "Version Information");
            EXPECT_FALSE(viewer.dbgDealer->isVisibleTo(&viewer));
            QStringList categories;
            for (int r = 0; r < viewer.dbgVersion->rowCount(); ++r)
                categories << viewer.dbgVersion->item(r, 0)->text();
            EXPECT_TRUE(categories.contains("LogonRequired"));
            return int(QDialog::Accepted);
        });
        clickButton(d, "btnShowVersionInfo");
        m_prompts.verify();
        m_prompts.expectInput("Enter Password", code("SetupDealerTable"));
        m_prompts.expectDialog("dlgVersion", [](QDialog &v) {
            auto &viewer = static_cast<TdlgVersion &>(v);
            EXPECT_EQ(viewer.windowTitle(), "Dealer Table");
            EXPECT_FALSE(viewer.dbgVersion->isVisibleTo(&viewer));
            QTableWidget *grid = viewer.dbgDealer;
            // Columns are found by their header titles, so a change in column order does not break
            // the checks. Only row 0 is inspected.
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString title = grid->horizontalHeaderItem(c)->text();
                if (title == "PassWord") {
                    EXPECT_EQ(grid->item(0, c)->text(), "******");
                }
                if (title == "CompanyName") {
                    EXPECT_EQ(grid->item(0, c)->text(), "Demo Kitchens & Baths");
                }
            }
            // Nothing in it can be edited.
            EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            return int(QDialog::Accepted);
        });
        clickButton(d, "btnShowDealerTable");
        m_prompts.verify();
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, TheLogonLabelSaysYesExactlyWhenStartUpAsksForALogon)
{
    startWorking();
    const struct
    {
        const char *row;
        const char *label;
    } cases[] = {{"True", "YES"}, {"False", "NO"}, {"", "NO"}, {"true", "NO"}};
    openSetup([&](TSetupDialog &d) {
        for (const auto &c : cases) {
            Quote->pUpdateVersionInfo("LogonRequired", c.row);
            // The admin page is unlocked again after each update so that the label reflects the
            // row just written.
            unlockAdmin(d);
            EXPECT_EQ(d.lblLogonStatus->text(), c.label) << '"' << c.row << '"';
        }
        // "NO" turns into "YES" and "True"; No to the question changes nothing.
        Quote->pUpdateVersionInfo("LogonRequired", "False");
        unlockAdmin(d);
        // This must match the dialog's text exactly, including its wording and the \r line break.
        const char question[] = "Do you really want to the change the logon status?\r"
                                " Click Yes, otherwise click No to cancel.";
        m_prompts.expectConfirm(question, ui::Answer::No);
        QTest::mouseDClick(d.lblLogonStatus, Qt::LeftButton);
        EXPECT_EQ(d.lblLogonStatus->text(), "NO");
        EXPECT_EQ(Quote->fGetVersionInfo("LogonRequired"), "False");
        m_prompts.expectConfirm(question, ui::Answer::Yes);
        QTest::mouseDClick(d.lblLogonStatus, Qt::LeftButton);
        EXPECT_EQ(d.lblLogonStatus->text(), "YES");
        EXPECT_EQ(Quote->fGetVersionInfo("LogonRequired"), "True");
        // A second Yes turns the value back to "False", so each double-click flips the stored
        // value in both directions.
        m_prompts.expectConfirm(question, ui::Answer::Yes);
        QTest::mouseDClick(d.lblLogonStatus, Qt::LeftButton);
        EXPECT_EQ(Quote->fGetVersionInfo("LogonRequired"), "False");
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, TheGridShowsRightsAsYesAndNoAndOneMaskForEveryPassword)
{
    startWorking();
    const std::string other = secondUser();
    openSetup([&](TSetupDialog &d) {
        unlockAdmin(d);
        // Two rows are expected: the dealer created by startWorking plus the user added by
        // secondUser.
        ASSERT_EQ(d.dbgUser->rowCount(), 2);
        const int row = rowOf(d, other);
        QStringList cells;
        for (int c = 0; c < d.dbgUser->columnCount(); ++c)
            cells << d.dbgUser->item(row, c)->text();
        // The cells are id, client field, name, the masked password, then four rights shown as Yes
        // or No.
        EXPECT_EQ(cells,
                  QStringList({"Z9Y8X7", "DESK2", "ASTRID", "******", "Yes", "No", "Yes", "Yes"}));
        // The current user's row is yellow, the other not.
        const int mine = rowOf(d, MainForm->fGetDealerId());
        // Only the name cell (column 2) is checked for the highlight, comparing the current user's
        // row against the other user's row.
        EXPECT_EQ(d.dbgUser->item(mine, 2)->background().color(), QColor(Qt::yellow));
        EXPECT_NE(d.dbgUser->item(row, 2)->background().color(), QColor(Qt::yellow));

        selectUser(d, other);
        // Each rights menu item flips one right of the selected row and writes it to the store at
        // once, as the reads through Quote confirm. Here AT goes from the "No" shown above to
        // "Yes".
        menu(d, "Change Allow Transmit Status (AT)");
        EXPECT_EQ(d.dbgUser->item(rowOf(d, other), 5)->text(), "Yes");
        EXPECT_TRUE(Quote->fGetUserInfoBoolean(other, "AllowTransmit"));
        menu(d, "Change Show All Quotes Status (SAQ)");
        EXPECT_FALSE(Quote->fGetUserInfoBoolean(other, "SeeAllQuotes"));
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, NamesAndPasswordsOutsideTheirBoundsAreRefused)
{
    startWorking();
    const std::string other = secondUser();
    // This is the dialog's text verbatim, including "You input".
    const char tooShortOrLong[] = "You input is either too short or too long.\r"
                                  "Please try again and note the size requirements.";
    // The bounds are 4 to 20 characters for names and 6 to 10 for passwords. Each bound is tested
    // on both sides: "Bob" has 3 characters and is refused, "Bartholomew Jonasson" has 20 and is
    // stored, and a 21-character name is refused. Only the first case for each item spells out the
    // whole prompt.
    const struct
    {
        const char *item;
        const char *prompt;
        std::optional<std::string> typed;
        bool stored;
    } cases[] = {
        {"Change User Name", " 4 characters minimum\r20 characters maximum", "Bob", false},
        {"Change User Name", " 4 characters minimum", "Bobb", true},
        {"Change User Name", " 4 characters minimum", "Bartholomew Jonasson", true},
        {"Change User Name", " 4 characters minimum", "Bartholomew Jonassons", false},
        {"Change User Name", " 4 characters minimum", std::nullopt, false},
        {"Change Password (PW)", " 6 characters minimum\r10 characters maximum", "12345", false},
        {"Change Password (PW)", " 6 characters minimum", "123456", true},
        {"Change Password (PW)", " 6 characters minimum", "abcde12345", true},
        {"Change Password (PW)", " 6 characters minimum", "abcde123456", false},
    };
    openSetup([&](TSetupDialog &d) {
        unlockAdmin(d);
        for (const auto &c : cases) {
            selectUser(d, other);
            // The name is read after selecting the user, so the password cases use the last name
            // stored by the earlier name cases, "Bartholomew Jonasson".
            const std::string name = Quote->fGetUserStringInfo("UserName");
            m_prompts.expectInput(c.prompt, c.typed);
            if (!c.stored)
                m_prompts.expectMessage(ui::MessageKind::Information, tooShortOrLong);
            menu(d, c.item);
            m_prompts.verify();
            const bool password = std::string_view(c.item) == "Change Password (PW)";
            if (password) {
                // A stored password logs the user on, upper-cased as the logon types it.
                const std::string upper =
                    QString::fromStdString(c.typed.value_or("")).toUpper().toStdString();
                const std::string upperName = QString::fromStdString(name).toUpper().toStdString();
                // Every password case types something, so dereferencing typed is sound here. The
                // logon is tried with the name and password upper-cased, as the logon enters them.
                EXPECT_EQ(Quote->fGetAGoodUser(upperName, upper), c.stored) << *c.typed;
            } else {
                // The user record is repositioned on the other user before its name is read back.
                Quote->tUserInfo.findKey({other});
                // A cancelled prompt is compared against an empty string and is expected not to be
                // stored.
                EXPECT_EQ(Quote->fGetUserStringInfo("UserName") == c.typed.value_or(""), c.stored)
                    << c.typed.value_or("<cancelled>");
            }
        }
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, AddingAndDeletingAUserChangeItsRowAndItsSettingsColumnTogether)
{
    startWorking();
    const std::string me = MainForm->fGetDealerId();
    openSetup([&](TSetupDialog &d) {
        unlockAdmin(d);
        // The last user cannot go.
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Delete Action Canceled\rYou must always have at least one user");
        // At this point the dealer is the only user, so deleting is refused before any
        // confirmation is asked.
        menu(d, "Delete Current User");
        m_prompts.verify();

        menu(d, "Add New User");
        ASSERT_EQ(d.dbgUser->rowCount(), 2);
        std::string added;
        for (int r = 0; r < 2; ++r)
            if (d.dbgUser->item(r, 0)->text().toStdString() != me)
                added = d.dbgUser->item(r, 0)->text().toStdString();
        // A generated id has 6 characters, matching the 7-character settings column name that
        // clientColumns filters for.
        ASSERT_EQ(added.size(), 6u);
        EXPECT_EQ(state().CurrentUserId, me); // the current user stays
        // A new user may print but not transmit until the administrator grants it.
        EXPECT_FALSE(Quote->fGetUserInfoBoolean(added, "AllowTransmit"));
        EXPECT_TRUE(Quote->fGetUserInfoBoolean(added, "ShowReports"));
        std::vector<std::string> columns = clientColumns();
        // The new user's settings column exists as soon as the user is added.
        EXPECT_NE(std::find(columns.begin(), columns.end(), "C" + added), columns.end());

        // The current user cannot go either.
        selectUser(d, me);
        m_prompts.expectMessage(ui::MessageKind::Information, "The Salesman cannot be deleted.");
        menu(d, "Delete Current User");
        m_prompts.verify();

        selectUser(d, added);
        m_prompts.expectConfirm("Are you sure you want to delete?", ui::Answer::No);
        menu(d, "Delete Current User");
        m_prompts.verify();
        EXPECT_EQ(d.dbgUser->rowCount(), 2);

        // A store that fails halfway keeps the row and the column.
        dbtest::FaultVfs::install();
        // From here on the store fails partway through the delete. The dialog reports the failure
        // in an error message whose text is "UserInfo".
        dbtest::FaultVfs::arm(1);
        selectUser(d, added);
        m_prompts.expectConfirm("Are you sure you want to delete?", ui::Answer::Yes);
        m_prompts.expectMessage(ui::MessageKind::Error, "UserInfo");
        menu(d, "Delete Current User");
        m_prompts.verify();
        // fired() proves the fault was actually hit, so the checks that follow test a real
        // failure. disarm comes before the next delete so that one succeeds.
        EXPECT_TRUE(dbtest::FaultVfs::fired());
        dbtest::FaultVfs::disarm();
        // After the failure both the user and its settings column remain, so the row and the
        // column stay in step.
        EXPECT_TRUE(Quote->fUserExists(added));
        columns = clientColumns();
        EXPECT_NE(std::find(columns.begin(), columns.end(), "C" + added), columns.end());

        selectUser(d, added);
        m_prompts.expectConfirm("Are you sure you want to delete?", ui::Answer::Yes);
        menu(d, "Delete Current User");
        m_prompts.verify();
        // After a successful delete, the row, the user and the column all disappear together.
        EXPECT_EQ(d.dbgUser->rowCount(), 1);
        EXPECT_FALSE(Quote->fUserExists(added));
        columns = clientColumns();
        EXPECT_EQ(std::find(columns.begin(), columns.end(), "C" + added), columns.end());
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupUsersTest, TheClientDialogShowsDefaultAndUserValuesAndTurnsAUsersValueOver)
{
    startWorking();
    const std::string other = secondUser();
    // The default and the user values are set opposite to each other, so each label shows which
    // column it reads.
    Quote->pWriteToMasterClient("Oak", "CDefault", true);
    Quote->pWriteToMasterClient("Oak", "C" + other, false);
    Quote->pWriteToMasterClient("SoftCloseHinges", "CDefault", false);
    Quote->pWriteToMasterClient("SoftCloseHinges", "C" + other, true);
    // An option the dialog has no labels for is passed over.
    Quote->pWriteToMasterClient("Teak", "CDefault", true);
    openSetup([&](TSetupDialog &d) {
        unlockAdmin(d);
        selectUser(d, other);
        m_prompts.expectDialog("dlgClient", [&](QDialog &c) {
            auto &client = static_cast<TdlgClient &>(c);
            client.show();
            EXPECT_EQ(client.windowTitle(),
                      "Specific User Client Settings for User/Client  -  ASTRID  ( Z9Y8X7 )");
            EXPECT_EQ(client.lblUserClient->text(), "ASTRID  ( Z9Y8X7 )");
            // Labels prefixed cd show the default column and labels prefixed cu show the user's
            // column. Set values show as "YES" and cleared values as "no".
            EXPECT_EQ(client.label("cdOak")->text(), "YES");
            EXPECT_EQ(client.label("cuOak")->text(), "no");
            EXPECT_EQ(client.label("cdSoftCloseHinges")->text(), "no");
            EXPECT_EQ(client.label("cuSoftCloseHinges")->text(), "YES");
            QTest::mouseDClick(client.label("cuOak"), Qt::LeftButton);
            QTest::mouseDClick(client.label("cuSoftCloseHinges"), Qt::LeftButton);
            EXPECT_EQ(client.label("cuOak")->text(), "YES");
            EXPECT_EQ(client.label("cuSoftCloseHinges")->text(), "no");
            // A default label does not turn over.
            QTest::mouseDClick(client.label("cdOak"), Qt::LeftButton);
            EXPECT_EQ(client.label("cdOak")->text(), "YES");
            client.hide();
            return int(QDialog::Accepted);
        });
        menu(d, "View Current User's Client Settings");
        m_prompts.verify();
        clickButton(d, "btnCancel");
    });
    // These are read after Setup was closed with Cancel. The double-clicks in the client dialog
    // were therefore stored when they were made.
    EXPECT_TRUE(Quote->fGetClientData("Oak", other));
    EXPECT_FALSE(Quote->fGetClientData("SoftCloseHinges", other));
}

TEST_F(SetupUsersTest, TheFramelessEditionsShowTheFramelessClientSettings)
{
    startWorking();
    const std::string other = secondUser();
    // Only the two editions containing FA expect dlgClientEU. The empty edition and "VT" keep
    // dlgClient.
    const struct
    {
        const char *edition;
        const char *dialog;
        const char *option; // a label only that dialog has
    } cases[] = {
        {"", "dlgClient", "cuOrvStock"},
        {"VT", "dlgClient", "cuOrvStock"},
        {"FA", "dlgClientEU", "cuFA_Foils"},
        {"VTFA", "dlgClientEU", "cuFA_Foils"},
    };
    for (const auto &c : cases) {
        openSetup([&](TSetupDialog &d) {
            // The edition is set before the client dialog is opened, since the edition decides
            // which dialog appears.
            d.pSetGlobalProgramType(c.edition);
            unlockAdmin(d);
            selectUser(d, other);
            m_prompts.expectDialog("dlgClient", [&](QDialog &shown) {
                EXPECT_EQ(shown.objectName(), c.dialog) << c.edition;
                // A non-null label proves the edition-specific dialog was built, not merely given
                // a different object name.
                EXPECT_NE(static_cast<TdlgClient &>(shown).label(c.option), nullptr) << c.edition;
                return int(QDialog::Accepted);
            });
            menu(d, "View Current User's Client Settings");
            m_prompts.verify();
            clickButton(d, "btnCancel");
        });
    }
}

} // namespace
