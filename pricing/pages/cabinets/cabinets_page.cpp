// The "Cabinets" page's left: the catalog tree with its popup, "Find Cabinet" with the search
// edit and list, their colours, the description line under the part grid and the search list's
// text size.

#include "pricing/pages/cabinets/cabinets_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricecalc/part_display.h"
#include "pricecalc/quiet_prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/cabinets/cab_text_size.h"
#include "pricing/pages/cabinets/mods_dialog.h"
#include "pricing/pages/cabinets/part_colours.h"
#include "quotes/quote.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <utility>

namespace {

using pricecalc::PartColour;

// The depth of a part node in the catalog tree, counted in ancestors. Only nodes at this depth get
// part colours, a description line and enabled add actions; group and class nodes above them get
// none.
constexpr int kPartLevel = 3;
// The fixed row height that the delegate's sizeHint gives every search list item, whatever the
// font size chosen for the list.
constexpr int kSearchItemHeight = 23;

// Counts the ancestors by walking parent() links, so a top-level item and a null item both give 0.
// For example, a part under a class under a group under a root gives 3.
int levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item ? item->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

using pricing::coloursOf;

// The room inputs for one paint of a view: read when the view's viewport is about to paint, so
// the colours follow the room's choices without a rebuild. None when there is no room to
// price in (no tables, no room) or the reading would have prompted.
class RoomForPaint : public QObject
{
public:
    using QObject::QObject;
    // Empty until the first paint of the watched viewport, and after any paint where the room
    // could not be read; the delegate treats empty as "draw in the plain palette".
    const std::optional<pricecalc::RoomInputs> &room() const { return m_room; }

    // Installed on a viewport, so each Paint reads the room just before the delegate draws that
    // paint's items. The base call returns false, so the paint itself still goes ahead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh()
    {
        // Reset first, so an early return, a prompt or an exception leaves no room rather than the
        // inputs of an earlier paint.
        m_room.reset();
        if (!Catalog || !Quote || !Quote->Rooms.isOpen() || Quote->Rooms.isEmpty())
            return;
        // Any prompt that gatherRoomInputs raises is held back by the scope, and spoke() tells
        // whether one was raised; if so the result is thrown away.
        pricecalc::QuietScope quiet;
        try {
            pricecalc::RoomInputs room = pricecalc::gatherRoomInputs(*Catalog, *Quote);
            if (!quiet.spoke())
                m_room = std::move(room);
        } catch (const std::exception &) {
            // Drawn plainly: painting is no place for an error box.
        }
    }
    std::optional<pricecalc::RoomInputs> m_room;
};

// Paints part names in their colours. The tree keeps its own drawing in the colours set; the
// list fills the item's rectangle and writes the name at its left edge.
class PartColourDelegate : public QStyledItemDelegate
{
public:
    // `room` must outlive the delegate. In partView both are children of the same view, so they go
    // together.
    PartColourDelegate(const RoomForPaint *room, bool list, QObject *parent)
        : QStyledItemDelegate(parent), m_room(room), m_list(list)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The tree path flags the paint, so initStyleOption looks up colours only for drawing and
        // never for the many size queries.
        if (!m_list) {
            m_painting = true;
            QStyledItemDelegate::paint(painter, option, index);
            m_painting = false;
            return;
        }
        const auto colours = coloursAt(index);
        // A selected item keeps the palette's highlight colours; part colours replace foreground
        // and background only when the item is not selected.
        const bool selected = option.state & QStyle::State_Selected;
        QColor fore = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QColor back = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        if (colours && !selected)
            std::tie(fore, back) = *colours;
        painter->fillRect(option.rect, back);
        painter->setPen(fore);
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }

protected:
    // The tree's colours go into the options its own drawing reads.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Sizes are asked far more often than items are drawn, and need no price.
        if (m_list || !m_painting)
            return;
        // first is the text colour and second the background. HighlightedText also takes the
        // part's text colour, so a selected tree part keeps its colour on the highlight.
        if (const auto colours = coloursAt(index)) {
            option->palette.setColor(QPalette::Text, colours->first);
            option->palette.setColor(QPalette::HighlightedText, colours->first);
            option->backgroundBrush = colours->second;
        }
    }

public:
    // Only list rows are forced to kSearchItemHeight; tree rows keep the style's height.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_list)
            size.setHeight(kSearchItemHeight);
        return size;
    }

private:
    // Gives nullopt when no room was read for this paint, when there is no catalog, or, in the
    // tree, when the node is not at part depth. Every list item is a part name, so the list skips
    // the depth check.
    std::optional<std::pair<QColor, QColor>> coloursAt(const QModelIndex &index) const
    {
        if (!m_room->room() || !Catalog)
            return std::nullopt;
        if (!m_list) {
            // Counts ancestors through model indexes, the same count levelOf makes on tree items.
            int level = 0;
            for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
                ++level;
            if (level != kPartLevel)
                return std::nullopt;
        }
        // The display text is taken as the part name. fPartColour's result goes through coloursOf,
        // which gives the optional pair: no pair means plain colours.
        const std::string name = index.data(Qt::DisplayRole).toString().toStdString();
        return coloursOf(pricecalc::fPartColour(*Catalog, *m_room->room(), name));
    }
    const RoomForPaint *m_room;
    bool m_list;
    // Mutable because paint() and initStyleOption() are const but must pass this flag between
    // them.
    mutable bool m_painting = false;
};

// The keys of the tree and the search edit, and the page shown again. The watched widgets are
// kept from the start: while the page is destroyed its children go one by one, and an event
// then must not reach through the page to a widget already deleted.
class CabinetKeys : public QObject
{
public:
    // Parented to the page, so it is deleted with the page. The tree, the search edit and the page
    // itself are all filtered.
    CabinetKeys(pricing::CabinetsPage *page, QObject *outline, QObject *search)
        : QObject(page), m_page(page), m_outline(outline), m_search(search)
    {
        for (QObject *watched : std::initializer_list<QObject *>{m_outline, m_search, m_page})
            watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Enter in the tree is consumed (returns true), so the tree's own Enter handling does not
        // also run.
        if (watched == m_outline && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                pricing::runGuarded([this] { m_page->CatalogOutlineKeyPress(13); });
                return true;
            }
        }
        // Key release rather than key press, so the edit's text already holds the typed character
        // when the list is refiltered. Every release refilters, arrows included, and the event is
        // not consumed.
        if (watched == m_search && event->type() == QEvent::KeyRelease)
            pricing::runGuarded([this] { m_page->txtSearchKeyUp(); });
        // Shown again, the page prices the selection anew: the room's choices may have changed
        // on another page.
        if (watched == m_page && event->type() == QEvent::Show)
            pricing::runGuarded([this] { m_page->showShownCabinetDesc(); });
        // Every event that was not consumed above continues to the watched object.
        return QObject::eventFilter(watched, event);
    }

private:
    pricing::CabinetsPage *m_page;
    QObject *m_outline;
    QObject *m_search;
};

// A view of part names: coloured as it paints, with its popup menu (returned) on a right click.
template <typename View>
QMenu *partView(View *view, const char *name, const char *menuName, bool list)
{
    // The filter, the delegate and the menu are all children of the view and die with it. The
    // filter goes on the viewport because the viewport, not the view, receives the Paint events.
    view->setObjectName(name);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *room = new RoomForPaint(view);
    view->viewport()->installEventFilter(room);
    view->setItemDelegate(new PartColourDelegate(room, list, view));
    auto *menu = new QMenu(view);
    menu->setObjectName(menuName);
    return menu;
}

} // namespace

namespace pricing {

// Builds the left column, then the right column through buildCabinetGrid and buildPartsImportMenu,
// then the dialogs, then the connections. CabinetKeys comes last, once the tree and the search
// edit exist.
CabinetsPage::CabinetsPage(Workstation &workstation, Notebook &notebook, Links links,
                           QWidget *parent)
    : Page(parent), m_workstation(workstation), m_notebook(notebook), m_links(std::move(links))
{
    auto *pageLayout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    chkSearch = new QCheckBox("Find Cabinet", this);
    chkSearch->setObjectName("chkSearch");
    left->addWidget(chkSearch);
    auto *searchRow = new QHBoxLayout;
    lblSearch = new QLabel("Enter Cabinet here  =>", this);
    lblSearch->setObjectName("lblSearch");
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch);
    left->addLayout(searchRow);

    CatalogOutline = new QTreeWidget(this);
    // The context menu policy that partView sets is what makes the tree emit
    // customContextMenuRequested, connected below.
    CabinetsPopupMenu = partView(CatalogOutline, "CatalogOutline", "CabinetsPopupMenu", false);
    CatalogOutline->setHeaderHidden(true);
    CatalogOutline->setToolTip("Right Click for additional options.");
    CatalogOutline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(CatalogOutline, 1);
    pmnAppendCab = CabinetsPopupMenu->addAction("&Append Part");
    pmnAppendCab->setObjectName("pmnAppendCab");
    pmnInsertCab = CabinetsPopupMenu->addAction("&Insert Part");
    pmnInsertCab->setObjectName("pmnInsertCab");

    lstSearch = new QListWidget(this);
    ListSearchPopupMenu = partView(lstSearch, "lstSearch", "ListSearchPopupMenu", true);
    lstSearch->setUniformItemSizes(true);
    left->addWidget(lstSearch, 1);
    SearchAppend = ListSearchPopupMenu->addAction("Append");
    SearchAppend->setObjectName("SearchAppend");
    SearchInsert = ListSearchPopupMenu->addAction("Insert");
    SearchInsert->setObjectName("SearchInsert");
    SearchAdjust = ListSearchPopupMenu->addAction("Adjust Text Size");
    SearchAdjust->setObjectName("SearchAdjust");
    // The page starts in tree mode; chkSearchClick swaps these three widgets with the tree.
    for (QWidget *w : std::initializer_list<QWidget *>{lblSearch, txtSearch, lstSearch})
        w->hide();
    // Stretch 1 here against 3 for the right column, so the left takes a quarter of the spare
    // width.
    pageLayout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    buildCabinetGrid(right);
    buildPartsImportMenu();
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName("txtDesc");
    txtDesc->setReadOnly(true);
    right->addWidget(txtDesc);
    lblExtLeadTime = new QLabel(this);
    lblExtLeadTime->setObjectName("lblExtLeadTime");
    lblExtLeadTime->setText(
        "(Items highlighted in GREEN are stock SKU`s in the Premier Orvalin Styles, but still "
        "custom in others. Items highlighted in YELLOW may require additional custom lead-time "
        "in ALL door-styles. Please use the catalog reference section to determine Premier "
        "Door-Styles)");
    lblExtLeadTime->setWordWrap(true);
    lblExtLeadTime->hide();
    right->addWidget(lblExtLeadTime);
    pageLayout->addLayout(right, 3);

    // The text size dialog is given the search list, the widget whose text size it adjusts.
    dlgAdjCabTextSize = new TdlgAdjCabTextSize(lstSearch, this);
    // Forms that ModsDialog opens go through the workstation's FormAdjust, as ModsDialog itself
    // does on the next line.
    ModsDialog = new TModsDialog(this, [this](QWidget *form) { m_workstation.FormAdjust(form); });
    m_workstation.FormAdjust(ModsDialog);

    using pricing::connectGuarded;
    connectGuarded(CatalogOutline, &QTreeWidget::itemSelectionChanged, this,
                   [this] { CatalogOutlineChange(); });
    connectGuarded(CatalogOutline, &QTreeWidget::itemDoubleClicked, this,
                   [this] { CatalogOutlineDblClick(); });
    // The menu's items are enabled or disabled for the current selection first. Then the menu
    // opens at the click point, mapped from viewport coordinates to the screen.
    connectGuarded(CatalogOutline, &QWidget::customContextMenuRequested, this,
                   [this](const QPoint &at) {
                       CabinetsPopupMenuPopup();
                       CabinetsPopupMenu->popup(CatalogOutline->viewport()->mapToGlobal(at));
                   });
    connectGuarded(pmnAppendCab, &QAction::triggered, this, [this] { pmnAppendCabClick(); });
    connectGuarded(pmnInsertCab, &QAction::triggered, this, [this] { pmnInsertCabClick(); });
    // clicked fires only on user clicks, not on setChecked from code.
    connectGuarded(chkSearch, &QCheckBox::clicked, this, [this] { chkSearchClick(); });
    // The line follows the list's selection however it moves: clicks, keys, a new filter.
    connectGuarded(lstSearch, &QListWidget::itemSelectionChanged, this,
                   [this] { lstSearchClick(); });
    connectGuarded(lstSearch, &QListWidget::itemDoubleClicked, this,
                   [this] { lstSearchDblClick(); });
    // Unlike the tree's menu, this menu has no enabling step, so its actions are enabled whether
    // or not a row is selected.
    connectGuarded(lstSearch, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        ListSearchPopupMenu->popup(lstSearch->viewport()->mapToGlobal(at));
    });
    connectGuarded(SearchAppend, &QAction::triggered, this, [this] { SearchAppendClick(); });
    connectGuarded(SearchInsert, &QAction::triggered, this, [this] { SearchInsertClick(); });
    connectGuarded(SearchAdjust, &QAction::triggered, this, [this] { SearchAdjustClick(); });
    connectGuarded(CabModifyBtn, &QPushButton::clicked, this, [this] { CabModifyBtnClick(); });
    // Owned by the page through its QObject parent, so no pointer needs to be kept.
    new CabinetKeys(this, CatalogOutline, txtSearch);
}

void CabinetsPage::showExtLeadTimeNote(bool shown)
{
    lblExtLeadTime->setVisible(shown);
}

// Only the tree's font changes. Each of the three widgets gets a minimum width derived from its
// current width; `widen` gets for example 200 and returns the new minimum.
void CabinetsPage::adjustForNarrowScreen(int pixelSize, const std::function<int(int)> &widen)
{
    QFont f = CatalogOutline->font();
    f.setPixelSize(pixelSize);
    CatalogOutline->setFont(f);
    for (QWidget *w : std::initializer_list<QWidget *>{CatalogOutline, CabinetGrid, txtDesc})
        w->setMinimumWidth(widen(w->width()));
}

void CabinetsPage::aboutToShow()
{
    pCabinetsRoomShown();
}

void CabinetsPage::tabClicked()
{
    pShowReplacementControls();
}

// Clears the tree first, so a reload does not add the nodes twice. `add` is a std::function so the
// lambda can call itself for each child, depth first. Catalog and Quote must be set here, since
// both are dereferenced.
void CabinetsPage::pLoadCatalogOutline()
{
    catalog::Outline outline;
    Catalog->CreateOutline(outline);
    CatalogOutline->clear();
    std::function<void(const catalog::OutlineNode &, QTreeWidgetItem *)> add =
        [&](const catalog::OutlineNode &node, QTreeWidgetItem *parent) {
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(CatalogOutline);
            item->setText(0, QString::fromStdString(node.text));
            for (const catalog::OutlineNode &child : node.children)
                add(child, item);
        };
    for (const catalog::OutlineNode &node : outline.nodes)
        add(node, nullptr);
    // Only the first top-level node is expanded; an empty outline leaves nothing expanded.
    if (QTreeWidgetItem *first = CatalogOutline->topLevelItem(0))
        first->setExpanded(true);
    QFont font = lstSearch->font();
    font.setPointSize(Quote->fGetDealerCabSearchTextSize());
    lstSearch->setFont(font);
}

// Gives "" when there is no current item, when the current item is not selected (for example after
// a clear), or when the node is not at part depth.
std::string CabinetsPage::selectedOutlinePart() const
{
    const QTreeWidgetItem *item = CatalogOutline->currentItem();
    if (!item || !item->isSelected() || levelOf(item) != kPartLevel)
        return "";
    return item->text(0).toStdString();
}

void CabinetsPage::CatalogOutlineChange()
{
    pShowCabinetDesc();
}

void CabinetsPage::CatalogOutlineDblClick()
{
    pPreAppendOrInsertCabinet(true, true);
}

void CabinetsPage::CabinetsPopupMenuPopup()
{
    // Both add actions are enabled only when a part node is selected.
    const bool part = !selectedOutlinePart().empty();
    pmnAppendCab->setEnabled(part);
    pmnInsertCab->setEnabled(part);
}

void CabinetsPage::pmnAppendCabClick()
{
    pPreAppendOrInsertCabinet(true, true);
}

void CabinetsPage::pmnInsertCabClick()
{
    pPreAppendOrInsertCabinet(true, false);
}

// Checking clears the typed text before loading, so the list shows every name. Unchecking leaves
// the list filled but hidden. Both ways clear the description line, since the other view's
// selection no longer applies.
void CabinetsPage::chkSearchClick()
{
    if (chkSearch->isChecked()) {
        pricing::WaitCursor wait;
        txtSearch->clear();
        pLoadSearchListBox();
        CatalogOutline->hide();
        lblSearch->show();
        lstSearch->show();
        txtSearch->show();
        txtDesc->clear();
        txtSearch->setFocus();
    } else {
        txtSearch->hide();
        lblSearch->hide();
        lstSearch->hide();
        CatalogOutline->show();
        txtDesc->clear();
    }
}

void CabinetsPage::txtSearchKeyUp()
{
    pUpdatelstSearch();
}

void CabinetsPage::pLoadSearchListBox()
{
    // The full, unfiltered name list from the catalog.
    showSearchNames(Catalog->fLoadSearchListBox());
}

void CabinetsPage::showSearchNames(const std::vector<std::string> &names)
{
    // Clearing first drops the old rows and any selection before the new names are added.
    pClearSearchListBox();
    for (const std::string &name : names)
        lstSearch->addItem(QString::fromStdString(name));
    // Refilled, the list has no selection left to describe.
    pShowCabinetDescSearch();
}

void CabinetsPage::pClearSearchListBox()
{
    lstSearch->clear();
}

void CabinetsPage::pUpdatelstSearch()
{
    pricing::WaitCursor wait;
    const std::string typed = txtSearch->text().toStdString();
    // An empty edit, for example after a backspace removes the last character, shows the full list
    // again instead of filtering on "".
    if (typed.empty()) {
        pLoadSearchListBox();
        return;
    }
    // The typed text is a literal prefix: quotes and wildcards match only themselves.
    showSearchNames(Catalog->fLoadSearchListBoxFiltered(typed));
}

void CabinetsPage::lstSearchClick()
{
    pShowCabinetDescSearch();
}

void CabinetsPage::lstSearchDblClick()
{
    pPreAppendOrInsertCabinet(false, true);
}

void CabinetsPage::SearchAppendClick()
{
    pPreAppendOrInsertCabinet(false, true);
}

void CabinetsPage::SearchInsertClick()
{
    pPreAppendOrInsertCabinet(false, false);
}

void CabinetsPage::SearchAdjustClick()
{
    // FormShow prepares the dialog before the modal run. The size is stored in the quote only when
    // the dialog is accepted.
    dlgAdjCabTextSize->FormShow();
    if (ui::prompts().runModal(*dlgAdjCabTextSize) == QDialog::Accepted)
        Quote->pSetCabSearchTextSize(dlgAdjCabTextSize->size());
}

void CabinetsPage::pShowCabinetDesc()
{
    // Cleared first, so a group or class node, or no selection, leaves the line empty.
    txtDesc->clear();
    const std::string name = selectedOutlinePart();
    if (!name.empty())
        txtDesc->setText(
            QString::fromStdString(pricecalc::fCabinetDescription(*Catalog, *Quote, name)));
}

void CabinetsPage::pShowCabinetDescSearch()
{
    txtDesc->clear();
    const QListWidgetItem *item = lstSearch->currentItem();
    // The item must be both current and selected; a current item left over after a deselect gives
    // no description.
    if (item && item->isSelected())
        txtDesc->setText(QString::fromStdString(
            pricecalc::fCabinetDescription(*Catalog, *Quote, item->text().toStdString())));
}

void CabinetsPage::showShownCabinetDesc()
{
    // Follows the checkbox, since only one of the tree and the list is visible at a time.
    if (chkSearch->isChecked())
        pShowCabinetDescSearch();
    else
        pShowCabinetDesc();
}

} // namespace pricing
