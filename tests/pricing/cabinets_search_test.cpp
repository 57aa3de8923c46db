// "Find Cabinet" and the rest of the "Cabinets" page's left on the sample catalog (AC) in a
// Shaker room: the search list typed into as a literal prefix, adding from it by double click
// and popup, the colours of the list and the tree as painted, the forced finish side of a new
// part, "&Modify" by the current part's group, and the list's text size.

#include "cabinets_page_fixture.h"

#include "platform/db/database.h"
#include "platform/db/files.h"
#include "tests/fixtures/quote_faults.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using pricing_test::CabinetsPageAloneTest;
using pricing_test::CabinetsPageTest;

QStringList listed(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// The colour painted at the left edge of a list item.
QColor paintedAt(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    const QImage image = list->viewport()->grab().toImage();
    return image.pixelColor(r.left() + 1, r.top() + 1);
}

TEST_F(CabinetsPageAloneTest, FindCabinetListsThePartsAndFiltersByALiteralPrefix)
{
    onCabinetsPage();
    clickFindCabinet();
    EXPECT_TRUE(find<QListWidget>("lstSearch")->isVisible());
    EXPECT_TRUE(find<QLineEdit>("txtSearch")->isVisible());
    EXPECT_FALSE(find<QTreeWidget>("CatalogOutline")->isVisible());
    EXPECT_TRUE(find<QLineEdit>("txtSearch")->hasFocus());
    const QStringList all = listed(list());
    EXPECT_TRUE(all.contains("B12"));
    EXPECT_TRUE(all.contains("*W30"));
    const struct
    {
        const char *typed;
        QStringList shown;
    } cases[] = {
        {"b_", {"B_1"}},      // "_" is no wildcard: not every "B" part
        {"*", {"*W30"}},      // nor "*"
        {"o'b", {"O'BRIEN"}}, // a quote is a plain character
        {"%", {}},
        {"w30", {"W3030", "W3036", "W3042"}},
    };
    for (const auto &c : cases) {
        find<QLineEdit>("txtSearch")->clear();
        QTest::keyClicks(find<QLineEdit>("txtSearch"), c.typed);
        EXPECT_EQ(listed(list()), c.shown) << c.typed;
    }
    // Emptied, the whole list comes back.
    find<QLineEdit>("txtSearch")->selectAll();
    QTest::keyClick(find<QLineEdit>("txtSearch"), Qt::Key_Backspace);
    EXPECT_EQ(listed(list()), all);
    // Unchecked, the tree is back and the line emptied.
    click(listItem("B12"));
    EXPECT_NE(desc(), "");
    clickFindCabinet();
    EXPECT_TRUE(find<QTreeWidget>("CatalogOutline")->isVisible());
    EXPECT_FALSE(find<QListWidget>("lstSearch")->isVisible());
    EXPECT_EQ(desc(), "");
}

TEST_F(CabinetsPageAloneTest, ListAddsByDoubleClickAndPopupAndKeepsTheSearchText)
{
    onCabinetsPage();
    clickFindCabinet();
    QTest::keyClicks(find<QLineEdit>("txtSearch"), "W30");
    QListWidgetItem *w3030 = listItem("W3030");
    click(w3030);
    EXPECT_EQ(desc(), "Wall 30\" x 30\", 2 Doors       $    355.76");
    doubleClick(w3030);
    EXPECT_EQ(parts(), "1W3030");
    // The search edit takes the focus back with its text selected.
    EXPECT_TRUE(find<QLineEdit>("txtSearch")->hasFocus());
    EXPECT_EQ(find<QLineEdit>("txtSearch")->selectedText(), "W30");

    onPart(1);
    QListWidgetItem *w3036 = listItem("W3036");
    click(w3036);
    rightClick(find<QListWidget>("lstSearch"), at(w3036));
    choose(find<QMenu>("ListSearchPopupMenu"), find<QAction>("SearchInsert"));
    EXPECT_EQ(parts(), "1W3036 2W3030");
    click(w3036);
    rightClick(find<QListWidget>("lstSearch"), at(w3036));
    choose(find<QMenu>("ListSearchPopupMenu"), find<QAction>("SearchAppend"));
    EXPECT_EQ(parts(), "1W3036 2W3030 3W3036");
}

TEST_F(CabinetsPageAloneTest, ListDescriptionFollowsTheKeysAndTheFilter)
{
    onCabinetsPage();
    clickFindCabinet();
    QTest::keyClicks(find<QLineEdit>("txtSearch"), "W30");
    click(listItem("W3036"));
    // Box 265 and two upper doors 50.88.
    ASSERT_EQ(desc(), "Wall 30\" x 36\", 2 Doors       $    366.76");
    // Up to W3030: box 254 and two upper doors 50.88.
    QTest::keyClick(find<QListWidget>("lstSearch"), Qt::Key_Up);
    EXPECT_EQ(desc(), "Wall 30\" x 30\", 2 Doors       $    355.76");
    QTest::keyClick(find<QListWidget>("lstSearch"), Qt::Key_Down);
    EXPECT_EQ(desc(), "Wall 30\" x 36\", 2 Doors       $    366.76");
    // Refiltered, nothing is selected: the line is emptied.
    QTest::keyClick(find<QLineEdit>("txtSearch"), Qt::Key_Backspace);
    EXPECT_EQ(desc(), "");
}

TEST_F(CabinetsPageAloneTest, ListAndTreePaintPartsByAutoCustomFlagAndPrice)
{
    onCabinetsPage();
    clickFindCabinet();
    const struct
    {
        const char *part;
        QColor back;
    } cases[] = {
        {"B09", Qt::yellow},          // AutoCustom
        {"B27AG", QColor(0, 100, 0)}, // AutoCustomGreen: dark green under white
        {"AGAR", Qt::white},          // no price: red on white
        {"B12", find<QListWidget>("lstSearch")->palette().color(QPalette::Base)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paintedAt(listItem(c.part)), c.back) << c.part;
}

TEST_F(CabinetsPageTest, TreePaintsItsPartNodesInTheSameColours)
{
    onCabinetsPage();
    QTreeWidget *tree = find<QTreeWidget>("CatalogOutline");
    auto painted = [this, tree](QTreeWidgetItem *item) {
        const QPoint p = at(item);
        const QRect r = tree->visualItemRect(item);
        return tree->viewport()->grab().toImage().pixelColor(r.right() - 2, p.y());
    };
    EXPECT_EQ(painted(part("Base Cabinets", "Standard Base", "B09")), QColor(Qt::yellow));
    EXPECT_EQ(painted(part("Base Cabinets", "Standard Base", "B27AG")), QColor(0, 100, 0));
    // Group and class nodes are never coloured.
    EXPECT_EQ(painted(node({"QUENDAR CABINETS", "Base Cabinets"})),
              tree->palette().color(QPalette::Base));
}

TEST_F(CabinetsPageAloneTest, ANewPartTakesTheFinishSideTheBoxForces)
{
    // B09 derives finish side 13; the value box (2) finishes nothing automatically: 14.
    catalogBuilder().withCell("AC", "Cabinets", "PartName", "B09", "FinishType", 13);
    onCabinetsPage();
    QTreeWidgetItem *b09 = part("Base Cabinets", "Standard Base", "B09");
    doubleClick(b09);
    EXPECT_EQ(Quote->Parts.field("FinishSType").asInt(), 13);
    Quote->Rooms.edit();
    Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo("CBX"))).set(2);
    Quote->Rooms.field("CBX").set("V1");
    Quote->Rooms.post();
    doubleClick(b09);
    EXPECT_EQ(Quote->Parts.field("FinishSType").asInt(), 14);
    EXPECT_EQ(parts(), "1B09 2B09");
}

TEST_F(CabinetsPageAloneTest, ModifyOpensTheModificationsByTheCurrentPartsGroup)
{
    onCabinetsPage();
    int opened = 0;
    auto expectDialog = [&] {
        m_prompts.expectDialog("ModsDialog", [&](QDialog &) {
            ++opened;
            return int(QDialog::Accepted);
        });
    };
    auto clickModify = [this] {
        QTest::mouseClick(find<QPushButton>("CabModifyBtn"), Qt::LeftButton, {},
                          find<QPushButton>("CabModifyBtn")->rect().center());
    };
    // No parts: nothing.
    clickModify();
    EXPECT_EQ(opened, 0);

    doubleClick(part("Base Cabinets", "Standard Base", "B12"));
    doubleClick(part("Doors & Drawer Fronts", "Loose Doors", "WD1530"));
    const struct
    {
        const char *name;
        int groupNo; // written into the part row
        const char *partName;
        const char *message; // shown first, "" for none
        bool dialog;
    } cases[] = {
        {"group with modifications", 1, "B12", "", true},
        {"group without", 5, "WD1530", "This Part Has No Modifications", false},
        {"group 0 without a row", 0, "WD1530", "Group No 0 Not Found", true},
        {"group 6 without a row", 6, "WD1530", "Group No 6 Not Found", false},
        {"a part the catalog lacks", 1, "NOSUCH", "Part:  \"NOSUCH\"  Not Found in Price List",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        onPart(2);
        Quote->Parts.edit();
        Quote->Parts.field("GroupNo").set(c.groupNo);
        Quote->Parts.field("PartName").set(c.partName);
        Quote->Parts.post();
        if (*c.message)
            m_prompts.expectMessage(
                c.groupNo == 5 ? ui::MessageKind::Information : ui::MessageKind::Error, c.message);
        const int before = opened;
        if (c.dialog)
            expectDialog();
        clickModify();
        m_prompts.verify();
        EXPECT_EQ(opened - before, c.dialog ? 1 : 0);
        EXPECT_TRUE(grid()->hasFocus());
    }
}

TEST_F(CabinetsPageAloneTest, TextSizeChangesAtOnceAndIsStoredOnOk)
{
    // The dealer's text size set to 12.
    onCabinetsPage([this] {
        const std::filesystem::path quotes = quoteStore();
        db::Database(quotes, fixtures::quoteStoreKey())
            .exec("UPDATE Dealer SET SearchTextSize = 12");
    });
    clickFindCabinet();
    const int start = find<QListWidget>("lstSearch")->font().pointSize();
    EXPECT_EQ(start, 12);
    auto adjust = [&](const std::vector<const char *> &presses, bool ok) {
        m_prompts.expectDialog("dlgAdjCabTextSize", [&](QDialog &d) {
            QLabel *size = fixtures::child<QLabel>(d, "lblSize");
            EXPECT_EQ(size->text().toInt(), find<QListWidget>("lstSearch")->font().pointSize());
            for (const char *press : presses)
                QTest::mouseClick(fixtures::child<QPushButton>(d, press), Qt::LeftButton);
            EXPECT_EQ(size->text().toInt(), find<QListWidget>("lstSearch")->font().pointSize());
            if (!ok)
                return int(QDialog::Rejected); // closed with the window's button
            d.setResult(QDialog::Rejected);
            QTest::mouseClick(fixtures::child<QPushButton>(d, "btnOk"), Qt::LeftButton);
            return d.result();
        });
        QListWidgetItem *item = listItem("B12");
        rightClick(find<QListWidget>("lstSearch"), at(item));
        choose(find<QMenu>("ListSearchPopupMenu"), find<QAction>("SearchAdjust"));
    };
    adjust({"btnPlus", "btnPlus"}, true);
    EXPECT_EQ(find<QListWidget>("lstSearch")->font().pointSize(), start + 2);
    EXPECT_EQ(Quote->fGetDealerCabSearchTextSize(), start + 2);
    // Closed otherwise: the size stays on the list but is not stored.
    adjust({"btnMinus", "btnMinus", "btnMinus"}, false);
    EXPECT_EQ(find<QListWidget>("lstSearch")->font().pointSize(), start - 1);
    EXPECT_EQ(Quote->fGetDealerCabSearchTextSize(), start + 2);
}

TEST_F(CabinetsPageTest, TextSizeStoredOnOkIsKeptAcrossARestart)
{
    // The store as the installation makes it.
    onCabinetsPage();
    clickFindCabinet();
    EXPECT_EQ(find<QListWidget>("lstSearch")->font().pointSize(), 11);
    m_prompts.expectDialog("dlgAdjCabTextSize", [](QDialog &d) {
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(fixtures::child<QPushButton>(d, "btnPlus"), Qt::LeftButton);
        EXPECT_EQ(fixtures::child<QLabel>(d, "lblSize")->text(), "14");
        d.setResult(QDialog::Rejected);
        QTest::mouseClick(fixtures::child<QPushButton>(d, "btnOk"), Qt::LeftButton);
        return d.result();
    });
    rightClick(find<QListWidget>("lstSearch"), at(listItem("B12")));
    choose(find<QMenu>("ListSearchPopupMenu"), find<QAction>("SearchAdjust"));
    m_prompts.verify();

    pricing::destroyModules();
    start();
    EXPECT_EQ(find<QListWidget>("lstSearch")->font().pointSize(), 14);
}

} // namespace
