// The "Cabinets" page built alone over the sample catalog at AC and a quote store holding one
// quote with two Shaker rooms (standard box, maple, flat recessed doors, five-piece fronts):
// the catalog tree and adds through its popup, the notebook's hooks, and what the page asks of
// the window for the room navigator and the custom cabinet designer.

#include "cabinets_fixture.h"
#include "catalog/catalog.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

class CabinetsTwoRoomsTest : public fixtures::PageTest
{
protected:
    CabinetsTwoRoomsTest()
    {
        // The prices worked out below are the catalog's at AC.
        EXPECT_TRUE(m_catalog.OpenAllTables("AC", true));
        fixtures::addRow(Quote->Headers, {{"QuoteNo", 1}, {"PONo", "PO-7"}});
        for (const auto &[id, name] : {std::pair{1, "Kitchen"}, std::pair{2, "Bath"}}) {
            fixtures::addRow(Quote->Rooms,
                             {{"QuoteNo", 1}, {"RoomId", id}, {"RoomNo", id}, {"RoomName", name}});
            pricing_test::shakerRoom();
        }
        fixtures::addRow(
            Quote->Parts,
            {{"QuoteNo", 1}, {"RoomId", 2}, {"PartId", 1}, {"PartName", "V24"}, {"Qty", 2}});
        Quote->Headers.findKey({1});
        Quote->Rooms.first();
    }

    // The page as start-up leaves it: the catalog's lists made and the tree filled.
    pricing::CabinetsPage &startedPage()
    {
        pricing::Workstation &workstation = m_window;
        pricing::Notebook &notebook = m_window;
        // The designer's calls recorded on the fake window, its data in `designs`.
        pricing::CabinetsPage::Links links{
            [this](bool NewCabinet) { m_window.customCabinetsShown.push_back(NewCabinet); },
            [this](int customerNo, const std::string &company, const std::string &po) {
                designs.push_back(std::to_string(customerNo) + "|" + company + "|" + po);
            }};
        auto &page = makePage<pricing::CabinetsPage>(workstation, notebook, links);
        Catalog->CreateLists();
        page.pLoadCatalogOutline();
        Catalog->dataset(CatalogDs::Cabinets).setIndexName("PartNameIndex");
        return page;
    }

    // The tree's part node under "QUENDAR CABINETS", its parents opened and scrolled to.
    static QTreeWidgetItem *part(QTreeWidget *tree, const QStringList &path)
    {
        QTreeWidgetItem *at = tree->topLevelItem(0);
        for (const QString &text : path) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; at && i < at->childCount() && !next; ++i)
                if (at->child(i)->text(0) == text)
                    next = at->child(i);
            EXPECT_NE(next, nullptr) << text.toStdString();
            if (!next)
                return nullptr;
            at->setExpanded(true);
            at = next;
        }
        tree->scrollToItem(at);
        return at;
    }
    // The dealer clicks a part node, then right-clicks it and chooses `action` on the popup.
    static void addThroughPopup(pricing::CabinetsPage &page, const QStringList &path,
                                QAction *action)
    {
        QTreeWidgetItem *item = part(fixtures::child<QTreeWidget>(page, "CatalogOutline"), path);
        ASSERT_NE(item, nullptr);
        QWidget *viewport = fixtures::child<QTreeWidget>(page, "CatalogOutline")->viewport();
        const QPoint p =
            fixtures::child<QTreeWidget>(page, "CatalogOutline")->visualItemRect(item).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, viewport->mapToGlobal(p));
        QApplication::sendEvent(viewport, &event);
        ASSERT_TRUE(fixtures::child<QMenu>(page, "CabinetsPopupMenu")->isVisible());
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(
            fixtures::child<QMenu>(page, "CabinetsPopupMenu"), Qt::LeftButton, {},
            fixtures::child<QMenu>(page, "CabinetsPopupMenu")->actionGeometry(action).center());
    }

    // The current room's parts as stored, in order: "1B12 2W3030".
    static std::string parts()
    {
        std::string out;
        Quote->Parts.refresh();
        for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next())
            out += (out.empty() ? "" : " ") + Quote->fGetPartId() + Quote->PartName();
        return out;
    }
    // The grid's rows as "No/Qty/Part Name" joined by spaces.
    static std::string gridRows(const QTableWidget *grid)
    {
        std::string out;
        for (int row = 0; row < grid->rowCount(); ++row)
            out += (out.empty() ? "" : " ") + grid->item(row, 0)->text().toStdString() + "/" +
                   grid->item(row, 1)->text().toStdString() + "/" +
                   grid->item(row, 2)->text().toStdString();
        return out;
    }

    // The custom cabinet designer's data: "customer|company|PO".
    std::vector<std::string> designs;
};

TEST_F(CabinetsTwoRoomsTest, TreeIsTheCatalogsAndItsPopupAddsTheSelectedPart)
{
    pricing::CabinetsPage &page = startedPage();
    QTreeWidget *tree = fixtures::child<QTreeWidget>(page, "CatalogOutline");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "QUENDAR CABINETS");
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());

    // Appended to the empty room: number 1, quantity 1. Its line: box M*F 197, one lower door
    // SHKF5M 55.12 and one shallow front 25.44.
    addThroughPopup(page, {"Base Cabinets", "Standard Base", "B12"},
                    fixtures::child<QAction>(page, "pmnAppendCab"));
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "txtDesc")->text().toStdString(),
              "Base 12\" Wide, 1 Door 1 Drawer       $    277.56");
    EXPECT_EQ(parts(), "1B12");
    EXPECT_EQ(Quote->PartQty(), 1);
    EXPECT_EQ(gridRows(fixtures::child<QTableWidget>(page, "CabinetGrid")), "1/1/B12");
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "DBEdit2")->text(), "Kitchen");

    // Inserted before the current part, which moves up; box 254 and two upper doors 50.88.
    addThroughPopup(page, {"Wall Cabinets", "Standard Wall", "W3030"},
                    fixtures::child<QAction>(page, "pmnInsertCab"));
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "txtDesc")->text().toStdString(),
              "Wall 30\" x 30\", 2 Doors       $    355.76");
    EXPECT_EQ(parts(), "1W3030 2B12");
    EXPECT_EQ(gridRows(fixtures::child<QTableWidget>(page, "CabinetGrid")), "1/1/W3030 2/1/B12");

    // Adding asked nothing of the window.
    EXPECT_TRUE(m_window.notices.empty());
    EXPECT_TRUE(m_window.customCabinetsShown.empty());
    EXPECT_TRUE(designs.empty());
}

TEST_F(CabinetsTwoRoomsTest, ShownItFollowsTheRoomAndItsTabShowsTheReplacementControls)
{
    pricing::CabinetsPage &page = startedPage();
    page.aboutToShow();
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "DBEdit1")->text(), "1");
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "DBEdit2")->text(), "Kitchen");
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "txtStyleName")->text(), "Shaker");
    EXPECT_EQ(fixtures::child<QTableWidget>(page, "CabinetGrid")->rowCount(), 0);

    // The navigator moves the store to the next room; the window shows its choices once and
    // the page follows it.
    QTest::mouseClick(fixtures::child<QToolButton>(page, "RoomNavigatorNext"), Qt::LeftButton);
    EXPECT_EQ(m_window.notices, std::vector<std::string>{"showRoomChoices"});
    EXPECT_EQ(fixtures::child<QLineEdit>(page, "DBEdit2")->text(), "Bath");
    EXPECT_EQ(gridRows(fixtures::child<QTableWidget>(page, "CabinetGrid")), "1/2/V24");

    const std::vector<QWidget *> replacement{fixtures::child<QPushButton>(page, "btnERD"),
                                             fixtures::child<QLabel>(page, "lblPONC"),
                                             fixtures::child<QLineEdit>(page, "dbcPONC")};
    page.tabClicked();
    for (QWidget *w : replacement)
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    fixtures::setRow(Quote->Headers, {{"Replacement", true}});
    page.tabClicked();
    for (QWidget *w : replacement)
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(CabinetsTwoRoomsTest, CustomCabinetIsHandedToTheWindowsDesigner)
{
    pricing::CabinetsPage &page = startedPage();
    m_prompts.expectConfirm("You are about to launch the Custom Cabinet Designer", ui::Answer::Yes);
    addThroughPopup(page, {"Custom Cabinets", "Mouldings", "Cust-Cabinet"},
                    fixtures::child<QAction>(page, "pmnAppendCab"));
    m_prompts.verify();
    EXPECT_EQ(parts(), "1Cust-Cabinet");
    EXPECT_EQ(m_window.customCabinetsShown, std::vector<bool>{true});
    // The dealer's customer number and company name as the store was made, the quote's PO.
    EXPECT_EQ(designs, std::vector<std::string>{"345|Demo Kitchens|PO-7"});

    // "M.C.C." modifies the cabinet there is: the designer is not begun anew.
    ASSERT_FALSE(fixtures::child<QPushButton>(page, "btnModifyCustomCabinet")->isHidden());
    QTest::mouseClick(fixtures::child<QPushButton>(page, "btnModifyCustomCabinet"), Qt::LeftButton);
    EXPECT_EQ(m_window.customCabinetsShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(designs.size(), 1u);
}

} // namespace
