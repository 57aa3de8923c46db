#pragma once

// The "Cabinets" page of a working main window (CabinetsPageTest): a quote with a Shaker room
// (standard box, maple, flat recessed doors, five-piece fronts) on the sample catalog at AC,
// and the dealer's ways of reaching the tree, the search list and the grid, over this or the
// page alone (cabinets_page_fixture.h): widgets found by name, clicks, double clicks, the
// popup menus, keys.

#include "catalog/catalog.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "quotes/quote.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <string>

namespace pricing_test {

// The sample's parts as the tests below need them: the colour block made hazardous and 97"
// high, the appliance garage without a price.
inline void cabinetsCatalog(fixtures::CatalogBuilder &catalog)
{
    const std::string v = "AC", t = "Cabinets";
    catalog.withCell(v, t, "PartName", "SS1BLOCK", "PartType", 101)
        .withCell(v, t, "PartName", "SS1BLOCK", "Height", 97)
        .withCell(v, t, "PartName", "AGAR", "PriceCol-SHKF5M*F", -1);
}

// The current room given the Shaker choices.
inline void shakerRoom()
{
    static const struct
    {
        const char *code;
        int number;
        const char *abbrev;
    } shaker[] = {{"STY", 1, "SHK"}, {"CBX", 1, "F"},   {"SPC", 1, "MAP"}, {"UPD", 1, "F"},
                  {"DRF", 1, "5"},   {"CAT", 1, "STD"}, {"DRA", 1, "STD"}};
    Quote->Rooms.edit();
    for (const auto &c : shaker) {
        Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo(c.code))).set(c.number);
        Quote->Rooms.field(c.code).set(c.abbrev);
    }
    Quote->Rooms.post();
}

// The dealer's ways on the "Cabinets" page that page() gives, over either fixture.
template <typename Fixture> class CabinetsDealer : public Fixture
{
protected:
    virtual pricing::CabinetsPage &page() = 0;
    // The state and hooks the page reaches through the workstation.
    virtual pricing::MainServices &services() = 0;

    // The page's widget (or menu item) of type T named `name`.
    template <typename T> T *find(const char *name) { return fixtures::child<T>(page(), name); }
    QTreeWidget *tree() { return find<QTreeWidget>("CatalogOutline"); }
    QListWidget *list() { return find<QListWidget>("lstSearch"); }
    QTableWidget *grid() { return find<QTableWidget>("CabinetGrid"); }
    QMenu *menu(const char *name) { return find<QMenu>(name); }
    QAction *action(const char *name) { return find<QAction>(name); }

    // The tree node at a path of texts from the root.
    QTreeWidgetItem *node(const QStringList &path)
    {
        QTreeWidget *outline = tree();
        QTreeWidgetItem *at = nullptr;
        for (const QString &text : path) {
            QTreeWidgetItem *next = nullptr;
            const int count = at ? at->childCount() : outline->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem *child = at ? at->child(i) : outline->topLevelItem(i);
                if (child->text(0) == text)
                    next = child;
            }
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    QTreeWidgetItem *part(const char *group, const char *klass, const char *name)
    {
        return node({"QUENDAR CABINETS", group, klass, name});
    }

    // The point of a node on the tree's viewport, the node scrolled into view.
    QPoint at(QTreeWidgetItem *item)
    {
        EXPECT_NE(item, nullptr);
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(item);
        return tree()->visualItemRect(item).center();
    }
    QPoint at(QListWidgetItem *item)
    {
        list()->scrollToItem(item);
        return list()->visualItemRect(item).center();
    }
    QWidget *viewportOf(QTreeWidgetItem *) { return tree()->viewport(); }
    QWidget *viewportOf(QListWidgetItem *) { return list()->viewport(); }
    QListWidgetItem *listItem(const QString &name)
    {
        const auto found = list()->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    // The dealer clicks or double-clicks a tree node or a list item, as the mouse does.
    template <typename Item> void click(Item *item)
    {
        QTest::mouseClick(viewportOf(item), Qt::LeftButton, {}, at(item));
    }
    template <typename Item> void doubleClick(Item *item)
    {
        const QPoint p = at(item);
        QTest::mouseClick(viewportOf(item), Qt::LeftButton, {}, p);
        QTest::mouseDClick(viewportOf(item), Qt::LeftButton, {}, p);
    }

    // The dealer right-clicks a view at a point; its popup menu opens.
    static void rightClick(QAbstractItemView *view, QPoint p)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The dealer clicks an item of an open popup menu.
    static void choose(QMenu *menu, QAction *action)
    {
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // The same, menu and item named.
    void choose(const char *menuName, const char *actionName)
    {
        choose(menu(menuName), action(actionName));
    }

    // The dealer goes to the top of a drop-down list and steps down until it shows `item`.
    static void pick(QComboBox *list, const QString &item)
    {
        list->setFocus();
        if (list->currentText() != item)
            QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i <= list->count() && list->currentText() != item; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), item);
    }

    // "Find Cabinet" clicked on its box, as the mouse does (the box's far side, on a wide
    // window, is no part of the box's button).
    void clickFindCabinet()
    {
        auto *box = find<QCheckBox>("chkSearch");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    // The dealer clicks a button of the page.
    void press(const char *name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    // The current room's parts as stored, in order: "1B12 2W3030".
    static std::string parts()
    {
        std::string out;
        Quote->Parts.refresh();
        for (Quote->Parts.first(); !Quote->Parts.eof(); Quote->Parts.next())
            out += (out.empty() ? "" : " ") + Quote->fGetPartId() + Quote->PartName();
        return out;
    }
    // Part `id` of the current room made current, as the grid would.
    static void onPart(int id)
    {
        ASSERT_TRUE(Quote->Parts.findKey({Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), id}));
    }

    std::string desc() { return find<QLineEdit>("txtDesc")->text().toStdString(); }

    // The dealer record's columns set to the values given, and posted.
    static void setDealer(std::initializer_list<std::pair<const char *, db::Value>> columns)
    {
        Quote->Dealer.edit();
        for (const auto &[column, value] : columns)
            Quote->Dealer.field(column).set(value);
        Quote->Dealer.post();
    }
};

class CabinetsPageTest : public CabinetsDealer<fixtures::QuoteManagerTest>
{
protected:
    pricing::CabinetsPage &page() override { return *MainForm->cabinets(); }
    pricing::MainServices &services() override { return m_services; }
    // The catalog the installation is built with and the folder of its quote store.
    fixtures::CatalogBuilder &catalogBuilder() { return m_install.catalog; }
    std::filesystem::path quoteStore() const { return m_install.layout().quotes(); }

    // Starts working on a new quote whose one room is the Shaker room, on the "Cabinets" page;
    // `installed` changes the installation before the program starts.
    void onCabinetsPage(const std::function<void()> &installed = {})
    {
        cabinetsCatalog(m_install.catalog);
        m_install.build();
        if (installed)
            installed();
        start();
        doubleClickDisclaimer();
        addQuote("Lindqvist");
        shakerRoom();
        fixtures::clickTab(pricing::PageIndex::Cabinets);
        ASSERT_EQ(currentPage(), "Cabinets");
    }

    // The room completed and given a wall cabinet "W3030" whose finish, hinge and blind sides
    // are chosen (none of the "not chosen yet" types): a quote that may be sent.
    static void addSendableCabinet()
    {
        MainForm->rooms()->pUpdateRoomScreen(false);
        fixtures::completeRoom();
        MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
        Quote->Parts.edit();
        for (const char *column : {"FinishSType", "HingeSType", "BlindSType"})
            Quote->Parts.field(column).set(3);
        Quote->Parts.post();
    }
};

} // namespace pricing_test
