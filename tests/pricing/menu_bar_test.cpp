// The main menu bar as the dealer meets it: every item in its place with its caption and a
// name of its own, and which items can be chosen on which page.

#include "tests/fixtures/quote_manager_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using fixtures::QuoteManagerTest;
using Names = std::set<std::string>;

// The object name of an item; a submenu's item goes by its menu's name.
std::string nameOf(const QAction *item)
{
    // A submenu's action reports its menu's object name, so the bar line for "&File" reads
    // "FileMenu" and not the action's own name.
    return (item->menu() ? item->menu()->objectName() : item->objectName()).toStdString();
}

// Calls `visit` for every item of `items` and of their submenus, with its depth.
void forEachItem(const QList<QAction *> &items, int depth,
                 const std::function<void(const QAction *, int)> &visit)
{
    // Depth first: each menu's line comes right before its own items and before the next menu,
    // which is the order the expected listing of the layout test is written in.
    for (const QAction *item : items) {
        visit(item, depth);
        if (item->menu())
            forEachItem(item->menu()->actions(), depth + 1, visit);
    }
}

class MenuBarTest : public QuoteManagerTest
{
protected:
    static void forEachBarItem(const std::function<void(const QAction *, int)> &visit)
    {
        // The bar's own items are at depth 0 and each submenu level adds one; the layout test
        // turns that into two spaces of indent per level.
        forEachItem(MainForm->menuBar()->actions(), 0, visit);
    }

    // The items of the bar that are shown and cannot be chosen (a hidden item also counts as
    // disabled).
    static Names disabled()
    {
        Names names;
        // Separators are skipped, and only visible items are gathered, so the hidden report items
        // never enter the set whatever their enabled state.
        forEachBarItem([&](const QAction *item, int) {
            if (!item->isSeparator() && item->isVisible() && !item->isEnabled())
                names.insert(nameOf(item));
        });
        return names;
    }

    // The dealer opens the "&File" menu and closes it again.
    static void openFileMenu()
    {
        QMenuBar *bar = MainForm->menuBar();
        // The first bar item is taken as "&File"; the layout test pins that it comes first.
        QAction *file = bar->actions().front();
        // A real click on the bar opens the menu, and the menu is expected to set its items'
        // enabled state as it opens, before disabled() reads them.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        ASSERT_TRUE(file->menu()->isVisible());
        // Closed again so the next case starts with no popup open.
        file->menu()->close();
    }
};

TEST_F(MenuBarTest, EveryItemHasItsPlaceItsCaptionAndANameOfItsOwn)
{
    startWorking();
    std::string lines;
    forEachBarItem([&](const QAction *item, int depth) {
        // Two spaces per depth, then the name and the quoted caption; for example, mnNewQuote at
        // depth 1 gives "  mnNewQuote \"&New Quote\"".
        std::string line(std::size_t(depth) * 2, ' ');
        if (item->isSeparator())
            line += "-";
        else
            line += nameOf(item) + " \"" + item->text().toStdString() + "\"";
        // A shortcut and " hidden" are appended only when present, so an item gaining a shortcut
        // or becoming visible changes its line.
        if (!item->shortcut().isEmpty())
            line += " " + item->shortcut().toString().toStdString();
        if (!item->isVisible())
            line += " hidden";
        lines += line + "\n";
    });
    const char *const expected[] = {
        "FileMenu \"&File\"",
        "  mnNewQuote \"&New Quote\"",
        "  -",
        "  mnBackupQuote \"Backup all Quotes to...\"",
        "  mnRestoreQuotes \"Restore all Quotes from...\"",
        "  -",
        "  mnExportQuote \"Export the Current Quote to...\"",
        "  mnImportQuote \"Import Quote from...\"",
        "  -",
        "  RestoreAllQuotesInAppendMode \"Restore All Quotes In Append Mode\"",
        "  -",
        "  Exit1 \"E&xit\"",
        "SearchMenu \"&Search\"",
        "  mnSearchByCustName \"By &Customer Name\"",
        "  mnSearchByQuoteTitle \"By &Quote Title\"",
        "  mnSearchByPONo \"By &PO Number\"",
        "ViewMenu \" &View   \"",
        "  ViewCustQuote \"&Customer Quote\"",
        "  ViewDetailQuote \"&Detailed Quote\"",
        "  ViewPurchOrder \"&Purchase Order\"",
        "  ViewInvoice \"&Invoice\"",
        "  ViewAcrossAllStyles \"Across All Styles\" hidden",
        "  AboutAcrossStyles1 \"About Across Styles \" hidden",
        "PrintMenu \"&Print \"",
        "  PrnCustQuote \"&Customer Quote\"",
        "  PrnDetailQuote \"&Detailed Quote\"",
        "  PrnPurchaseOrder \"&Purchase Order\"",
        "  PrnInvoice \"&Invoice\"",
        "  -",
        "  PrinterSetup \"Print &Setup\"",
        "  PrnAcrossAllStyles \"Across All Styles\" hidden",
        "  test1 \"test\" hidden",
        "  StylesBySpecies1 \"Styles By Species\" hidden",
        "  PrintDisClaimers \"Print DisClaimers\" hidden",
        "    Introduction \"Introduction\" hidden",
        "OptionsMenu \"&Options\"",
        "  Setup1 \"&Setup\"",
        "TransmitMenu \"Transmit\"",
        "  mnSendCurrent \"Send Current Quote as PO\"",
        "HelpMenu \" &Help \"",
        // The start names the program in these two.
        "  mnHowToUseVP \"How to Use &Velto Pricing\"",
        "  About1 \"&About Velto Pricing\"",
        "  RestoreRecordLock1 \"Restore Record Lock\"",
    };
    std::string expectedLines;
    for (const char *line : expected)
        expectedLines += std::string(line) + "\n";
    // The whole listing is compared as one string, so a moved, added, renamed or re-captioned item
    // shows up as a single diff.
    EXPECT_EQ(lines, expectedLines);

    Names names;
    forEachBarItem([&](const QAction *item, int) {
        if (item->isSeparator())
            return;
        const std::string name = nameOf(item);
        EXPECT_FALSE(name.empty()) << item->text().toStdString();
        // insert's second member is false when the name is already in the set, so a name used
        // twice fails with that name.
        EXPECT_TRUE(names.insert(name).second) << name;
    });
}

TEST_F(MenuBarTest, TheTransfersAreChosenOnlyFromTheQuoteListAndANewQuoteClosesTheBar)
{
    const Names none;
    const Names transfers = {"mnBackupQuote", "mnRestoreQuotes", "mnExportQuote", "mnImportQuote",
                             "RestoreAllQuotesInAppendMode"};
    // While a new quote is entered, the bar's top-level menus themselves are expected to be
    // disabled.
    const Names newQuote = {"FileMenu",    "SearchMenu",   "ViewMenu", "PrintMenu",
                            "OptionsMenu", "TransmitMenu", "HelpMenu"};
    struct Case
    {
        const char *state;
        std::function<void()> reach;
        Names disabled;
    };
    // The cases run in order on one window, each starting from the page the previous case left.
    const Case cases[] = {
        {"the quote list", [] { openFileMenu(); }, none},
        {"the Customer page",
         [] {
             tab(pricing::PageIndex::Customer);
             openFileMenu();
         },
         transfers},
        {"back on the quote list",
         [] {
             tab(pricing::PageIndex::Quotes);
             openFileMenu();
         },
         none},
        // The items keep what the last opening of their menu gave them.
        {"a new quote being entered",
         [] {
             // The File menu is not opened here: the items keep what their last opening gave them,
             // so only the top-level menus are expected in the disabled set.
             QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"),
                               Qt::LeftButton);
         },
         newQuote},
        {"the new quote cancelled",
         [] {
             // Cancelling the new quote is expected to leave nothing disabled again.
             QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "CancelBtn"),
                               Qt::LeftButton);
         },
         none},
    };
    startWorking();
    // One quote is added before the cases run, so there is something on the quote list when the
    // pages are turned.
    addQuote("Olsen");
    for (const Case &c : cases) {
        // The state's name is attached to any failure in the iteration, telling which step of the
        // sequence went wrong.
        SCOPED_TRACE(c.state);
        c.reach();
        EXPECT_EQ(disabled(), c.disabled);
    }
}

} // namespace
