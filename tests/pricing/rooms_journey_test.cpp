// Journeys through the "Rooms" page in the whole program: choices that follow the quote made
// current on the "Quotes" page, the notebook refusing to turn away from an incomplete room
// (tabs, Ctrl+Tab, Ctrl+PgDn, "New Quote"), the grids on each screen size, and the room list
// and grid height as the next start loads them.

#include "catalog/catalog.h"
#include "pricing/pages/rooms/display_adjust.h"
#include "rooms_fixture.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class RoomsJourneyTest : public fixtures::QuoteManagerTest
{
protected:
    void SetUp() override
    {
        QuoteManagerTest::SetUp();
        rooms_test::offerHardware(m_install.catalog);
    }

    static pricing::RoomsPage &page() { return *MainForm->rooms(); }
    // The "Rooms" page's widget of that name.
    template <typename T> static T *roomsWidget(const char *name)
    {
        return fixtures::child<T>(page(), name);
    }

    static int row(const std::string &code) { return rooms_test::row(code); }
    static QStringList names() { return rooms_test::names(page()); }
    static QString shown(const std::string &code) { return rooms_test::shown(page(), code); }
    static QStringList offered() { return rooms_test::offered(page()); }
    static void open(const std::string &code) { rooms_test::open(page(), code); }
    static void pick(const QString &name) { rooms_test::pick(page(), name); }
    static std::pair<int, std::string> stored(const std::string &code)
    {
        return rooms_test::stored(code);
    }

    void expectDefaults() { rooms_test::expectDefaults(m_prompts); }
    void chooseCatalog(const QString &name) { rooms_test::chooseCatalog(page(), m_prompts, name); }

    void chooseShakerRoom() { rooms_test::chooseShakerRoom(page(), m_prompts); }

    static std::vector<bool> buttons() { return rooms_test::buttons(page()); }

    // Adds a room as the dealer does: name, "&Add Room", the defaults message.
    void addRoom(const QString &name)
    {
        rooms_test::typeName(page(), name);
        expectDefaults();
        QTest::mouseClick(roomsWidget<QPushButton>("AddRoomBtn"), Qt::LeftButton);
        m_prompts.verify();
    }
};

TEST_F(RoomsJourneyTest, EachChoiceIsStoredAtOnceAndNarrowsWhatTheOtherParametersOffer)
{
    newQuoteOnRoomsPage();
    // The enabled parameters in the catalog's display order; the new room has its catalog.
    EXPECT_EQ(roomsWidget<QTableWidget>("RoomParmGrid")->item(0, 0)->text(), "Room Parameter");
    EXPECT_EQ(roomsWidget<QTableWidget>("RoomParmGrid")->item(0, 1)->text(), "Selection");
    EXPECT_EQ(names(),
              QStringList({"Door Style", "Species", "Catalog", "Box Construction", "Door Type",
                           "Drawer Front", "Finish", "Finish Combination", "Exterior Finish",
                           "Finish Option", "Finish Sheen", "Frame Profile", "Drawer Box", "Hinge",
                           "Handles", "Door Hardware", "Drawer Hardware", "Packaging Method"}));
    EXPECT_EQ(roomsWidget<QLabel>("RoomPanel")->text(), "Room 1  -  Kitchen");
    EXPECT_EQ(roomsWidget<QTableWidget>("RoomParmGrid")->rowCount(), Catalog->NoParms() + 1);
    const int height = Quote->fGetDealerRoomParmHeight();
    EXPECT_EQ(roomsWidget<QTableWidget>("RoomParmGrid")->rowHeight(1), height > 0 ? height : 30);
    EXPECT_EQ(stored("CAT"), std::make_pair(1, std::string("STD")));
    EXPECT_EQ(shown("CAT"), "Standard Line");
    EXPECT_EQ(stored("STY"), std::make_pair(0, std::string()));

    // The styles of the room's catalog only; the catalog itself offers every enabled one.
    open("STY");
    EXPECT_EQ(offered(),
              QStringList({"Shaker", "Raised Panel", "Jasmine White Thermofoil",
                           "Aluminium Frame Glass", "Cambria Cherry", "Merrow Maple",
                           "Oakhurst Oak", "Paxton Poplar", "Wenzel Woodgrain Slab Full Access"}));
    open("CAT");
    EXPECT_EQ(offered(), QStringList({"Standard Line", "Corrand Full Access", "Custom Shop",
                                      "Kobrant Full Line"}));

    open("STY");
    expectDefaults();
    pick("Shaker");
    m_prompts.verify();
    EXPECT_EQ(stored("STY"), std::make_pair(1, std::string("SHK")));
    EXPECT_EQ(shown("STY"), "Shaker");
    // The only door type a Shaker has is chosen for the dealer; the rest waits for a choice.
    EXPECT_EQ(stored("UPD"), std::make_pair(1, std::string("F")));
    EXPECT_EQ(shown("UPD"), "Flat Recessed Panel");
    EXPECT_EQ(stored("CBX"), std::make_pair(0, std::string()));

    // A parameter with one possible choice is taken when opened, never shown as a list.
    pricing::storeChoice(Catalog->GetParmNo("UPD"), 0);
    open("UPD");
    EXPECT_TRUE(roomsWidget<QListWidget>("ParmChoiceList")->isHidden());
    EXPECT_EQ(stored("UPD"), std::make_pair(1, std::string("F")));

    open("SPC");
    EXPECT_EQ(offered(), QStringList({"Maple", "Cherry", "Oak - White Rift"}));
    open("FIN");
    EXPECT_EQ(offered(), QStringList({"Natural", "Honey Stain", "Espresso Stain", "White Paint",
                                      "Dove Grey Paint"}));
    // The finish options admit only what fits the finish chosen: none before it.
    open("FOP");
    EXPECT_EQ(offered(), QStringList());

    // Leaving the page with open parameters is refused.
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameter Selection is not complete. Please complete all "
                            "selections before continuing.");
    fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
        ->setCurrentIndex(int(pricing::PageIndex::Cabinets));
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Rooms");

    open("DRF");
    pick("Five-Piece Drawer Front");
    EXPECT_EQ(stored("DRF"), std::make_pair(1, std::string("5")));
    open("SPC");
    m_prompts.expectMessage(ui::MessageKind::Information, "You have selected Rift Cut White Oak");
    pick("Oak - White Rift");
    m_prompts.verify();
    EXPECT_EQ(stored("SPC"), std::make_pair(5, std::string("OWR")));
    // The species narrows the finishes (no paint on white oak) and the boxes.
    open("FIN");
    EXPECT_EQ(offered(), QStringList({"Natural", "Honey Stain"}));
    open("CBX");
    EXPECT_EQ(offered(), QStringList({"Framed - Standard Box", "Framed - Value Box",
                                      "Framed - All Plywood Box"}));
    pick("Framed - All Plywood Box");
    EXPECT_EQ(stored("CBX"), std::make_pair(3, std::string("FBY")));
    // The box recomputes the finishes, the two-tone ones too though they are not shown.
    EXPECT_EQ(stored("FN1"), std::make_pair(1, std::string("NP")));
    EXPECT_EQ(row("FN1"), -1);

    open("FIN");
    pick("Honey Stain");
    EXPECT_EQ(stored("FIN"), std::make_pair(2, std::string("HON")));
    // The finish's option list follows the finish (and the Shaker's options).
    open("FOP");
    EXPECT_EQ(offered(), QStringList({"No Option", "Glaze", "Edge Wear"}));
    pick("Glaze");
    EXPECT_EQ(stored("FOP"), std::make_pair(2, std::string("GLZ")));
    EXPECT_EQ(stored("FIN"), std::make_pair(2, std::string("HON"))); // kept by the populate rule

    open("FSN");
    pick("Matte");
    open("DRA");
    pick("Dovetail Drawer Box");
    EXPECT_EQ(stored("DRA"), std::make_pair(2, std::string("DOV")));
    open("HIN");
    pick("Soft-Close Hinge");
    EXPECT_EQ(stored("HIN"), std::make_pair(3, std::string("SC")));
    EXPECT_EQ(Quote->fGetRoomsHingeType(), "SC");
    EXPECT_TRUE(MainForm->rooms()->parmProblems().empty());
    for (const auto &[code, choice] : std::vector<std::pair<std::string, QString>>{
             {"HAN", "Bar Knob"}, {"HDO", "Knob"}, {"HDR", "Bar Pull"}}) {
        open(code);
        pick(choice);
        EXPECT_EQ(shown(code), choice);
    }

    EXPECT_TRUE(MainForm->rooms()->ParmSelectionComplete());
    EXPECT_TRUE(MainForm->rooms()->fIfAllRoomParmsAreGood());
    tab(pricing::PageIndex::Cabinets);
    EXPECT_EQ(currentPage(), "Cabinets");
    tab(pricing::PageIndex::Rooms);

    // A drawer front re-derives the species: the slab front leaves two, so none is chosen.
    open("DRF");
    pick("Slab Drawer Front");
    EXPECT_EQ(stored("DRF"), std::make_pair(2, std::string("S")));
    EXPECT_EQ(stored("SPC"), std::make_pair(0, std::string()));
    EXPECT_EQ(shown("SPC"), "");

    // Another quote's room shows its own choices, and back.
    const int first = Quote->fGetQuoteNo();
    const int second = addQuote("Berg");
    select(first);
    EXPECT_EQ(shown("DRF"), "Slab Drawer Front");
    EXPECT_EQ(shown("HAN"), "Bar Knob");
    select(second);
    EXPECT_EQ(shown("DRF"), "Five-Piece Drawer Front");
    EXPECT_EQ(shown("HAN"), "No Pulls");
    EXPECT_EQ(roomsWidget<QLabel>("RoomPanel")->text(), "Room 1  -  Kitchen");
}

TEST_F(RoomsJourneyTest, TheGridFillsItsPanelAndShowsWholeNamesAndChoicesOnEachScreen)
{
    newQuoteOnRoomsPage();
    chooseShakerRoom();
    QTableWidget *grid = roomsWidget<QTableWidget>("RoomParmGrid");
    const QFontMetrics metrics(grid->font());
    for (const pricing::ScreenSize screen : {pricing::ScreenSize{1024, 768}, {1600, 1000}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        MainForm->pScaleForm(screen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // Both columns together reach the grid's right edge.
        EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c : {0, 1}) {
                const QString text = grid->item(r, c)->text();
                EXPECT_GT(grid->columnWidth(c), metrics.horizontalAdvance(text))
                    << text.toStdString();
            }
        }
    }
}

// The grid fitted once in a font and again in a larger one, the same texts on the same screen:
// the second fit is to the larger font, and back in the first font to the first widths.
TEST_F(RoomsJourneyTest, TheGridIsFittedAgainInAnotherFont)
{
    newQuoteOnRoomsPage();
    chooseShakerRoom();
    QTableWidget *grid = roomsWidget<QTableWidget>("RoomParmGrid");
    const QFont first = grid->font();
    const int names = grid->columnWidth(0);
    QFont larger = first;
    larger.setPointSizeF(first.pointSizeF() * 2);
    grid->setFont(larger);
    MainForm->rooms()->ShowRoomChoices();
    const QFontMetrics metrics(larger);
    for (int r = 0; r < grid->rowCount(); ++r)
        EXPECT_GT(grid->columnWidth(0), metrics.horizontalAdvance(grid->item(r, 0)->text()))
            << grid->item(r, 0)->text().toStdString();
    grid->setFont(first);
    MainForm->rooms()->ShowRoomChoices();
    EXPECT_EQ(grid->columnWidth(0), names);
}

TEST_F(RoomsJourneyTest, AnotherStyleReDerivesTheRoomWithoutAskingAndTheIncompleteRoomIsRefused)
{
    newQuoteOnRoomsPage();
    chooseShakerRoom();
    ASSERT_TRUE(MainForm->rooms()->ParmSelectionComplete());

    // A Shaker room may be duotone: the box brings in the two-tone parameters.
    EXPECT_TRUE(roomsWidget<QCheckBox>("xbDuoTone")->isEnabled());
    roomsWidget<QCheckBox>("xbDuoTone")->click();
    EXPECT_TRUE(Quote->fGetRoomsDuoTone());
    EXPECT_GT(row("FN1"), 0);
    EXPECT_TRUE(names().contains("Two-Tone Finish 1"));
    EXPECT_EQ(shown("FN1"), "None");
    // The two-tone rows belong to this room: another quote's room has none, and back.
    const int duotone = Quote->fGetQuoteNo();
    const int plain = addQuote("Berg");
    select(duotone);
    select(plain);
    EXPECT_EQ(row("FN1"), -1);
    EXPECT_FALSE(roomsWidget<QCheckBox>("xbDuoTone")->isChecked());
    select(duotone);
    EXPECT_GT(row("FN1"), 0);
    EXPECT_TRUE(roomsWidget<QCheckBox>("xbDuoTone")->isChecked());

    open("STY");
    expectDefaults();
    pick("Raised Panel");
    m_prompts.verify();
    EXPECT_EQ(stored("STY"), std::make_pair(2, std::string("RPL")));
    EXPECT_EQ(stored("CAT"), std::make_pair(1, std::string("STD")));
    // What has one possible choice under the new style gets it; everything else is open again.
    EXPECT_EQ(stored("UPD"), std::make_pair(2, std::string("R")));
    EXPECT_EQ(stored("DRF"), std::make_pair(1, std::string("5")));
    for (const char *code : {"SPC", "CBX", "FIN", "FOP", "FSN", "DRA", "HIN", "HAN", "HDO", "HDR"})
        EXPECT_EQ(stored(code), std::make_pair(0, std::string())) << code;
    EXPECT_EQ(shown("SPC"), "");
    EXPECT_EQ(shown("UPD"), "Raised Panel");
    // A raised panel may not be duotone.
    EXPECT_FALSE(Quote->fGetRoomsDuoTone());
    EXPECT_FALSE(roomsWidget<QCheckBox>("xbDuoTone")->isEnabled());
    EXPECT_FALSE(roomsWidget<QCheckBox>("xbDuoTone")->isChecked());
    open("SPC");
    EXPECT_EQ(offered(), QStringList({"Cherry", "Oak - Red Plain", "Hickory"}));

    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameter Selection is not complete.");
    tab(pricing::PageIndex::Cabinets);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Rooms");
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameters Incomplete!\rGo to Rooms Tab and correct");
    EXPECT_FALSE(MainForm->rooms()->fIfAllRoomParmsAreGood());
    m_prompts.verify();
    // Nothing else changed.
    EXPECT_EQ(stored("STY"), std::make_pair(2, std::string("RPL")));
}

TEST_F(RoomsJourneyTest, AnotherCurrentRoomSetsTheGroupsFromItsCatalogAndRoomsAreRenumbered)
{
    m_install.catalog.withCell("AC", "CatalogChoices", "CATAbbrev", "ECS", "CustomStyleParms",
                               true);
    newQuoteOnRoomsPage();
    chooseCatalog("Corrand Full Access");
    ASSERT_TRUE(Catalog->GlobalCustomStyleParms);

    // A room without a catalog on the "Rooms" page: shown, the groups left as they are.
    Quote->AppendRoom("Bath");
    MainForm->rooms()->dbtxtRoomsRoomNoChange();
    EXPECT_EQ(roomsWidget<QLabel>("RoomPanel")->text(), "Room 2  -  Bath");
    EXPECT_EQ(shown("CAT"), "");
    EXPECT_TRUE(Catalog->GlobalCustomStyleParms);
    // Elsewhere only the groups change: all off without a catalog, else from the catalog.
    MainForm->rooms()->setParmCheck(false);
    fixtures::child<TQuoteBook>(*MainForm, "QuoteBook")
        ->setCurrentIndex(int(pricing::PageIndex::Customer));
    MainForm->rooms()->setParmCheck(true);
    MainForm->rooms()->dbtxtRoomsRoomNoChange();
    EXPECT_FALSE(Catalog->GlobalCustomStyleParms);
    EXPECT_EQ(row("CUPD"), -1);
    Quote->Rooms.first();
    MainForm->rooms()->dbtxtRoomsRoomNoChange();
    EXPECT_TRUE(Catalog->GlobalCustomStyleParms);
    EXPECT_GT(row("CUPD"), 0);

    // The first room deleted: the one left is room 1 and can no longer be deleted.
    roomsWidget<QPushButton>("btnDeleteRoom")->setEnabled(true);
    Quote->Rooms.deleteRecord();
    MainForm->rooms()->SetRoomNumbers();
    EXPECT_EQ(Quote->NoRooms(), 1);
    EXPECT_EQ(Quote->RoomNo(), "1");
    EXPECT_EQ(Quote->RoomName(), "Bath");
    EXPECT_FALSE(roomsWidget<QPushButton>("btnDeleteRoom")->isEnabled());
    EXPECT_EQ(roomsWidget<QLabel>("RoomPanel")->text(), "Room 1  -  Bath");
}

TEST_F(RoomsJourneyTest, ClickingAQuoteInTheListSetsTheGroupsFromItsRoomsCatalog)
{
    m_install.catalog.withCell("AC", "CatalogChoices", "CATAbbrev", "ECS", "CustomStyleParms",
                               true);
    startWorking();
    const int fullAccess = addQuote("Olsen");
    pricing::storeChoice(Catalog->GetParmNo("CAT"), 2);
    Quote->AppendRoom("Bath");
    const int noCatalog = addQuote("Berg");
    pricing::storeChoice(Catalog->GetParmNo("CAT"), 0);
    ASSERT_EQ(currentPage(), "Quotes");
    auto clickQuote = [this](int quoteNo) {
        const int r = int(column(0).indexOf(QString::number(quoteNo)));
        ASSERT_GE(r, 0) << quoteNo;
        QTableView *list = fixtures::child<QTableView>(*MainForm->quotes(), "QuoteManagerGrid");
        const QPoint at = list->visualRect(list->model()->index(r, 2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    };

    // Each quote's first room brings its catalog's groups; a room without a catalog turns them
    // off. "Delete Room" is offered on the quote with two rooms only.
    QWidget *rooms = MainForm->rooms();
    for (const auto &[quoteNo, groupOn] : {std::pair{fullAccess, true},
                                           {noCatalog, false},
                                           {fullAccess, true},
                                           {noCatalog, false}}) {
        SCOPED_TRACE(quoteNo);
        clickQuote(quoteNo);
        EXPECT_EQ(Quote->fGetQuoteNo(), quoteNo);
        EXPECT_EQ(roomsWidget<QLineEdit>("dbtxtRoomsRoomNo")->text(), "1");
        EXPECT_EQ(Catalog->GlobalCustomStyleParms, groupOn);
        EXPECT_EQ(roomsWidget<QPushButton>("btnDeleteRoom")->isEnabledTo(rooms), groupOn);
    }
}

TEST_F(RoomsJourneyTest, TheGridAnswersEnterEscapeAndCtrlTabFromTheKeyboard)
{
    newQuoteOnRoomsPage();
    QTableWidget *grid = roomsWidget<QTableWidget>("RoomParmGrid");
    QListWidget *list = roomsWidget<QListWidget>("ParmChoiceList");
    // Enter on the style's row: the highlighted item of the list it opens.
    auto enterOnStyle = [&] {
        grid->setFocus();
        grid->setCurrentCell(row("STY"), 1);
        QTest::keyClick(grid, Qt::Key_Return);
        return list->isHidden() ? QString("<hidden>") : list->currentItem()->text();
    };

    // Without a choice the first item is highlighted; Escape takes nothing.
    EXPECT_EQ(enterOnStyle(), "Shaker");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(stored("STY"), std::make_pair(0, std::string()));

    // Down and Enter take the next item; opened again, the list shows it highlighted.
    enterOnStyle();
    QTest::keyClick(list, Qt::Key_Down);
    expectDefaults();
    QTest::keyClick(list, Qt::Key_Return);
    m_prompts.verify();
    EXPECT_EQ(shown("STY"), "Raised Panel");
    EXPECT_EQ(enterOnStyle(), "Raised Panel");
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(shown("STY"), "Raised Panel");

    // Ctrl+Tab from the grid is a page change: the incomplete room keeps the page.
    grid->setFocus();
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameter Selection is not complete.");
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Rooms");
}

TEST_F(RoomsJourneyTest, NewQuoteFromAnIncompleteRoomKeepsTheRoomAndStartsNothing)
{
    newQuoteOnRoomsPage();
    const int headers = Quote->Headers.recordCount();
    m_prompts.expectMessage(ui::MessageKind::Information,
                            "Room Parameter Selection is not complete.");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(currentPage(), "Rooms");
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "AcceptBtn")->isEnabled());
    EXPECT_FALSE(fixtures::child<QPushButton>(*MainForm, "CancelBtn")->isEnabled());
    EXPECT_TRUE(fixtures::child<QPushButton>(*MainForm, "NewQuoteBtn")->isEnabled());
    EXPECT_EQ(Quote->Headers.recordCount(), headers);
}

TEST_F(RoomsJourneyTest, TheRoomNameAndCabinetGridsCarryTheirColumnTitles)
{
    newQuoteOnRoomsPage();
    const auto titles = [](const QTableWidget *grid) {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << (grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text()
                                                  : QString("<none>"));
        return out;
    };
    EXPECT_EQ(titles(roomsWidget<QTableWidget>("RoomNameGrid")), QStringList({"No", " Room Name"}));
    const auto *cabinets = MainForm->findChild<QTableWidget *>("CabinetGrid");
    ASSERT_NE(cabinets, nullptr);
    EXPECT_EQ(titles(cabinets),
              QStringList({"No.", "Qty", "Part Name", "FinishSide", "HngSide", "BlnSide", "Mods"}));
}

TEST_F(RoomsJourneyTest, TheTitleRowIsNeverCurrentAndCtrlPageKeysTurnThePage)
{
    newQuoteOnRoomsPage();
    QTableWidget *grid = roomsWidget<QTableWidget>("RoomParmGrid");
    // Keys that reach the top of the grid stop at the first parameter, "Door Style".
    for (const auto &[key, modifiers] :
         std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{{Qt::Key_Home, Qt::ControlModifier},
                                                                {Qt::Key_PageUp, Qt::NoModifier},
                                                                {Qt::Key_Up, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(int(key) | int(modifiers)).toString().toStdString());
        grid->setFocus();
        grid->setCurrentCell(row("FSN"), 1);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(grid, key, modifiers);
        EXPECT_EQ(grid->currentRow(), 1);
    }
    // Ctrl+PgDn and Ctrl+PgUp in the grid are page changes: the incomplete room keeps the page
    // and the grid's row stays where it was.
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp}) {
        grid->setFocus();
        grid->setCurrentCell(row("FSN"), 1);
        m_prompts.expectMessage(ui::MessageKind::Information,
                                "Room Parameter Selection is not complete.");
        QTest::keyClick(grid, key, Qt::ControlModifier);
        m_prompts.verify();
        EXPECT_EQ(currentPage(), "Rooms");
        EXPECT_EQ(grid->currentRow(), row("FSN"));
    }
}

// The dealer's list holds names, yet the box starts empty, as "&Add Room" starts grey; a
// name taken from the list offers the buttons.
TEST_F(RoomsJourneyTest, TheNameBoxStartsEmptyWhileAddRoomIsGrey)
{
    newQuoteOnRoomsPage();
    addRoom("Bath");
    // The Quotes page's "Room Ct" reads the count the "Rooms" page shows.
    EXPECT_EQ(fixtures::child<QLabel>(*MainForm, "lblRoomCt")->text(), "2");
    EXPECT_EQ(roomsWidget<QLabel>("dbtxtRoomCount")->text(), "2");
    // The next start loads the list with "Bath" in it.
    pricing::destroyModules();
    start();
    doubleClickDisclaimer();
    tab(pricing::PageIndex::Rooms);
    ASSERT_GT(roomsWidget<QComboBox>("RoomAddBox")->count(), 0);
    EXPECT_EQ(roomsWidget<QComboBox>("RoomAddBox")->currentText(), "");
    // Two rooms: with the box empty only "&Delete Room" is offered.
    EXPECT_EQ(buttons(), (std::vector<bool>{false, false, true}));
    roomsWidget<QComboBox>("RoomAddBox")->setFocus();
    QTest::keyClick(roomsWidget<QComboBox>("RoomAddBox"), Qt::Key_Down);
    EXPECT_EQ(roomsWidget<QComboBox>("RoomAddBox")->currentText(),
              roomsWidget<QComboBox>("RoomAddBox")->itemText(0));
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, false}));
}

// A stored row height holds from the lowest the dialog offers: 13 opens as 13 at the next
// start, and Down stops at 12.
TEST_F(RoomsJourneyTest, AStoredRowHeightOfThirteenOpensAsThirteenAndGoesDownToTwelve)
{
    newQuoteOnRoomsPage();
    Quote->pSetDealerRoomParmHeight(13);
    pricing::destroyModules();
    start();
    doubleClickDisclaimer();
    EXPECT_EQ(roomsWidget<QTableWidget>("RoomParmGrid")->rowHeight(1), 13);
    m_prompts.expectDialog("RoomsRowHeightAdjust", [&](QDialog &d) {
        auto &dialog = static_cast<TRoomsRowHeightAdjust &>(d);
        dialog.show();
        EXPECT_EQ(fixtures::child<QLabel>(dialog, "lblGridSize")->text(), "13");
        clickButton(dialog, "btnDown");
        clickButton(dialog, "btnDown");
        EXPECT_EQ(fixtures::child<QLabel>(dialog, "lblGridSize")->text(), "12");
        clickButton(dialog, "btnOK");
        return dialog.result();
    });
    roomsWidget<QAction>("AdjustGridSize1")->trigger();
    m_prompts.verify();
    Quote->Dealer.refresh();
    EXPECT_EQ(Quote->fGetDealerRoomParmHeight(), 12);
}

} // namespace
