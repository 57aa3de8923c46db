// The left and right of the "Rooms" page on the sample catalog: the name box and its buttons,
// new rooms with their catalog, renaming and deleting rooms (also when the store fails), the
// room grid and count; the style photo at its natural size with both scroll ends; the row- and
// item-height dialogs at their bounds.

#include "catalog/catalog.h"
#include "catalog/style_photo.h"
#include "demo/door_photo.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/rooms/display_adjust.h"
#include "tests/db/fault_vfs.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <functional>

using fixtures::QuoteManagerTest;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

std::string jpeg(int width, int height)
{
    const auto bytes = demo::encodeDoorPhoto({width, height, 0xE8C89A, demo::DoorPanel::Shaker});
    return std::string(bytes.begin(), bytes.end());
}

class RoomListTest : public QuoteManagerTest
{
protected:
    // The dealer types a room name into the name box.
    static void typeName(const QString &name)
    {
        QLineEdit *edit = MainForm->rooms()->RoomAddBox->lineEdit();
        MainForm->rooms()->RoomAddBox->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
    }

    // Adds a room as the dealer does: name, "&Add Room", the defaults message.
    void addRoom(const QString &name)
    {
        typeName(name);
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Defaults have been selected for you.  Please check these "
                                "selections!");
        QTest::mouseClick(MainForm->rooms()->AddRoomBtn, Qt::LeftButton);
        m_prompts.verify();
    }

    // The room grid, one "No|Name" text per row.
    static QStringList roomGrid()
    {
        QStringList rows;
        QTableWidget *grid = MainForm->rooms()->RoomNameGrid;
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text();
        return rows;
    }

    static void clickRoom(int row)
    {
        QTableWidget *grid = MainForm->rooms()->RoomNameGrid;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 1)).center());
    }

    // The three buttons' enabled states: Add, Change, Delete.
    static std::vector<bool> buttons()
    {
        return {MainForm->rooms()->AddRoomBtn->isEnabled(),
                MainForm->rooms()->ChangeRoomBtn->isEnabled(),
                MainForm->rooms()->btnDeleteRoom->isEnabled()};
    }

    static std::pair<int, std::string> stored(const std::string &code)
    {
        Quote->Rooms.refresh();
        return {pricing::roomChoiceNo(Catalog->GetParmNo(code)), pricing::roomText(code)};
    }

    // The parameter grid's row of a parameter; 0 when the grid does not show it.
    static int gridRow(const std::string &code)
    {
        const int parm = Catalog->GetParmNo(code);
        for (int i = 1; i <= Catalog->NoParms(); ++i)
            if (Catalog->ParmNo(i) == parm)
                return i;
        return 0;
    }

    // The grid's selection of a parameter, as the dealer reads it.
    static QString gridChoice(const std::string &code)
    {
        const int row = gridRow(code);
        EXPECT_GT(row, 0) << code << " is not in the grid";
        return row > 0 ? MainForm->rooms()->RoomParmGrid->item(row, 1)->text() : QString();
    }

    // The dealer opens a parameter's choice list in the grid and clicks a choice in it.
    static void choose(const std::string &code, const QString &choice)
    {
        QTableWidget *grid = MainForm->rooms()->RoomParmGrid;
        const int row = gridRow(code);
        ASSERT_GT(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 1)).center());
        QListWidget *list = MainForm->rooms()->ParmChoiceList;
        const auto found = list->findItems(choice, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << choice.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    }

    // The dealer chooses the Shaker style for the room; `whileShown` runs as the defaults
    // message shows.
    void chooseShaker(const std::function<void()> &whileShown = [] {})
    {
        m_prompts.expectMessage(ui::MessageKind::Information, "Defaults have been selected",
                                whileShown);
        choose("STY", "Shaker");
        m_prompts.verify();
    }

    static std::vector<std::string> roomNamesList()
    {
        std::vector<std::string> names;
        for (int i = 0; i < MainForm->rooms()->RoomAddBox->count(); ++i)
            names.push_back(MainForm->rooms()->RoomAddBox->itemText(i).toStdString());
        return names;
    }
};

TEST_F(RoomListTest, TheButtonsFollowTheNameBoxAndLeavingItElsewhereDiscardsTheName)
{
    newQuoteOnRoomsPage();
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false}));
    typeName("Pantry");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
    // Moving to a button keeps the name; anything else empties the box.
    MainForm->rooms()->AddRoomBtn->setFocus();
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(), "Pantry");
    typeName("Pantry");
    MainForm->rooms()->RoomParmGrid->setFocus();
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(), "");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false}));

    // With two rooms, an empty box offers "&Delete Room" and a typed name takes it away.
    addRoom("Bath");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    typeName("L");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
    QTest::keyClick(MainForm->rooms()->RoomAddBox->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    // The name column keeps 20 characters.
    typeName("A very long room name indeed");
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(), "A very long room nam");
}

// The dealer's list holds names, yet the box starts empty, as "&Add Room" starts grey; a
// name taken from the list offers the buttons.
TEST_F(RoomListTest, TheNameBoxStartsEmptyWhileAddRoomIsGrey)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    // The next start loads the list with "Bath" in it.
    pricing::destroyModules();
    start();
    doubleClickDisclaimer();
    tab(pricing::PageIndex::Rooms);
    ASSERT_GT(MainForm->rooms()->RoomAddBox->count(), 0);
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(), "");
    // Two rooms: with the box empty only "&Delete Room" is offered.
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    MainForm->rooms()->RoomAddBox->setFocus();
    QTest::keyClick(MainForm->rooms()->RoomAddBox, Qt::Key_Down);
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(),
              MainForm->rooms()->RoomAddBox->itemText(0));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
}

// However the dealer moves in the room grid, the room highlighted is the current room: the
// one the panel shows and the next choices go to.
TEST_F(RoomListTest, EveryWayOfMovingInTheRoomGridMakesThatRoomCurrent)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    addRoom("Laundry");
    QTableWidget *grid = MainForm->rooms()->RoomNameGrid;
    clickRoom(0);
    auto key = [grid](Qt::Key k) { return [grid, k] { QTest::keyClick(grid, k); }; };
    struct Step
    {
        const char *name;
        std::function<void()> press;
        const char *panel;
    };
    const Step steps[] = {
        {"Down", key(Qt::Key_Down), "Room 2  -  Bath"},
        {"End", key(Qt::Key_End), "Room 3  -  Laundry"},
        {"Up", key(Qt::Key_Up), "Room 2  -  Bath"},
        {"Home", key(Qt::Key_Home), "Room 1  -  Kitchen"},
        {"typing a name", [grid] { QTest::keyClicks(grid, "L"); }, "Room 3  -  Laundry"},
        {"a click", [] { clickRoom(1); }, "Room 2  -  Bath"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.press();
        EXPECT_EQ(MainForm->rooms()->RoomPanel->text(), step.panel);
        EXPECT_EQ("Room " + std::to_string(Quote->fGetRoomIdInteger()) + "  -  " +
                      Quote->RoomName(),
                  step.panel);
    }
}

TEST_F(RoomListTest, ANewRoomStartsInTheFirstEnabledCatalogWithItsDefaults)
{
    // The first catalog is switched off, so the second one is the first the dealer may use.
    m_install.catalog.withCell("AC", "CatalogChoices", "CATAbbrev", "STD", "CATEnabled", false);
    newQuoteOnRoomsPage();
    addRoom("Bath");
    EXPECT_EQ(Quote->RoomName(), "Bath");
    EXPECT_EQ(stored("CAT"), std::make_pair(2, std::string("ECS")));
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Bath"}));
    EXPECT_EQ(MainForm->rooms()->dbtxtRoomCount->text(), "2");
    EXPECT_EQ(MainForm->rooms()->RoomPanel->text(), "Room 2  -  Bath");
    EXPECT_EQ(MainForm->rooms()->RoomAddBox->currentText(), "");

    // A name in the dealer's list already is not added a second time.
    addRoom("Bath");
    const std::vector<std::string> names = roomNamesList();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bath"), 1);
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Bath", "3|Bath"}));
    EXPECT_EQ(MainForm->rooms()->dbtxtRoomCount->text(), "3");

    // The Quotes page's "Room Ct" reads the same count.
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm->quotes(), "lblRoomCt")->text(), "3");
}

TEST_F(RoomListTest, TheDefaultsMessageShowsOverTheChoicesItAsksToCheck)
{
    newQuoteOnRoomsPage();
    // The first room: the dealer picks its style.
    QString styleBehind;
    chooseShaker([&] { styleBehind = gridChoice("STY"); });
    EXPECT_EQ(styleBehind, "Shaker");

    // A new room: its name and its catalog are up when the message shows.
    typeName("Bath");
    QString roomBehind;
    QString catalogBehind;
    m_prompts.expectMessage(ui::MessageKind::Information, "Defaults have been selected", [&] {
        roomBehind = MainForm->rooms()->RoomPanel->text();
        catalogBehind = gridChoice("CAT");
    });
    QTest::mouseClick(MainForm->rooms()->AddRoomBtn, Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomBehind, "Room 2  -  Bath");
    EXPECT_EQ(catalogBehind, "Standard Line");
}

TEST_F(RoomListTest, WithoutAnEnabledCatalogANewRoomHasNoCatalogAndNoGroups)
{
    for (const char *abbrev : {"STD", "ECS", "CUS", "KBF"})
        m_install.catalog.withCell("AC", "CatalogChoices", "CATAbbrev", abbrev, "CATEnabled",
                                   false);
    newQuoteOnRoomsPage();
    // Seeking catalog 0 would show a "Not Found" box: the script fails on any box not expected.
    addRoom("Bath");
    EXPECT_EQ(stored("CAT"), std::make_pair(0, std::string()));
    EXPECT_FALSE(Catalog->GlobalDODFSpecie);
    EXPECT_FALSE(Catalog->GlobalExteriorFin);
    EXPECT_FALSE(Catalog->GlobalBrenmoor);
    EXPECT_FALSE(Catalog->GlobalCustomStyleParms);
}

TEST_F(RoomListTest, RenamingAndDeletingRoomsRenumberTheRest)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    addRoom("Laundry");
    clickRoom(1);
    EXPECT_EQ(Quote->RoomName(), "Bath");
    typeName("Pantry");
    QTest::mouseClick(MainForm->rooms()->ChangeRoomBtn, Qt::LeftButton);
    EXPECT_EQ(Quote->RoomName(), "Pantry");
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Pantry", "3|Laundry"}));
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));

    // No keeps the room.
    m_prompts.expectConfirm("  Delete Pantry ?", ui::Answer::No);
    QTest::mouseClick(MainForm->rooms()->btnDeleteRoom, Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Pantry", "3|Laundry"}));

    m_prompts.expectConfirm("  Delete Pantry ?", ui::Answer::Yes);
    QTest::mouseClick(MainForm->rooms()->btnDeleteRoom, Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Laundry"}));
    EXPECT_EQ(MainForm->rooms()->dbtxtRoomCount->text(), "2");
    EXPECT_TRUE(MainForm->rooms()->btnDeleteRoom->isEnabled());

    clickRoom(0);
    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::Yes);
    QTest::mouseClick(MainForm->rooms()->btnDeleteRoom, Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Laundry"}));
    EXPECT_EQ(MainForm->rooms()->dbtxtRoomCount->text(), "1");
    EXPECT_FALSE(MainForm->rooms()->btnDeleteRoom->isEnabled());
}

TEST_F(RoomListTest, ADeleteTheStoreCannotFinishLeavesEveryRoomAndTheCount)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    dbtest::FaultVfs::install();
    dbtest::FaultVfs::arm(1);
    m_prompts.expectConfirm("  Delete Bath ?", ui::Answer::Yes);
    m_prompts.expectMessage(ui::MessageKind::Error, "could not be read or written");
    QTest::mouseClick(MainForm->rooms()->btnDeleteRoom, Qt::LeftButton);
    m_prompts.verify();
    EXPECT_TRUE(dbtest::FaultVfs::fired());
    dbtest::FaultVfs::disarm();
    Quote->Rooms.refresh();
    Quote->Headers.refresh();
    EXPECT_EQ(Quote->NoRooms(), 2);
    EXPECT_EQ(Quote->fGetHeadersRoomCount(), 2);
}

// --- the style photo ------------------------------------------------------------------------

class StylePhotoTest : public RoomListTest
{
protected:
    void photo(const db::Value &bytes)
    {
        m_install.catalog.withCell("AC", "CabStyleDetail", "ImageAbbrev", "SHK", "StyleImage",
                                   bytes);
    }

    static bool shown() { return MainForm->rooms()->ImagePanel->isVisible(); }
};

TEST_F(StylePhotoTest, ALargePhotoScrollsToBothEnds)
{
    photo(db::Blob{jpeg(800, 600)});
    newQuoteOnRoomsPage();
    EXPECT_FALSE(shown());
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->Image1->size(), QSize(800, 600));
    EXPECT_EQ(MainForm->rooms()->lblImageShown->text(), "[Shaker door]");
    // The panel is 200 x 364: 800 - 200 and 600 - 364 pixels lie beyond it.
    EXPECT_EQ(MainForm->rooms()->ImagePanel->size(), QSize(200, 364));
    EXPECT_EQ(MainForm->rooms()->ImageHScrollBar->maximum(), 600);
    EXPECT_EQ(MainForm->rooms()->ImageVScrollBar->maximum(), 236);
    EXPECT_EQ(MainForm->rooms()->ImageHScrollBar->singleStep(), 10);
    EXPECT_EQ(MainForm->rooms()->ImageHScrollBar->pageStep(), 30);
    EXPECT_TRUE(MainForm->rooms()->ImageHScrollBar->isVisible());
    EXPECT_TRUE(MainForm->rooms()->ImageVScrollBar->isVisible());
    EXPECT_TRUE(MainForm->rooms()->ScrollBlock->isVisible());

    QTest::keyClick(MainForm->rooms()->ImageHScrollBar, Qt::Key_End);
    QTest::keyClick(MainForm->rooms()->ImageVScrollBar, Qt::Key_End);
    // The far edges meet the panel's.
    EXPECT_EQ(MainForm->rooms()->Image1->pos(), QPoint(-600, -236));
    EXPECT_EQ(MainForm->rooms()->Image1->geometry().right() + 1,
              MainForm->rooms()->ImagePanel->width());
    QTest::keyClick(MainForm->rooms()->ImageHScrollBar, Qt::Key_Home);
    QTest::keyClick(MainForm->rooms()->ImageVScrollBar, Qt::Key_Home);
    QTest::keyClick(MainForm->rooms()->ImageVScrollBar, Qt::Key_PageDown);
    EXPECT_EQ(MainForm->rooms()->Image1->pos(), QPoint(0, -30));
}

TEST_F(StylePhotoTest, ASmallPhotoHasNoScrollRangeAndShowsNoBars)
{
    photo(db::Blob{jpeg(100, 80)});
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->Image1->size(), QSize(100, 80));
    EXPECT_EQ(MainForm->rooms()->ImageHScrollBar->maximum(), 0);
    EXPECT_EQ(MainForm->rooms()->ImageVScrollBar->maximum(), 0);
    EXPECT_FALSE(MainForm->rooms()->ImageHScrollBar->isVisible());
    EXPECT_FALSE(MainForm->rooms()->ImageVScrollBar->isVisible());
    EXPECT_FALSE(MainForm->rooms()->ScrollBlock->isVisible());
    EXPECT_TRUE(MainForm->rooms()->memImageDisclaimer->isVisible());
}

TEST_F(StylePhotoTest, ThePhotoAppearingMovesNothingElseOnThePage)
{
    photo(db::Blob{jpeg(800, 600)});
    newQuoteOnRoomsPage();
    const auto places = [] {
        std::vector<QRect> r;
        for (QWidget *w : {static_cast<QWidget *>(MainForm->rooms()->RoomNameGrid),
                           static_cast<QWidget *>(MainForm->rooms()->AddRoomBtn),
                           static_cast<QWidget *>(MainForm->rooms()->ChangeRoomBtn),
                           static_cast<QWidget *>(MainForm->rooms()->RoomParmGrid)})
            r.push_back(w->geometry());
        return r;
    };
    const std::vector<QRect> before = places();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(places(), before);
    // The button's caption fits.
    EXPECT_GE(MainForm->rooms()->ChangeRoomBtn->width(),
              MainForm->rooms()->ChangeRoomBtn->sizeHint().width());
    EXPECT_EQ(MainForm->rooms()->memImageDisclaimer->toPlainText(),
              "Note: Photos are provided only for verifying the profile and the door style.  "
              "Grain direction, wood specie, overlay, finish and/or foil color will likely vary "
              "from the photo.");
}

TEST_F(StylePhotoTest, APhotoThatIsNoPictureHidesThePhotoArea)
{
    photo(db::Blob{"GIF89a, not a JPEG at all"});
    newQuoteOnRoomsPage();
    chooseShaker();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(MainForm->rooms()->lblImageShown->isVisible());
    EXPECT_TRUE(MainForm->rooms()->Image1->pixmap().isNull());
}

TEST_F(StylePhotoTest, AStyleWithoutAPhotoKeyUsesTheRoomsKey)
{
    // Shaker's own key is empty: the room's key is the style code and the door type's letter
    // ("SHK" + "F"), whose photo row is "Shaker, flat panel".
    m_install.catalog.withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "ImageAbbrev", "");
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->lblImageShown->text(), "[Shaker, flat panel]");
    EXPECT_EQ(MainForm->rooms()->Image1->size(), QSize(96, 128));
}

TEST_F(StylePhotoTest, AnotherRoomWithoutAStyleHidesThePhoto)
{
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    addRoom("Bath");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(MainForm->rooms()->ImageHScrollBar->isVisible());
    clickRoom(0);
    EXPECT_TRUE(shown());
}

// The photo and its caption are the room's door style's: they change with the style, and stay
// when only the species changes (the notice says the wood will vary from the photo).
TEST_F(StylePhotoTest, ThePhotoAndCaptionFollowTheStyleNotTheSpecies)
{
    const auto picture = [](const char *abbrev) {
        return catalog::decodeStylePhoto(Catalog->fGetStyleImage(abbrev))
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto shownPicture = [] {
        return MainForm->rooms()->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->lblImageShown->text(), "[Shaker door]");
    EXPECT_EQ(shownPicture(), picture("SHK"));

    m_prompts.expectMessage(ui::MessageKind::Information, "Defaults have been selected");
    choose("STY", "Raised Panel");
    m_prompts.verify();
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->lblImageShown->text(), "[Raised panel door]");
    EXPECT_EQ(shownPicture(), picture("RPL"));
    EXPECT_NE(picture("RPL"), picture("SHK"));

    choose("SPC", "Oak - Red Plain");
    m_prompts.verify();
    EXPECT_EQ(gridChoice("SPC"), "Oak - Red Plain");
    ASSERT_TRUE(shown());
    EXPECT_EQ(MainForm->rooms()->lblImageShown->text(), "[Raised panel door]");
    EXPECT_EQ(shownPicture(), picture("RPL"));
}

// A choice list opened takes the photo's place: the photo, its bars, notice and caption go.
TEST_F(StylePhotoTest, OpeningAChoiceListHidesThePhoto)
{
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    QTableWidget *grid = MainForm->rooms()->RoomParmGrid;
    const int row = gridRow("STY");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
    ASSERT_TRUE(MainForm->rooms()->ParmChoiceList->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{
             MainForm->rooms()->ImagePanel, MainForm->rooms()->ImageVScrollBar,
             MainForm->rooms()->ImageHScrollBar, MainForm->rooms()->ScrollBlock,
             MainForm->rooms()->memImageDisclaimer, MainForm->rooms()->lblImageShown})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

// --- the adjust dialogs -----------------------------------------------------------------------

TEST_F(RoomListTest, TheRowHeightDialogStaysWithinItsBoundsAndOkStoresTheHeight)
{
    newQuoteOnRoomsPage();
    struct Case
    {
        const char *name;
        int from;
        const char *button;
        int presses;
        int shown;
    };
    const Case cases[] = {
        {"up one", 30, "btnUp", 1, 31},
        {"down one", 30, "btnDown", 1, 29},
        {"down to the floor", 13, "btnDown", 3, 12},
        {"up to the ceiling", 58, "btnUp", 4, 60},
    };
    for (const Case &c : cases) {
        pricing::setGridRowHeight(MainForm->rooms()->RoomParmGrid, c.from);
        m_prompts.expectDialog("RoomsRowHeightAdjust", [&](QDialog &d) {
            auto &dialog = static_cast<TRoomsRowHeightAdjust &>(d);
            dialog.show();
            EXPECT_EQ(dialog.lblGridSize->text(), QString::number(c.from)) << c.name;
            for (int i = 0; i < c.presses; ++i)
                clickButton(dialog, c.button);
            EXPECT_EQ(dialog.lblGridSize->text(), QString::number(c.shown)) << c.name;
            // Applied at once, before OK.
            EXPECT_EQ(MainForm->rooms()->RoomParmGrid->rowHeight(1), c.shown) << c.name;
            clickButton(dialog, "btnOK");
            return dialog.result();
        });
        MainForm->rooms()->AdjustGridSize1->trigger();
        m_prompts.verify();
        Quote->Dealer.refresh();
        EXPECT_EQ(Quote->fGetDealerRoomParmHeight(), c.shown) << c.name;
    }

    // Closed without OK: the height stays on the grid, the dealer's setting does not change.
    m_prompts.expectDialog("RoomsRowHeightAdjust", [&](QDialog &d) {
        d.show();
        clickButton(d, "btnDown");
        d.reject();
        return int(QDialog::Rejected);
    });
    MainForm->rooms()->AdjustGridSize1->trigger();
    m_prompts.verify();
    EXPECT_EQ(MainForm->rooms()->RoomParmGrid->rowHeight(1), 59);
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->fGetDealerRoomParmHeight(), 60);
}

// A stored row height holds from the lowest the dialog offers: 13 opens as 13 at the next
// start, and Down stops at 12.
TEST_F(RoomListTest, AStoredRowHeightOfThirteenOpensAsThirteenAndGoesDownToTwelve)
{
    newQuoteOnRoomsPage();
    Quote->pSetDealerRoomParmHeight(13);
    pricing::destroyModules();
    start();
    doubleClickDisclaimer();
    EXPECT_EQ(MainForm->rooms()->RoomParmGrid->rowHeight(1), 13);
    m_prompts.expectDialog("RoomsRowHeightAdjust", [&](QDialog &d) {
        auto &dialog = static_cast<TRoomsRowHeightAdjust &>(d);
        dialog.show();
        EXPECT_EQ(dialog.lblGridSize->text(), "13");
        clickButton(dialog, "btnDown");
        clickButton(dialog, "btnDown");
        EXPECT_EQ(dialog.lblGridSize->text(), "12");
        clickButton(dialog, "btnOK");
        return dialog.result();
    });
    MainForm->rooms()->AdjustGridSize1->trigger();
    m_prompts.verify();
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->fGetDealerRoomParmHeight(), 12);
}

TEST_F(RoomListTest, TheChoiceItemHeightChangesAtOnceWithinItsBoundsAndIsNotStored)
{
    newQuoteOnRoomsPage();
    const struct
    {
        const char *button;
        int presses;
        int shown;
    } steps[] = {{"btnUp", 2, 25}, {"btnDown", 14, 12}, {"btnUp", 60, 60}};
    for (const auto &step : steps) {
        m_prompts.expectDialog("ParamChoiceAdjust", [&](QDialog &d) {
            auto &dialog = static_cast<TParamChoiceAdjust &>(d);
            dialog.show();
            for (int i = 0; i < step.presses; ++i)
                clickButton(dialog, step.button);
            EXPECT_EQ(dialog.lblParmSize->text(), QString::number(step.shown));
            clickButton(dialog, "btnOK");
            return dialog.result();
        });
        MainForm->rooms()->AdjustParameterChoicesSize1->trigger();
        m_prompts.verify();
        EXPECT_EQ(pricing::choiceItemHeight(MainForm->rooms()->ParmChoiceList), step.shown);
    }
}

} // namespace
