// The modifications dialog on a base cabinet of the Shaker room: the validity chain, the
// entries and their messages, the rows that adding, changing and removing write, and closing.

#include "cabinets_page_fixture.h"
#include "demo/quote_reference.h"
#include "platform/db/database.h"
#include "platform/text/numbers.h"
#include "pricing/pages/cabinets/mods_dialog.h"
#include "quotes/quoteschema.h"
#include "tests/fixtures/quote_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

#include <clocale>

namespace pricing_test {
namespace {

using ui::MessageKind;

// The dialog over the page alone (ModsDialogTest) or in the working program, whose "Rooms"
// page follows a room changed in the store (ModsInProgramTest).
template <typename Fixture> class ModsTestOf : public Fixture
{
protected:
    // The sample's base-cabinet mods made to show each kind of entry and refusal. B12 is 12"
    // wide and 24" deep with two stiles; its mask allows mods 1 to 8 (MULL, 9, is not).
    void onB12()
    {
        fixtures::CatalogBuilder &c = this->catalogBuilder();
        const std::string v = "AC", t = "CabMods";
        for (const char *code :
             {"DEPTHR", "FE", "ROS", "GLSP", "DOVU", "EXST", "DELD", "PCT10", "MULL"})
            c.withCell(v, t, "ModCode", code, "StyleMask", "YYYYYYYYYY");
        c.withCell(v, t, "ModCode", "ROS", "PromptType", 1)          // quantity, at most 3
            .withCell(v, t, "ModCode", "DEPTHR", "ModType", 7)       // reduce depth
            .withCell(v, t, "ModCode", "DEPTHR", "DimensMaxMin", 12) // to 12" at least
            .withCell(v, t, "ModCode", "DEPTHR", "DimensStep", 0.25)
            .withCell(v, t, "ModCode", "EXST", "ModType", 8)         // sides of the stiles
            .withCell(v, t, "ModCode", "DOVU", "ModType", 2)         // enlarge width
            .withCell(v, t, "ModCode", "DOVU", "DimensMaxMin", 12)   // to 12": at its limit
            .withCell(v, t, "ModCode", "PCT10", "StyleMask", "NNNN") // refused by style ...
            .withCell(v, t, "ModCode", "PCT10", "ModType", 2)        // ... and at its limit
            .withCell(v, t, "ModCode", "PCT10", "DimensMaxMin", 12)
            .withCell(v, "Cabinets", "PartName", "B12", "ModsMask1", 255);
        // The inch fractions of the store, which the dimension entry shows.
        this->onCabinetsPage([&] { demo::writeQuoteReferenceRows(this->quoteStore(), 46000); });
        doubleClick(this->part("Base Cabinets", "Standard Base", "B12"));
        ASSERT_EQ(this->parts(), "1B12");
    }

    // "&Modify" clicked; `drive` works in the dialog while it is shown, and the dialog must
    // be closed when it returns.
    void modify(const std::function<void(TModsDialog &)> &drive)
    {
        this->m_prompts.expectDialog("ModsDialog", [&](QDialog &d) {
            auto &dialog = static_cast<TModsDialog &>(d);
            dialog.show();
            drive(dialog);
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        QTest::mouseClick(this->template find<QPushButton>("CabModifyBtn"), Qt::LeftButton, {},
                          this->template find<QPushButton>("CabModifyBtn")->rect().center());
    }

    static QListWidgetItem *item(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    static void click(QListWidget *list, const QString &text)
    {
        QListWidgetItem *i = item(list, text);
        list->scrollToItem(i);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(i).center());
    }
    static void doubleClick(QListWidget *list, const QString &text)
    {
        QListWidgetItem *i = item(list, text);
        const QPoint at = list->visualItemRect(i).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    using Fixture::doubleClick;
    static void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The dealer replaces the text of a field: selects all of it, deletes it, types the new.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static void closeDialog(TModsDialog &d) { press(fixtures::child<QPushButton>(d, "DoneBtn")); }

    // The cabinet's rows: "ModId ModCode ModNo qty dimension stiles side prompt" each.
    static std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        for (const quotes::QuoteModRow &m : Quote->fGetPartModRows())
            out.push_back(std::to_string(m.ModId) + " " + m.ModCode + " " +
                          std::to_string(m.ModNo) + " " + std::to_string(m.ModQty) + " " +
                          text::formatGeneral(m.ModDimens) + " " + std::to_string(m.NoStiles) +
                          " " + m.ModSide + " " + std::to_string(m.ModPrompt));
        return out;
    }
    // The part's ModsMask, ModsMask2 and ModCount as stored.
    static std::string stored()
    {
        Quote->Parts.refresh();
        return std::to_string(Quote->Parts.field("ModsMask").asInt()) + " " +
               std::to_string(Quote->Parts.field("ModsMask2").asInt()) + " " +
               std::to_string(Quote->Parts.field("ModCount").asInt());
    }
    static std::vector<std::string> texts(QListWidget *list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    static std::string error(TModsDialog &d)
    {
        return fixtures::child<QLineEdit>(d, "ErrorEdit")->isVisible()
                   ? fixtures::child<QLineEdit>(d, "ErrorEdit")->text().toStdString()
                   : "";
    }
};
using ModsDialogTest = ModsTestOf<CabinetsPageAloneTest>;
using ModsInProgramTest = ModsTestOf<CabinetsPageTest>;

TEST_F(ModsDialogTest, OpensOnTheCabinetWithTheGroupsModsAndNothingToEnter)
{
    onB12();
    modify([&](TModsDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Modify Base Cabinets");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "CabinetName")->text(), "B12");
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsAvailList")),
                  (std::vector<std::string>{"Reduce Depth", "Finished End", "Roll-Out Shelf",
                                            "Glass Door Prep", "Dovetail Drawer Upgrade",
                                            "Extended Stile", "Delete Doors (Open Cabinet)",
                                            "Heavy Duty Box (+10%)", "Mullion Door"}));
        EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 0);
        for (QWidget *w :
             std::initializer_list<QWidget *>{fixtures::child<QLineEdit>(d, "NumberEdit"),
                                              fixtures::child<QGroupBox>(d, "SideRadioGrp"),
                                              fixtures::child<QLineEdit>(d, "txtComment"),
                                              fixtures::child<QComboBox>(d, "cbMtlDoor"),
                                              fixtures::child<QWidget>(d, "pnlModDimensions"),
                                              fixtures::child<QLineEdit>(d, "ErrorEdit")})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(fixtures::child<QPushButton>(d, "SelectBtn")->isEnabled() ||
                     fixtures::child<QPushButton>(d, "UnSelectBtn")->isEnabled() ||
                     fixtures::child<QPushButton>(d, "UpBtn")->isEnabled());
        closeDialog(d);
    });
}

// Each refusal comes in the grey error line and leaves the add button off; the first test
// the mod fails is the one that speaks.
TEST_F(ModsDialogTest, RefusalsStopAtTheFirstTestTheModFails)
{
    onB12();
    modify([&](TModsDialog &d) {
        const struct
        {
            const char *mod;
            const char *message;
        } cases[] = {
            {"Mullion Door", "Mod not allowed, or already selected"},          // bit clear on B12
            {"Heavy Duty Box (+10%)", "Mod not available with Shaker"},        // style before limit
            {"Dovetail Drawer Upgrade", "Cabinet dimension already at limit"}, // 12" of 12"
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.mod);
            click(fixtures::child<QListWidget>(d, "ModsAvailList"), c.mod);
            EXPECT_EQ(error(d), c.message);
            EXPECT_FALSE(fixtures::child<QPushButton>(d, "SelectBtn")->isEnabled());
        }
        closeDialog(d);
    });
    EXPECT_TRUE(rows().empty());
}

// One refusal of the chain per case, each by the one row it changes: a mask of Glass Door
// Prep that refuses the Shaker room's choice (standard box, maple, flat recessed doors,
// five-piece fronts, standard line; custom doors only in a custom-shop room that has one), or
// a cabinet without what the mod works on.
struct Cell
{
    const char *table, *keyColumn, *key, *column;
    db::Value value;
};

struct RefusalCase
{
    const char *name;
    std::vector<Cell> cells;
    const char *mod;
    const char *message;
};

template <typename Fixture>
class RefusalTestOf : public ModsTestOf<Fixture>, public testing::WithParamInterface<RefusalCase>
{
protected:
    // The case's rows changed and "&Modify" opened on B12.
    void onB12WithTheCasesRows()
    {
        for (const Cell &cell : this->GetParam().cells)
            this->catalogBuilder().withCell("AC", cell.table, cell.keyColumn, cell.key, cell.column,
                                            cell.value);
        this->onB12();
    }
    // The case's mod chosen in the dialog: refused with its message or, without one, waiting
    // to be added.
    void expectTheCasesAnswer()
    {
        const RefusalCase &c = this->GetParam();
        this->modify([&](TModsDialog &d) {
            this->click(fixtures::child<QListWidget>(d, "ModsAvailList"), c.mod);
            EXPECT_EQ(this->error(d), c.message);
            EXPECT_EQ(fixtures::child<QPushButton>(d, "SelectBtn")->isEnabled(), !*c.message);
            // A mod that passes waits to be added: leaving asks first.
            if (!*c.message)
                this->m_prompts.expectConfirm("The current Modification is incomplete",
                                              ui::Answer::Yes);
            this->closeDialog(d);
        });
        EXPECT_TRUE(this->rows().empty());
    }
};

class ModRefusalTest : public RefusalTestOf<CabinetsPageAloneTest>
{
};
// The room moved to the custom shop with custom upper door 1, which the "Rooms" page follows.
class CustomShopRefusalTest : public RefusalTestOf<CabinetsPageTest>
{
};

TEST_P(ModRefusalTest, TheChainSaysWhichChoiceOrPartRefusesTheMod)
{
    onB12WithTheCasesRows();
    expectTheCasesAnswer();
}

TEST_P(CustomShopRefusalTest, TheChainSaysWhichChoiceOrPartRefusesTheMod)
{
    onB12WithTheCasesRows();
    const auto parm = [](const char *code) {
        return "Parm" + std::to_string(Catalog->GetParmNo(code));
    };
    fixtures::setRow(
        Quote->Rooms,
        {{parm("CAT").c_str(), 3}, {"CAT", "CUS"}, {parm("CUPD").c_str(), 1}, {"CUPD", "CUP1"}});
    MainForm->rooms()->pUpdateRoomScreen(false);
    expectTheCasesAnswer();
}

Cell glassPrep(const char *mask)
{
    return {"CabMods", "ModCode", "GLSP", mask, db::Value(std::string("N"))};
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ModRefusalTest,
    testing::Values(
        RefusalCase{
            "BoxConstruction",
            {glassPrep("BoxConstMask")},
            "Glass Door Prep",
            "Mod not available with Framed - Standard Box",
        },
        RefusalCase{
            "UpperDoor",
            {glassPrep("UpperDoorMask")},
            "Glass Door Prep",
            "Mod not available with Flat Recessed Panel",
        },
        RefusalCase{
            "DrawerFront",
            {glassPrep("DrawerFrontMask")},
            "Glass Door Prep",
            "Mod not available with Five-Piece Drawer Front",
        },
        RefusalCase{
            "Species",
            {glassPrep("SpecieMask")},
            "Glass Door Prep",
            "Mod not available with Maple",
        },
        RefusalCase{
            "Catalog",
            {glassPrep("CatalogMask")},
            "Glass Door Prep",
            "Mod not available with Standard Line",
        },
        // Without a custom door the custom masks do not restrict.
        RefusalCase{"NoCustomDoor", {glassPrep("CustUpDoorMask")}, "Glass Door Prep", ""},
        RefusalCase{
            "Stiles",
            {{"Cabinets", "PartName", "B12", "NoStiles", db::Value(0)}},
            "Extended Stile",
            "No stiles allowed for this cabinet",
        },
        RefusalCase{
            "Dividers",
            {{"CabMods", "ModCode", "ROS", "ModType", db::Value(9)},
             {"Cabinets", "PartName", "B12", "No4inDrawers", db::Value(0)}},
            "Roll-Out Shelf",
            "No divider allowed for this cabinet",
        }),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(
    Refusals, CustomShopRefusalTest,
    testing::Values(RefusalCase{"CustomUpperDoor",
                                {glassPrep("CustUpDoorMask")},
                                "Glass Door Prep",
                                "Mod not available with Custom Mitered Upper Door"}),
    [](const testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A mod on the cabinet that the catalog no longer offers is told when the dialog opens and is
// left out of the cabinet's list.
TEST_F(ModsDialogTest, AModNoLongerAvailableIsToldAndNotListed)
{
    onB12();
    modify([&](TModsDialog &d) {
        doubleClick(fixtures::child<QListWidget>(d, "ModsAvailList"), "Finished End");
        closeDialog(d);
    });
    ASSERT_TRUE(Catalog->FindCabMod(1, 2));
    fixtures::setRow(Catalog->dataset(CatalogDs::CabMods), {{"ModEnabled", false}});
    m_prompts.expectMessage(MessageKind::Warning, "Modification No 2 no longer available");
    modify([&](TModsDialog &d) {
        EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 0);
        closeDialog(d);
    });
    m_prompts.verify();
}

TEST_F(ModsDialogTest, AQuantityIsCheckedThenAddedWithEnterAndTheModIsGoneFromTheMask)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        ASSERT_TRUE(fixtures::child<QLineEdit>(d, "NumberEdit")->isVisible());
        EXPECT_EQ(fixtures::child<QLabel>(d, "EntryLbl")->text(), "Enter Quantity");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "NumberEdit")->text(), "1");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "MaxEdit")->text(), "3");
        const struct
        {
            const char *typed;
            const char *message;
        } refused[] = {{"0", "Quantity must be at least 1"}, {"4", "Quantiy entered is too large"}};
        for (const auto &r : refused) {
            m_prompts.expectMessage(MessageKind::Information, r.message);
            type(fixtures::child<QLineEdit>(d, "NumberEdit"), r.typed);
            QTest::keyClick(fixtures::child<QLineEdit>(d, "NumberEdit"), Qt::Key_Return);
        }
        EXPECT_TRUE(rows().empty());
        type(fixtures::child<QLineEdit>(d, "NumberEdit"), "2");
        QTest::keyClick(fixtures::child<QLineEdit>(d, "NumberEdit"), Qt::Key_Return);
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  std::vector<std::string>{"Roll-Out Shelf = 2"});
        EXPECT_FALSE(fixtures::child<QLineEdit>(d, "NumberEdit")->isVisible());
        // Once on the cabinet it cannot be added again.
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        EXPECT_EQ(error(d), "Mod not allowed, or already selected");
        closeDialog(d);
    });
    EXPECT_EQ(rows(), std::vector<std::string>{"1 ROS 3 2 0 0  1"});
    EXPECT_EQ(stored(), "251 0 1"); // 255 less mod 3's bit (4)
}

TEST_F(ModsDialogTest, ModsWithoutEntryAreAddedByADoubleClickAndConflictsAreRefused)
{
    onB12();
    modify([&](TModsDialog &d) {
        doubleClick(fixtures::child<QListWidget>(d, "ModsAvailList"), "Finished End");
        doubleClick(fixtures::child<QListWidget>(d, "ModsAvailList"),
                    "Delete Doors (Open Cabinet)");
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  (std::vector<std::string>{"Finished End", "Delete Doors (Open Cabinet)"}));
        // The extended stile conflicts with the open cabinet by its code.
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Extended Stile");
        EXPECT_EQ(error(d), "Mod in conflict with:  Delete Doors (Open Cabinet)");
        closeDialog(d);
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 FE 2 0 0 0  0", "2 DELD 7 0 0 0  0"}));
    EXPECT_EQ(stored(), "189 0 2"); // 255 less 2 and 64
    // The grid shows the new count at once, on the same part.
    QTableWidget *grid = find<QTableWidget>("CabinetGrid");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 6)->text(), "2");
    EXPECT_EQ(grid->currentRow(), 0);
}

TEST_F(ModsDialogTest, ConflictsByNumberNameTheModOnTheCabinet)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Glass Door Prep");
        EXPECT_EQ(error(d), "Mod in conflict with:  Roll-Out Shelf");
        closeDialog(d);
    });
}

// Reduce Depth on a 24" deep cabinet: from 12" (the limit) to 23 3/4" (the depth less the
// step), moved in quarter inches.
TEST_F(ModsDialogTest, ADimensionMovesInQuarterInchesUpToTheMaximum)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Reduce Depth");
        ASSERT_TRUE(fixtures::child<QWidget>(d, "pnlModDimensions")->isVisible());
        EXPECT_EQ(fixtures::child<QLabel>(d, "EntryLbl")->text(), "Depth");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "MinEdit")->text(), "12");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "MaxEdit")->text(), "23.75");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "NumberEdit")->text(), "12");
        EXPECT_FALSE(fixtures::child<QLineEdit>(d, "NumberEdit")->isEnabled());
        fixtures::child<QScrollBar>(d, "sbModInches")->setFocus();
        QTest::keyClick(fixtures::child<QScrollBar>(d, "sbModInches"), Qt::Key_End);
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "txtModInches")->text(), "23");
        fixtures::child<QScrollBar>(d, "sbModFractions")->setFocus();
        QTest::keyClick(fixtures::child<QScrollBar>(d, "sbModFractions"), Qt::Key_End);
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "txtModFraction")->text(), "3/4");
        EXPECT_EQ(fixtures::child<QLineEdit>(d, "NumberEdit")->text(), "23.75");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  std::vector<std::string>{"Reduce Depth = 23.75\""});
        closeDialog(d);
    });
    EXPECT_EQ(rows(), std::vector<std::string>{"1 DEPTHR 1 0 23.75 0  4"});
}

TEST_F(ModsDialogTest, SidesMustBeChosenAndBothCountsTwoStiles)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Extended Stile");
        ASSERT_TRUE(fixtures::child<QGroupBox>(d, "SideRadioGrp")->isVisible());
        EXPECT_EQ(fixtures::child<QLabel>(d, "EntryLbl")->text(), "Select Sides");
        EXPECT_TRUE(
            fixtures::child<QRadioButton>(d, "Side2")->isVisible()); // two stiles: "Both" too
        EXPECT_EQ(fixtures::child<QRadioButton>(d, "Side2")->text(), "Both");
        m_prompts.expectMessage(MessageKind::Information, "Sides not selected");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        QTest::mouseClick(fixtures::child<QRadioButton>(d, "Side2"), Qt::LeftButton);
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        closeDialog(d);
    });
    EXPECT_EQ(rows(), std::vector<std::string>{"1 EXST 6 0 0 2 Both 6"});
}

TEST_F(ModsDialogTest, ARecalledModIsChangedOrRemovedAndIsAvailableAgainAtOnce)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        click(fixtures::child<QListWidget>(d, "ModsSelectedList"), "Roll-Out Shelf = 1");
        EXPECT_TRUE(fixtures::child<QPushButton>(d, "UpBtn")->isEnabled());
        EXPECT_TRUE(fixtures::child<QPushButton>(d, "UnSelectBtn")->isEnabled());
        type(fixtures::child<QLineEdit>(d, "NumberEdit"), "3");
        press(fixtures::child<QPushButton>(d, "UpBtn"));
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  std::vector<std::string>{"Roll-Out Shelf = 3"});
        closeDialog(d);
    });
    EXPECT_EQ(rows(), std::vector<std::string>{"1 ROS 3 3 0 0  1"});
    EXPECT_EQ(stored(), "251 0 1");

    modify([&](TModsDialog &d) {
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  std::vector<std::string>{"Roll-Out Shelf = 3"});
        click(fixtures::child<QListWidget>(d, "ModsSelectedList"), "Roll-Out Shelf = 3");
        press(fixtures::child<QPushButton>(d, "UnSelectBtn"));
        EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 0);
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        EXPECT_TRUE(fixtures::child<QPushButton>(d, "SelectBtn")->isEnabled());
        EXPECT_EQ(error(d), "");
        m_prompts.expectConfirm("The current Modification is incomplete.", ui::Answer::Yes);
        closeDialog(d);
    });
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(stored(), "255 0 0");
}

TEST_F(ModsDialogTest, LeavingAHalfEnteredModAsksAndNoKeepsTheDialogOpen)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        m_prompts.expectConfirm("Are you sure you want to exit the Modification Screen?",
                                ui::Answer::No);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        m_prompts.expectConfirm("The current Modification is incomplete.", ui::Answer::No);
        closeDialog(d);
        EXPECT_TRUE(d.isVisible());
        m_prompts.expectConfirm("The current Modification is incomplete.", ui::Answer::Yes);
        closeDialog(d);
    });
    EXPECT_TRUE(rows().empty());
}

// A write that fails shows the database's error and leaves both the dialog and the store as
// they were: the row and the part's mask go together or not at all.
TEST_F(ModsDialogTest, AFailedWriteChangesNeitherTheStoreNorTheDialog)
{
    onB12();
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Roll-Out Shelf");
        // Another workstation gives the part its first modification row meanwhile.
        {
            db::Database sql(Quote->quoteDirectory(),
                             quotes::tableKey(quotes::quoteTable("QuoteMods")));
            sql.exec("INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModNo) "
                     "VALUES (?, 1, 1, 1, 'FE', 2)",
                     {Quote->fGetQuoteNo()});
        }
        m_prompts.expectMessage(MessageKind::Error, "");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 0);
        EXPECT_TRUE(fixtures::child<QPushButton>(d, "SelectBtn")->isEnabled());
        m_prompts.expectConfirm("The current Modification is incomplete.", ui::Answer::Yes);
        closeDialog(d);
    });
    // The mask is the dialog's, unchanged; the count on leaving follows the rows there are.
    EXPECT_EQ(rows(), std::vector<std::string>{"1 FE 2 0 0 0  0"});
    EXPECT_EQ(stored(), "255 0 1");
}

// The sample's vanity sink base takes every vanity mod, 32 and 33 among them: adding both
// clears bit 31 of the first word and bit 0 of the second; the retired one is not listed.
TEST_F(ModsDialogTest, ModsThirtyTwoAndThirtyThreeAreStoredInTheirWords)
{
    onCabinetsPage();
    doubleClick(part("Vanity Cabinets", "Vanity Sink", "V36"));
    EXPECT_EQ(stored(), "-2147475457 1 0"); // mods 1 to 13, 32 and 33
    modify([&](TModsDialog &d) {
        EXPECT_TRUE(fixtures::child<QListWidget>(d, "ModsAvailList")
                        ->findItems("Retired Option", Qt::MatchExactly)
                        .isEmpty());
        doubleClick(fixtures::child<QListWidget>(d, "ModsAvailList"), "Toe Kick Recess");
        doubleClick(fixtures::child<QListWidget>(d, "ModsAvailList"), "Furniture Legs");
        EXPECT_EQ(texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
                  (std::vector<std::string>{"Toe Kick Recess", "Furniture Legs"}));
        closeDialog(d);
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 TOEK 32 0 0 0  0", "2 LEGS 33 0 0 0  0"}));
    EXPECT_EQ(stored(), "8191 0 2");
}

// A metal door needs its style and insert; a comment mod added after it stores its comment
// and list price and none of the door's style or insert.
TEST_F(ModsDialogTest, AMetalDoorTakesStyleAndInsertAndTheCommentAfterItNeither)
{
    onCabinetsPage();
    doubleClick(part("Vanity Cabinets", "Vanity Sink", "V36"));
    modify([&](TModsDialog &d) {
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Metal Doors");
        EXPECT_EQ(fixtures::child<QLabel>(d, "EntryLbl")->text(),
                  "Enter Door Style and Insert Selection");
        ASSERT_EQ(fixtures::child<QComboBox>(d, "cbMtlDoor")->count(), 2); // ALU, BRZ
        m_prompts.expectMessage(MessageKind::Information, "Metal Door not selected");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        fixtures::child<QComboBox>(d, "cbMtlDoor")->setFocus();
        QTest::keyClick(fixtures::child<QComboBox>(d, "cbMtlDoor"), Qt::Key_Down);
        m_prompts.expectMessage(MessageKind::Information, "Metal Door Insert is not selected");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        fixtures::child<QComboBox>(d, "cbMtlDoorInsert")->setFocus();
        QTest::keyClick(fixtures::child<QComboBox>(d, "cbMtlDoorInsert"), Qt::Key_Down);
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Special Instruction");
        EXPECT_EQ(fixtures::child<QLabel>(d, "EntryLbl")->text(), "Enter Comment");
        type(fixtures::child<QLineEdit>(d, "txtComment"), "Soft close hinges");
        type(fixtures::child<QLineEdit>(d, "txtListPrice"), "12.5");
        press(fixtures::child<QPushButton>(d, "SelectBtn"));
        EXPECT_EQ(
            texts(fixtures::child<QListWidget>(d, "ModsSelectedList")),
            (std::vector<std::string>{"Metal Doors = ALU = Clear Glass", "*** Soft close hinges"}));
        closeDialog(d);
    });
    const auto mods = Quote->fGetPartModRows();
    ASSERT_EQ(mods.size(), 2u);
    EXPECT_EQ(mods[0].ModStyle + "/" + mods[0].ModFinish, "ALU/Clear Glass");
    EXPECT_EQ(mods[0].ModPrompt, 12);
    EXPECT_EQ(mods[1].ModComment, "Soft close hinges");
    EXPECT_EQ(mods[1].SingleLP, 12.5);
    EXPECT_EQ(mods[1].ModStyle + "/" + mods[1].ModFinish, "/");
}

// The special instruction's list price, picture "$##,###.##", read alike on every desktop:
// a text that does not fit is refused and the mod waits; one that fits is stored as typed.
TEST_F(ModsDialogTest, TheListPriceIsTakenAsItsPictureReadsItUnderEveryLocale)
{
    const char *const refused[] = {"12,5", "1,2", "12,50"};
    onCabinetsPage();
    for (const char *locale : {"C", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(locale);
        doubleClick(part("Vanity Cabinets", "Vanity Sink", "V36"));
        ASSERT_NE(std::setlocale(LC_ALL, (std::string(locale) + ".UTF-8").c_str()), nullptr)
            << "run scripts/setup";
        QLocale::setDefault(QLocale(locale));
        modify([&](TModsDialog &d) {
            click(fixtures::child<QListWidget>(d, "ModsAvailList"), "Special Instruction");
            type(fixtures::child<QLineEdit>(d, "txtComment"), "Soft close hinges");
            for (const char *typed : refused) {
                type(fixtures::child<QLineEdit>(d, "txtListPrice"), typed);
                EXPECT_EQ(fixtures::child<QLineEdit>(d, "txtListPrice")->text().toStdString(),
                          typed);
                m_prompts.expectMessage(MessageKind::Information,
                                        std::string("List Price \"") + typed +
                                            "\" is not a number like $##,###.##: use \",\" only "
                                            "between thousands and \".\" before the decimals.");
                press(fixtures::child<QPushButton>(d, "SelectBtn"));
                EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 0);
            }
            // A French desktop types "12.5" too; letters never enter.
            type(fixtures::child<QLineEdit>(d, "txtListPrice"), "1,250.50x");
            EXPECT_EQ(fixtures::child<QLineEdit>(d, "txtListPrice")->text(), "1,250.50");
            press(fixtures::child<QPushButton>(d, "SelectBtn"));
            EXPECT_EQ(fixtures::child<QListWidget>(d, "ModsSelectedList")->count(), 1);
            closeDialog(d);
        });
        m_prompts.verify();
        const auto mods = Quote->fGetPartModRows();
        ASSERT_EQ(mods.size(), 1u);
        EXPECT_DOUBLE_EQ(mods[0].SingleLP, 1250.5);
    }
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

// Bits of the two words: mod n is bit (n - 1) mod 32 of word 0 (1 to 32) or word 1 (33 to
// 64); bit 31 is stored as the sign of the column.
TEST(ModMasks, ModsOneThirtyTwoAndThirtyThreeSitInTheirWords)
{
    quotes::ModMasks m;
    for (int n : {1, 32, 33})
        m.set(n, true);
    EXPECT_EQ(m.word[0], 0x80000001u);
    EXPECT_EQ(m.word[1], 1u);
    EXPECT_EQ(m.stored(0), -2147483647);
    EXPECT_EQ(m.stored(1), 1);
    const quotes::ModMasks back = quotes::ModMasks::fromStored(-2147483647, 1);
    for (int n : {1, 32, 33})
        EXPECT_TRUE(back.allows(n)) << n;
    for (int n : {0, 2, 31, 34, 64, 65, -1})
        EXPECT_FALSE(back.allows(n)) << n;
    quotes::ModMasks all = quotes::ModMasks::fromStored(-1, -1);
    all.set(0, false);
    all.set(65, false);
    EXPECT_EQ(all.word[0], 0xFFFFFFFFu);
    EXPECT_EQ(all.word[1], 0xFFFFFFFFu);
    all.set(32, false);
    EXPECT_EQ(all.stored(0), 0x7FFFFFFF);
}

} // namespace
} // namespace pricing_test
