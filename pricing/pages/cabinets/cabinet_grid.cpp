// The "Cabinets" page's part grid: the parts of the current room with their side texts and
// colours, the page header with the room navigator, and the buttons beside the grid: quantity,
// sides, delete, order within the room, the move to another room, replacement reasons, add-ons
// and the custom-part buttons. Every command writes through the quote store at once and the
// grid is read again after it.

#include "pricing/pages/cabinets/cabinets_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricecalc/part_display.h"
#include "pricecalc/quiet_prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/cabinets/custom_dims_dialog.h"
#include "pricing/pages/cabinets/grid_dialogs.h"
#include "pricing/pages/cabinets/grid_rules.h"
#include "pricing/pages/cabinets/part_colours.h"
#include "quotes/quote.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using pricing::connectGuarded;

// The grid's seven columns in display order. ColFinish to ColBlind must stay next to each other,
// because sideColumnOf indexes kSideColumns by their offset.
enum Column { ColNo, ColQty, ColName, ColFinish, ColHinge, ColBlind, ColMods };
// The part type that pmnuMoveCabinettoaDifferentRoomClick refuses to move to another room.
constexpr int kCustomCabinet = 100;

// The store's side fields, in the order of the FinishSide, HngSide and BlnSide columns.
const char *const kSideColumns[] = {"FinishSType", "HingeSType", "BlindSType"};

// The side column of a grid column, null for the others.
const char *sideColumnOf(int column)
{
    // For example, ColHinge (4) gives kSideColumns[4 - 3], "HingeSType"; Part Name (2) or Mods (6)
    // gives null.
    if (column >= ColFinish && column <= ColBlind)
        return kSideColumns[column - ColFinish];
    return nullptr;
}

bool haveRoom()
{
    // A closed or empty Rooms table counts as no room, so callers return before they read the
    // current room's fields.
    return Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty();
}

bool haveParts()
{
    return haveRoom() && Quote->NoParts() > 0;
}

// The catalog on the room's style and box construction, as the side rules judge a part.
void positionOnCurrentRoom()
{
    // Value-initialised, so the fields not set here start at zero.
    catalog::RoomChoices room{};
    room.style = Quote->StyleNo();
    room.box = Quote->fGetCurrRoomParmNo("CBX");
    pricing::positionOnRoom(room);
}

// A sized custom part (square inch, square foot, metric) by its own type.
bool sizedPart()
{
    // Judged on the current part in the quote store, not on the catalog. A custom cabinet is
    // excluded even when a sized part type also holds.
    return !Quote->fCustomCabinet() &&
           (Quote->fCustomPartTypeSqInch() || Quote->fCustomPartTypeSqFeet() ||
            Quote->fCustomPartTypeMetric());
}

// The keys of the grid.
class GridKeys : public QObject
{
public:
    explicit GridKeys(pricing::CabinetsPage *page) : QObject(page), m_page(page) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Space and q/Q are taken before the table sees them. Space then does not start an edit
        // (AnyKeyPressed), and q is not typed into the Qty cell; every other key goes on to the
        // grid.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Space || text == "q" || text == "Q") {
            // Space is passed as 32 and a letter as its Unicode code, the values
            // CabinetGridKeyPress compares with.
            const int code = key->key() == Qt::Key_Space ? 32 : text.at(0).unicode();
            pricing::runGuarded([this, code] { m_page->CabinetGridKeyPress(code); });
            // Returning true consumes the key.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    pricing::CabinetsPage *m_page;
};

// The editor of the Qty cell: digits only. The typed text is held until the editor has
// closed, so the grid is read again only once the view is done with the cell.
class QtyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName("CabQtyEdit");
        // Zero to five digits are accepted; an empty text passes here and is ignored by
        // CabQtyTyped.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), edit));
        return edit;
    }
    void setModelData(QWidget *editor, QAbstractItemModel *,
                      const QModelIndex &index) const override
    {
        // The model is left untouched. The row's part number is read from its No. cell now,
        // because the rows may be rebuilt before the typed text is applied.
        m_typed = Typed{index.siblingAtColumn(ColNo).data().toInt(),
                        static_cast<QLineEdit *>(editor)->text()};
    }

    struct Typed
    {
        int partId;
        QString text;
    };
    // What was typed and confirmed, once.
    std::optional<Typed> take() { return std::exchange(m_typed, std::nullopt); }

private:
    // Mutable because setModelData is a const override.
    mutable std::optional<Typed> m_typed;
};

// colour is a style-sheet colour name. The button is parented to page, so the page deletes it.
QPushButton *gridButton(QWidget *page, const char *name, const char *caption,
                        const char *hint = nullptr, const char *colour = nullptr)
{
    auto *b = new QPushButton(caption, page);
    b->setObjectName(name);
    if (hint)
        b->setToolTip(hint);
    if (colour)
        b->setStyleSheet(QString("QPushButton { background: %1; }").arg(colour));
    return b;
}

QLineEdit *readOnlyEdit(QWidget *page, const char *name)
{
    auto *e = new QLineEdit(page);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QToolButton *arrow(QWidget *parent, const char *name, Qt::ArrowType type)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(type);
    return b;
}

} // namespace

namespace pricing {

// Builds the right side of the page into right: the header row, the reason row, the dimension
// label, then the grid and its column of buttons. It also creates the grid's dialogs and connects
// every handler. The other methods here use these widgets, so this must run before them.
void CabinetsPage::buildCabinetGrid(QVBoxLayout *right)
{
    auto *header = new QHBoxLayout;
    DBEdit1 = readOnlyEdit(this, "DBEdit1");
    DBEdit1->setMaximumWidth(40);
    DBEdit2 = readOnlyEdit(this, "DBEdit2");
    RoomNavigator = new QWidget(this);
    RoomNavigator->setObjectName("RoomNavigator");
    auto *nav = new QHBoxLayout(RoomNavigator);
    nav->setContentsMargins(0, 0, 0, 0);
    QToolButton *prior = arrow(RoomNavigator, "RoomNavigatorPrior", Qt::LeftArrow);
    QToolButton *next = arrow(RoomNavigator, "RoomNavigatorNext", Qt::RightArrow);
    nav->addWidget(prior);
    nav->addWidget(next);
    txtStyleName = readOnlyEdit(this, "txtStyleName");
    header->addWidget(DBEdit1);
    header->addWidget(DBEdit2, 1);
    header->addWidget(RoomNavigator);
    header->addWidget(txtStyleName, 1);
    right->addLayout(header);
    auto *reasons = new QHBoxLayout;
    lblPONC = new QLabel("Replacement Reason", this);
    lblPONC->setObjectName("lblPONC");
    dbcPONC = readOnlyEdit(this, "dbcPONC");
    reasons->addWidget(lblPONC);
    reasons->addWidget(dbcPONC, 1);
    right->addLayout(reasons);
    lblDimensions = new QLabel(this);
    lblDimensions->setObjectName("lblDimensions");
    right->addWidget(lblDimensions);

    auto *middle = new QHBoxLayout;
    // Starts with no rows; pRefreshCabinetGrid fills them.
    CabinetGrid = new QTableWidget(0, 7, this);
    CabinetGrid->setObjectName("CabinetGrid");
    // Columns without a title of their own show their field's name.
    CabinetGrid->setHorizontalHeaderLabels(
        {"No.", "Qty", "Part Name", "FinishSide", "HngSide", "BlnSide", "Mods"});
    // Pixel widths, one for each column in Column order.
    const int widths[] = {28, 28, 136, 58, 57, 57, 38};
    for (int c = 0; c < 7; ++c)
        CabinetGrid->setColumnWidth(c, widths[c]);
    // Only the Qty cell is editable (by typing, F2 or a double click).
    CabinetGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // Parented to the grid, so the grid deletes it; it edits only the Qty column.
    auto *qtyDelegate = new QtyDelegate(CabinetGrid);
    CabinetGrid->setItemDelegateForColumn(ColQty, qtyDelegate);
    CabinetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CabinetGrid->verticalHeader()->hide();
    CabinetGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    CabSelectedPopupMenu = new QMenu(CabinetGrid);
    CabSelectedPopupMenu->setObjectName("CabSelectedPopupMenu");
    pmnuMoveCabinettoaDifferentRoom =
        CabSelectedPopupMenu->addAction("Move Cabinet to a Different Room");
    pmnuMoveCabinettoaDifferentRoom->setObjectName("pmnuMoveCabinettoaDifferentRoom");
    middle->addWidget(CabinetGrid, 1);

    auto *buttons = new QVBoxLayout;
    // Two arrow buttons stacked in one widget act as the quantity spin.
    CabQtyBtn = new QWidget(this);
    CabQtyBtn->setObjectName("CabQtyBtn");
    CabQtyBtn->setToolTip("Increase/Decrease the Quantity.");
    auto *spin = new QVBoxLayout(CabQtyBtn);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    QToolButton *up = arrow(CabQtyBtn, "CabQtyBtnUp", Qt::UpArrow);
    QToolButton *down = arrow(CabQtyBtn, "CabQtyBtnDown", Qt::DownArrow);
    spin->addWidget(up);
    spin->addWidget(down);
    lblQty = new QLabel("&Qty", this);
    lblQty->setObjectName("lblQty");
    // The &Qty mnemonic moves focus to the up arrow.
    lblQty->setBuddy(up);
    buttons->addWidget(lblQty);
    buttons->addWidget(CabQtyBtn, 0, Qt::AlignLeft);
    FinSideBtn = gridButton(this, "FinSideBtn", "&FinishSide");
    HingeSideBtn = gridButton(this, "HingeSideBtn", "&HingeSide");
    BlindSideBtn = gridButton(this, "BlindSideBtn", "&BlindSide");
    CabModifyBtn = gridButton(this, "CabModifyBtn", "&Modify");
    CabDelBtn = gridButton(this, "CabDelBtn", "&Delete");
    btnERD = gridButton(this, "btnERD", "E.R.D.", "Enter Replacement Data", "red");
    btnAddOns = gridButton(this, "btnAddOns", "&Add Ons");
    btnModifyCustomCabinet =
        gridButton(this, "btnModifyCustomCabinet", "M.C.C.", " Modify Custom Cabinet", "yellow");
    for (QPushButton *b : {FinSideBtn, HingeSideBtn, BlindSideBtn, CabModifyBtn, CabDelBtn, btnERD,
                           btnAddOns, btnModifyCustomCabinet})
        buttons->addWidget(b);
    auto *moveLabel = new QLabel("Move Part", this);
    buttons->addWidget(moveLabel);
    btnMovePartUp = gridButton(this, "btnMovePartUp", "Up");
    btnMovePartDown = gridButton(this, "btnMovePartDown", "Down");
    buttons->addWidget(btnMovePartUp);
    buttons->addWidget(btnMovePartDown);
    btnModifyCustomOrderedDoors = gridButton(this, "btnModifyCustomOrderedDoors", "M.C.D.D.",
                                             "Modify Custom Dimension Doors, etc", "lime");
    buttons->addWidget(btnModifyCustomOrderedDoors);
    buttons->addStretch(1);
    middle->addLayout(buttons);
    right->addLayout(middle, 1);
    // A hidden edit that serves as a change signal. selectCurrentPartRow writes the current
    // quote/room/part key into it, and its textChanged runs dbPartTypeChange.
    dbPartType = new QLineEdit(this);
    dbPartType->setObjectName("dbPartType");
    dbPartType->hide();
    // The replacement and custom-part controls start hidden. pShowReplacementControls and
    // dbPartTypeChange show them when the order or the part calls for it.
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnERD, lblPONC, dbcPONC, lblDimensions,
                                          btnModifyCustomOrderedDoors, btnModifyCustomCabinet})
        w->hide();

    // The add-ons dialog refreshes the style name through the first callback, and the workstation
    // adjusts its forms through the second.
    dlgAddOns = new TdlgAddOns(
        this, [this] { pUpdatetxtStyleName(); },
        [this](QWidget *form) { m_workstation.FormAdjust(form); });
    m_workstation.FormAdjust(dlgAddOns);
    dlgReplace = new TdlgReplace(this);
    SelectARoom = new TSelectARoom(this);
    m_workstation.FormAdjust(SelectARoom);
    dlgMtlDoorInsert = new TdlgMtlDoorInsert(this);
    dlgDimensions = new TdlgDimensions(this, dlgMtlDoorInsert);

    connectGuarded(CabinetGrid, &QTableWidget::cellDoubleClicked, this,
                   [this] { CabinetGridDblClick(); });
    connectGuarded(CabinetGrid, &QTableWidget::cellClicked, this,
                   [this] { CabinetGridCellClick(); });
    // The store follows the grid's current row however it moves: clicks, arrow keys.
    connectGuarded(CabinetGrid, &QTableWidget::currentCellChanged, this,
                   [this](int row, int, int previous) {
                       // Ignores moves within the same row (a column change) and the -1 row of an
                       // emptied grid.
                       if (row == previous || row < 0)
                           return;
                       const QTableWidgetItem *no = CabinetGrid->item(row, ColNo);
                       if (!no || !haveRoom())
                           return;
                       // The Parts key is quote number, room id and the part number read from the
                       // row's No. cell.
                       Quote->Parts.findKey(
                           {Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), no->text().toInt()});
                       // Also refreshes the reason text and the custom-part buttons for the new
                       // part.
                       selectCurrentPartRow();
                   });
    connectGuarded(dbPartType, &QLineEdit::textChanged, this, [this] { dbPartTypeChange(); });
    connectGuarded(CabinetGrid, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &at) {
                       CabSelectedPopupMenu->popup(CabinetGrid->viewport()->mapToGlobal(at));
                   });
    connectGuarded(pmnuMoveCabinettoaDifferentRoom, &QAction::triggered, this,
                   [this] { pmnuMoveCabinettoaDifferentRoomClick(); });
    // After the view's own handling: the editor is closed when the grid is read again.
    connectGuarded(qtyDelegate, &QAbstractItemDelegate::closeEditor, this, [this, qtyDelegate] {
        // take() empties the delegate, so a commit is applied once. An editor closed without a
        // commit (Escape) never reaches setModelData and applies nothing.
        if (const auto typed = qtyDelegate->take())
            CabQtyTyped(typed->partId, typed->text.toStdString());
    });
    connectGuarded(up, &QToolButton::clicked, this, [this] { CabQtyBtnUpClick(); });
    connectGuarded(down, &QToolButton::clicked, this, [this] { CabQtyBtnDownClick(); });
    connectGuarded(FinSideBtn, &QPushButton::clicked, this, [this] { FinSideBtnClick(); });
    connectGuarded(HingeSideBtn, &QPushButton::clicked, this, [this] { HingeSideBtnClick(); });
    connectGuarded(BlindSideBtn, &QPushButton::clicked, this, [this] { BlindSideBtnClick(); });
    connectGuarded(CabDelBtn, &QPushButton::clicked, this, [this] { CabDelBtnClick(); });
    connectGuarded(btnMovePartUp, &QPushButton::clicked, this, [this] { btnMovePartUpClick(); });
    connectGuarded(btnMovePartDown, &QPushButton::clicked, this,
                   [this] { btnMovePartDownClick(); });
    connectGuarded(btnERD, &QPushButton::clicked, this, [this] { btnERDClick(); });
    connectGuarded(btnAddOns, &QPushButton::clicked, this, [this] { btnAddOnsClick(); });
    connectGuarded(btnModifyCustomOrderedDoors, &QPushButton::clicked, this,
                   [this] { btnModifyCustomOrderedDoorsClick(); });
    connectGuarded(btnModifyCustomCabinet, &QPushButton::clicked, this,
                   [this] { btnModifyCustomCabinetClick(); });
    connectGuarded(prior, &QToolButton::clicked, this, [this] {
        if (!haveRoom())
            return;
        // The Rooms table moves first, so that RoomNavigatorClick redraws the page for the new
        // room.
        Quote->Rooms.prior();
        RoomNavigatorClick(false);
    });
    connectGuarded(next, &QToolButton::clicked, this, [this] {
        if (!haveRoom())
            return;
        Quote->Rooms.next();
        RoomNavigatorClick(true);
    });
    // The page owns the filter as its parent.
    CabinetGrid->installEventFilter(new GridKeys(this));
}

// --- the grid -----------------------------------------------------------------------------------

void CabinetsPage::pRefreshCabinetGrid()
{
    // Blocked so that clearing and refilling does not fire currentCellChanged and move the store's
    // current part part-way through the loop.
    const QSignalBlocker block(CabinetGrid);
    // The column the dealer is on stays current: space toggles the same side again.
    m_gridColumn = std::max(CabinetGrid->currentColumn(), 0);
    CabinetGrid->setRowCount(0);
    const bool room = haveRoom();
    DBEdit1->setText(room ? QString::fromStdString(Quote->RoomNo()) : "");
    DBEdit2->setText(room ? QString::fromStdString(Quote->RoomName()) : "");
    // When there is no room, or Parts is being edited or inserted, the grid stays empty and the
    // custom-part controls are reset.
    if (!room || Quote->Parts.state() != db::Table::State::Browse) {
        dbPartType->clear();
        dbPartTypeChange();
        return;
    }
    db::Table &parts = Quote->Parts;
    // The part to return to after the loop has walked the table; 0 when the room has no parts.
    const int current = parts.isEmpty() ? 0 : Quote->fGetPartIdInteger();

    // The room's inputs for the colours of the part names; none when reading them would
    // prompt: a grid is drawn plainly rather than with an error box.
    std::optional<pricecalc::RoomInputs> inputs;
    {
        pricecalc::QuietScope quiet;
        try {
            pricecalc::RoomInputs r = pricecalc::gatherRoomInputs(*Catalog, *Quote);
            if (!quiet.spoke())
                inputs = std::move(r);
        } catch (const std::exception &) {
        }
    }
    // The side texts below are read against the current room's style and box construction.
    positionOnCurrentRoom();
    QFont bold = CabinetGrid->font();
    bold.setBold(true);
    // This loop moves the Parts cursor; it is restored after the loop.
    for (parts.first(); !parts.eof(); parts.next()) {
        const int row = CabinetGrid->rowCount();
        CabinetGrid->insertRow(row);
        const std::string name = Quote->PartName();
        const QString cells[] = {QString::fromStdString(Quote->fGetPartId()),
                                 QString::number(Quote->PartQty()),
                                 QString::fromStdString(name),
                                 QString::fromStdString(Quote->GetSideString("FinishSType")),
                                 QString::fromStdString(Quote->GetSideString("HingeSType")),
                                 QString::fromStdString(Quote->GetSideString("BlindSType")),
                                 QString::number(parts.field("ModCount").asInt())};
        for (int c = 0; c < 7; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Every cell except Qty loses ItemIsEditable, so typing or double-clicking on it opens
            // no editor.
            if (c != ColQty)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // A side still to be chosen reads "Choose" and is shown white on red.
            if (sideColumnOf(c) && cells[c] == "Choose") {
                item->setForeground(Qt::white);
                item->setBackground(Qt::red);
            }
            CabinetGrid->setItem(row, c, item);
        }
        if (inputs) {
            const pricecalc::PartColour colour = pricecalc::fPartColour(*Catalog, *inputs, name);
            // coloursOf gives a foreground/background pair, or nothing when the part keeps the
            // grid's default colours.
            if (const auto colours = pricing::coloursOf(colour)) {
                QTableWidgetItem *item = CabinetGrid->item(row, ColName);
                item->setForeground(colours->first);
                item->setBackground(colours->second);
                item->setFont(bold);
            }
        }
    }
    // The colouring moved the catalog: it stands on the room again for what follows.
    positionOnCurrentRoom();
    // Returns to the part that was current before the refresh; with 0 (no parts), the table goes
    // to its first row.
    if (current > 0)
        parts.findKey({Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), current});
    else
        parts.first();
    selectCurrentPartRow();
}

void CabinetsPage::selectCurrentPartRow()
{
    const bool any = haveParts();
    const QString id = any ? QString::fromStdString(Quote->fGetPartId()) : QString();
    // The row is found by matching its No. text with the store's current part id; with no parts
    // the id is empty and no row matches.
    for (int row = 0; row < CabinetGrid->rowCount(); ++row)
        if (CabinetGrid->item(row, ColNo)->text() == id) {
            const QSignalBlocker block(CabinetGrid);
            const int column = CabinetGrid->currentColumn();
            // Keeps the column the user is on. Right after a rebuild the grid has no current
            // column, so the column saved by pRefreshCabinetGrid is used, and space toggles the
            // same side again.
            CabinetGrid->setCurrentCell(row, column >= 0 ? column : m_gridColumn);
        }
    dbcPONC->setText(any ? QString::fromStdString(Quote->fGetPONC()) : "");
    // Every change of the current part, also to another room's part of the same number,
    // refreshes the custom-part buttons.
    const QString key =
        any ? QString("%1/%2/%3").arg(Quote->fGetQuoteNo()).arg(Quote->fGetRoomIdInteger()).arg(id)
            : QString();
    // setText with an unchanged text emits no textChanged, so dbPartTypeChange is called directly
    // in that case.
    if (dbPartType->text() == key)
        dbPartTypeChange();
    else
        dbPartType->setText(key);
}

void CabinetsPage::CabinetGridDblClick()
{
    pCabinetSelectionRequest();
}

void CabinetsPage::CabinetGridKeyPress(int Key)
{
    // 32 is the code GridKeys passes for space.
    if (Key == 32)
        pCabinetSelectionRequest();
    else if (Key == 'Q' || Key == 'q')
        pQuantityOverride();
}

void CabinetsPage::CabinetGridCellClick()
{
    dbPartTypeChange();
}

std::string CabinetsPage::dimensionsText()
{
    // The unit follows the part's type: metric parts are in millimetres, all others in inches.
    return Quote->fBuildDeminsionDescription() +
           (Quote->fCustomPartTypeMetric() ? "  Millimeters  (W x H)" : "  Inches  (W x H)");
}

// Shows the dimension label and the M.C.D.D. button only for a sized part, and the M.C.C. button
// only for a custom cabinet. All of them go when the room has no parts.
void CabinetsPage::dbPartTypeChange()
{
    const bool any = haveParts();
    const bool sized = any && sizedPart();
    const bool custom = any && Quote->fCustomCabinet();
    lblDimensions->setText(sized ? QString::fromStdString(dimensionsText()) : "");
    lblDimensions->setVisible(sized);
    btnModifyCustomOrderedDoors->setVisible(sized);
    btnModifyCustomOrderedDoors->setEnabled(sized);
    btnModifyCustomCabinet->setVisible(custom);
    dbcPONC->setText(any ? QString::fromStdString(Quote->fGetPONC()) : "");
}

void CabinetsPage::pCabinetSelectionRequest()
{
    if (!haveParts())
        return;
    // Acts only when the current column is a side column; on No., Qty, Part Name or Mods nothing
    // is toggled.
    if (const char *side = sideColumnOf(CabinetGrid->currentColumn()))
        pQuoteToggleSide(side);
}

// A value forced by the side rules wins; otherwise the side steps on from its present value. For
// example, when fForcedSideSelection returns 0, fGetNextSideValue(now) is written.
void CabinetsPage::pQuoteToggleSide(const std::string &TypeName)
{
    // The rules judge the part against the room's style and box, and the catalog may have been
    // moved by the colouring.
    positionOnCurrentRoom();
    const int now = Quote->fGetSideValue(TypeName);
    const int forced = Quote->fForcedSideSelection(TypeName, now);
    Quote->pSetSideValue(TypeName, forced != 0 ? forced : pricing::fGetNextSideValue(now));
    pRefreshCabinetGrid();
}

void CabinetsPage::pQuantityOverride()
{
    if (!haveParts())
        return;
    const std::optional<std::string> typed =
        ui::prompts().input("Quantity Override", "Enter a new Quantity", "");
    if (!typed)
        return;
    // When no quantity comes back, the answer's message is shown: as an error when it begins with
    // an apostrophe, else as a plain message.
    const pricing::QuantityOverride answer = pricing::quantityOverride(*typed);
    if (!answer.qty) {
        if (answer.message.front() == '\'')
            ui::prompts().error(answer.message);
        else
            ui::prompts().showMessage(answer.message);
        return;
    }
    Quote->pSetPartQty(*answer.qty);
    pRefreshCabinetGrid();
}

// --- the buttons ------------------------------------------------------------------------------

void CabinetsPage::CabQtyBtnUpClick()
{
    // The store changes the quantity by the step, and the grid is then read again to show the
    // result.
    Quote->pChangeCabinetQty(+1);
    pRefreshCabinetGrid();
}

void CabinetsPage::CabQtyBtnDownClick()
{
    Quote->pChangeCabinetQty(-1);
    pRefreshCabinetGrid();
}

// Makes the typed quantity the part's new one, applied as a change against its present quantity.
// For example, "7" typed on a part of quantity 4 gives pChangeCabinetQty(3). The store then goes
// back to the part that was current.
void CabinetsPage::CabQtyTyped(int PartId, const std::string &Typed)
{
    if (Typed.empty() || !haveParts())
        return;
    const int quoteNo = Quote->fGetQuoteNo(), room = Quote->fGetRoomIdInteger();
    const int current = Quote->fGetPartIdInteger();
    // A part number no longer in the room is skipped, but the grid is still refreshed.
    if (Quote->Parts.findKey({quoteNo, room, PartId})) {
        // The spin's own check: from 1 to the column's limit, a beep otherwise.
        Quote->pChangeCabinetQty(std::stoi(Typed) - Quote->PartQty());
        Quote->Parts.findKey({quoteNo, room, current});
    }
    pRefreshCabinetGrid();
}

void CabinetsPage::FinSideBtnClick()
{
    if (haveParts())
        pQuoteToggleSide("FinishSType");
    // Focus returns to the grid even when there was no part to change.
    CabinetGrid->setFocus();
}

void CabinetsPage::HingeSideBtnClick()
{
    if (haveParts())
        pQuoteToggleSide("HingeSType");
    CabinetGrid->setFocus();
}

void CabinetsPage::BlindSideBtnClick()
{
    if (haveParts())
        pQuoteToggleSide("BlindSType");
    CabinetGrid->setFocus();
}

void CabinetsPage::CabDelBtnClick()
{
    const bool any = haveParts();
    const std::string name = any ? Quote->PartName() : "";
    if (!ui::prompts().confirmYes("Delete " + name + " ?"))
        return;
    if (!any)
        return;
    // Deletes the store's current part, which is the one named in the question.
    Quote->pQuoteDeleteUnitCabinet();
    pRefreshCabinetGrid();
}

void CabinetsPage::btnMovePartUpClick()
{
    // fFirstPart and fLastPart stop a swap with a neighbour that does not exist.
    if (Quote->fFirstPart()) {
        ui::prompts().showMessage("This Part cannot be moved up.");
        return;
    }
    pSwapCabinetPositions(-1);
}

void CabinetsPage::btnMovePartDownClick()
{
    if (Quote->fLastPart()) {
        ui::prompts().showMessage("This Part cannot be moved down.");
        return;
    }
    pSwapCabinetPositions(+1);
}

void CabinetsPage::pSwapCabinetPositions(int Inval)
{
    const int part = Quote->fGetPartIdInteger();
    // Swaps the current part number with its neighbour in the same room; for example, part 4 with
    // Inval -1 swaps with part 3.
    Quote->pSwapPartPositions(Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger(), part, part + Inval);
    pRefreshCabinetGrid();
}

void CabinetsPage::pmnuMoveCabinettoaDifferentRoomClick()
{
    // Checked in order: a custom cabinet is refused first, then a room without parts, then a quote
    // with fewer than two rooms.
    if (haveParts() && Quote->fGetPartType() == kCustomCabinet) {
        ui::prompts().showMessage("Custom Cabinet *** " + Quote->PartName() +
                                  " *** can not be moved.");
        return;
    }
    if (!haveParts()) {
        ui::prompts().showMessage("This room does not have a part to move.");
        return;
    }
    if (Quote->NoRooms() < 2) {
        ui::prompts().showMessage("This quote does not have an available room for a move.");
        return;
    }
    pMoveCabinetToADifferentRoom();
}

void CabinetsPage::pMoveCabinetToADifferentRoom()
{
    const int quoteNo = Quote->fGetQuoteNo();
    const int room = Quote->fGetRoomIdInteger();
    SelectARoom->pLoadAvailableRooms(quoteNo, room);
    if (ui::prompts().runModal(*SelectARoom) != QDialog::Accepted)
        return;
    const int target = SelectARoom->fGetSelectionValue();
    // Only a room number above 0 is taken as a choice.
    if (target <= 0)
        return;
    // In the target room the part gets the number fGetNextPartId gives for that room.
    Quote->pMovePart(quoteNo, room, target, Quote->fGetPartIdInteger(),
                     Quote->fGetNextPartId(quoteNo, target));
    pRefreshCabinetGrid();
}

void CabinetsPage::btnERDClick()
{
    if (!haveParts()) {
        ui::prompts().showMessage(
            "There are not any Cabinets!\rPlease add at least one cabinet or part.");
        return;
    }
    ui::prompts().runModal(*dlgReplace);
    // Read again after the dialog closes, so the grid and the reason text show what it stored.
    pRefreshCabinetGrid();
}

void CabinetsPage::btnAddOnsClick()
{
    ui::prompts().runModal(*dlgAddOns);
}

void CabinetsPage::btnModifyCustomOrderedDoorsClick()
{
    // The same test that shows this button; a click that arrives without a sized part only shows
    // the notice.
    if (!haveParts() || !sizedPart()) {
        ui::prompts().showMessage("This button is only for modifying the dimensions of \r"
                                  "Custom Dimensions: Doors/DrwFronts");
        return;
    }
    pDoCustomDimensions(true);
}

void CabinetsPage::btnModifyCustomCabinetClick()
{
    // The custom cabinet is there already: it is modified, not begun anew with fresh data.
    if (haveParts() && Quote->fCustomCabinet())
        m_links.showCustomCabinetDesigner(false);
}

void CabinetsPage::pShowReplacementControls()
{
    // The Headers table must be open and hold a row before the order kind is read from it.
    const bool replacement =
        Quote->Headers.isOpen() && !Quote->Headers.isEmpty() && Quote->fIsItAReplacementOrder();
    btnERD->setVisible(replacement);
    lblPONC->setVisible(replacement);
    dbcPONC->setVisible(replacement);
}

// --- rooms ------------------------------------------------------------------------------------

void CabinetsPage::pUpdatetxtStyleName()
{
    // A style the catalog lacks shows no name, never the one looked up before.
    const bool found = haveRoom() && Quote->StyleNo() > 0 && Catalog->FindStyle(Quote->StyleNo());
    txtStyleName->setText(found ? QString::fromStdString(Catalog->StyleName()) : "");
}

void CabinetsPage::RoomNavigatorClick(bool)
{
    // The notebook's room choices follow the new room before the page is redrawn.
    m_notebook.showRoomChoices();
    pCabinetsRoomShown();
}

void CabinetsPage::pCabinetsRoomShown()
{
    pUpdatetxtStyleName();
    MainState &state = m_workstation.services().state;
    // The tree and the search list are rebuilt only when the catalog's auto-custom setting differs
    // from the one last shown. The shared state remembers that setting from one room to the next.
    if (Catalog->fCatalogAllowAutoCustom() != state.AutoCustomShown) {
        state.AutoCustomShown = Catalog->fCatalogAllowAutoCustom();
        lblExtLeadTime->setVisible(state.AutoCustomShown);
        pLoadCatalogOutline();
        // The search list is read in part-name order after the tree is reloaded.
        Catalog->dataset(CatalogDs::Cabinets).setIndexName("PartNameIndex");
        if (chkSearch->isChecked())
            pUpdatelstSearch();
    }
    // The colours of tree and list follow the room shown.
    CatalogOutline->viewport()->update();
    lstSearch->viewport()->update();
    // The grid follows the room now current.
    pRefreshCabinetGrid();
}

} // namespace pricing
