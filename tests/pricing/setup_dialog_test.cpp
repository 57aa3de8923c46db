// "Program Setup": the "qdc.ini" preferences and their getters, "Ok" and "Cancel", the note-pad
// count, the masked dealer fields in a German locale, an "Ok" that cannot store, the package
// default and the intake fields, on the dialog alone over a fake workstation; on the demo
// installation the maker it names, the customer password, a new default ship-to address followed
// by "Ok" or "Cancel", and the dialog and its help text scaled as their window asks.

#include "platform/os/env.h"
#include "platform/text/ini.h"
#include "platform/ui/scripted_prompts.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/setup/qdc_preferences.h"
#include "pricing/setup/setup_dialog.h"
#include "pricing/setup/ship_to.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

// Declaring PrintTo inside Qt's namespace lets googletest find it by argument-dependent lookup, so
// a failed comparison of QString values prints the text in quotes rather than raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The preference box with `caption`; the edit of the dealer column `column`.
QCheckBox *preferenceBox(TSetupDialog &d, const char *caption)
{
    // Boxes are matched by their shown caption, so a changed caption breaks the lookup rather than
    // silently ticking another box.
    for (QCheckBox *b : d.xbPreferences)
        if (b->text() == caption)
            return b;
    // A caption that matches no box records a non-fatal failure and falls back to the first box,
    // so the calling test goes on instead of dereferencing null.
    ADD_FAILURE() << caption;
    return d.xbPreferences[0];
}
QLineEdit *dealerEdit(TSetupDialog &d, const char *column)
{
    // The cast is unchecked, so `column` must be one whose editor is a QLineEdit.
    return static_cast<QLineEdit *>(d.dealerField(column));
}

// The dialog, once it runs, shown and driven as the dealer does.
void expectSetup(ui::ScriptedPrompts &prompts, const std::function<void(TSetupDialog &)> &drive)
{
    // The handler runs when the program opens "SetupDialog" modally. Showing it first gives its
    // widgets real visibility and geometry before `drive` clicks them.
    prompts.expectDialog("SetupDialog", [drive](QDialog &d) {
        d.show();
        drive(static_cast<TSetupDialog &>(d));
        // The result that `drive` left through Ok or Cancel becomes the value the program's modal
        // call receives.
        const int result = d.result();
        d.hide();
        return result;
    });
}

// A full demo installation, started and run as the dealer does. Compare SetupAloneTest below,
// which makes the dialog alone.
class SetupDialogTest : public fixtures::QuoteManagerTest
{
protected:
    // Here "qdc.ini" lies at the installation's root, not in a scratch program folder as in
    // SetupAloneTest.
    std::filesystem::path qdcIni() const { return m_install.layout().root / "qdc.ini"; }

    // The installation with `qdc` as its "qdc.ini" ("" for none), started and at work.
    void startWith(const std::string &qdc)
    {
        m_install.build();
        // The file is written after the build and before the start, so the program meets it when
        // it starts. An empty `qdc` writes nothing.
        if (!qdc.empty())
            std::ofstream(qdcIni()) << qdc;
        start();
        // Accepting the disclaimer brings the program to the main window, where the Setup menu
        // item works.
        doubleClickDisclaimer();
    }

    // "&Options" / "&Setup", the dialog shown and driven as the dealer does.
    void openSetup(const std::function<void(TSetupDialog &)> &drive)
    {
        expectSetup(m_prompts, drive);
        // The click runs the dialog modally, which fires the handler set up just above. Then
        // verify checks that every expected prompt was met.
        clickMenuItem(fixtures::child<QAction>(*MainForm, "Setup1"));
        m_prompts.verify();
    }

    // These forward to the free helpers, so tests derived from this fixture call `box` and `field`
    // unqualified.
    static QCheckBox *box(TSetupDialog &d, const char *caption)
    {
        return preferenceBox(d, caption);
    }
    static QLineEdit *field(TSetupDialog &d, const char *column) { return dealerEdit(d, column); }
};

// --- reading "qdc.ini" --------------------------------------------------------------------------

TEST(QdcPreferences, OnlyTheExactTextTrueTicksAndABadLineCountReadsOne)
{
    fixtures::ScratchDir dir;
    const std::filesystem::path file = dir.path() / "qdc.ini";
    // `tickedHinges` is 1 when the HINGES box should read ticked and 0 otherwise. `lines` is the
    // count as the text the dialog shows.
    struct Case
    {
        const char *name;
        const char *text; // nullptr: no file
        int tickedHinges; // the "PARTS" "HINGES" box
        const char *lines;
    };
    // The rules the table pins down: only the exact value "True" ticks a box, while section and
    // key names match in any case. A line count is taken only from 1 to 20, so 0, 21, -3 and "7a"
    // all read "1".
    const Case cases[] = {
        {"no file", nullptr, 0, "1"},
        {"key missing", "[PARTS]\nPULLS=False\n", 0, "1"},
        {"True", "[PARTS]\nHINGES=True\n", 1, "1"},
        {"lower case value", "[PARTS]\nHINGES=true\n", 0, "1"},
        {"names in another case", "[parts]\nhinges=True\n", 1, "1"},
        {"a count of 7", "[NOTEPAD]\nLINECOUNT=7\n", 0, "7"},
        {"a count of 20", "[NOTEPAD]\nLINECOUNT=20\n", 0, "20"},
        {"a count of 21", "[NOTEPAD]\nLINECOUNT=21\n", 0, "1"},
        {"a count of 0", "[NOTEPAD]\nLINECOUNT=0\n", 0, "1"},
        {"a count that is no number", "[NOTEPAD]\nLINECOUNT=7a\n", 0, "1"},
        {"a negative count", "[NOTEPAD]\nLINECOUNT=-3\n", 0, "1"},
    };
    for (const Case &c : cases) {
        // Removing the file first keeps one case's file from leaking into the next. A "no file"
        // case must find none.
        std::filesystem::remove(file);
        if (c.text)
            std::ofstream(file) << c.text;
        const pricing::QdcPreferences read = pricing::readQdcPreferences(file);
        // Preferences are indexed by switch id; here only the hinges switch is checked.
        EXPECT_EQ(read[pricing::QdcSwitchId::HideHinges], c.tickedHinges == 1) << c.name;
        EXPECT_EQ(read.lineCount, c.lines) << c.name;
    }
}

// --- Ok and Cancel ----------------------------------------------------------------------------

// The help text is scaled as the window it opens over, from the window's menu and from the
// Setup dialog alike: on a 1000 x 690 screen it moves to 119 x 1000/800, 6 x 690/575 and grows
// by 690/575 (668 x 474 to 802 x 569). Over no window it keeps its place and size.
TEST_F(SetupDialogTest, TheHelpTextIsScaledAsTheWindowItOpensOver)
{
    startWorking();
    // The screen is 1000 x 690 against a design of 800 x 575, so widths scale by 1.25 and heights
    // by 1.2.
    MainForm->setScreenSizeForTest({1000, 690});
    auto expectHelpAt = [this](const QRect &at) {
        m_prompts.expectDialog("dlgHelp", [at](QDialog &d) {
            EXPECT_EQ(d.geometry(), at);
            return int(QDialog::Accepted);
        });
    };
    // Worked: x 119 x 1.25 = 148.75 gives 148 and y 6 x 1.2 = 7.2 gives 7. Width 668 x 1.2 = 801.6
    // gives 802 and height 474 x 1.2 = 568.8 gives 569. The place is cut down while the size is
    // rounded.
    expectHelpAt({148, 7, 802, 569});
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnHowToUseVP"));
    m_prompts.verify();
    openSetup([&](TSetupDialog &d) {
        // Opened from Setup's Help button, the help text gets the same rectangle as from the menu,
        // because it scales by the window and not by the dialog that opens it.
        expectHelpAt({148, 7, 802, 569});
        clickButton(d, "HelpBtn");
        clickButton(d, "btnCancel");
    });
    // Made over no window, the dialog keeps its designed rectangle.
    const TdlgHelp alone;
    EXPECT_EQ(alone.geometry(), QRect(119, 6, 668, 474));
}

// The purchase order goes to the maker: the Business heading names the maker, whatever the
// dealer's own company is called.
TEST_F(SetupDialogTest, TheBusinessHeadingNamesTheMaker)
{
    startWorking();
    // The dealer's company must differ from the maker, or the heading could pass by showing the
    // dealer's own name.
    ASSERT_NE(Quote->Dealer.field("CompanyName").asString(), "Quendar Cabinets, Inc.");
    openSetup([](TSetupDialog &d) {
        // The backquote in "Company`s" is part of the text the dialog shows, so the comparison
        // keeps it.
        EXPECT_EQ(d.lblRecCompany->text(),
                  "Your Company`s Purchase Order Information For Quendar Cabinets, Inc.");
        clickButton(d, "btnCancel");
    });
}

// --- the customer password
// ------------------------------------------------------------------------

TEST(CustomerPassword, EightCharactersWithADigitAndAnotherCharacter)
{
    // An empty `fault` means the password is accepted. "1234567!" passes because "!" counts as the
    // character that is not a digit, while all digits or all letters fail. Length is checked both
    // ways: the empty text and seven characters report too few, and nine report too many.
    const struct
    {
        const char *typed;
        const char *fault;
    } cases[] = {
        {"abcd1234", ""},
        {"1234567!", ""},
        {"A1B2C3D4", ""},
        {"12345678", "Password is not both Alphabetic and Numeric!!!"},
        {"abcdefgh", "Password is not both Alphabetic and Numeric!!!"},
        {"abc1234", "The Customer Password is not 8 Characters!!!!"},
        {"", "The Customer Password is not 8 Characters!!!!"},
        {"abcd12345", "The Customer Password can only be 8 Characters!!!!"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pricing::customerPasswordFault(c.typed), c.fault) << c.typed;
}

TEST_F(SetupDialogTest, ChangePasswordStoresAGoodPasswordThatOkThenKeeps)
{
    startWith("");
    openSetup([&](TSetupDialog &d) {
        // The notice is expected before the password dialog because the button shows it first.
        // Both expectations are set before the click that triggers them.
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "This password is the same password that you use for Velto "
                                "Access\r\rIf you do not know the password, please call Customer "
                                "Service.\r\r1-800-555-0142");
        m_prompts.expectDialog("CustPassWord", [](QDialog &p) {
            auto &dialog = static_cast<TCustPassWord &>(p);
            dialog.show();
            EXPECT_TRUE(dialog.Password->isEnabled());
            // After six characters the edit still takes input. The seventh and eighth characters
            // below lock it.
            QTest::keyClicks(dialog.Password, "abcd12");
            EXPECT_TRUE(dialog.Password->isEnabled());
            QTest::keyClicks(dialog.Password, "34");
            // Eight characters: the edit locks and "OK" has the focus.
            EXPECT_FALSE(dialog.Password->isEnabled());
            // Reset clears the typed text and unlocks the edit, so a new password can be typed
            // from the start.
            clickButton(dialog, "btnReset");
            EXPECT_TRUE(dialog.Password->isEnabled());
            EXPECT_EQ(dialog.Password->text(), "");
            QTest::keyClicks(dialog.Password, "wxyz9876");
            clickButton(dialog, "OKBtn");
            return dialog.result();
        });
        clickButton(d, "btnChangePassword");
        m_prompts.verify();
        // The new password reaches the Setup dialog's field at once, shown masked. It is stored
        // only through "Ok" below.
        EXPECT_EQ(d.dbtxtPassWord->text(), "wxyz9876");
        EXPECT_EQ(d.dbtxtPassWord->echoMode(), QLineEdit::Password);
        clickButton(d, "btnOk");
    });
    // Refreshing rereads the stored dealer row, so the check sees what "Ok" wrote and not the
    // dialog's copy.
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->Dealer.field("PassWord").asString(), "wxyz9876");
}

TEST_F(SetupDialogTest, ARefusedPasswordIsNotStored)
{
    startWith("");
    // The stored password is read before the dialog opens, to compare with after Cancel.
    const std::string before = Quote->Dealer.field("PassWord").asString();
    openSetup([&](TSetupDialog &d) {
        m_prompts.expectMessage(ui::MessageKind::Information, "This password is the same");
        m_prompts.expectDialog("CustPassWord", [](QDialog &p) {
            auto &dialog = static_cast<TCustPassWord &>(p);
            dialog.show();
            QTest::keyClicks(dialog.Password, "12345678");
            clickButton(dialog, "OKBtn");
            return dialog.result();
        });
        // The refusal comes after the password dialog returns, so its expectation is set before
        // the click that opens that dialog.
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Password is not both Alphabetic and Numeric!!!");
        clickButton(d, "btnChangePassword");
        m_prompts.verify();
        clickButton(d, "btnCancel");
    });
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->Dealer.field("PassWord").asString(), before);
}

// --- ship-to addresses
// ----------------------------------------------------------------------------

class ShipToTest : public SetupDialogTest
{
protected:
    // In the viewer: a new address "Dock 4" made the default, then the viewer closed.
    void newDefaultAddress(TSetupDialog &d)
    {
        // Nested handlers: the editor's expectation is set inside the viewer's handler, before the
        // click on "btnNew" that opens the editor.
        m_prompts.expectDialog("ShipToViewer", [this](QDialog &v) {
            auto &viewer = static_cast<TShipToViewer &>(v);
            viewer.show();
            m_prompts.expectDialog("ShipToEditor", [](QDialog &e) {
                auto &editor = static_cast<TShipToEditor &>(e);
                editor.show();
                // Field 2 stays empty; the new address needs only these three.
                type(editor.Fields[0], "Dock 4");
                type(editor.Fields[1], "4 Harbour Road");
                type(editor.Fields[3], "Portland");
                clickButton(editor, "OKBtn");
                return editor.result();
            });
            clickButton(viewer, "btnNew");
            EXPECT_EQ(viewer.Fields[0]->text(), "Dock 4");
            // A new address can still be deleted until it becomes the default.
            EXPECT_TRUE(viewer.btnDelete->isEnabled());
            clickButton(viewer, "btnDefault");
            // The default address cannot be deleted.
            EXPECT_EQ(viewer.Fields[0]->text(), "Dock 4");
            EXPECT_FALSE(viewer.btnDelete->isEnabled());
            clickButton(viewer, "btnClose");
            return viewer.result();
        });
        // Page 2 is Business, where the ship-to button and fields are.
        d.PageControl->setCurrentIndex(2);
        clickButton(d, "btnOtherAddresses");
        m_prompts.verify();
        // The Setup dialog's ship-to fields take the new default as soon as the viewer closes,
        // without reopening the dialog.
        EXPECT_EQ(field(d, "ShipName")->text(), "Dock 4");
        EXPECT_EQ(field(d, "ShipCity")->text(), "Portland");
    }

    std::string dealer(const char *column)
    {
        // Refreshed before each read, so the value is the stored one.
        Quote->Dealer.refresh();
        return Quote->Dealer.field(column).asString();
    }
};

TEST_F(ShipToTest, ANewDefaultAddressThenOkKeepsItWithTheDialogsEdits)
{
    startWith("");
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(2);
        type(field(d, "BusContact"), "Ingrid");
        newDefaultAddress(d);
        clickButton(d, "btnOk");
    });
    // Ok keeps the viewer's address and the dialog's own contact edit alike.
    EXPECT_EQ(dealer("ShipName"), "Dock 4");
    EXPECT_EQ(dealer("ShipAddress1"), "4 Harbour Road");
    EXPECT_EQ(dealer("BusContact"), "Ingrid");
}

TEST_F(ShipToTest, ANewDefaultAddressThenCancelDiscardsOnlyTheDialogsEdits)
{
    startWith("");
    const std::string contact = dealer("BusContact");
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(2);
        type(field(d, "BusContact"), "Ingrid");
        newDefaultAddress(d);
        clickButton(d, "btnCancel");
    });
    // The address stays after Cancel because the viewer stored it itself. Only the contact typed
    // in the dialog is discarded.
    EXPECT_EQ(dealer("ShipName"), "Dock 4");
    EXPECT_EQ(dealer("BusContact"), contact);
}

TEST_F(ShipToTest, DeletingAnAddressAsksAndAnEmptyBookSaysSo)
{
    startWith("");
    openSetup([&](TSetupDialog &d) {
        m_prompts.expectDialog("ShipToViewer", [this](QDialog &v) {
            auto &viewer = static_cast<TShipToViewer &>(v);
            viewer.show();
            // The address is added straight to the ship-to table, then shown, so the viewer has
            // one entry to delete.
            Quote->pAddNewAddressToShipToTable();
            Quote->tShipTo.field("ShipName").set("Side door");
            Quote->pInvokeMethod("tShipTo", "post");
            viewer.pShowEntry();
            // Answering No keeps the entry, and answering Yes deletes it. With the book empty, a
            // third click gives a message and asks nothing.
            m_prompts.expectConfirm("Are you sure you want to delete this Address?",
                                    ui::Answer::No);
            clickButton(viewer, "btnDelete");
            EXPECT_FALSE(Quote->fIsTableEmpty());
            m_prompts.expectConfirm("Are you sure you want to delete this Address?",
                                    ui::Answer::Yes);
            clickButton(viewer, "btnDelete");
            EXPECT_TRUE(Quote->fIsTableEmpty());
            m_prompts.expectMessage(ui::MessageKind::Information,
                                    "There is not a record to delete!");
            clickButton(viewer, "btnDelete");
            clickButton(viewer, "btnClose");
            return viewer.result();
        });
        d.PageControl->setCurrentIndex(2);
        clickButton(d, "btnOtherAddresses");
        m_prompts.verify();
        clickButton(d, "btnCancel");
    });
}

// The dialog alone, as the program makes it at start-up, over a fake workstation on the sample
// catalog and a quote store; its "qdc.ini" in a scratch program folder.
class SetupAloneTest : public fixtures::PageTest
{
protected:
    // Each test's "qdc.ini" is read from and written to this scratch program folder.
    SetupAloneTest() { os::env().setFolder(os::Folder::Program, m_program.path()); }
    ~SetupAloneTest() override
    {
        // The dialog is destroyed first, while the program folder still points at the scratch
        // folder, and only then is the folder setting cleared.
        m_dialog.reset();
        os::env().setFolder(os::Folder::Program, {});
    }

    std::filesystem::path qdcIni() const { return m_program.path() / "qdc.ini"; }

    // `qdc` as "qdc.ini" ("" for none), then the dialog made.
    void startWith(const std::string &qdc)
    {
        if (!qdc.empty())
            std::ofstream(qdcIni()) << qdc;
        // Made over the fixture's fake workstation. Construction alone reads the file, so it must
        // already be written.
        m_dialog = std::make_unique<TSetupDialog>(m_window, nullptr);
    }
    TSetupDialog &dialog() { return *m_dialog; }

    // Opened as "&Options" / "&Setup" opens it, shown and driven as the dealer does.
    void openSetup(const std::function<void(TSetupDialog &)> &drive)
    {
        expectSetup(m_prompts, drive);
        // These two calls copy what the menu does before it runs the dialog, so the package list
        // is filled and the program type set.
        m_dialog->pLoadPkgDefaultList();
        m_dialog->pSetGlobalProgramType("");
        // The modal run goes through the scripted prompts, which hand the dialog to the handler
        // `expectSetup` registered.
        ui::prompts().runModal(*m_dialog);
        m_prompts.verify();
    }

    std::string iniValue(const char *section, const char *key) const
    {
        // "<missing>" tells an absent key apart from an empty value.
        return text::IniFile(qdcIni()).readString(section, key, "<missing>");
    }
    std::string fileText() const
    {
        std::ifstream in(qdcIni());
        // The whole file as text, to compare byte for byte and to find comment lines that an ini
        // reader would skip.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static QCheckBox *box(TSetupDialog &d, const char *caption)
    {
        return preferenceBox(d, caption);
    }
    static QLineEdit *field(TSetupDialog &d, const char *column) { return dealerEdit(d, column); }
    // The dealer clicks the button named `name`; types `text` over a field's text.
    static void clickButton(QWidget &parent, const char *name)
    {
        // Found by object name only. A failed ASSERT returns from this helper alone, so the
        // calling test goes on.
        auto *button = parent.findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Ctrl+A selects all and Delete clears it, so the typed text replaces the old text instead
        // of joining it. The keys still pass through any mask the edit has.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    fixtures::ScratchDir m_program;
    std::unique_ptr<TSetupDialog> m_dialog;
};

TEST_F(SetupAloneTest, EachGetterReadsItsOwnKey)
{
    startWith("");
    using Getter = bool (TSetupDialog::*)() const;
    const struct
    {
        const char *section;
        const char *key;
        Getter getter;
    } cases[] = {
        {"HEADER", "INVERT", &TSetupDialog::fGetTitleBarsInverted},
        {"GREENBAR", "VISIBLE", &TSetupDialog::fGetHideGreenBar},
        {"NOTEPAD", "VISIBLE", &TSetupDialog::fGetShowNotePad},
        {"PARTS", "FINUPCHG", &TSetupDialog::fGetHideFinishUpCharge},
        {"PARTS", "DRAWERS4", &TSetupDialog::fGetHideDrawer4},
        {"PARTS", "DRAWERS7", &TSetupDialog::fGetHideDrawer7},
        {"PARTS", "HINGES", &TSetupDialog::fGetHideHinges},
        {"PARTS", "PULLS", &TSetupDialog::fGetHidePulls},
        {"PARTS", "GRIPS", &TSetupDialog::fGetHideGrips},
        {"PARTS", "MODS", &TSetupDialog::fGetHideModsUpCharge},
        {"PARTS", "HORIZGRIDLINES", &TSetupDialog::fGetHideHorizLines},
        {"PARTS", "VERTGRIDLINES", &TSetupDialog::fGetHideVertLines},
    };
    for (const auto &c : cases) {
        // Each round writes one key as True, rereads the file, and expects only its own getter to
        // read true. A getter wired to the wrong key shows up by name.
        std::ofstream(qdcIni()) << "[" << c.section << "]\n" << c.key << "=True\n";
        dialog().pSetPreferenceTabItems();
        for (const auto &other : cases)
            EXPECT_EQ((dialog().*other.getter)(), &other == &c)
                << c.section << " " << c.key << " read by the getter of " << other.key;
    }
    std::ofstream(qdcIni()) << "[NOTEPAD]\nLINECOUNT=12\n";
    dialog().pSetPreferenceTabItems();
    // The line count is read as a number: "12" gives 12.
    EXPECT_EQ(dialog().fGetNotePadCount(), 12);
}

TEST_F(SetupAloneTest, CancelKeepsTheBoxesForTheRunAndOnlyOkWritesTheFile)
{
    // A comment line and an unknown section are included to check that writing keeps them.
    const std::string original = "; the dealer's own note\n[HEADER]\nINVERT=True\n[OTHER]\nX=1\n";
    startWith(original);
    openSetup([&](TSetupDialog &d) {
        EXPECT_EQ(d.PageControl->tabText(d.PageControl->currentIndex()), "Settings");
        EXPECT_EQ(d.windowTitle(), "Program Setup");
        EXPECT_TRUE(box(d, "Invert Title and Header Bars")->isChecked());
        d.PageControl->setCurrentIndex(0);
        // The dealer tabs to a box and presses the space bar.
        QTest::keyClick(box(d, "Invert Title and Header Bars"), Qt::Key_Space);
        QTest::keyClick(box(d, "Hide Grips Info"), Qt::Key_Space);
        clickButton(d, "btnCancel");
    });
    // Cancel leaves the file byte for byte as it was. Yet the getters below report the toggled
    // boxes for the rest of the run.
    EXPECT_EQ(fileText(), original);
    EXPECT_FALSE(dialog().fGetTitleBarsInverted());
    EXPECT_TRUE(dialog().fGetHideGrips());

    openSetup([&](TSetupDialog &d) {
        // The boxes are as the dealer left them, not as the file has them.
        EXPECT_TRUE(box(d, "Hide Grips Info")->isChecked());
        clickButton(d, "btnOk");
        EXPECT_FALSE(d.isVisible());
    });
    // Ok writes every switch, each unticked one as an explicit "False". Worked: Invert was True in
    // the file and unticked, so it is now "False"; Grips was absent and ticked, so it is now
    // "True".
    EXPECT_EQ(iniValue("HEADER", "INVERT"), "False");
    EXPECT_EQ(iniValue("PARTS", "GRIPS"), "True");
    for (const auto &[section, key] :
         std::vector<std::pair<const char *, const char *>>{{"GREENBAR", "VISIBLE"},
                                                            {"NOTEPAD", "VISIBLE"},
                                                            {"PARTS", "FINUPCHG"},
                                                            {"PARTS", "DRAWERS4"},
                                                            {"PARTS", "DRAWERS7"},
                                                            {"PARTS", "HINGES"},
                                                            {"PARTS", "PULLS"},
                                                            {"PARTS", "MODS"},
                                                            {"PARTS", "HORIZGRIDLINES"},
                                                            {"PARTS", "VERTGRIDLINES"}})
        EXPECT_EQ(iniValue(section, key), "False") << section << " " << key;
    // The file held no count, so the dialog showed 1 and Ok writes it.
    EXPECT_EQ(iniValue("NOTEPAD", "LINECOUNT"), "1");
    // The dealer's other lines stay.
    EXPECT_EQ(iniValue("OTHER", "X"), "1");
    EXPECT_NE(fileText().find("; the dealer's own note"), std::string::npos);
}

// The workstation that makes the dialog adjusts it to the screen once, as it is made, laid out
// for 800 x 575; the place and size it sets stay. Without a maker's name the heading names none;
// the freight maximum shows exactly when the workstation offers it.
TEST_F(SetupAloneTest, ItsOpenerAdjustsItOnceAsItIsMade)
{
    std::vector<QRect> adjusted;
    // The fake workstation records the geometry each FormAdjust call receives, then imposes its
    // own, to show that the dialog keeps what it is given.
    struct Adjusting : fixtures::FakeWindow
    {
        std::vector<QRect> &adjusted;
        explicit Adjusting(std::vector<QRect> &a) : adjusted(a) {}
        void FormAdjust(QWidget *form) override
        {
            adjusted.push_back(form->geometry());
            form->setGeometry(10, 20, 900, 650);
        }
    } workstation(adjusted);
    TSetupDialog dialog(workstation, nullptr);
    // One call, made during construction, with the dialog at its designed 800 x 575.
    ASSERT_EQ(adjusted.size(), 1u);
    EXPECT_EQ(adjusted[0], QRect(0, 0, 800, 575));
    EXPECT_EQ(dialog.geometry(), QRect(10, 20, 900, 650));
    dialog.FormShow();
    EXPECT_EQ(dialog.lblRecCompany->text(), "Your Company`s Purchase Order Information For ");
    EXPECT_FALSE(dialog.fGetFreightMaxVisible());
    // FormShow does not adjust it again.
    EXPECT_EQ(adjusted.size(), 1u);

    // The freight maximum follows the workstation's setting on the next FormShow.
    workstation.services().state.ShowMaxFreight = true;
    dialog.FormShow();
    EXPECT_TRUE(dialog.fGetFreightMaxVisible());
}

TEST_F(SetupAloneTest, TheNotePadCountStaysWithinOneAndTwenty)
{
    // Worked: at 1, Down stays 1; at 20, Up stays 20; at 5, two Ups give 7 and three Downs give 2.
    const struct
    {
        const char *start;
        const char *button;
        int presses;
        const char *shown;
    } cases[] = {{"1", "btnDown", 1, "1"},
                 {"20", "btnUp", 1, "20"},
                 {"5", "btnUp", 2, "7"},
                 {"5", "btnDown", 3, "2"}};
    startWith("");
    for (const auto &c : cases) {
        // The start count is written and reread before each opening; Ok then stores the count
        // shown.
        std::ofstream(qdcIni()) << "[NOTEPAD]\nLINECOUNT=" << c.start << "\n";
        dialog().pSetPreferenceTabItems();
        openSetup([&](TSetupDialog &d) {
            d.PageControl->setCurrentIndex(0);
            for (int i = 0; i < c.presses; ++i)
                clickButton(d, c.button);
            EXPECT_EQ(d.txtNotePadLines->text(), c.shown) << c.start << " " << c.button;
            clickButton(d, "btnOk");
        });
        EXPECT_EQ(iniValue("NOTEPAD", "LINECOUNT"), c.shown);
    }
}

TEST_F(SetupAloneTest, AnOkThatCannotWriteThePreferencesStaysOpenWithTheEdits)
{
    startWith("");
    // A folder where the file belongs cannot be replaced by the new file.
    std::filesystem::create_directory(qdcIni());
    openSetup([&](TSetupDialog &d) {
        type(field(d, "QuoteMultpl2"), "1.5");
        // The error message names the file. The dialog stays open with the typed multiplier, and
        // Cancel then closes it.
        m_prompts.expectMessage(ui::MessageKind::Error, "qdc.ini");
        clickButton(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(field(d, "QuoteMultpl2")->text(), "1.5");
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupAloneTest, MasksReadAndShowThePointInAGermanLocaleToo)
{
    // The current C locale is saved so it can be restored below. The assert fails where the German
    // locale is not installed.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    startWith("");
    Quote->Dealer.edit();
    Quote->Dealer.field("QuoteMultpl1").set(1.25);
    Quote->Dealer.field("DInstallType").set("Percent Actual");
    Quote->Dealer.field("DInstallFactor").set(12.5);
    Quote->Dealer.field("DFreightMin").set(1234.5);
    Quote->Dealer.post();
    openSetup([&](TSetupDialog &d) {
        // Values show a "." although the locale uses ",". The multiplier and factor have three
        // decimals and the freight minimum two.
        EXPECT_EQ(field(d, "QuoteMultpl1")->text(), "1.250");
        EXPECT_EQ(field(d, "DInstallFactor")->text(), "12.500");
        EXPECT_EQ(field(d, "DFreightMin")->text(), "1234.50");
        // The mask takes one digit before the point and three after it; a "," is no point.
        type(field(d, "QuoteMultpl2"), "0,8755");
        // The mask stops at the ",", so the digits after it are lost too.
        EXPECT_EQ(field(d, "QuoteMultpl2")->text(), "0");
        type(field(d, "QuoteMultpl2"), "0.8755");
        // The fourth decimal is dropped, not rounded: 0.8755 gives 0.875, where rounding would
        // give 0.876.
        EXPECT_EQ(field(d, "QuoteMultpl2")->text(), "0.875");
        // Another installation type: the factor is an amount with two decimals.
        d.dbcbInstallType->setCurrentIndex(1);
        EXPECT_EQ(field(d, "DInstallFactor")->text(), "12.50");
        type(field(d, "DInstallFactor"), "1500.25");
        type(field(d, "CustomerNo"), "654321");
        clickButton(d, "btnOk");
    });
    // The locales are restored before the stored values are read back, so the numeric checks run
    // in the C locale.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
    Quote->Dealer.refresh();
    EXPECT_DOUBLE_EQ(Quote->Dealer.field("QuoteMultpl1").asDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Quote->Dealer.field("QuoteMultpl2").asDouble(), 0.875);
    EXPECT_DOUBLE_EQ(Quote->Dealer.field("DInstallFactor").asDouble(), 1500.25);
    EXPECT_EQ(Quote->Dealer.field("DInstallType").asString(), "Cabinet Count");
    EXPECT_EQ(Quote->Dealer.field("CustomerNo").asInt(), 654321);
}

TEST_F(SetupAloneTest, ThePackageListOffersEveryChoiceAndOnlyAnAvailableOneIsTaken)
{
    startWith("");
    // The texts of the list's entries in order.
    const auto entries = [](TSetupDialog &d) {
        QStringList names;
        for (int i = 0; i < d.lbPkgDefault->count(); ++i)
            names << d.lbPkgDefault->item(i)->text();
        return names;
    };
    const auto click = [](TSetupDialog &d, const char *name) {
        QListWidget *list = d.lbPkgDefault;
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        // Clicked at the centre of the one entry with exactly that text.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    };
    openSetup([&](TSetupDialog &d) {
        d.PageControl->setCurrentIndex(0);
        // The sample's third package choice is switched off.
        EXPECT_EQ(entries(d), QStringList({"Assembled", "Cartoned", "Flat Packed"}));
        // "Cartoned" is package 2.
        click(d, "Cartoned");
        EXPECT_EQ(Quote->fGetPackageUserDefault(), 2);
        const int beeps = m_prompts.beeps();
        // The unavailable choice beeps once and leaves the default at 2.
        click(d, "Flat Packed");
        EXPECT_EQ(m_prompts.beeps(), beeps + 1);
        EXPECT_EQ(Quote->fGetPackageUserDefault(), 2);
        // Enter takes the selected entry too.
        d.lbPkgDefault->setCurrentRow(0);
        d.lbPkgDefault->setFocus();
        // Return on row 0 takes "Assembled", package 1.
        QTest::keyClick(d.lbPkgDefault, Qt::Key_Return);
        EXPECT_EQ(Quote->fGetPackageUserDefault(), 1);
        click(d, "Cartoned");
        clickButton(d, "btnOk");
    });
    // The next opening selects the dealer's default.
    openSetup([&](TSetupDialog &d) {
        ASSERT_NE(d.lbPkgDefault->currentItem(), nullptr);
        EXPECT_EQ(d.lbPkgDefault->currentItem()->text(), "Cartoned");
        clickButton(d, "btnCancel");
    });
}

TEST_F(SetupAloneTest, CtrlAltAndAClickOnShowStatusBoxShowTheIntakeFields)
{
    startWith("");
    openSetup([&](TSetupDialog &d) {
        // Page 3 holds the status box and the hidden intake fields.
        d.PageControl->setCurrentIndex(3);
        QLineEdit *host = field(d, "EMailHostName");
        QLineEdit *user = field(d, "EMailUserId");
        EXPECT_FALSE(host->isVisible());
        // A click alone, or with one of the two keys, shows nothing.
        for (Qt::KeyboardModifiers held :
             {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier},
              Qt::KeyboardModifiers{Qt::AltModifier}}) {
            // Neither no key, Ctrl alone nor Alt alone reveals the fields.
            QTest::mouseClick(d.xbShowStatus, Qt::LeftButton, held, QPoint(8, 8));
            EXPECT_FALSE(host->isVisible());
        }
        // Ctrl and Alt held together while clicking show both fields.
        QTest::mouseClick(d.xbShowStatus, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier,
                          QPoint(8, 8));
        ASSERT_TRUE(host->isVisible());
        EXPECT_TRUE(user->isVisible());
        // A host keeps letters, digits, "." and "-"; a user id drops blanks.
        type(host, "ftp.intake-2.example net");
        type(user, "dealer 42");
        // "ftp.intake-2.example net" loses its blank; "dealer 42" becomes "dealer42".
        EXPECT_EQ(host->text(), "ftp.intake-2.examplenet");
        EXPECT_EQ(user->text(), "dealer42");
        clickButton(d, "btnOk");
    });
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->Dealer.field("EMailHostName").asString(), "ftp.intake-2.examplenet");
    EXPECT_EQ(Quote->Dealer.field("EMailUserId").asString(), "dealer42");
    // The next opening hides them again; the freight maximum is never offered.
    openSetup([&](TSetupDialog &d) {
        // Checked relative to the dialog, so visibility reflects the dialog's own hiding.
        EXPECT_FALSE(field(d, "EMailHostName")->isVisibleTo(&d));
        EXPECT_FALSE(field(d, "DFreightMax")->isVisibleTo(&d));
        EXPECT_FALSE(d.fGetFreightMaxVisible());
        clickButton(d, "btnCancel");
    });
}

} // namespace
