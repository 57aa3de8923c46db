// The left of the "Rooms" page: the name box with its dealer's list of room names, adding,
// renaming and deleting rooms, the grid of the quote's rooms and the room count.

#include "pricing/pages/rooms/rooms_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/change_notices.h"
#include "pricing/base/column_fit.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// RoomName is a Char 20 column.
constexpr int kRoomNameLength = 20;

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

bool haveRoom()
{
    return Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty();
}

// The room grid selects whole rows, so Home and End go to the first and the last room (a
// table view would only move between the columns of the row).
class RoomGridHomeEnd : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Home && key != Qt::Key_End)
            return false;
        auto *grid = static_cast<QTableWidget *>(watched);
        if (grid->rowCount() > 0)
            grid->setCurrentCell(key == Qt::Key_Home ? 0 : grid->rowCount() - 1,
                                 std::max(grid->currentColumn(), 0));
        return true;
    }
};

} // namespace

namespace pricing {

void RoomsPage::buildRoomList(QBoxLayout *left)
{
    RoomAddBox = new QComboBox(this);
    RoomAddBox->setObjectName("RoomAddBox");
    RoomAddBox->setEditable(true);
    RoomAddBox->setInsertPolicy(QComboBox::NoInsert);
    RoomAddBox->setMaxVisibleItems(10);
    RoomAddBox->setToolTip("Type or Select a Room Name.");
    RoomAddBox->lineEdit()->setMaxLength(kRoomNameLength);
    left->insertWidget(0, RoomAddBox);

    auto *buttons = new QHBoxLayout;
    AddRoomBtn = new QPushButton("&Add Room", this);
    AddRoomBtn->setObjectName("AddRoomBtn");
    AddRoomBtn->setEnabled(false);
    ChangeRoomBtn = new QPushButton("&Change Room Name", this);
    ChangeRoomBtn->setObjectName("ChangeRoomBtn");
    ChangeRoomBtn->setEnabled(false);
    buttons->addWidget(AddRoomBtn);
    buttons->addWidget(ChangeRoomBtn);
    left->insertLayout(1, buttons);

    RoomNameGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RoomNameGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RoomNameGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RoomNameGrid->verticalHeader()->hide();
    RoomNameGrid->installEventFilter(new RoomGridHomeEnd(RoomNameGrid));
    RoomNameGrid->setColumnWidth(0, 30);
    RoomNameGrid->setColumnWidth(1, 165);

    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel("Room Count", this));
    dbtxtRoomCount = new QLabel(this);
    dbtxtRoomCount->setObjectName("dbtxtRoomCount");
    dbtxtRoomCount->setStyleSheet("color: red; font-weight: bold;");
    count->addWidget(dbtxtRoomCount);
    count->addStretch(1);
    left->addLayout(count);

    pricing::connectGuarded(RoomAddBox, &QComboBox::editTextChanged, this,
                            [this] { RoomAddBoxChange(); });
    pricing::connectGuarded(AddRoomBtn, &QPushButton::clicked, this, [this] { AddRoomBtnClick(); });
    pricing::connectGuarded(ChangeRoomBtn, &QPushButton::clicked, this,
                            [this] { ChangeRoomBtnClick(); });
    pricing::connectGuarded(btnDeleteRoom, &QPushButton::clicked, this,
                            [this] { DelRoomBtnClick(); });
    // The room the grid highlights is the current room, however the dealer moved there: a
    // click, the arrow keys, Home and End, or typing a room's number.
    pricing::connectGuarded(RoomNameGrid, &QTableWidget::currentCellChanged, this,
                            [this](int row, int, int previous) {
                                if (row != previous)
                                    RoomNameGridClick(row);
                            });
    // The box's own list and line edit are parts of the box: only a focus that leaves all of
    // them counts as leaving it.
    pricing::connectGuarded(
        qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            auto inBox = [this](QWidget *w) {
                return w && (w == RoomAddBox || RoomAddBox->isAncestorOf(w) ||
                             (RoomAddBox->view() && RoomAddBox->view()->isAncestorOf(w)));
            };
            if (inBox(old) && !inBox(now))
                RoomAddBoxExit(now);
        });
}

void RoomsPage::keepRoomNameColumns()
{
    keepColumnFractions(RoomNameGrid, {0.13, 0.72});
}

void RoomsPage::enableDeleteRoom()
{
    btnDeleteRoom->setEnabled(haveRoom() && Quote->NoRooms() > 1);
}

void RoomsPage::RoomAddBoxChange()
{
    const bool typed = !RoomAddBox->currentText().isEmpty();
    AddRoomBtn->setEnabled(typed);
    ChangeRoomBtn->setEnabled(typed);
    btnDeleteRoom->setEnabled(!typed && haveRoom() && Quote->NoRooms() > 1);
}

void RoomsPage::RoomAddBoxExit(QWidget *now)
{
    if (now && (now == AddRoomBtn || now == ChangeRoomBtn))
        return;
    // Emptying the box disables both buttons and offers "&Delete Room" again.
    RoomAddBox->setEditText("");
    enableDeleteRoom();
}

void RoomsPage::pClearRoomNames()
{
    const QSignalBlocker block(RoomAddBox);
    RoomAddBox->clear();
}

void RoomsPage::pLoadRoomNames()
{
    pClearRoomNames();
    const QSignalBlocker block(RoomAddBox);
    for (const std::string &name : Quote->fLoadRoomNames())
        RoomAddBox->addItem(QString::fromStdString(name));
    // The box starts empty, as "&Add Room" does disabled: a name shown there would look ready
    // to add while the button stays grey.
    RoomAddBox->setCurrentIndex(-1);
    RoomAddBox->setEditText("");
}

void RoomsPage::AddRoomBtnClick()
{
    const std::string name = RoomAddBox->currentText().toStdString();
    if (name.empty())
        return;
    Quote->AppendRoom(name);
    Quote->AppendRoomName(name);
    // The reloaded box is empty: the buttons follow it as they follow the dealer's typing.
    pLoadRoomNames();
    RoomAddBoxChange();

    // The new room starts in the first catalog the dealer may use. Without one it stays
    // without a catalog and every group off: there is no catalog row to read them from.
    const int parm = Catalog->GetParmNo("CAT");
    const int choice = Catalog->fGetFirstAvailableCatalog();
    if (parm > 0)
        storeChoice(parm, choice);
    if (choice > 0)
        setGroupsFromCatalog();
    else
        setGroupsOff();
    CheckParms("CAT");
    Quote->pUpdateRoomCount();
    showDefaultsSelected();
}

void RoomsPage::ChangeRoomBtnClick()
{
    const std::string name = RoomAddBox->currentText().toStdString();
    if (name.empty() || !haveRoom())
        return;
    Quote->pChangeRoomName(name);
    RoomAddBox->setEditText("");
    ShowRoomChoices();
}

void RoomsPage::DelRoomBtnClick()
{
    if (!haveRoom())
        return;
    if (ui::prompts().confirm("  Delete " + Quote->RoomName() + " ?") == ui::Answer::No)
        return;
    // Deleting, renumbering and the header's count are one transaction in the store.
    Quote->pQuoteDeleteRoom();
    SetRoomNumbers();
}

void RoomsPage::pShowRoomNames()
{
    // Both read-outs of the header's room count, this page's and the Quotes page's, follow
    // every change of the rooms.
    const bool header = Quote->Headers.isOpen() && !Quote->Headers.isEmpty();
    const QString count =
        header ? QString::fromStdString(Quote->Headers.field("RoomCount").asString()) : QString();
    dbtxtRoomCount->setText(count);
    m_notices.showRoomCount(count.toStdString());
    const QSignalBlocker block(RoomNameGrid);
    RoomNameGrid->setRowCount(0);
    if (!haveRoom())
        return;
    db::Table &rooms = Quote->Rooms;
    const std::int64_t current = rooms.bookmark();
    int currentRow = 0;
    for (rooms.first(); !rooms.eof(); rooms.next()) {
        const int row = RoomNameGrid->rowCount();
        RoomNameGrid->insertRow(row);
        RoomNameGrid->setItem(
            row, 0, readOnlyCell(QString::fromStdString(rooms.field("RoomNo").asString())));
        RoomNameGrid->setItem(
            row, 1, readOnlyCell(QString::fromStdString(rooms.field("RoomName").asString())));
        if (rooms.bookmark() == current)
            currentRow = row;
    }
    rooms.gotoBookmark(current);
    // The current cell is the room's name, so a name typed in the grid finds its room.
    RoomNameGrid->setCurrentCell(currentRow, 1);
}

void RoomsPage::RoomNameGridClick(int row)
{
    if (!haveRoom() || row < 0)
        return;
    const QTableWidgetItem *no = RoomNameGrid->item(row, 0);
    if (!no)
        return;
    // Rows are numbered 1..n by RoomId and RoomNo alike.
    Quote->Rooms.findKey({db::Value(Quote->fGetQuoteNo()), db::Value(no->text().toInt())});
    ShowRoomChoices();
}

} // namespace pricing
