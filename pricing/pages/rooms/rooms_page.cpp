// The "Rooms" page: building it, the room-parameter grid and the choice list, the catalog's
// parameter groups and the rebuild of the parameter set, opening a parameter, re-deriving a
// room, the single-parameter operations, the completeness tests and the leave and show hooks.
// Taking a choice and what follows it are in room_choice.cpp.

#include "pricing/pages/rooms/rooms_page.h"

#include "catalog/catalog.h"
#include "platform/db/readscope.h"
#include "platform/ui/prompts.h"
#include "pricecalc/held_prompts.h"
#include "pricing/base/change_notices.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/notebook.h"
#include "pricing/base/quote_checks.h"
#include "pricing/base/room_rules.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/base/workstation.h"
#include "quotes/quote.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each list item carries its catalog choice number under this role: fillChoiceList stores it, and
// pRoomParmSelected reads it back to highlight the room's present choice.
constexpr int kChoiceNumberRole = Qt::UserRole;

// The choice names whose display carries the room's custom colour code.
constexpr std::string_view kCustomColourNames[] = {
    "CCSample",           "CCApproved",          "CStainSample",       "CustStainApproved",
    "NonSTD PaintSample", "NonSTD PaintApprove", "NonSTD StainSample", "NonSTD StainApprove",
    "CustMelApprove",     "CustMelGrainApprove", "CustMelSample",      "CustMelGrainSample"};

// The choice list draws an item by filling its rectangle and writing the text 2 pixels in.
class ChoiceItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws only a background and the text. Selected items use the Highlight brush and
    // HighlightedText pen, others use Base and Text. The text is inset 2 pixels from the left and
    // vertically centred.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect,
                          option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The list's "itemHeight" property, which the dealer adjusts, else the start's 23.
        const QVariant height = parent() ? parent()->property("itemHeight") : QVariant();
        // The width is the style's own, so only the row height follows the property.
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                height.isValid() ? height.toInt() : 23};
    }
};

// Enter on the grid opens the parameter; Enter on the list takes the item, Escape goes back
// to the grid; the list hides when it loses the focus. The grid's columns follow its width.
class RoomsPageKeys : public QObject
{
public:
    // The watched widgets are kept from the start: while the page is destroyed its children
    // go one by one, and an event then must not reach through the page.
    RoomsPageKeys(pricing::RoomsPage *form, QTableWidget *grid, QListWidget *list)
        : QObject(form), m_form(form), m_grid(grid), m_viewport(grid->viewport()), m_list(list)
    {
        // Resize events arrive at the viewport, not at the grid itself, so the viewport is watched
        // for the column fit. The grid and the list are watched for keys and focus.
        for (QObject *watched :
             {static_cast<QObject *>(m_grid), m_viewport, static_cast<QObject *>(m_list)})
            watched->installEventFilter(this);
    }
    // Resize and focus-out events return false, so the widgets still handle them. A key press that
    // is acted on returns true, so the widget never sees it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_viewport) {
            m_form->fitParmGridColumns();
            return false;
        }
        // This also runs on the Escape path below, where giving the grid the focus takes it from
        // the list.
        if (event->type() == QEvent::FocusOut && watched == m_list) {
            m_list->hide();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // Both the main Return key and the keypad Enter count.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Ctrl+PgDn and Ctrl+PgUp turn the notebook's page, as they do on the other pages.
        if (watched == m_grid && (press->modifiers() & Qt::ControlModifier) &&
            (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
            // Only the grid's Ctrl+PgUp and Ctrl+PgDn are forwarded, and only when a notebook is
            // found. A page standing alone lets the grid handle the key itself.
            if (QTabWidget *notebook = notebookOf(m_form)) {
                QApplication::sendEvent(notebook, event);
                return true;
            }
        }
        // Opens the current row's parameter with the quote's style, exactly as a click on the grid
        // does.
        if (watched == m_grid && enter) {
            m_form->RoomParmGridClick();
            return true;
        }
        // Takes the highlighted item, as a left click on it does.
        if (watched == m_list && enter) {
            m_form->pRoomParm_PreChoiceSelected();
            return true;
        }
        if (watched == m_list && key == Qt::Key_Escape) {
            // Nothing is taken: the list goes, the choice stays as it was.
            m_list->hide();
            m_grid->setFocus();
            return true;
        }
        return false;
    }

private:
    // The notebook the page stands in; none while the page stands alone.
    static QTabWidget *notebookOf(QWidget *page)
    {
        // Walks up the parent chain and returns the nearest tab widget.
        for (QWidget *w = page->parentWidget(); w; w = w->parentWidget())
            if (auto *notebook = qobject_cast<QTabWidget *>(w))
                return notebook;
        return nullptr;
    }

    // Plain pointers taken in the constructor. The grid and viewport are only compared against,
    // and the grid is given the focus.
    pricing::RoomsPage *m_form;
    QWidget *m_grid;
    QObject *m_viewport;
    QWidget *m_list;
};

// A read-only cell that can still be current and selected, so the grid's keys move through the
// parameter rows.
QTableWidgetItem *cell(const std::string &text)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A title cell: never current nor selected, so the keys that reach the top of the grid stop
// at the first parameter; drawn in the grid's own text colour.
QTableWidgetItem *titleCell(const QTableWidget *grid, const std::string &text)
{
    auto *item = new QTableWidgetItem(QString::fromStdString(text));
    // Without ItemIsEnabled the item would be drawn in the disabled colour, so the text colour is
    // set explicitly.
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(grid->palette().text());
    return item;
}

} // namespace

namespace pricing {

// --- building -------------------------------------------------------------------------------

RoomsPage::RoomsPage(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                     ChangeNotices &notices, QWidget *parent)
    : Page(parent), m_workstation(workstation), m_notebook(notebook), m_checks(checks),
      m_notices(notices)
{
    // The page has four parts side by side. The left column (weight 1) holds the room names, the
    // note, Delete and the room list. The middle (weight 2) holds the panel, the parameter grid
    // and the duo-tone box. Then come the choice list (weight 1) and the style photo.
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    // The room grid and btnDeleteRoom must exist before buildRoomList, which configures the one
    // and connects the other. It puts the name box and its buttons above the grid and the room
    // count below.
    RoomNameGrid = new QTableWidget(0, 2, this);
    RoomNameGrid->setObjectName("RoomNameGrid");
    RoomNameGrid->setHorizontalHeaderLabels({"No", " Room Name"});
    left->addWidget(RoomNameGrid, 1);
    // Shown only while the current catalog choice's abbreviation is "HOC" (see showPremierNote).
    memPremierEss = new QPlainTextEdit(this);
    memPremierEss->setObjectName("memPremierEss");
    memPremierEss->setReadOnly(true);
    memPremierEss->hide();
    left->addWidget(memPremierEss);
    // Starts disabled. It is enabled only when the name box is empty and the quote has more than
    // one room.
    btnDeleteRoom = new QPushButton("&Delete Room", this);
    btnDeleteRoom->setObjectName("btnDeleteRoom");
    btnDeleteRoom->setEnabled(false);
    left->addWidget(btnDeleteRoom);
    buildRoomList(left);
    buildMultiplierBar(left);
    layout->addLayout(left, 1);
    // This hidden edit holds the current room number. Its textChanged signal is what sends the
    // room-changed notice, and bindRoomNo decides when the text changes.
    dbtxtRoomsRoomNo = new QLineEdit(this);
    dbtxtRoomsRoomNo->setObjectName("dbtxtRoomsRoomNo");
    dbtxtRoomsRoomNo->hide();
    pricing::connectGuarded(dbtxtRoomsRoomNo, &QLineEdit::textChanged, this,
                            [this] { dbtxtRoomsRoomNoChange(); });

    auto *middle = new QVBoxLayout;
    RoomPanel = new QLabel(this);
    RoomPanel->setObjectName("RoomPanel");
    middle->addWidget(RoomPanel);
    // The grid starts with just the title row. sizeParmGrid later gives it one more row per
    // catalog parameter.
    RoomParmGrid = new QTableWidget(1, 2, this);
    RoomParmGrid->setObjectName("RoomParmGrid");
    RoomParmGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RoomParmGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RoomParmGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RoomParmGrid->horizontalHeader()->hide();
    RoomParmGrid->verticalHeader()->hide();
    // Ctrl+Tab turns the notebook's page, not the grid's cell.
    RoomParmGrid->setTabKeyNavigation(false);
    RoomNameGrid->setTabKeyNavigation(false);
    middle->addWidget(RoomParmGrid, 1);
    xbDuoTone = new QCheckBox("Is this a Duotone Room? (If Yes, Check the Box)", this);
    xbDuoTone->setObjectName("xbDuoTone");
    middle->addWidget(xbDuoTone);
    layout->addLayout(middle, 2);

    // Hidden until pRoomParmSelected opens it for a parameter that has more than one possible
    // choice.
    ParmChoiceList = new QListWidget(this);
    ParmChoiceList->setObjectName("ParmChoiceList");
    ParmChoiceList->setItemDelegate(new ChoiceItemDelegate(ParmChoiceList));
    // The list keeps its place while hidden, so opening it moves nothing under the mouse.
    QSizePolicy keepPlace = ParmChoiceList->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ParmChoiceList->setSizePolicy(keepPlace);
    ParmChoiceList->hide();
    layout->addWidget(ParmChoiceList, 1);
    auto *right = new QVBoxLayout;
    buildStylePhoto(right);
    layout->addLayout(right);
    buildAdjustMenus();

    // Parented to the page, so it is deleted with the page. It installs its own event filters.
    new RoomsPageKeys(this, RoomParmGrid, ParmChoiceList);
    pricing::connectGuarded(RoomParmGrid, &QTableWidget::cellClicked, this,
                            [this] { RoomParmGridClick(); });
    // A click made with the right button held takes nothing.
    pricing::connectGuarded(ParmChoiceList, &QListWidget::itemClicked, this, [this] {
        if (!(QApplication::mouseButtons() & Qt::RightButton))
            pRoomParm_PreChoiceSelected();
    });
    pricing::connectGuarded(xbDuoTone, &QCheckBox::clicked, this, [this] { xbDuoToneClick(); });
}

// buildRoomList connects qApp's focusChanged signal to this page. That connection is cut here,
// before the child widgets it inspects are destroyed.
RoomsPage::~RoomsPage()
{
    // The children go after this body: no application-wide signal may reach handlers of a
    // page whose parts are being taken down.
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

// --- the grid -------------------------------------------------------------------------------

void RoomsPage::ParmGridInit()
{
    // Row 0 is the title row. Parameters fill rows 1..n in catalog order. The count is capped by
    // the grid's rows: a grid not yet resized with sizeParmGrid has one row and gets no parameter
    // rows.
    RoomParmGrid->setItem(0, 0, titleCell(RoomParmGrid, "Room Parameter"));
    RoomParmGrid->setItem(0, 1, titleCell(RoomParmGrid, "Selection"));
    const int rows = std::min(RoomParmGrid->rowCount() - 1, Catalog->NoParms());
    for (int i = 1; i <= rows; ++i) {
        RoomParmGrid->setItem(i, 0, cell(Catalog->ParmNames[std::size_t(i - 1)].name));
        RoomParmGrid->setItem(i, 1, cell(""));
    }
    fitParmGridColumns();
}

// The key for a measured fit joins the font, the scroll position, the viewport height and every
// cell's text with 0x1f separators. So a scroll, a height change or any text change measures
// again, while a repeat of a known state reuses its widths.
void RoomsPage::fitParmGridColumns()
{
    // The names take what their longest needs; the choices the rest of the grid, and never
    // less than their longest, so no name or choice is cut (the grid scrolls instead).
    QString texts = RoomParmGrid->font().key() + QChar(0x1f) +
                    QString::number(RoomParmGrid->verticalScrollBar()->value()) + QChar(0x1f) +
                    QString::number(RoomParmGrid->viewport()->height());
    for (int r = 0; r < RoomParmGrid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem *item = RoomParmGrid->item(r, c);
            texts += QChar(0x1f) + (item ? item->text() : QString());
        }
    // m_fits holds at most four entries. A miss that would exceed four drops the oldest first.
    const auto fitted =
        std::find_if(m_fits.begin(), m_fits.end(), [&](const Fit &f) { return f.texts == texts; });
    if (fitted != m_fits.end()) {
        RoomParmGrid->setColumnWidth(0, fitted->names);
        RoomParmGrid->setColumnWidth(1, fitted->choices);
    } else {
        RoomParmGrid->resizeColumnToContents(0);
        RoomParmGrid->resizeColumnToContents(1);
        // The last few are kept: the set's names with blank choices and the room's choices.
        if (m_fits.size() >= 4)
            m_fits.erase(m_fits.begin());
        m_fits.push_back({texts, RoomParmGrid->columnWidth(0), RoomParmGrid->columnWidth(1)});
    }
    // Example: a viewport 500 wide with a names column of 180 leaves 320. A choices column
    // measured at 250 widens to 320; one measured at 400 keeps 400, and the grid scrolls.
    const int rest = RoomParmGrid->viewport()->width() - RoomParmGrid->columnWidth(0);
    RoomParmGrid->setColumnWidth(1, std::max(RoomParmGrid->columnWidth(1), rest));
}

// Refreshes the room names and count, the photo, the panel, the choice texts, the duo-tone box and
// the hidden room number, in that order.
void RoomsPage::ShowRoomChoices()
{
    const bool haveRoom = Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty();
    pShowRoomNames();
    pResetStyleImage();
    // With no room the choices are blanked, but bindRoomNo still runs. Its text then empties, and
    // the change notice follows.
    if (!haveRoom) {
        RoomPanel->clear();
        for (int i = 1; i < RoomParmGrid->rowCount(); ++i)
            RoomParmGrid->setItem(i, 1, cell(""));
        fitParmGridColumns();
        bindRoomNo();
        return;
    }
    if (Quote->StyleNo() > 0)
        pShowStyleImage();
    showRoomPanel();
    // The choices' names are read in one read of each catalog file, then shown; a choice the
    // catalog lacks is told after the reads, so that they never wait for the dealer.
    std::vector<std::string> shown;
    pricecalc::HeldPrompts boxes;
    {
        db::ReadScope catalogReads(Catalog->directory());
        // Bounded by the catalog's parameters and by the grid's rows alike, so shown[i] always has
        // row i+1 to go to.
        for (int i = 1; i <= Catalog->NoParms() && i < RoomParmGrid->rowCount(); ++i) {
            const int parm = Catalog->ParmNo(i);
            const int choice = pricing::roomChoiceNo(parm);
            const std::string name = Catalog->ChoiceName(parm, choice);
            // A custom-colour choice shows its abbreviation and the room's "Custom" +
            // parameter-code column. For a code "FIN" that is column "CustomFIN"; if the room
            // lacks that column, only the abbreviation and ": " are shown.
            if (std::find(std::begin(kCustomColourNames), std::end(kCustomColourNames), name) !=
                std::end(kCustomColourNames)) {
                const std::string column = "Custom" + Catalog->fGetRoomParmCode(parm);
                shown.push_back(Catalog->ChoiceAbbrev(parm, choice) + ": " +
                                (Quote->Rooms.fieldExists(column)
                                     ? Quote->Rooms.field(column).asString()
                                     : std::string()));
            } else {
                shown.push_back(Catalog->fChoiceNameSpecies(parm, choice));
            }
        }
    }
    // Only after the read scope above has closed are the held messages shown.
    boxes.release();
    for (std::size_t i = 0; i < shown.size(); ++i)
        RoomParmGrid->setItem(int(i) + 1, 1, cell(shown[i]));
    fitParmGridColumns();
    syncDuoToneBox();
    bindRoomNo();
}

// For example "Room 2  -  Kitchen", built from the quote's current room.
void RoomsPage::showRoomPanel()
{
    RoomPanel->setText(
        QString::fromStdString("Room " + Quote->RoomNo() + "  -  " + Quote->RoomName()));
}

// One row per parameter plus the title row 0.
void RoomsPage::sizeParmGrid()
{
    RoomParmGrid->setRowCount(Catalog->NoParms() + 1);
}

void RoomsPage::hideDuoToneBox()
{
    xbDuoTone->hide();
}

QObject *RoomsPage::roomNoEdit() const
{
    return dbtxtRoomsRoomNo;
}

// A room is identified by its quote number and room id, or {0,0} when there is none. Only a change
// of that pair touches the edit, so re-showing the same room sends no change notice.
void RoomsPage::bindRoomNo()
{
    const bool haveRoom = Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty();
    const std::pair<int, int> room =
        haveRoom ? std::pair{Quote->fGetQuoteNo(), Quote->fGetRoomIdInteger()} : std::pair{0, 0};
    if (room == m_boundRoom)
        return;
    m_boundRoom = room;
    const QString text = haveRoom ? QString::fromStdString(Quote->RoomNo()) : QString();
    // Another room with the same number is a change too.
    if (dbtxtRoomsRoomNo->text() == text) {
        const QSignalBlocker block(dbtxtRoomsRoomNo);
        dbtxtRoomsRoomNo->clear();
    }
    dbtxtRoomsRoomNo->setText(text);
}

void RoomsPage::rebindRoomNo()
{
    // {-1,-1} never equals a real pair or the no-room {0,0}, so the next bind always writes the
    // edit.
    m_boundRoom = {-1, -1};
    bindRoomNo();
}

void RoomsPage::syncDuoToneBox()
{
    // The box is set without emitting signals.
    const QSignalBlocker block(xbDuoTone);
    xbDuoTone->setChecked(Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty() &&
                          Quote->fGetRoomsDuoTone());
}

// --- the parameter set ----------------------------------------------------------------------

void RoomsPage::withOneRebuild(const std::function<void()> &steps)
{
    // Calls may nest. Each rebuildParmSet inside steps only records a request, and the outermost
    // exit runs a single rebuild. If steps throws, the nesting count is restored, a pending
    // request is dropped at the outermost level, and the exception goes on with no rebuild.
    ++m_heldRebuilds;
    try {
        steps();
    } catch (...) {
        if (--m_heldRebuilds == 0)
            m_rebuildAsked = false;
        throw;
    }
    // std::exchange clears the request and returns whether one was made.
    if (--m_heldRebuilds == 0 && std::exchange(m_rebuildAsked, false))
        rebuildParmSet();
}

void RoomsPage::rebuildParmSet()
{
    if (m_heldRebuilds > 0) {
        m_rebuildAsked = true;
        return;
    }
    // The lists are rebuilt under the global group flags the setters have just set. The grid is
    // then resized and renamed to match the new parameter count.
    Catalog->DestroyLists();
    Catalog->CreateLists();
    sizeParmGrid();
    ParmGridInit();
    // Building the lists walks the catalog's tables; reading the room positions them again.
    if (Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty())
        pricing::readRoomContext();
}

// Each group setter stores a catalog-wide flag and then asks for a rebuild. Inside withOneRebuild
// that only records the request.
void RoomsPage::pSetExpandedRmParms(bool InValue)
{
    Catalog->pSetGlobalDODFSpecie(InValue);
    rebuildParmSet();
}

void RoomsPage::pSetExtOptionRmParms(bool InValue)
{
    Catalog->pSetGlobalExteriorFin(InValue);
    rebuildParmSet();
}

void RoomsPage::pSetBrenmoorRmParms(bool InValue)
{
    Catalog->pSetGlobalBrenmoor(InValue);
    rebuildParmSet();
}

void RoomsPage::pSetCustomStyleRmParms(bool InValue)
{
    Catalog->pSetGlobalCustomStyleParms(InValue);
    rebuildParmSet();
}

void RoomsPage::pUpdateParmGridParms()
{
    // Reads the box, not the room's field, so syncDuoToneBox must have run first, as it does in
    // pUpdateRoomScreen.
    Catalog->pSetGlobalDuoTone(xbDuoTone->isChecked());
    rebuildParmSet();
}

void RoomsPage::setGroupsFromCatalog()
{
    // The room's catalog is found again before each group flag is read, since the calls in between
    // may move the catalog's position. The find after the block restores it once the single
    // rebuild has walked the tables.
    const int cat = Quote->fGetCurrRoomParmNo("CAT");
    withOneRebuild([&] {
        Catalog->fFindCatalogChoice(cat);
        pSetExpandedRmParms(Catalog->fGetCatalogExpandedParms());
        Catalog->fFindCatalogChoice(cat);
        pSetExtOptionRmParms(Catalog->fGetCatalogExtOptionParms());
        Catalog->fFindCatalogChoice(cat);
        pSetBrenmoorRmParms(Catalog->fGetCatalogBrenmoorParms());
        Catalog->fFindCatalogChoice(cat);
        pSetCustomStyleRmParms(Catalog->fGetCatalogCustomStyleParms());
    });
    Catalog->fFindCatalogChoice(cat);
}

void RoomsPage::setGroupsOff()
{
    // All four groups are turned off with one rebuild, not four.
    withOneRebuild([&] {
        pSetExpandedRmParms(false);
        pSetExtOptionRmParms(false);
        pSetBrenmoorRmParms(false);
        pSetCustomStyleRmParms(false);
    });
}

void RoomsPage::showPremierNote()
{
    memPremierEss->setVisible(Catalog->fGetCatalogChoiceAbbrev() == "HOC");
}

void RoomsPage::applyDuoToneRule()
{
    const int style = Quote->StyleNo();
    // Duotone needs a positive style that the catalog finds and that allows it. Otherwise the box
    // is disabled and the room's DuoTone is cleared.
    const bool allowed = style > 0 && Catalog->FindStyle(style) && Catalog->fCabStyleAllowDuoTone();
    xbDuoTone->setEnabled(allowed);
    if (!allowed && Quote->fGetRoomsDuoTone())
        Quote->pSetRoomsDuoTone(false);
}

void RoomsPage::pUpdateRoomScreen(bool InValue)
{
    // The box shows the current room's DuoTone, which the parameter set follows.
    syncDuoToneBox();
    const bool haveRoom = Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty();
    // Without a room, cat is 0: the groups keep their last flags and only the duo-tone flag is
    // applied.
    const int cat = haveRoom ? Quote->fGetCurrRoomParmNo("CAT") : 0;
    // Nests with setGroupsFromCatalog's own withOneRebuild, so the duo-tone flag and all four
    // groups cause just one rebuild.
    withOneRebuild([&] {
        pUpdateParmGridParms();
        if (cat > 0)
            setGroupsFromCatalog();
    });
    if (cat > 0) {
        Catalog->fFindCatalogChoice(cat);
        showPremierNote();
    }
    ShowRoomChoices();
    if (haveRoom) {
        const int style = Quote->StyleNo();
        xbDuoTone->setEnabled(style > 0 && Catalog->FindStyle(style) &&
                              Catalog->fCabStyleAllowDuoTone());
    }
    // Only when showing the page (InValue true) and when the notebook has the page enabled. The
    // name grid ends with the focus.
    if (InValue && m_notebook.pageEnabled(PageIndex::Rooms)) {
        RoomParmGrid->setFocus();
        RoomNameGrid->setFocus();
    }
}

void RoomsPage::dbtxtRoomsRoomNoChange()
{
    // Reached through the hidden edit's textChanged signal, which bindRoomNo controls.
    m_notices.roomChanged();
}

void RoomsPage::SetRoomNumbers()
{
    // Renumbering happens first so that the room count and names shown afterwards are the new
    // ones. Delete is only disabled here; it is enabled elsewhere.
    Quote->pSetQuoteRoomNumbers();
    if (Quote->NoRooms() <= 1)
        btnDeleteRoom->setEnabled(false);
    ShowRoomChoices();
}

void RoomsPage::xbDuoToneClick()
{
    // The room's field is written before pUpdateParmGridParms reads the box for the catalog's
    // flag, then the screen is refreshed.
    Quote->pSetRoomsDuoTone(xbDuoTone->isChecked());
    pUpdateParmGridParms();
    ShowRoomChoices();
}

// --- single parameters --------------------------------------------------------------------

void RoomsPage::parmProblem(const std::string &line)
{
    // Problems accumulate; nothing here clears them.
    ParmProblems.push_back(line);
    qWarning().noquote() << "room parameters:" << QString::fromStdString(line);
}

void RoomsPage::storeChoice(int ParmNo, int ChoiceNo)
{
    // The shared storeChoice returns one line per problem, and each is recorded and logged.
    for (const std::string &line : pricing::storeChoice(ParmNo, ChoiceNo))
        parmProblem(line);
}

catalog::ItemList RoomsPage::fillChoiceList(int ParmNo, const catalog::RoomChoices &room,
                                            bool everyRule)
{
    const std::string code = Catalog->fGetRoomParmCode(ParmNo);
    catalog::ItemList items = pricing::catalogItems(ParmNo);
    // Unless every rule is asked for, FIN and FOP on a quote with non-standard finishes skip
    // DisableItems and list the catalog items as they are. CheckParms always passes true.
    if (everyRule || !((code == "FIN" || code == "FOP") && Quote->fIsNonStandardFinishes()))
        items = pricing::DisableItems(ParmNo, items, room);
    ParmChoiceList->clear();
    for (const catalog::ListItem &item : items) {
        auto *entry = new QListWidgetItem(QString::fromStdString(item.name), ParmChoiceList);
        entry->setData(kChoiceNumberRole, item.number);
    }
    // Returned so the callers can test for an only-allowed or only-one choice.
    return items;
}

void RoomsPage::pResetVeltoStyleParm(int ParmNo)
{
    const catalog::RoomChoices room = pricing::readRoomContext();
    const catalog::ItemList items = fillChoiceList(ParmNo, room);
    int choice = pricing::fGetOnlyAllowedChoice(ParmNo, items, room);
    if (choice == -1)
        choice = pricing::fOnlyOneParmOptionAvailable(ParmNo, items, room);
    // Unlike opening a parameter, no list is shown: with no single choice the parameter is stored
    // as 0.
    storeChoice(ParmNo, std::max(choice, 0));
}

void RoomsPage::pSetDefaultVeltoStyleParms()
{
    // Acts only on a parameter row of the grid whose parameter populates another (target > 0).
    const int row = RoomParmGrid->currentRow();
    if (row < 1 || row > Catalog->NoParms())
        return;
    const int parm = Catalog->ParmNo(row);
    const int target = Catalog->fGetPopulateParmNo(parm);
    if (target <= 0)
        return;
    const int style = Quote->StyleNo();
    const bool velto =
        style > 0 && Catalog->FindStyle(style) && Catalog->fCabStyleAllowVeltoStyles();
    // A target that already has a choice is kept when the style allows velto styles; otherwise it
    // takes this parameter's choice.
    if (pricing::roomChoiceNo(target) > 0 && velto)
        return;
    storeChoice(target, pricing::roomChoiceNo(parm));
}

void RoomsPage::pCopyChoiceFromTo(const std::string &FromCode, const std::string &ToCode)
{
    // A target code the catalog lacks is skipped. The source is read as the room's current choice
    // number.
    const int to = Catalog->GetParmNo(ToCode);
    if (to > 0)
        storeChoice(to, Quote->fGetCurrRoomParmNo(FromCode));
}

// --- opening a parameter ------------------------------------------------------------------

void RoomsPage::RoomParmGridClick()
{
    pRoomParmSelected(Quote->StyleNo());
}

void RoomsPage::pRoomParmSelected(int StyleNo)
{
    const int row = RoomParmGrid->currentRow();
    RoomParmGrid->setCurrentCell(row, 0);
    // The grid takes the focus from the list, which hides.
    RoomParmGrid->setFocus();
    ParmChoiceList->hide();
    // Clicking the title row, a row past the parameters, or any row with no rooms leaves the list
    // closed.
    if (row < 1 || row > Catalog->NoParms() || Quote->Rooms.isEmpty())
        return;
    const int parm = Catalog->ParmNo(row);
    const std::string code = Catalog->fGetRoomParmCode(parm);
    const catalog::RoomChoices room = pricing::readRoomContext();
    const catalog::ItemList items = fillChoiceList(parm, room);
    // -1 means no single answer. When one exists it is stored directly and no list opens.
    int choice = pricing::fGetOnlyAllowedChoice(parm, items, room);
    if (choice == -1)
        choice = pricing::fOnlyOneParmOptionAvailable(parm, items, room);
    if (choice == -1) {
        // The room's present choice is highlighted, else the first item.
        const int present = pricing::roomChoiceNo(parm);
        // Defaults to the first item. If several items carried the number, the last one would win.
        int current = 0;
        for (int i = 0; i < ParmChoiceList->count(); ++i)
            if (ParmChoiceList->item(i)->data(kChoiceNumberRole).toInt() == present)
                current = i;
        ParmChoiceList->setCurrentRow(current);
        // The list takes the photo's place: the photo and its bars, notice and caption go.
        pResetStyleImage();
        ParmChoiceList->show();
        ParmChoiceList->setFocus();
    } else {
        storeChoice(parm, choice);
        pSetDefaultVeltoStyleParms();
        ShowRoomChoices();
    }
    const bool velto =
        StyleNo > 0 && Catalog->FindStyle(StyleNo) && Catalog->fCabStyleAllowVeltoStyles();
    if (!velto && Catalog->fParmVeltoOption(parm))
        ParmChoiceList->hide();

    // For a lower door (CLOD) or a deep drawer front (CDFD), the dealer may copy five choices from
    // the upper door or shallow drawer front, each pair given as from, to.
    struct Copy
    {
        const char *code;
        const char *question;
        const char *pairs[5][2];
    };
    static const Copy copies[] = {
        {"CLOD",
         "Would you like to copy Room Parameter choices from Upper Door?",
         {{"CUPD", "CLOD"},
          {"COE-U", "COE-L"},
          {"CIE-U", "CIE-L"},
          {"CSW-U", "CSW-L"},
          {"CPN-U", "CPN-L"}}},
        {"CDFD",
         "Would you like to copy Room Parameter choices from Shallow DF?",
         {{"CDFS", "CDFD"},
          {"COE-S", "COE-D"},
          {"CIE-S", "CIE-D"},
          {"CSW-S", "CSW-D"},
          {"CPN-S", "CPN-D"}}},
    };
    for (const Copy &copy : copies) {
        // Only the entry matching the opened parameter's code asks its question. Other parameters
        // get no prompt.
        if (code != copy.code || ui::prompts().confirm(copy.question) != ui::Answer::Yes)
            continue;
        for (const auto &pair : copy.pairs)
            pCopyChoiceFromTo(pair[0], pair[1]);
        ParmChoiceList->hide();
        ShowRoomChoices();
    }
}

// --- re-deriving the room and the completeness tests --------------------------------------

void RoomsPage::CheckParms(const std::string &InSelection)
{
    // The duo-tone rule runs first because it may clear the room's DuoTone, which then holds for
    // every parameter after it.
    applyDuoToneRule();
    for (int i = 1; i <= Catalog->NoParms(); ++i) {
        const int parm = Catalog->ParmNo(i);
        const std::string code = Catalog->fGetRoomParmCode(parm);
        // The catalog is never re-derived here. The style is kept when the re-derivation follows a
        // style choice.
        if (code == "CAT" || (code == "STY" && InSelection == "STY"))
            continue;
        // Each result is part of the context of the parameters after it.
        const catalog::RoomChoices room = pricing::readRoomContext();
        const catalog::ItemList items = fillChoiceList(parm, room, true);
        int choice = pricing::fGetOnlyAllowedChoice(parm, items, room);
        // The package takes only its single allowed choice. Failing that it takes the user's
        // default if positive and allowed, else 0, and never tries the only-one-option test.
        if (code == "PAK") {
            const int fallback = Quote->fGetPackageUserDefault();
            if (choice < 0)
                choice = fallback > 0 && pricing::choiceAllowed(parm, fallback, code, room)
                             ? fallback
                             : 0;
        } else {
            if (choice == -1)
                choice = pricing::fOnlyOneParmOptionAvailable(parm, items, room);
            // -1, meaning no single choice, is stored as 0, which clears the parameter.
            choice = std::max(choice, 0);
        }
        storeChoice(parm, choice);
    }
    ui::prompts().beep();
}

bool RoomsPage::parmSetComplete()
{
    // Complete when every parameter has a positive choice; a catalog with no parameters counts as
    // complete.
    for (int i = 1; i <= Catalog->NoParms(); ++i)
        if (pricing::roomChoiceNo(Catalog->ParmNo(i)) <= 0)
            return false;
    return true;
}

bool RoomsPage::ParmSelectionComplete()
{
    if (parmSetComplete())
        return true;
    ui::prompts().beep();
    ui::prompts().information("Room Parameter Selection is not complete. Please complete all "
                              "selections before continuing.");
    return false;
}

bool RoomsPage::fIfAllRoomParmsAreGood()
{
    // The screen and the parameter set are refreshed first, without moving the focus.
    pUpdateRoomScreen(false);
    if (parmSetComplete())
        return true;
    ui::prompts().information("Room Parameters Incomplete!\rGo to Rooms Tab and correct");
    return false;
}

// --- the notebook's hooks -------------------------------------------------------------------

void RoomsPage::setParmCheck(bool Value)
{
    ParmCheck = Value;
}

// With ParmCheck off, the notebook's allowed passes through unchanged.
bool RoomsPage::mayLeave(bool allowed)
{
    // A quote without rooms has no parameters to complete.
    if (ParmCheck && Quote->NoRooms() > 0)
        allowed = ParmSelectionComplete();
    return allowed;
}

void RoomsPage::aboutToShow()
{
    // Nothing is refreshed during the first activation.
    if (m_workstation.services().state.FirstActivation)
        return;
    m_checks.pCheckQuoteMenuItem();
    pUpdateRoomScreen(true);
}

} // namespace pricing
