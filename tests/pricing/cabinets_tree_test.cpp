// The catalog tree of the "Cabinets" page on the sample catalog (AC) in a Shaker room: the tree
// built at start-up, the description line of a clicked part, adding by double click, popup and
// Enter, the notices and confirmations in their order with Yes and No, refused prices, inserts
// before the first and a middle part, custom dimensions and custom cabinets.

#include "cabinets_page_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using pricing_test::CabinetsPageAloneTest;
using pricing_test::CabinetsPageTest;

constexpr auto kInfo = ui::MessageKind::Information;

TEST_F(CabinetsPageAloneTest, TreeShowsGroupsClassesAndPartsWithTheRootOpen)
{
    onCabinetsPage();
    QTreeWidget *tree = find<QTreeWidget>("CatalogOutline");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    QTreeWidgetItem *base = node({"QUENDAR CABINETS", "Base Cabinets"});
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->isExpanded());
    EXPECT_NE(part("Base Cabinets", "Standard Base", "B12"), nullptr);
    EXPECT_NE(part("Wall Cabinets", "Standard Wall", "W3030"), nullptr);
    EXPECT_EQ(tree->toolTip(), "Right Click for additional options.");
}

TEST_F(CabinetsPageAloneTest, ClickedPartShowsItsDescriptionAndPrice)
{
    onCabinetsPage();
    const struct
    {
        const char *group, *klass, *part;
        const char *line;
    } cases[] = {
        // Box M*F 197, one lower door SHKF5M 55.12 and one shallow front 25.44.
        {"Base Cabinets", "Standard Base", "B12",
         "Base 12\" Wide, 1 Door 1 Drawer       $    277.56"},
        // Box 254 and two upper doors 50.88.
        {"Wall Cabinets", "Standard Wall", "W3030", "Wall 30\" x 30\", 2 Doors       $    355.76"},
        {"Doors & Drawer Fronts", "Loose Doors", "CDOOR",
         "Custom Size Door (per square inch)       $      0.18 per sq in"},
        {"Custom Cabinets", "Mouldings", "Cust-Cabinet", "Custom Cabinet       $  4,000.00"},
        {"Accessories", "Hardware & Kits", "AGAR", "Appliance Garage (fixed price)       N/A"},
    };
    for (const auto &c : cases) {
        click(part(c.group, c.klass, c.part));
        EXPECT_EQ(desc(), c.line) << c.part;
    }
    // A group node: the line is emptied.
    click(node({"QUENDAR CABINETS", "Base Cabinets"}));
    EXPECT_EQ(desc(), "");
}

TEST_F(CabinetsPageTest, DescriptionIsPricedAgainWhenThePageIsShownAgain)
{
    onCabinetsPage();
    click(part("Base Cabinets", "Standard Base", "B12"));
    EXPECT_EQ(desc(), "Base 12\" Wide, 1 Door 1 Drawer       $    277.56");
    // The value box chosen while another page is shown: box M*V 168 with the same door 55.12
    // and front 25.44.
    fixtures::clickTab(pricing::PageIndex::Customer);
    ASSERT_EQ(currentPage(), "Customer");
    Quote->Rooms.edit();
    Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo("CBX"))).set(2);
    Quote->Rooms.field("CBX").set("V1");
    Quote->Rooms.post();
    fixtures::clickTab(pricing::PageIndex::Cabinets);
    ASSERT_EQ(currentPage(), "Cabinets");
    EXPECT_EQ(desc(), "Base 12\" Wide, 1 Door 1 Drawer       $    248.56");
}

TEST_F(CabinetsPageTest, PricesStayTheRoomsAfterAPageChangeAndRoomNavigation)
{
    onCabinetsPage();
    // A second Shaker room. Showing the page or another room rebuilds the parameter lists,
    // which walks the species table to its last row, aluminium: priced on that row, the boxes
    // took the metal key ("CBX-M*F-M" 276 for B12, 356.56 in all).
    Quote->AppendRoom("Bath");
    pricing_test::shakerRoom();
    Quote->Rooms.first();
    const auto clickArrow = [](const char *name) {
        auto *arrow = MainForm->findChild<QToolButton *>(name);
        ASSERT_NE(arrow, nullptr) << name;
        QTest::mouseClick(arrow, Qt::LeftButton);
    };
    const struct
    {
        const char *step;
        std::function<void()> run;
        const char *room;
    } steps[] = {
        {"Customer page and back",
         [] {
             fixtures::clickTab(pricing::PageIndex::Customer);
             fixtures::clickTab(pricing::PageIndex::Cabinets);
         },
         "Kitchen"},
        {"next room", [&] { clickArrow("RoomNavigatorNext"); }, "Bath"},
        {"prior room", [&] { clickArrow("RoomNavigatorPrior"); }, "Kitchen"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.run();
        ASSERT_EQ(currentPage(), "Cabinets");
        EXPECT_EQ(find<QLineEdit>("DBEdit2")->text(), s.room);
        // Box M*F 197, door 55.12, front 25.44; box 254 and two upper doors 50.88.
        click(part("Base Cabinets", "Standard Base", "B12"));
        EXPECT_EQ(desc(), "Base 12\" Wide, 1 Door 1 Drawer       $    277.56");
        click(part("Wall Cabinets", "Standard Wall", "W3030"));
        EXPECT_EQ(desc(), "Wall 30\" x 30\", 2 Doors       $    355.76");
    }
}

TEST_F(CabinetsPageAloneTest, DoubleClickAppendsAndThePopupInsertsBeforeTheCurrentPart)
{
    onCabinetsPage();
    // A double click on a group node adds nothing.
    doubleClick(node({"QUENDAR CABINETS", "Wall Cabinets"}));
    EXPECT_EQ(parts(), "");
    // Appending to an empty room gives number 1.
    doubleClick(part("Wall Cabinets", "Standard Wall", "W3030"));
    EXPECT_EQ(parts(), "1W3030");
    doubleClick(part("Base Cabinets", "Standard Base", "B12"));
    EXPECT_EQ(parts(), "1W3030 2B12");

    QTreeWidget *tree = find<QTreeWidget>("CatalogOutline");
    const struct
    {
        const char *name;
        int current;
        const char *klass, *part;
        const char *after;
    } inserts[] = {
        {"before the first", 1, "Drawer Base", "DB24", "1DB24 2W3030 3B12"},
        {"before a middle part", 2, "Standard Base", "B09", "1DB24 2B09 3W3030 4B12"},
    };
    for (const auto &c : inserts) {
        SCOPED_TRACE(c.name);
        onPart(c.current);
        QTreeWidgetItem *item = part("Base Cabinets", c.klass, c.part);
        click(item);
        rightClick(tree, at(item));
        EXPECT_TRUE(find<QAction>("pmnInsertCab")->isEnabled());
        choose(find<QMenu>("CabinetsPopupMenu"), find<QAction>("pmnInsertCab"));
        EXPECT_EQ(Quote->fGetPartIdInteger(), c.current); // the new part is current
        EXPECT_EQ(parts(), c.after);
    }
    // "&Append Part" adds at the end whatever part is current.
    onPart(1);
    QTreeWidgetItem *b12 = part("Base Cabinets", "Standard Base", "B12");
    click(b12);
    rightClick(tree, at(b12));
    choose(find<QMenu>("CabinetsPopupMenu"), find<QAction>("pmnAppendCab"));
    EXPECT_EQ(parts(), "1DB24 2B09 3W3030 4B12 5B12");
}

TEST_F(CabinetsPageAloneTest, PopupItemsAreEnabledOnlyOnAPartNode)
{
    onCabinetsPage();
    QTreeWidget *tree = find<QTreeWidget>("CatalogOutline");
    const struct
    {
        QStringList path;
        bool enabled;
    } cases[] = {
        {{"QUENDAR CABINETS"}, false},
        {{"QUENDAR CABINETS", "Base Cabinets"}, false},
        {{"QUENDAR CABINETS", "Base Cabinets", "Standard Base"}, false},
        {{"QUENDAR CABINETS", "Base Cabinets", "Standard Base", "B12"}, true},
    };
    for (const auto &c : cases) {
        QTreeWidgetItem *item = node(c.path);
        click(item);
        rightClick(tree, at(item));
        EXPECT_TRUE(find<QMenu>("CabinetsPopupMenu")->isVisible())
            << c.path.join("/").toStdString();
        EXPECT_EQ(find<QAction>("pmnAppendCab")->isEnabled(), c.enabled)
            << c.path.join("/").toStdString();
        EXPECT_EQ(find<QAction>("pmnInsertCab")->isEnabled(), c.enabled);
        find<QMenu>("CabinetsPopupMenu")->hide();
    }
    // Right-clicked straight after a part was selected: the node under the mouse counts.
    QTreeWidgetItem *b12 = part("Base Cabinets", "Standard Base", "B12");
    for (const auto &c : cases) {
        click(b12);
        QTreeWidgetItem *item = node(c.path);
        const QPoint p = at(item);
        QTest::mousePress(tree->viewport(), Qt::RightButton, {}, p);
        QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, p);
        rightClick(tree, p);
        EXPECT_TRUE(find<QMenu>("CabinetsPopupMenu")->isVisible())
            << c.path.join("/").toStdString();
        EXPECT_EQ(find<QAction>("pmnAppendCab")->isEnabled(), c.enabled)
            << c.path.join("/").toStdString();
        EXPECT_EQ(find<QAction>("pmnInsertCab")->isEnabled(), c.enabled);
        find<QMenu>("CabinetsPopupMenu")->hide();
    }
}

TEST_F(CabinetsPageAloneTest, NoticesAndConfirmationsComeInTheirOrder)
{
    onCabinetsPage();
    // SS1BLOCK, made hazardous (101) and 97" high: the hazard notice, the colour-block
    // question, then the tall notice.
    QTreeWidgetItem *block = part("Accessories", "Mouldings", "SS1BLOCK");
    m_prompts.expectMessage(kInfo, "considered hazardous material");
    m_prompts.expectConfirm("Color blocks are not available", ui::Answer::No);
    doubleClick(block);
    EXPECT_EQ(parts(), "");
    m_prompts.expectMessage(kInfo, "considered hazardous material");
    m_prompts.expectConfirm("Color blocks are not available", ui::Answer::Yes);
    m_prompts.expectMessage(kInfo, "Cabinetry greater than 96\" high");
    doubleClick(block);
    EXPECT_EQ(parts(), "1SS1BLOCK");

    // The hazardous touch-up kit informs only; the 108" pantry too.
    m_prompts.expectMessage(kInfo, "ATTENTION:\r\rThe item that you have chosen is considered "
                                   "hazardous material\rand requires an additional shipping "
                                   "charge.");
    doubleClick(part("Accessories", "Hardware & Kits", "TUK"));
    m_prompts.expectMessage(kInfo, "ATTENTION:\r\rCabinetry greater than 96\" high will be "
                                   "constructed using two\rsided veneered plywood.");
    doubleClick(part("Tall Cabinets", "Pantry", "P24108"));
    // 96" is not tall.
    doubleClick(part("Tall Cabinets", "Pantry", "P2496"));
    EXPECT_EQ(parts(), "1SS1BLOCK 2TUK 3P24108 4P2496");
}

TEST_F(CabinetsPageAloneTest, NoticesJudgeTheChosenPartNotTheLastOnePainted)
{
    onCabinetsPage();
    QTreeWidget *tree = find<QTreeWidget>("CatalogOutline");
    at(part("Accessories", "Drawer Boxes", "DBX1521")); // the kit's neighbours open too
    QTreeWidgetItem *kit = part("Accessories", "Hardware & Kits", "TUK");
    click(kit);
    // Painting the tree looks up every part shown; the kit is not the last of them.
    tree->viewport()->repaint();
    ASSERT_NE(Catalog->dataset(CatalogDs::Cabinets).field("PartName").asString(), "TUK");
    m_prompts.expectMessage(kInfo, "considered hazardous material");
    rightClick(tree, at(kit));
    choose(find<QMenu>("CabinetsPopupMenu"), find<QAction>("pmnAppendCab"));
    m_prompts.verify();
    EXPECT_EQ(parts(), "1TUK");
    // And a plain part chosen after the kit was painted last gets no notice.
    QTreeWidgetItem *dbx = part("Accessories", "Drawer Boxes", "DBX1521");
    click(dbx);
    ASSERT_TRUE(Catalog->FindPart("TUK")); // the kit looked up last
    rightClick(tree, at(dbx));
    choose(find<QMenu>("CabinetsPopupMenu"), find<QAction>("pmnAppendCab"));
    EXPECT_EQ(parts(), "1TUK 2DBX1521");
}

TEST_F(CabinetsPageAloneTest, CustomCabinetAsksThenGetsItsTypeAndTheDesigner)
{
    onCabinetsPage();
    std::vector<std::string> designs;
    designer = [&](int customerNo, const std::string &company, const std::string &po) {
        designs.push_back(std::to_string(customerNo) + "|" + company + "|" + po);
    };
    QTreeWidgetItem *custom = part("Custom Cabinets", "Mouldings", "Cust-Cabinet");
    m_prompts.expectConfirm("You are about to launch the Custom Cabinet Designer", ui::Answer::No);
    doubleClick(custom);
    EXPECT_EQ(parts(), "");
    EXPECT_TRUE(designs.empty());
    EXPECT_TRUE(m_window.customCabinetsShown.empty());
    m_prompts.expectConfirm("You are about to launch the Custom Cabinet Designer", ui::Answer::Yes);
    doubleClick(custom);
    EXPECT_EQ(parts(), "1Cust-Cabinet");
    EXPECT_EQ(Quote->fGetPartType(), 100);
    // The store's dealer 345 "Demo Kitchens"; the quote has no PO number.
    EXPECT_EQ(designs, std::vector<std::string>{"345|Demo Kitchens|"});
    EXPECT_EQ(m_window.customCabinetsShown, std::vector<bool>{true});

    // "M.C.C." modifies the cabinet there is: nothing begun anew, no fresh custom data.
    ASSERT_TRUE(find<QPushButton>("btnModifyCustomCabinet")->isVisible());
    press("btnModifyCustomCabinet");
    EXPECT_EQ(m_window.customCabinetsShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(designs.size(), 1u);
}

// The journey from the page to the window's designer: a new custom cabinet, then "M.C.C.".
TEST_F(CabinetsPageTest, CustomCabinetJourneyReachesTheWindowsDesigner)
{
    onCabinetsPage();
    m_prompts.expectConfirm("You are about to launch the Custom Cabinet Designer", ui::Answer::Yes);
    doubleClick(part("Custom Cabinets", "Mouldings", "Cust-Cabinet"));
    EXPECT_EQ(parts(), "1Cust-Cabinet");
    EXPECT_TRUE(MainForm->hiddenFeatures()->customCabinetIsNew());
    press("btnModifyCustomCabinet");
    EXPECT_FALSE(MainForm->hiddenFeatures()->customCabinetIsNew());
}

TEST_F(CabinetsPageAloneTest, EnterAddsWithoutNoticesButKeepsTheCustomCabinetsType)
{
    onCabinetsPage();
    int designs = 0;
    designer = [&](int, const std::string &, const std::string &) { ++designs; };
    for (QTreeWidgetItem *item : {part("Accessories", "Mouldings", "SS1BLOCK"),
                                  part("Custom Cabinets", "Mouldings", "Cust-Cabinet")}) {
        click(item);
        QTest::keyClick(tree(), Qt::Key_Return);
    }
    EXPECT_EQ(parts(), "1SS1BLOCK 2Cust-Cabinet");
    EXPECT_EQ(Quote->fGetPartType(), 100);
    EXPECT_EQ(designs, 0);
    EXPECT_TRUE(m_window.customCabinetsShown.empty());
    // On a group node Enter opens it one level.
    QTreeWidgetItem *wall = node({"QUENDAR CABINETS", "Wall Cabinets"});
    click(wall);
    ASSERT_FALSE(wall->isExpanded());
    QTest::keyClick(tree(), Qt::Key_Enter);
    EXPECT_TRUE(wall->isExpanded());
    EXPECT_FALSE(wall->child(0)->isExpanded());
    EXPECT_EQ(parts(), "1SS1BLOCK 2Cust-Cabinet");
}

TEST_F(CabinetsPageAloneTest, PartWithoutAPriceIsRefused)
{
    onCabinetsPage();
    m_prompts.expectMessage(kInfo, "Part:  AGAR  Not Available with Shaker");
    doubleClick(part("Accessories", "Hardware & Kits", "AGAR"));
    EXPECT_EQ(parts(), "");
}

TEST_F(CabinetsPageAloneTest, SizedPartsOpenTheirDimensionsAndCustomCabinetsDoNot)
{
    onCabinetsPage();
    QString width;
    m_prompts.expectDialog("dlgDimensions", [&](QDialog &d) {
        // A new part starts at the smallest size.
        width = d.findChild<QLineEdit *>("txtWidthInches")->text();
        EXPECT_EQ(Quote->PartName(), "CDOOR"); // on the new part
        return int(QDialog::Accepted);
    });
    doubleClick(part("Doors & Drawer Fronts", "Loose Doors", "CDOOR"));
    EXPECT_EQ(width, "6");
    m_prompts.expectDialog("dlgDimensions", [](QDialog &) { return int(QDialog::Accepted); });
    doubleClick(part("Panels & Fillers", "Panels", "WAIN"));
    m_prompts.verify();
    // A custom cabinet (100) is no square-inch part.
    m_prompts.expectConfirm("Custom Cabinet Designer", ui::Answer::Yes);
    doubleClick(part("Custom Cabinets", "Mouldings", "Cust-Cabinet"));
    EXPECT_EQ(parts(), "1CDOOR 2WAIN 3Cust-Cabinet");
}

} // namespace

// Under 700 pixels of screen width the tree takes a 10-pixel font and the tree, the cabinet
// grid and the description field grow by 8 % (rounded); an 800-wide screen leaves them.
TEST_F(CabinetsPageTest, ANarrowScreenWidensTheTreeTheGridAndTheDescription)
{
    onCabinetsPage();
    QWidget *const widened[] = {find<QTreeWidget>("CatalogOutline"),
                                find<QTableWidget>("CabinetGrid"), find<QLineEdit>("txtDesc")};
    const int fontBefore = find<QTreeWidget>("CatalogOutline")->font().pixelSize();
    MainForm->setScreenSizeForTest({800, 600});
    MainForm->pScaleForm();
    for (QWidget *w : widened)
        EXPECT_EQ(w->minimumWidth(), 0) << w->objectName().toStdString();
    EXPECT_EQ(find<QTreeWidget>("CatalogOutline")->font().pixelSize(), fontBefore);

    MainForm->setScreenSizeForTest({640, 480});
    MainForm->pScaleForm();
    EXPECT_EQ(find<QTreeWidget>("CatalogOutline")->font().pixelSize(), 10);
    for (QWidget *w : widened)
        EXPECT_GT(w->minimumWidth(), 0) << w->objectName().toStdString();
    // Each grows from the width it has.
    std::vector<int> before;
    for (QWidget *w : widened)
        before.push_back(w->width());
    MainForm->pAdjustFor640480();
    for (std::size_t i = 0; i < std::size(widened); ++i)
        EXPECT_EQ(widened[i]->minimumWidth(), (before[i] * 108 + 50) / 100)
            << widened[i]->objectName().toStdString() << " was " << before[i];
    // The quantity's label stands over its spin button, right of the grid.
    EXPECT_EQ(find<QLabel>("lblQty")->text(), "&Qty");
}
