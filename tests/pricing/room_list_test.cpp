// The left and right of the "Rooms" page alone on the sample catalog: the name box and its
// buttons, new rooms with their catalog, renaming and deleting rooms (also when the store
// fails), the room grid and both read-outs of the count; the style photo at its natural size
// with both scroll ends; the row- and item-height dialogs at their bounds.

#include "catalog/style_photo.h"
#include "demo/door_photo.h"
#include "pricing/pages/rooms/display_adjust.h"
#include "rooms_fixture.h"
#include "tests/db/fault_vfs.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

std::string jpeg(int width, int height)
{
    const auto bytes = demo::encodeDoorPhoto({width, height, 0xE8C89A, demo::DoorPanel::Shaker});
    return std::string(bytes.begin(), bytes.end());
}

class RoomListTest : public rooms_test::RoomsPageAloneTest
{
protected:
    // The dealer clicks the button of a dialog named `name`.
    static void clickButton(QWidget &dialog, const char *name)
    {
        QTest::mouseClick(fixtures::child<QPushButton>(dialog, name), Qt::LeftButton);
    }

    // The dealer types a room name into the name box.
    void typeName(const QString &name) { rooms_test::typeName(page(), name); }

    // Adds a room as the dealer does: name, "&Add Room", the defaults message.
    void addRoom(const QString &name)
    {
        typeName(name);
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Defaults have been selected for you.  Please check these "
                                "selections!");
        QTest::mouseClick(widget<QPushButton>("AddRoomBtn"), Qt::LeftButton);
        m_prompts.verify();
    }

    // The room grid, one "No|Name" text per row.
    QStringList roomGrid()
    {
        QStringList rows;
        QTableWidget *grid = widget<QTableWidget>("RoomNameGrid");
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text();
        return rows;
    }

    void clickRoom(int row)
    {
        QTableWidget *grid = widget<QTableWidget>("RoomNameGrid");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 1)).center());
    }

    std::vector<bool> buttons() { return rooms_test::buttons(page()); }

    // The grid's selection of a parameter, as the dealer reads it.
    QString gridChoice(const std::string &code)
    {
        EXPECT_GT(row(code), 0) << code << " is not in the grid";
        return shown(code);
    }

    // The dealer opens a parameter's choice list in the grid and clicks a choice in it.
    void choose(const std::string &code, const QString &choice)
    {
        open(code);
        pick(choice);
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

    std::vector<std::string> roomNamesList()
    {
        std::vector<std::string> names;
        for (int i = 0; i < widget<QComboBox>("RoomAddBox")->count(); ++i)
            names.push_back(widget<QComboBox>("RoomAddBox")->itemText(i).toStdString());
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
    widget<QPushButton>("AddRoomBtn")->setFocus();
    EXPECT_EQ(widget<QComboBox>("RoomAddBox")->currentText(), "Pantry");
    typeName("Pantry");
    widget<QTableWidget>("RoomParmGrid")->setFocus();
    EXPECT_EQ(widget<QComboBox>("RoomAddBox")->currentText(), "");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, false}));

    // With two rooms, an empty box offers "&Delete Room" and a typed name takes it away.
    addRoom("Bath");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    typeName("L");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
    QTest::keyClick(widget<QComboBox>("RoomAddBox")->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    // The name column keeps 20 characters.
    typeName("A very long room name indeed");
    EXPECT_EQ(widget<QComboBox>("RoomAddBox")->currentText(), "A very long room nam");
}

// However the dealer moves in the room grid, the room highlighted is the current room: the
// one the panel shows and the next choices go to.
TEST_F(RoomListTest, EveryWayOfMovingInTheRoomGridMakesThatRoomCurrent)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    addRoom("Laundry");
    QTableWidget *grid = widget<QTableWidget>("RoomNameGrid");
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
        {"a click", [this] { clickRoom(1); }, "Room 2  -  Bath"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.press();
        EXPECT_EQ(widget<QLabel>("RoomPanel")->text(), step.panel);
        EXPECT_EQ("Room " + std::to_string(Quote->fGetRoomIdInteger()) + "  -  " +
                      Quote->RoomName(),
                  step.panel);
    }
}

TEST_F(RoomListTest, ANewRoomStartsInTheFirstEnabledCatalogWithItsDefaults)
{
    // The first catalog is switched off, so the second one is the first the dealer may use.
    m_catalogVariant.withCell("AC", "CatalogChoices", "CATAbbrev", "STD", "CATEnabled", false);
    newQuoteOnRoomsPage();
    addRoom("Bath");
    EXPECT_EQ(Quote->RoomName(), "Bath");
    EXPECT_EQ(stored("CAT"), std::make_pair(2, std::string("ECS")));
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Bath"}));
    EXPECT_EQ(widget<QLabel>("dbtxtRoomCount")->text(), "2");
    EXPECT_EQ(widget<QLabel>("RoomPanel")->text(), "Room 2  -  Bath");
    EXPECT_EQ(widget<QComboBox>("RoomAddBox")->currentText(), "");

    // A name in the dealer's list already is not added a second time.
    addRoom("Bath");
    const std::vector<std::string> names = roomNamesList();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Bath"), 1);
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Bath", "3|Bath"}));
    EXPECT_EQ(widget<QLabel>("dbtxtRoomCount")->text(), "3");

    // The Quotes page's "Room Ct" is told the same count.
    EXPECT_EQ(m_window.roomCount, "3");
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
        roomBehind = widget<QLabel>("RoomPanel")->text();
        catalogBehind = gridChoice("CAT");
    });
    QTest::mouseClick(widget<QPushButton>("AddRoomBtn"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomBehind, "Room 2  -  Bath");
    EXPECT_EQ(catalogBehind, "Standard Line");
}

TEST_F(RoomListTest, WithoutAnEnabledCatalogANewRoomHasNoCatalogAndNoGroups)
{
    for (const char *abbrev : {"STD", "ECS", "CUS", "KBF"})
        m_catalogVariant.withCell("AC", "CatalogChoices", "CATAbbrev", abbrev, "CATEnabled", false);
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
    QTest::mouseClick(widget<QPushButton>("ChangeRoomBtn"), Qt::LeftButton);
    EXPECT_EQ(Quote->RoomName(), "Pantry");
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Pantry", "3|Laundry"}));
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));

    // No keeps the room.
    m_prompts.expectConfirm("  Delete Pantry ?", ui::Answer::No);
    QTest::mouseClick(widget<QPushButton>("btnDeleteRoom"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Pantry", "3|Laundry"}));

    m_prompts.expectConfirm("  Delete Pantry ?", ui::Answer::Yes);
    QTest::mouseClick(widget<QPushButton>("btnDeleteRoom"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Kitchen", "2|Laundry"}));
    EXPECT_EQ(widget<QLabel>("dbtxtRoomCount")->text(), "2");
    EXPECT_TRUE(widget<QPushButton>("btnDeleteRoom")->isEnabled());

    clickRoom(0);
    m_prompts.expectConfirm("  Delete Kitchen ?", ui::Answer::Yes);
    QTest::mouseClick(widget<QPushButton>("btnDeleteRoom"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(roomGrid(), QStringList({"1|Laundry"}));
    EXPECT_EQ(widget<QLabel>("dbtxtRoomCount")->text(), "1");
    EXPECT_FALSE(widget<QPushButton>("btnDeleteRoom")->isEnabled());
}

TEST_F(RoomListTest, ADeleteTheStoreCannotFinishLeavesEveryRoomAndTheCount)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    dbtest::FaultVfs::install();
    dbtest::FaultVfs::arm(1);
    m_prompts.expectConfirm("  Delete Bath ?", ui::Answer::Yes);
    m_prompts.expectMessage(ui::MessageKind::Error, "could not be read or written");
    QTest::mouseClick(widget<QPushButton>("btnDeleteRoom"), Qt::LeftButton);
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
        m_catalogVariant.withCell("AC", "CabStyleDetail", "ImageAbbrev", "SHK", "StyleImage",
                                  bytes);
    }

    bool shown() { return widget<QWidget>("ImagePanel")->isVisible(); }
};

TEST_F(StylePhotoTest, ALargePhotoScrollsToBothEnds)
{
    photo(db::Blob{jpeg(800, 600)});
    newQuoteOnRoomsPage();
    EXPECT_FALSE(shown());
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("Image1")->size(), QSize(800, 600));
    EXPECT_EQ(widget<QLabel>("lblImageShown")->text(), "[Shaker door]");
    // The panel is 200 x 364: 800 - 200 and 600 - 364 pixels lie beyond it.
    EXPECT_EQ(widget<QWidget>("ImagePanel")->size(), QSize(200, 364));
    EXPECT_EQ(widget<QScrollBar>("ImageHScrollBar")->maximum(), 600);
    EXPECT_EQ(widget<QScrollBar>("ImageVScrollBar")->maximum(), 236);
    EXPECT_EQ(widget<QScrollBar>("ImageHScrollBar")->singleStep(), 10);
    EXPECT_EQ(widget<QScrollBar>("ImageHScrollBar")->pageStep(), 30);
    EXPECT_TRUE(widget<QScrollBar>("ImageHScrollBar")->isVisible());
    EXPECT_TRUE(widget<QScrollBar>("ImageVScrollBar")->isVisible());
    EXPECT_TRUE(widget<QWidget>("ScrollBlock")->isVisible());

    QTest::keyClick(widget<QScrollBar>("ImageHScrollBar"), Qt::Key_End);
    QTest::keyClick(widget<QScrollBar>("ImageVScrollBar"), Qt::Key_End);
    // The far edges meet the panel's.
    EXPECT_EQ(widget<QLabel>("Image1")->pos(), QPoint(-600, -236));
    EXPECT_EQ(widget<QLabel>("Image1")->geometry().right() + 1,
              widget<QWidget>("ImagePanel")->width());
    QTest::keyClick(widget<QScrollBar>("ImageHScrollBar"), Qt::Key_Home);
    QTest::keyClick(widget<QScrollBar>("ImageVScrollBar"), Qt::Key_Home);
    QTest::keyClick(widget<QScrollBar>("ImageVScrollBar"), Qt::Key_PageDown);
    EXPECT_EQ(widget<QLabel>("Image1")->pos(), QPoint(0, -30));
}

TEST_F(StylePhotoTest, ASmallPhotoHasNoScrollRangeAndShowsNoBars)
{
    photo(db::Blob{jpeg(100, 80)});
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("Image1")->size(), QSize(100, 80));
    EXPECT_EQ(widget<QScrollBar>("ImageHScrollBar")->maximum(), 0);
    EXPECT_EQ(widget<QScrollBar>("ImageVScrollBar")->maximum(), 0);
    EXPECT_FALSE(widget<QScrollBar>("ImageHScrollBar")->isVisible());
    EXPECT_FALSE(widget<QScrollBar>("ImageVScrollBar")->isVisible());
    EXPECT_FALSE(widget<QWidget>("ScrollBlock")->isVisible());
    EXPECT_TRUE(widget<QPlainTextEdit>("memImageDisclaimer")->isVisible());
}

TEST_F(StylePhotoTest, ThePhotoAppearingMovesNothingElseOnThePage)
{
    photo(db::Blob{jpeg(800, 600)});
    newQuoteOnRoomsPage();
    const auto places = [this] {
        std::vector<QRect> r;
        for (QWidget *w : {static_cast<QWidget *>(widget<QTableWidget>("RoomNameGrid")),
                           static_cast<QWidget *>(widget<QPushButton>("AddRoomBtn")),
                           static_cast<QWidget *>(widget<QPushButton>("ChangeRoomBtn")),
                           static_cast<QWidget *>(widget<QTableWidget>("RoomParmGrid"))})
            r.push_back(w->geometry());
        return r;
    };
    const std::vector<QRect> before = places();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(places(), before);
    // The button's caption fits.
    EXPECT_GE(widget<QPushButton>("ChangeRoomBtn")->width(),
              widget<QPushButton>("ChangeRoomBtn")->sizeHint().width());
    EXPECT_EQ(widget<QPlainTextEdit>("memImageDisclaimer")->toPlainText(),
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
    EXPECT_FALSE(widget<QLabel>("lblImageShown")->isVisible());
    EXPECT_TRUE(widget<QLabel>("Image1")->pixmap().isNull());
}

TEST_F(StylePhotoTest, AStyleWithoutAPhotoKeyUsesTheRoomsKey)
{
    // Shaker's own key is empty: the room's key is the style code and the door type's letter
    // ("SHK" + "F"), whose photo row is "Shaker, flat panel".
    m_catalogVariant.withCell("AC", "CabStyles", "StyleAbbrev", "SHK", "ImageAbbrev", "");
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("lblImageShown")->text(), "[Shaker, flat panel]");
    EXPECT_EQ(widget<QLabel>("Image1")->size(), QSize(96, 128));
}

TEST_F(StylePhotoTest, AnotherRoomWithoutAStyleHidesThePhoto)
{
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    addRoom("Bath");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(widget<QScrollBar>("ImageHScrollBar")->isVisible());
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
    const auto shownPicture = [this] {
        return widget<QLabel>("Image1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    };
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("lblImageShown")->text(), "[Shaker door]");
    EXPECT_EQ(shownPicture(), picture("SHK"));

    m_prompts.expectMessage(ui::MessageKind::Information, "Defaults have been selected");
    choose("STY", "Raised Panel");
    m_prompts.verify();
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("lblImageShown")->text(), "[Raised panel door]");
    EXPECT_EQ(shownPicture(), picture("RPL"));
    EXPECT_NE(picture("RPL"), picture("SHK"));

    choose("SPC", "Oak - Red Plain");
    m_prompts.verify();
    EXPECT_EQ(gridChoice("SPC"), "Oak - Red Plain");
    ASSERT_TRUE(shown());
    EXPECT_EQ(widget<QLabel>("lblImageShown")->text(), "[Raised panel door]");
    EXPECT_EQ(shownPicture(), picture("RPL"));
}

// A choice list opened takes the photo's place: the photo, its bars, notice and caption go.
TEST_F(StylePhotoTest, OpeningAChoiceListHidesThePhoto)
{
    newQuoteOnRoomsPage();
    chooseShaker();
    ASSERT_TRUE(shown());
    QTableWidget *grid = widget<QTableWidget>("RoomParmGrid");
    const int row = rooms_test::row("STY");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
    ASSERT_TRUE(widget<QListWidget>("ParmChoiceList")->isVisible());
    for (QWidget *w : std::initializer_list<QWidget *>{
             widget<QWidget>("ImagePanel"), widget<QScrollBar>("ImageVScrollBar"),
             widget<QScrollBar>("ImageHScrollBar"), widget<QWidget>("ScrollBlock"),
             widget<QPlainTextEdit>("memImageDisclaimer"), widget<QLabel>("lblImageShown")})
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
        page().setParmRowHeight(c.from);
        m_prompts.expectDialog("RoomsRowHeightAdjust", [&](QDialog &d) {
            auto &dialog = static_cast<TRoomsRowHeightAdjust &>(d);
            dialog.show();
            EXPECT_EQ(fixtures::child<QLabel>(dialog, "lblGridSize")->text(),
                      QString::number(c.from))
                << c.name;
            for (int i = 0; i < c.presses; ++i)
                clickButton(dialog, c.button);
            EXPECT_EQ(fixtures::child<QLabel>(dialog, "lblGridSize")->text(),
                      QString::number(c.shown))
                << c.name;
            // Applied at once, before OK.
            EXPECT_EQ(widget<QTableWidget>("RoomParmGrid")->rowHeight(1), c.shown) << c.name;
            clickButton(dialog, "btnOK");
            return dialog.result();
        });
        widget<QAction>("AdjustGridSize1")->trigger();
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
    widget<QAction>("AdjustGridSize1")->trigger();
    m_prompts.verify();
    EXPECT_EQ(widget<QTableWidget>("RoomParmGrid")->rowHeight(1), 59);
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->fGetDealerRoomParmHeight(), 60);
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
            EXPECT_EQ(fixtures::child<QLabel>(dialog, "lblParmSize")->text(),
                      QString::number(step.shown));
            clickButton(dialog, "btnOK");
            return dialog.result();
        });
        widget<QAction>("AdjustParameterChoicesSize1")->trigger();
        m_prompts.verify();
        EXPECT_EQ(pricing::choiceItemHeight(widget<QListWidget>("ParmChoiceList")), step.shown);
    }
}

} // namespace
