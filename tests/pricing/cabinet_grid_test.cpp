// The "Cabinets" page's part grid as the dealer uses it: the side buttons and the space key, the
// quantity spin button, the typed quantity and the "Q" override, the part names' colours,
// delete, "Up" and "Down", the move to another room, the custom-part buttons as the current
// part and room change, the add-ons dialog, the replacement reasons and the room navigator.

#include "cabinets_page_fixture.h"

#include "demo/quote_reference.h"

#include "pricing/pages/cabinets/grid_dialogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>

namespace {

using ui::Answer;
using ui::MessageKind;

class CabinetGridTest : public pricing_test::CabinetsPageAloneTest
{
protected:
    // Parts appended to the current room by the store, as adding them would, then shown.
    void seed(const std::vector<std::string> &names)
    {
        for (const std::string &name : names) {
            ASSERT_TRUE(Catalog->FindPart(name)) << name;
            Quote->pQuoteAppendCabinet(name, 0, {}, Catalog->fCustomCabinet() ? 100 : 0);
        }
        page().pRefreshCabinetGrid();
    }

    // The parts as the grid shows them: "1B12 2W3030" (parts() reads the store, moving its
    // current part to the last).
    std::string shownParts()
    {
        std::string out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out += (out.empty() ? "" : " ") + (cell(row, 0) + cell(row, 2)).toStdString();
        return out;
    }

    QString cell(int row, int column)
    {
        const QTableWidgetItem *item = grid()->item(row, column);
        return item ? item->text() : QString("<none>");
    }

    // The dealer clicks a cell of the grid.
    void clickCell(int row, int column)
    {
        grid()->scrollToItem(grid()->item(row, column));
        const QRect r = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    template <typename T> T *child(const char *name) { return find<T>(name); }

    // The dealer turns to another page and back to this one, clicking its tab: the notebook
    // shows the page and hands it the tab's click.
    void returnToThePage()
    {
        page().aboutToShow();
        page().tabClicked();
    }

    static int stored(const char *column) { return Quote->Parts.field(column).asInt(); }

    // The replacement dialog's reason list and its label of group `group` (0-based), named
    // "cboPONC1" and "lblPONC1" for the first.
    static QComboBox *reasonList(QDialog &d, int group)
    {
        return fixtures::child<QComboBox>(d, ("cboPONC" + std::to_string(group + 1)).c_str());
    }
    static QLabel *reasonLabel(QDialog &d, int group)
    {
        return fixtures::child<QLabel>(d, ("lblPONC" + std::to_string(group + 1)).c_str());
    }
};

TEST_F(CabinetGridTest, SidesCycleByButtonAndSpaceAndNewSidesShowRed)
{
    onCabinetsPage();
    seed({"B12"});
    Quote->pSetSideValue("FinishSType", 1);
    Quote->pSetSideValue("HingeSType", 2);
    Quote->pSetSideValue("BlindSType", 27);
    page().pRefreshCabinetGrid();
    ASSERT_EQ(cell(0, 3), "Choose");
    EXPECT_EQ(grid()->item(0, 3)->background().color(), QColor(Qt::red));
    EXPECT_EQ(grid()->item(0, 3)->foreground().color(), QColor(Qt::white));

    // "Choose" -> "Left" -> "Right" -> "None" -> "Left".
    QStringList finish;
    for (int i = 0; i < 4; ++i) {
        click(find<QPushButton>("FinSideBtn"));
        finish << cell(0, 3);
        EXPECT_TRUE(grid()->hasFocus());
    }
    EXPECT_EQ(finish, QStringList({"Left", "Right", "None", "Left"}));
    EXPECT_EQ(stored("FinishSType"), 4);
    EXPECT_NE(grid()->item(0, 3)->background().color(), QColor(Qt::red));

    // A hinge side "Choose" -> "Left" -> "Right" -> "Left".
    QStringList hinge;
    for (int i = 0; i < 3; ++i) {
        click(find<QPushButton>("HingeSideBtn"));
        hinge << cell(0, 4);
    }
    EXPECT_EQ(hinge, QStringList({"Left", "Right", "Left"}));

    // Space on the blind column toggles the blind side: 27 -> 28 -> 29 -> 30 -> 31 -> 28.
    clickCell(0, 5);
    std::vector<int> blind;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(grid(), Qt::Key_Space);
        blind.push_back(stored("BlindSType"));
    }
    EXPECT_EQ(blind, (std::vector<int>{28, 29, 30, 31, 28}));
    // Space or a double click on another column changes nothing.
    clickCell(0, 2);
    QTest::keyClick(grid(), Qt::Key_Space);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                       grid()->visualRect(grid()->model()->index(0, 2)).center());
    EXPECT_EQ(stored("BlindSType"), 28);
    EXPECT_EQ(stored("FinishSType"), 4);
    // A double click on the finish column toggles it.
    clickCell(0, 3);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                       grid()->visualRect(grid()->model()->index(0, 3)).center());
    EXPECT_EQ(stored("FinishSType"), 5);
}

// A one-door cabinet added as the dealer adds it starts its hinge side on "Choose", and the
// first press gives "Left", then "Right", then "Left" again; by the button and by the space
// key on the "HngSide" column alike.
TEST_F(CabinetGridTest, ANewOneDoorCabinetsHingeSideGoesLeftThenRight)
{
    onCabinetsPage();
    QTreeWidgetItem *b15 = part("Base Cabinets", "Standard Base", "B15");
    CabinetsDealer::click(b15);
    rightClick(find<QTreeWidget>("CatalogOutline"), at(b15));
    choose(find<QMenu>("CabinetsPopupMenu"), find<QAction>("pmnAppendCab"));
    clickFindCabinet();
    QTest::keyClicks(find<QLineEdit>("txtSearch"), "W15");
    doubleClick(listItem("W1530"));
    ASSERT_EQ(shownParts(), "1B15 2W1530");
    for (int row : {0, 1}) {
        EXPECT_EQ(cell(row, 4), "Choose") << row;
        EXPECT_EQ(grid()->item(row, 4)->background().color(), QColor(Qt::red)) << row;
    }

    QStringList byButton;
    clickCell(0, 2);
    for (int i = 0; i < 3; ++i) {
        click(find<QPushButton>("HingeSideBtn"));
        byButton << cell(0, 4);
    }
    EXPECT_EQ(byButton, QStringList({"Left", "Right", "Left"}));

    QStringList bySpace;
    clickCell(1, 4);
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(grid(), Qt::Key_Space);
        bySpace << cell(1, 4);
    }
    EXPECT_EQ(bySpace, QStringList({"Left", "Right", "Left"}));
}

// The contrast ratio of two colours (1 to 21): 4.5 and above reads as plain text.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(CabinetGridTest, PartNamesShowTheirCatalogColoursInBold)
{
    onCabinetsPage();
    seed({"B09", "B27AG", "AGAR", "B12"});
    const struct
    {
        const char *part;
        QColor fore, back;
    } cases[] = {
        {"B09", Qt::black, Qt::yellow},          // AutoCustom
        {"B27AG", Qt::white, QColor(0, 100, 0)}, // AutoCustomGreen
        {"AGAR", Qt::red, Qt::white},            // no price
    };
    for (int row = 0; row < 3; ++row) {
        const auto &c = cases[row];
        SCOPED_TRACE(c.part);
        const QTableWidgetItem *name = grid()->item(row, 2);
        ASSERT_EQ(name->text(), c.part);
        EXPECT_EQ(name->foreground().color(), c.fore);
        EXPECT_EQ(name->background().color(), c.back);
        EXPECT_TRUE(name->font().bold());
    }
    // The green pair reads as plain text does (white on pure green is 1.4 to 1).
    EXPECT_GE(contrast(grid()->item(1, 2)->foreground().color(),
                       grid()->item(1, 2)->background().color()),
              4.5);
    // A priced plain part keeps the grid's own colours.
    const QTableWidgetItem *plain = grid()->item(3, 2);
    EXPECT_EQ(plain->background().style(), Qt::NoBrush);
    EXPECT_FALSE(plain->font().bold());
}

TEST_F(CabinetGridTest, ForcedFinishSideIsJudgedOnTheRoomsStyle)
{
    // Shaker's boxes are unfinished outside: a finish side 3 to 6 is forced to 14.
    catalogBuilder().withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "AutoUNFinished", true);
    onCabinetsPage();
    seed({"B12"});
    Quote->pSetSideValue("FinishSType", 4);
    page().pRefreshCabinetGrid();
    // Whatever style the catalog was left on, the room's style decides.
    ASSERT_TRUE(Catalog->FindStyle(5));
    click(find<QPushButton>("FinSideBtn"));
    EXPECT_EQ(stored("FinishSType"), 14);
}

TEST_F(CabinetGridTest, QuantitySpinAndOverride)
{
    onCabinetsPage();
    // Without a part the "Q" key asks nothing.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Q);
    seed({"B12"});
    clickCell(0, 1);
    QToolButton *up = child<QToolButton>("CabQtyBtnUp");
    QToolButton *down = child<QToolButton>("CabQtyBtnDown");
    const int beeps = m_prompts.beeps();
    click(down);
    EXPECT_EQ(m_prompts.beeps(), beeps + 1);
    EXPECT_EQ(cell(0, 1), "1");
    click(up);
    click(up);
    EXPECT_EQ(cell(0, 1), "3");
    click(down);
    EXPECT_EQ(Quote->PartQty(), 2);

    const struct
    {
        const char *typed; // nullptr: Cancel
        MessageKind kind;
        const char *message;
        int qty;
    } cases[] = {
        {"999", MessageKind::Plain, "", 999},
        {"0", MessageKind::Plain, "InValid Value: value must be between 1 and 999", 999},
        {"1000", MessageKind::Plain, "InValid Value: value must be between 1 and 999", 999},
        {"-4", MessageKind::Plain, "InValid Value: value must be between 1 and 999", 999},
        {"12", MessageKind::Plain, "", 12},
        {"7x", MessageKind::Error, "'7x' is not a valid integer value", 12},
        {"", MessageKind::Error, "'' is not a valid integer value", 12},
        {"4294967297", MessageKind::Error, "'4294967297' is not a valid integer value", 12},
        {nullptr, MessageKind::Plain, "", 12},
        {"+5", MessageKind::Plain, "", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        m_prompts.expectInput("Enter a new Quantity",
                              c.typed ? std::optional<std::string>(c.typed) : std::nullopt);
        if (*c.message)
            m_prompts.expectMessage(c.kind, c.message);
        // "q" and "Q" alike.
        QTest::keyClick(grid(), Qt::Key_Q, (&c - cases) % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        m_prompts.verify();
        EXPECT_EQ(Quote->PartQty(), c.qty);
        EXPECT_EQ(cell(0, 1), QString::number(c.qty));
    }
}

TEST_F(CabinetGridTest, QuantityTypedIntoItsCellTakesTheSpinsChecks)
{
    onCabinetsPage();
    seed({"B12", "W3030"});
    clickCell(0, 1);
    // The open editor of the cell (a closed one waits for its deletion, hidden).
    const auto editor = [this]() -> QLineEdit * {
        for (QLineEdit *e : page().findChildren<QLineEdit *>("CabQtyEdit"))
            if (e->isVisible())
                return e;
        return nullptr;
    };
    const struct
    {
        const char *typed;
        Qt::Key end;
        int qty, beeps;
    } cases[] = {
        {"12", Qt::Key_Return, 12, 0},
        {"0", Qt::Key_Return, 12, 1},     // below 1: a beep, as the spin's
        {"40000", Qt::Key_Return, 12, 1}, // above the column's 32767
        {"32767", Qt::Key_Return, 32767, 0},
        {"7", Qt::Key_Tab, 7, 0},     // leaving the cell confirms too
        {"a5", Qt::Key_Return, 5, 0}, // letters are not taken
        {"ab", Qt::Key_Return, 5, 0}, // nothing typed: nothing changes
        {"99", Qt::Key_Escape, 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(0, 1);
        const int beeps = m_prompts.beeps();
        // The first key opens the cell's editor and goes into it.
        QTest::keyClick(grid(), c.typed[0]);
        ASSERT_NE(editor(), nullptr);
        QTest::keyClicks(editor(), QString(c.typed).mid(1));
        QTest::keyClick(editor(), c.end);
        // The view confirms on Return through its event queue.
        QCoreApplication::processEvents();
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(m_prompts.beeps(), beeps + c.beeps);
        EXPECT_EQ(cell(0, 1), QString::number(c.qty));
        EXPECT_EQ(Quote->PartName(), "B12");
        EXPECT_EQ(Quote->PartQty(), c.qty);
    }
    EXPECT_EQ(cell(1, 1), "1");

    // F2 and a double click open the editor on the present quantity.
    const struct
    {
        const char *how;
        std::function<void()> open;
        int qty;
    } opens[] = {
        {"F2", [this] { QTest::keyClick(grid(), Qt::Key_F2); }, 8},
        {"double click",
         [this] {
             QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
                                grid()->visualRect(grid()->model()->index(0, 1)).center());
         },
         9},
    };
    for (const auto &o : opens) {
        SCOPED_TRACE(o.how);
        clickCell(0, 1);
        const QString before = cell(0, 1);
        o.open();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->text(), before);
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor(), QString::number(o.qty));
        QTest::keyClick(editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Quote->PartQty(), o.qty);
    }
    // The other cells take no typing.
    clickCell(0, 2);
    QTest::keyClick(grid(), '4');
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(cell(0, 2), "B12");
}

TEST_F(CabinetGridTest, DeleteAsksAndRenumbersAndAnEmptyRoomStillAsks)
{
    onCabinetsPage();
    m_prompts.expectConfirm("Delete  ?", Answer::Yes);
    click(find<QPushButton>("CabDelBtn"));
    m_prompts.verify();

    seed({"B12", "W3030", "B15"});
    clickCell(1, 2);
    m_prompts.expectConfirm("Delete W3030 ?", Answer::No);
    click(find<QPushButton>("CabDelBtn"));
    EXPECT_EQ(shownParts(), "1B12 2W3030 3B15");
    m_prompts.expectConfirm("Delete W3030 ?", Answer::Yes);
    click(find<QPushButton>("CabDelBtn"));
    // The part after it takes its place and its number.
    EXPECT_EQ(Quote->PartName(), "B15");
    EXPECT_EQ(parts(), "1B12 2B15");
    EXPECT_EQ(cell(1, 0) + cell(1, 2), "2B15");
    EXPECT_EQ(grid()->rowCount(), 2);
}

TEST_F(CabinetGridTest, UpAndDownSwapWithTheNeighbourAndRefuseAtTheEnds)
{
    onCabinetsPage();
    seed({"B12", "W3030", "B15"});
    clickCell(0, 2);
    m_prompts.expectMessage(MessageKind::Plain, "This Part cannot be moved up.");
    click(find<QPushButton>("btnMovePartUp"));
    EXPECT_EQ(shownParts(), "1B12 2W3030 3B15");
    click(find<QPushButton>("btnMovePartDown"));
    EXPECT_EQ(shownParts(), "1W3030 2B12 3B15");
    // The moved part stays current, under its new number.
    EXPECT_EQ(Quote->PartName(), "B12");
    EXPECT_EQ(grid()->currentRow(), 1);
    click(find<QPushButton>("btnMovePartDown"));
    EXPECT_EQ(shownParts(), "1W3030 2B15 3B12");
    m_prompts.expectMessage(MessageKind::Plain, "This Part cannot be moved down.");
    click(find<QPushButton>("btnMovePartDown"));
    click(find<QPushButton>("btnMovePartUp"));
    EXPECT_EQ(parts(), "1W3030 2B12 3B15");
}

TEST_F(CabinetGridTest, MoveToAnotherRoomAndItsRefusals)
{
    onCabinetsPage();
    const auto openMenu = [this] {
        rightClick(grid(), grid()->visualRect(grid()->model()->index(0, 2)).center());
        choose(find<QMenu>("CabSelectedPopupMenu"),
               find<QAction>("pmnuMoveCabinettoaDifferentRoom"));
    };
    // An empty room.
    m_prompts.expectMessage(MessageKind::Plain, "This room does not have a part to move.");
    rightClick(grid(), QPoint(20, 20));
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnuMoveCabinettoaDifferentRoom"));
    seed({"B12", "Cust-Cabinet", "W3030"});
    // One room only.
    clickCell(0, 2);
    m_prompts.expectMessage(MessageKind::Plain,
                            "This quote does not have an available room for a move.");
    openMenu();
    m_prompts.verify();

    const int quoteNo = Quote->fGetQuoteNo();
    Quote->AppendRoom("Bath");
    fixtures::completeRoom();
    Quote->AppendRoom("Pantry");
    fixtures::completeRoom();
    Quote->Rooms.first();
    page().pRefreshCabinetGrid();
    // A custom cabinet stays in its room.
    clickCell(1, 2);
    m_prompts.expectMessage(MessageKind::Plain,
                            "Custom Cabinet *** Cust-Cabinet *** can not be moved.");
    openMenu();
    m_prompts.verify();

    // OK without a room checked moves nothing.
    clickCell(0, 2);
    m_prompts.expectDialog("SelectARoom", [](QDialog &d) {
        d.show();
        auto *names = fixtures::child<QListWidget>(d, "chkDescription");
        EXPECT_EQ(fixtures::child<QListWidget>(d, "chkListBox")->count(), 2);
        EXPECT_EQ(names->item(0)->text(), "Bath");
        EXPECT_FALSE(names->isEnabled());
        QTest::mouseClick(fixtures::child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        return d.result();
    });
    openMenu();
    m_prompts.verify();
    EXPECT_EQ(shownParts(), "1B12 2Cust-Cabinet 3W3030");

    // Checking "Bath" and then "Pantry" leaves "Pantry" alone checked: the part goes there.
    m_prompts.expectDialog("SelectARoom", [](QDialog &d) {
        d.show();
        auto *rooms = fixtures::child<QListWidget>(d, "chkListBox");
        for (int row : {0, 1})
            QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {},
                              rooms->visualItemRect(rooms->item(row)).center());
        EXPECT_EQ(rooms->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(rooms->item(1)->checkState(), Qt::Checked);
        QTest::mouseClick(fixtures::child<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        return d.result();
    });
    openMenu();
    m_prompts.verify();
    EXPECT_EQ(shownParts(), "1Cust-Cabinet 2W3030");
    EXPECT_EQ(parts(), "1Cust-Cabinet 2W3030");
    ASSERT_TRUE(Quote->Rooms.findKey({quoteNo, 3}));
    EXPECT_EQ(parts(), "1B12");
}

TEST_F(CabinetGridTest, CustomPartButtonsFollowEveryChangeOfTheCurrentPart)
{
    onCabinetsPage([this] { demo::writeQuoteReferenceRows(quoteStore(), 46000); });
    seed({"CDOOR", "Cust-Cabinet", "B12"});
    onPart(1);
    Quote->pAppendDimensions(24.5, 30, 80);
    Quote->AppendRoom("Bath");
    fixtures::completeRoom();
    seed({"B12"});
    Quote->Rooms.first();
    page().pRefreshCabinetGrid();

    struct Shown
    {
        bool mcdd, mcc, dims;
        QString text;
    };
    const auto shown = [this] {
        return Shown{find<QPushButton>("btnModifyCustomOrderedDoors")->isVisible(),
                     find<QPushButton>("btnModifyCustomCabinet")->isVisible(),
                     find<QLabel>("lblDimensions")->isVisible(),
                     find<QLabel>("lblDimensions")->text()};
    };
    clickCell(0, 2);
    Shown s = shown();
    EXPECT_TRUE(s.mcdd);
    EXPECT_FALSE(s.mcc);
    EXPECT_TRUE(s.dims);
    EXPECT_EQ(s.text, "24 1/2  x  30   Inches  (W x H)");
    clickCell(1, 2);
    s = shown();
    EXPECT_FALSE(s.mcdd);
    EXPECT_TRUE(s.mcc);
    EXPECT_FALSE(s.dims);
    // Another part of the same type as the buttons show: arrow keys move the current part too.
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_TRUE(shown().mcdd);
    EXPECT_EQ(Quote->PartName(), "CDOOR");

    // Part 1 of the next room is a plain cabinet: no custom buttons, though its number is the
    // same as the door's.
    QTest::mouseClick(child<QToolButton>("RoomNavigatorNext"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("DBEdit2")->text(), "Bath");
    EXPECT_EQ(shownParts(), "1B12");
    s = shown();
    EXPECT_FALSE(s.mcdd);
    EXPECT_FALSE(s.mcc);
    EXPECT_FALSE(s.dims);
    QTest::mouseClick(child<QToolButton>("RoomNavigatorPrior"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("DBEdit2")->text(), "Kitchen");
    EXPECT_EQ(find<QLineEdit>("txtStyleName")->text(), "Shaker");
    EXPECT_TRUE(shown().mcdd);
}

TEST_F(CabinetGridTest, StyleNameIsEmptyForAStyleTheCatalogLacks)
{
    onCabinetsPage();
    page().pUpdatetxtStyleName();
    EXPECT_EQ(find<QLineEdit>("txtStyleName")->text(), "Shaker");
    Quote->Rooms.edit();
    Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo("STY"))).set(77);
    Quote->Rooms.post();
    page().pUpdatetxtStyleName();
    EXPECT_EQ(find<QLineEdit>("txtStyleName")->text(), "");
}

TEST_F(CabinetGridTest, AddOnsEnterInEditModeAndDoneWaitsForCompleteAddOns)
{
    onCabinetsPage();
    Quote->AppendRoom("Bath");
    Quote->Rooms.first();
    m_prompts.expectDialog("dlgAddOns", [this](QDialog &d) {
        auto &a = static_cast<TdlgAddOns &>(d);
        d.show();
        QStringList rooms;
        for (int i = 0; i < fixtures::child<QListWidget>(a, "lbRoomList")->count(); ++i)
            rooms << fixtures::child<QListWidget>(a, "lbRoomList")->item(i)->text();
        EXPECT_EQ(rooms, QStringList({"0 - Job Add Ons", "1 - Kitchen", "2 - Bath"}));
        const auto browse = [&](bool expected) {
            for (QWidget *w :
                 std::initializer_list<QWidget *>{fixtures::child<QPushButton>(a, "btnAdd"),
                                                  fixtures::child<QPushButton>(a, "btnEdit"),
                                                  fixtures::child<QPushButton>(a, "btnDelete"),
                                                  fixtures::child<QPushButton>(a, "btnDone"),
                                                  fixtures::child<QTableWidget>(a, "grdAddOns")})
                EXPECT_EQ(w->isEnabled(), expected) << w->objectName().toStdString();
            for (QWidget *w :
                 std::initializer_list<QWidget *>{fixtures::child<QPushButton>(a, "btnSave"),
                                                  fixtures::child<QPushButton>(a, "btnCancel"),
                                                  fixtures::child<QListWidget>(a, "lbRoomList"),
                                                  fixtures::child<QLineEdit>(a, "dbtxtAddOnName"),
                                                  fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice"),
                                                  fixtures::child<QCheckBox>(a, "dbxbTaxable")})
                EXPECT_EQ(w->isEnabled(), !expected) << w->objectName().toStdString();
        };
        browse(true);
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnAdd"), Qt::LeftButton);
        browse(false);
        QTest::keyClicks(fixtures::child<QLineEdit>(a, "dbtxtAddOnName"), "Delivery");
        // No price: refused, still editing.
        m_prompts.expectMessage(MessageKind::Plain, "Incomplete Information");
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnSave"), Qt::LeftButton);
        browse(false);
        EXPECT_EQ(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice")->text(), "$0.00");
        QTest::keyClick(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice"), Qt::Key_A,
                        Qt::ControlModifier);
        QTest::keyClicks(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice"), "$1,250.50");
        QTest::mouseClick(
            fixtures::child<QListWidget>(a, "lbRoomList")->viewport(), Qt::LeftButton, {},
            fixtures::child<QListWidget>(a, "lbRoomList")
                ->visualItemRect(fixtures::child<QListWidget>(a, "lbRoomList")->item(2))
                .center());
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnSave"), Qt::LeftButton);
        browse(true);
        EXPECT_EQ(fixtures::child<QTableWidget>(a, "grdAddOns")->rowCount(), 1);
        EXPECT_EQ(fixtures::child<QTableWidget>(a, "grdAddOns")->item(0, 0)->text(), "2");
        EXPECT_EQ(fixtures::child<QTableWidget>(a, "grdAddOns")->item(0, 2)->text(), "$1,250.50");
        // Escape in browse mode is "Done".
        QTest::keyClick(&a, Qt::Key_Escape);
        return d.result();
    });
    click(find<QPushButton>("btnAddOns"));
    m_prompts.verify();
    Quote->AddOns.first();
    EXPECT_EQ(Quote->AddOns.field("AddOnName").asString(), "Delivery");
    EXPECT_DOUBLE_EQ(Quote->AddOns.field("AddOnPrice").asDouble(), 1250.5);
    EXPECT_EQ(Quote->AddOns.field("RoomId").asInt(), 2);

    // An add-on without a price keeps the dialog open with "Done" off until a browse action.
    Quote->pAppendNewAddOnRecord();
    Quote->AddOns.field("AddOnName").set("Haul away");
    Quote->AddOns.post();
    m_prompts.expectDialog("dlgAddOns", [this](QDialog &d) {
        auto &a = static_cast<TdlgAddOns &>(d);
        d.show();
        m_prompts.expectMessage(MessageKind::Plain, "Incomplete Information");
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnDone"), Qt::LeftButton);
        EXPECT_TRUE(a.isVisible());
        EXPECT_FALSE(fixtures::child<QPushButton>(a, "btnDone")->isEnabled());
        // Escape while "Done" is off leaves the dialog open.
        QTest::keyClick(&a, Qt::Key_Escape);
        EXPECT_TRUE(a.isVisible());
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnEdit"), Qt::LeftButton);
        // Escape while editing is ignored.
        QTest::keyClick(&a, Qt::Key_Escape);
        EXPECT_TRUE(a.isVisible());
        EXPECT_TRUE(fixtures::child<QPushButton>(a, "btnSave")->isEnabled());
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnCancel"), Qt::LeftButton);
        EXPECT_TRUE(fixtures::child<QPushButton>(a, "btnDone")->isEnabled());
        // The incomplete one deleted, "Done" closes.
        for (int row = 0; row < fixtures::child<QTableWidget>(a, "grdAddOns")->rowCount(); ++row)
            if (fixtures::child<QTableWidget>(a, "grdAddOns")->item(row, 1)->text() == "Haul away")
                QTest::mouseClick(
                    fixtures::child<QTableWidget>(a, "grdAddOns")->viewport(), Qt::LeftButton, {},
                    fixtures::child<QTableWidget>(a, "grdAddOns")
                        ->visualItemRect(
                            fixtures::child<QTableWidget>(a, "grdAddOns")->item(row, 1))
                        .center());
        m_prompts.expectConfirm("Delete,  Are You Sure?", Answer::Yes);
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnDelete"), Qt::LeftButton);
        EXPECT_EQ(fixtures::child<QTableWidget>(a, "grdAddOns")->rowCount(), 1);
        QTest::mouseClick(fixtures::child<QPushButton>(a, "btnDone"), Qt::LeftButton);
        EXPECT_FALSE(a.isVisible());
        return d.result();
    });
    click(find<QPushButton>("btnAddOns"));
}

// The add-on price is read as its picture "$##,###.##" has it on every desktop: what can never
// fit is refused at the keystroke, a text that does not fit is refused with a message, and
// nothing is stored as another amount than the field shows.
TEST_F(CabinetGridTest, TheAddOnPriceIsTakenAsItsPictureReadsItUnderEveryLocale)
{
    const char *const refusal = "Net Price \"%1\" is not a number like $##,###.##: use \",\" "
                                "only between thousands and \".\" before the decimals.";
    const struct
    {
        const char *typed, *shown; // typed, and what the field shows after the keystrokes
        double stored;             // -1: refused
    } cases[] = {
        {"$1,250.50", "$1,250.50", 1250.5},
        {"1250.5", "1250.5", 1250.5},
        {"12.50", "12.50", 12.5},
        {"12,50", "12,50", -1},
        // A decimal too many, and what follows it, never enter: the field shows what it takes.
        {"1.250,50", "1.25", 1.25},
        {"12.505", "12.50", 12.5},
        {"12,5 EUR", "12,5 ", -1},
        {"99,999.99", "99,999.99", 99999.99},
    };
    onCabinetsPage();
    for (const char *locale : {"C", "de_DE", "fr_FR"}) {
        ASSERT_NE(std::setlocale(LC_ALL, (std::string(locale) + ".UTF-8").c_str()), nullptr)
            << "run scripts/setup";
        QLocale::setDefault(QLocale(locale));
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.typed);
            m_prompts.expectDialog("dlgAddOns", [&](QDialog &d) {
                auto &a = static_cast<TdlgAddOns &>(d);
                d.show();
                QTest::mouseClick(fixtures::child<QPushButton>(a, "btnAdd"), Qt::LeftButton);
                QTest::keyClicks(fixtures::child<QLineEdit>(a, "dbtxtAddOnName"), "Delivery");
                QTest::keyClick(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice"), Qt::Key_A,
                                Qt::ControlModifier);
                QTest::keyClicks(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice"), c.typed);
                EXPECT_EQ(fixtures::child<QLineEdit>(a, "dbtxtNAddOnPrice")->text().toStdString(),
                          c.shown);
                if (c.stored < 0) {
                    m_prompts.expectMessage(
                        MessageKind::Plain,
                        QString(refusal).arg(QString(c.shown).trimmed()).toStdString());
                    QTest::mouseClick(fixtures::child<QPushButton>(a, "btnSave"), Qt::LeftButton);
                    EXPECT_TRUE(
                        fixtures::child<QPushButton>(a, "btnSave")->isEnabled()); // still editing
                    QTest::mouseClick(fixtures::child<QPushButton>(a, "btnCancel"), Qt::LeftButton);
                } else {
                    QTest::mouseClick(fixtures::child<QPushButton>(a, "btnSave"), Qt::LeftButton);
                    EXPECT_FALSE(fixtures::child<QPushButton>(a, "btnSave")->isEnabled());
                }
                QTest::mouseClick(fixtures::child<QPushButton>(a, "btnDone"), Qt::LeftButton);
                return d.result();
            });
            click(find<QPushButton>("btnAddOns"));
            m_prompts.verify();
            double stored = -1;
            for (Quote->AddOns.first(); !Quote->AddOns.eof(); Quote->AddOns.next())
                stored = Quote->AddOns.field("AddOnPrice").asDouble();
            EXPECT_DOUBLE_EQ(stored, c.stored);
            while (!Quote->AddOns.isEmpty()) {
                Quote->AddOns.first();
                Quote->AddOns.deleteRecord();
            }
        }
    }
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST_F(CabinetGridTest, ReplacementReasonsOneGroupAtATime)
{
    // The store's reason codes: two of "Shipping" this program offers and one it does not.
    onCabinetsPage([this] { demo::writeQuoteReferenceRows(quoteStore(), 46000); });
    EXPECT_FALSE(find<QPushButton>("btnERD")->isVisible());
    Quote->Headers.edit();
    Quote->Headers.field("Replacement").set(true);
    Quote->Headers.post();
    returnToThePage();
    ASSERT_TRUE(find<QPushButton>("btnERD")->isVisible());
    EXPECT_TRUE(find<QLabel>("lblPONC")->isVisible());
    m_prompts.expectMessage(
        MessageKind::Plain,
        "There are not any Cabinets!\rPlease add at least one cabinet or part.");
    click(find<QPushButton>("btnERD"));
    m_prompts.verify();

    seed({"B12", "W3030"});
    clickCell(0, 2);
    m_prompts.expectDialog("dlgReplace", [](QDialog &d) {
        auto &r = static_cast<TdlgReplace &>(d);
        d.show();
        EXPECT_EQ(reasonLabel(r, 0)->text(), "Shipping  -  100");
        EXPECT_EQ(reasonList(r, 0)->count(), 2); // the code of another program is not offered
        EXPECT_EQ(reasonList(r, 0)->itemText(1), "102 * Short shipped");
        EXPECT_FALSE(reasonList(r, 1)->isVisible());
        EXPECT_FALSE(reasonLabel(r, 1)->isVisible());
        EXPECT_EQ(reasonLabel(r, 11)->text(), "Dealer  -  1200");
        for (int group = 0; group < TdlgReplace::kGroups; ++group)
            EXPECT_EQ(reasonList(r, group)->currentIndex(), -1) << group;
        // The dealer picks "Short shipped" with the keyboard, then a reason of the dealer group.
        reasonList(r, 0)->setFocus();
        QTest::keyClick(reasonList(r, 0), Qt::Key_Down);
        QTest::keyClick(reasonList(r, 0), Qt::Key_Down);
        EXPECT_EQ(Quote->fGetPONC(), "102 * Short shipped");
        reasonList(r, 11)->setFocus();
        QTest::keyClick(reasonList(r, 11), Qt::Key_Down);
        EXPECT_EQ(Quote->fGetPONC(), "1201 * Dealer ordered wrong size");
        EXPECT_EQ(reasonList(r, 0)->currentIndex(), -1);
        // The next part: cleared reason stays cleared.
        QTest::mouseClick(fixtures::child<QToolButton>(r, "navNext"), Qt::LeftButton);
        EXPECT_EQ(fixtures::child<QLabel>(r, "dbtxtPartName")->text(), "W3030");
        QTest::mouseClick(fixtures::child<QToolButton>(r, "navFirst"), Qt::LeftButton);
        QTest::mouseClick(fixtures::child<QPushButton>(r, "pnlClearReason"), Qt::LeftButton);
        EXPECT_EQ(Quote->fGetPONC(), "");
        QTest::mouseClick(fixtures::child<QPushButton>(r, "btnExit"), Qt::LeftButton);
        return d.result();
    });
    click(find<QPushButton>("btnERD"));
}

TEST_F(CabinetGridTest, EveryReasonGroupIsFilledAndThePageShowsThePartsReason)
{
    onCabinetsPage([this] { demo::writeQuoteReferenceRows(quoteStore(), 46000); });
    Quote->Headers.edit();
    Quote->Headers.field("Replacement").set(true);
    Quote->Headers.post();
    returnToThePage();
    seed({"B12", "W3030"});
    clickCell(0, 2);
    // "1101 * " and its 37 characters keep their first 40: the code survives.
    const QString kept = "1101 * Cabinet damaged while being insta";
    m_prompts.expectDialog("dlgReplace", [&kept](QDialog &d) {
        auto &r = static_cast<TdlgReplace &>(d);
        d.show();
        const struct
        {
            int group;
            const char *label;
            int codes;
        } groups[] = {
            {1, "Shipping  -  100", 2}, // and one code of another program
            {3, "Doors  -  300", 1},
            {4, "Drawers  -  400", 1},
            {5, "Hardware  -  500", 2},
            {6, "Order Entry  -  600", 1},
            {7, "  -  ", 0}, // a group without codes
            {8, "Construction  -  800", 1},
            {9, "Panels  -  900", 1},
            {10, "Damage UPS etc  -  1000", 1},
            {11, "Installation  -  1100", 1},
            {12, "Dealer  -  1200", 1},
        };
        for (const auto &g : groups) {
            SCOPED_TRACE(g.group);
            EXPECT_EQ(reasonLabel(r, g.group - 1)->text(), g.label);
            EXPECT_EQ(reasonList(r, g.group - 1)->count(), g.codes);
            EXPECT_TRUE(reasonList(r, g.group - 1)->isVisible());
        }
        EXPECT_EQ(reasonList(r, 10)->itemText(0), "1101 * Cabinet damaged while being installed");
        reasonList(r, 10)->setFocus();
        QTest::keyClick(reasonList(r, 10), Qt::Key_Down);
        EXPECT_EQ(QString::fromStdString(Quote->fGetPONC()), kept);
        QTest::mouseClick(fixtures::child<QPushButton>(r, "btnExit"), Qt::LeftButton);
        return d.result();
    });
    click(find<QPushButton>("btnERD"));
    m_prompts.verify();
    // The page's reason field follows the current part.
    EXPECT_EQ(find<QLineEdit>("dbcPONC")->text(), kept);
    clickCell(1, 2);
    EXPECT_EQ(find<QLineEdit>("dbcPONC")->text(), "");
    clickCell(0, 2);
    EXPECT_EQ(find<QLineEdit>("dbcPONC")->text(), kept);
}

} // namespace
