#pragma once

// The "Rooms" page as the dealer uses it: opening a parameter of the grid, clicking a choice,
// reading what the grid and the list show; and the page alone over a variant of the sample
// catalog at AC and a quote store, on a new quote's first room "Kitchen".

#include "catalog/catalog.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "quotes/quote.h"
#include "tests/fixtures/page_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace rooms_test {

inline QTableWidget *parmGrid(pricing::RoomsPage &page)
{
    return fixtures::child<QTableWidget>(page, "RoomParmGrid");
}

inline QListWidget *choiceList(pricing::RoomsPage &page)
{
    return fixtures::child<QListWidget>(page, "ParmChoiceList");
}

// The grid row of a parameter code; -1 when the current set does not have it.
inline int row(const std::string &code)
{
    const int parm = Catalog->GetParmNo(code);
    for (int i = 1; i <= Catalog->NoParms(); ++i)
        if (Catalog->ParmNo(i) == parm)
            return i;
    return -1;
}

// The grid's column 0, top to bottom after the title row.
inline QStringList names(pricing::RoomsPage &page)
{
    QStringList cells;
    QTableWidget *grid = parmGrid(page);
    for (int r = 1; r < grid->rowCount(); ++r)
        cells << grid->item(r, 0)->text();
    return cells;
}

// What column 1 shows for a parameter.
inline QString shown(pricing::RoomsPage &page, const std::string &code)
{
    const int r = row(code);
    return r < 0 ? QString("<none>") : parmGrid(page)->item(r, 1)->text();
}

// The choices the open list offers (empty while it is hidden).
inline QStringList offered(pricing::RoomsPage &page)
{
    QStringList items;
    QListWidget *list = choiceList(page);
    if (list->isHidden())
        return items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// The dealer clicks the parameter's row.
inline void open(pricing::RoomsPage &page, const std::string &code)
{
    QTableWidget *grid = parmGrid(page);
    const int r = row(code);
    ASSERT_GT(r, 0) << code;
    grid->scrollToItem(grid->item(r, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(r, 1)).center());
}

// The dealer clicks an item of the open list.
inline void pick(pricing::RoomsPage &page, const QString &name)
{
    QListWidget *list = choiceList(page);
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
}

// The room row as stored: the choice number and the abbreviation of a parameter code.
inline std::pair<int, std::string> stored(const std::string &code)
{
    Quote->Rooms.refresh();
    return {pricing::roomChoiceNo(Catalog->GetParmNo(code)), pricing::roomText(code)};
}

// The message shown after a style or catalog choice.
inline void expectDefaults(ui::ScriptedPrompts &prompts)
{
    prompts.expectMessage(ui::MessageKind::Information, "Defaults have been selected");
}

// The dealer chooses the room's catalog, which selects defaults.
inline void chooseCatalog(pricing::RoomsPage &page, ui::ScriptedPrompts &prompts,
                          const QString &name)
{
    open(page, "CAT");
    expectDefaults(prompts);
    pick(page, name);
    prompts.verify();
}

// A complete Shaker room in the standard catalog, chosen as the dealer does.
inline void chooseShakerRoom(pricing::RoomsPage &page, ui::ScriptedPrompts &prompts)
{
    open(page, "STY");
    expectDefaults(prompts);
    pick(page, "Shaker");
    open(page, "DRF");
    pick(page, "Five-Piece Drawer Front");
    open(page, "SPC");
    prompts.expectMessage(ui::MessageKind::Information, "You have selected Rift Cut");
    pick(page, "Oak - White Rift");
    open(page, "CBX");
    pick(page, "Framed - All Plywood Box");
    for (const auto &[code, choice] :
         std::vector<std::pair<std::string, QString>>{{"FIN", "Honey Stain"},
                                                      {"FOP", "Glaze"},
                                                      {"FSN", "Matte"},
                                                      {"DRA", "Dovetail Drawer Box"},
                                                      {"HIN", "Soft-Close Hinge"},
                                                      {"HAN", "Bar Knob"},
                                                      {"HDO", "Knob"},
                                                      {"HDR", "Bar Pull"}}) {
        open(page, code);
        pick(page, choice);
    }
    prompts.verify();
}

// The dealer types a room name into the name box.
inline void typeName(pricing::RoomsPage &page, const QString &name)
{
    auto *box = fixtures::child<QComboBox>(page, "RoomAddBox");
    QLineEdit *edit = box->lineEdit();
    box->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
}

// The enabled states of "&Add Room", "&Change Room Name" and "&Delete Room".
inline std::vector<bool> buttons(pricing::RoomsPage &page)
{
    return {fixtures::child<QPushButton>(page, "AddRoomBtn")->isEnabled(),
            fixtures::child<QPushButton>(page, "ChangeRoomBtn")->isEnabled(),
            fixtures::child<QPushButton>(page, "btnDeleteRoom")->isEnabled()};
}

// The sample leaves the door and drawer hardware off; the dealer's catalog of these tests
// offers them.
inline void offerHardware(fixtures::CatalogBuilder &catalog)
{
    for (const char *code : {"HDO", "HDR"})
        catalog.withCell("AC", "RoomParms", "ParmCode", code, "DefaultSelection", true);
}

// The page alone, made as the program makes it and shown on a new quote. Tests vary
// m_catalogVariant before newQuoteOnRoomsPage().
class RoomsPageAloneTest : public fixtures::PageTest
{
protected:
    // The catalog variant at `version` in its display order and the page over it: the grid
    // for its parameter set with rows of 30 pixels, the dealer's room names, the parameters
    // checked before the page is left; then a new quote whose room "Kitchen" starts in the
    // first catalog the dealer may use with every parameter that has one possible choice
    // filled in, and the page shown for it.
    void newQuoteOnRoomsPage(const std::string &version = "AC")
    {
        m_catalog.CloseAllTables();
        ASSERT_NO_FATAL_FAILURE(openCatalog(m_catalogVariant, {}, version));
        Catalog->pSetRmParmsIndex("VPSort");
        Catalog->pResetVeltoStylesRmParms();
        Catalog->CreateLists();
        m_rooms = &makePage<pricing::RoomsPage>(m_window, m_window, m_window, m_window);
        m_rooms->resize(1000, 600);
        // The dealer works in the page's window: focus changes reach its widgets.
        m_rooms->activateWindow();
        QCoreApplication::processEvents();
        m_rooms->sizeParmGrid();
        m_rooms->ParmGridInit();
        m_rooms->setParmRowHeight(30);
        m_rooms->pLoadRoomNames();
        m_rooms->setParmCheck(true);

        fixtures::addRow(m_quote.Headers,
                         {{"QuoteNo", 1}, {"InvoiceNo", 1}, {"PriceVers", version}});
        m_quote.Headers.findKey({1});
        m_rooms->setGroupsOff();
        m_quote.AppendRoom("Kitchen");
        const int parm = Catalog->GetParmNo("CAT");
        if (parm > 0)
            pricing::storeChoice(parm, Catalog->fGetFirstAvailableCatalog());
        m_rooms->CheckParms("CAT");
        m_rooms->ShowRoomChoices();
        m_quote.pUpdateRoomCount();
        m_rooms->aboutToShow();
    }

    pricing::RoomsPage &page() { return *m_rooms; }
    template <typename T> T *widget(const char *name) { return fixtures::child<T>(*m_rooms, name); }

    QStringList names() { return rooms_test::names(*m_rooms); }
    QString shown(const std::string &code) { return rooms_test::shown(*m_rooms, code); }
    QStringList offered() { return rooms_test::offered(*m_rooms); }
    void open(const std::string &code) { rooms_test::open(*m_rooms, code); }
    void pick(const QString &name) { rooms_test::pick(*m_rooms, name); }
    static int row(const std::string &code) { return rooms_test::row(code); }
    static std::pair<int, std::string> stored(const std::string &code)
    {
        return rooms_test::stored(code);
    }

    void expectDefaults() { rooms_test::expectDefaults(m_prompts); }
    void chooseCatalog(const QString &name)
    {
        rooms_test::chooseCatalog(*m_rooms, m_prompts, name);
    }

    void chooseShakerRoom() { rooms_test::chooseShakerRoom(*m_rooms, m_prompts); }

    fixtures::CatalogBuilder m_catalogVariant;
    pricing::RoomsPage *m_rooms = nullptr;
};

} // namespace rooms_test
