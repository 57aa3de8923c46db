#pragma once

// The "Cabinets" page of a working main window: a quote with a Shaker room (standard box,
// maple, flat recessed doors, five-piece fronts) on the sample catalog at AC, and the dealer's
// ways of reaching the tree and the search list: clicks, double clicks, the popup menus, keys.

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

class CabinetsPageTest : public fixtures::QuoteManagerTest
{
protected:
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
        completeRoom();
        MainForm->cabinets()->pAppendOrInsertCabinet("W3030", true);
        Quote->Parts.edit();
        for (const char *column : {"FinishSType", "HingeSType", "BlindSType"})
            Quote->Parts.field(column).set(3);
        Quote->Parts.post();
    }

    // The dealer record's columns set to the values given, and posted.
    static void setDealer(std::initializer_list<std::pair<const char *, db::Value>> columns)
    {
        Quote->Dealer.edit();
        for (const auto &[column, value] : columns)
            Quote->Dealer.field(column).set(value);
        Quote->Dealer.post();
    }

    // The current room given the Shaker choices.
    static void shakerRoom()
    {
        Quote->Rooms.edit();
        for (const auto &[code, number, abbrev] : kShaker) {
            Quote->Rooms.field("Parm" + std::to_string(Catalog->GetParmNo(code))).set(number);
            Quote->Rooms.field(code).set(abbrev);
        }
        Quote->Rooms.post();
    }

    // The tree node at a path of texts from the root.
    static QTreeWidgetItem *node(const QStringList &path)
    {
        QTreeWidget *tree = MainForm->cabinets()->CatalogOutline;
        QTreeWidgetItem *at = nullptr;
        for (const QString &text : path) {
            QTreeWidgetItem *next = nullptr;
            const int count = at ? at->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem *child = at ? at->child(i) : tree->topLevelItem(i);
                if (child->text(0) == text)
                    next = child;
            }
            if (!next)
                return nullptr;
            at = next;
        }
        return at;
    }
    static QTreeWidgetItem *part(const char *group, const char *klass, const char *name)
    {
        return node({"QUENDAR CABINETS", group, klass, name});
    }

    // The point of a node on the tree's viewport, the node scrolled into view.
    static QPoint at(QTreeWidgetItem *item)
    {
        EXPECT_NE(item, nullptr);
        QTreeWidget *tree = MainForm->cabinets()->CatalogOutline;
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree->scrollToItem(item);
        return tree->visualItemRect(item).center();
    }
    static QPoint at(QListWidgetItem *item)
    {
        QListWidget *list = MainForm->cabinets()->lstSearch;
        list->scrollToItem(item);
        return list->visualItemRect(item).center();
    }
    static QWidget *viewportOf(QTreeWidgetItem *)
    {
        return MainForm->cabinets()->CatalogOutline->viewport();
    }
    static QWidget *viewportOf(QListWidgetItem *)
    {
        return MainForm->cabinets()->lstSearch->viewport();
    }
    static QListWidgetItem *listItem(const QString &name)
    {
        const auto found = MainForm->cabinets()->lstSearch->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    // The dealer clicks or double-clicks a tree node or a list item, as the mouse does.
    template <typename Item> static void click(Item *item)
    {
        QTest::mouseClick(viewportOf(item), Qt::LeftButton, {}, at(item));
    }
    template <typename Item> static void doubleClick(Item *item)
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
    static void clickFindCabinet()
    {
        QTest::mouseClick(MainForm->cabinets()->chkSearch, Qt::LeftButton, {},
                          QPoint(8, MainForm->cabinets()->chkSearch->height() / 2));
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
    // Part `id` of the current room made current, as the grid would.
    static void onPart(int id)
    {
        ASSERT_TRUE(Quote->Parts.findKey({Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), id}));
    }

    static std::string desc() { return MainForm->cabinets()->txtDesc->text().toStdString(); }

    struct Choice
    {
        std::string code;
        int number;
        std::string abbrev;
    };
    inline static const std::vector<Choice> kShaker = {
        {"STY", 1, "SHK"}, {"CBX", 1, "F"},   {"SPC", 1, "MAP"}, {"UPD", 1, "F"},
        {"DRF", 1, "5"},   {"CAT", 1, "STD"}, {"DRA", 1, "STD"}};
};

} // namespace pricing_test
