// The widgets of the modifications dialog and their binding to its unit.

#include "pricing/pages/cabinets/mods_dialog.h"

#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/picture_edit.h"
#include "pricing/dialogs/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Each row of the available list is drawn exactly this tall, in step with the list's uniform item
// sizes.
constexpr int kItemHeight = 23;
// One picture is used both to set up the list price edit and to read it back or word its refusal,
// so the two always agree.
const std::string kListPricePicture = "$##,###.##";

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// The available mods: drawn 2 pixels from the left, grey where the cabinet may not take them.
class AvailDelegate : public QStyledItemDelegate
{
public:
    // Holds the editor by reference and reads its view and mask at paint time, so the greying
    // follows each change without the delegate being touched.
    AvailDelegate(pricing::ModsEditor &editor, QObject *parent)
        : QStyledItemDelegate(parent), m_editor(editor)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const auto &items = m_editor.view.avail;
        // Rows beyond the view's items are drawn in normal colour rather than indexing past the
        // vector.
        const bool grey = index.row() < int(items.size()) &&
                          !m_editor.EnabledMask.allows(items[std::size_t(index.row())].modNo);
        painter->fillRect(option.rect,
                          option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(
            grey ? QColor(Qt::gray)
                 : option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The text is inset 2 pixels from the cell's left edge.
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kItemHeight);
        return size;
    }

private:
    pricing::ModsEditor &m_editor;
};

// Enter in NumberEdit.
class EnterKey : public QObject
{
public:
    EnterKey(std::function<void()> onEnter, QObject *parent)
        : QObject(parent), m_onEnter(std::move(onEnter))
    {
    }
    // Returns true for Return and keypad Enter, so the key stops here and the edit never passes it
    // on to the dialog; every other event goes through as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

// Item texts are rewritten in place when the count already matches, and the list is rebuilt only
// when the count changes. For example, with 5 rows and 5 items the texts are replaced; with 4
// items the list is cleared and refilled. A current of -1 also clears any highlighted row.
void setList(QListWidget *list, const std::vector<pricing::ModsView::Item> &items, int current)
{
    if (list->count() != int(items.size()))
        list->clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (int(i) < list->count())
            list->item(int(i))->setText(q(items[i].text));
        else
            list->addItem(q(items[i].text));
    }
    list->setCurrentRow(current);
    if (current < 0)
        list->clearSelection();
}

// The items are replaced only when their texts differ from what the box holds. A text missing from
// the list gives index -1 and is then set as the box's edit text.
void setCombo(QComboBox *box, const std::vector<std::string> &items, const std::string &text)
{
    QStringList names;
    for (const std::string &s : items)
        names << q(s);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown != names) {
        box->clear();
        box->addItems(names);
    }
    box->setCurrentIndex(box->findText(q(text)));
    if (box->currentIndex() < 0)
        box->setEditText(q(text));
}

} // namespace

// Builds the widgets and routes each user action through handle, so the entries are read before
// the editor's handler and the view is redrawn after it. It also gives the editor a way to open
// help, then draws the editor's initial view.
TModsDialog::TModsDialog(QWidget *parent, std::function<void(QWidget *)> adjust)
    : QDialog(parent), m_adjust(std::move(adjust))
{
    setObjectName("ModsDialog");
    setWindowTitle("Modify Cabinet");
    setGeometry(30, 100, 730, 460);

    auto *layout = new QGridLayout(this);
    CabinetName = new QLineEdit(this);
    CabinetName->setObjectName("CabinetName");
    CabinetName->setReadOnly(true);
    layout->addWidget(CabinetName, 0, 0, 1, 3);

    ModsAvailList = new QListWidget(this);
    ModsAvailList->setObjectName("ModsAvailList");
    // The list owns the delegate, which holds a reference to this dialog's editor.
    ModsAvailList->setItemDelegate(new AvailDelegate(m_editor, ModsAvailList));
    ModsAvailList->setUniformItemSizes(true);
    layout->addWidget(ModsAvailList, 1, 0, 6, 1);

    auto *buttons = new QVBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(text, this);
        b->setObjectName(name);
        // Turning auto-default off keeps a focused button from becoming the dialog's default
        // button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(SelectBtn, "SelectBtn", "&Add >>");
    button(UnSelectBtn, "UnSelectBtn", "<< &Remove");
    button(UpBtn, "UpBtn", "&Change");
    buttons->addStretch();
    button(DoneBtn, "DoneBtn", "&Done");
    button(HelpBtn, "HelpBtn", "&Help");
    layout->addLayout(buttons, 1, 1, 6, 1);

    ModsSelectedList = new QListWidget(this);
    ModsSelectedList->setObjectName("ModsSelectedList");
    layout->addWidget(ModsSelectedList, 1, 2);

    auto *entry = new QGridLayout;
    const auto edit = [&](QLineEdit *&e, const char *name, bool readOnly) {
        e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
    };
    EntryLbl = new QLabel(this);
    EntryLbl->setObjectName("EntryLbl");
    entry->addWidget(EntryLbl, 0, 0, 1, 4);
    edit(NumberEdit, "NumberEdit", false);
    entry->addWidget(NumberEdit, 1, 0);
    MinMaxLbl = new QLabel("Min", this);
    MinMaxLbl->setObjectName("MinMaxLbl");
    entry->addWidget(MinMaxLbl, 1, 1);
    edit(MinEdit, "MinEdit", true);
    entry->addWidget(MinEdit, 1, 2);
    MaxLbl = new QLabel("Max", this);
    MaxLbl->setObjectName("MaxLbl");
    entry->addWidget(MaxLbl, 1, 3);
    edit(MaxEdit, "MaxEdit", true);
    entry->addWidget(MaxEdit, 1, 4);
    edit(StepEdit, "StepEdit", true);
    entry->addWidget(StepEdit, 1, 5);

    pnlModDimensions = new QWidget(this);
    pnlModDimensions->setObjectName("pnlModDimensions");
    auto *dims = new QHBoxLayout(pnlModDimensions);
    sbModInches = new QScrollBar(Qt::Horizontal, pnlModDimensions);
    sbModInches->setObjectName("sbModInches");
    edit(txtModInches, "txtModInches", true);
    sbModFractions = new QScrollBar(Qt::Horizontal, pnlModDimensions);
    sbModFractions->setObjectName("sbModFractions");
    // This range applies only until the first redraw, which sets the range from the view's
    // fractMax.
    sbModFractions->setRange(0, 3);
    edit(txtModFraction, "txtModFraction", true);
    for (QWidget *w : std::initializer_list<QWidget *>{sbModInches, txtModInches, sbModFractions,
                                                       txtModFraction})
        dims->addWidget(w);
    entry->addWidget(pnlModDimensions, 2, 0, 1, 6);

    SideRadioGrp = new QGroupBox(this);
    SideRadioGrp->setObjectName("SideRadioGrp");
    auto *sides = new QHBoxLayout(SideRadioGrp);
    for (int i = 0; i < 3; ++i) {
        sideButtons[i] = new QRadioButton(SideRadioGrp);
        sideButtons[i]->setObjectName(QString("Side%1").arg(i));
        sides->addWidget(sideButtons[i]);
    }
    entry->addWidget(SideRadioGrp, 3, 0, 1, 6);

    edit(txtComment, "txtComment", false);
    txtComment->setMaxLength(60);
    entry->addWidget(txtComment, 4, 0, 1, 6);
    lblListPrice = new QLabel("List Price", this);
    lblListPrice->setObjectName("lblListPrice");
    entry->addWidget(lblListPrice, 5, 0);
    edit(txtListPrice, "txtListPrice", false);
    pricing::setPicture(txtListPrice, kListPricePicture);
    entry->addWidget(txtListPrice, 5, 1, 1, 2);
    cbMtlDoor = new QComboBox(this);
    cbMtlDoor->setObjectName("cbMtlDoor");
    cbMtlDoorInsert = new QComboBox(this);
    cbMtlDoorInsert->setObjectName("cbMtlDoorInsert");
    entry->addWidget(cbMtlDoor, 6, 0, 1, 3);
    entry->addWidget(cbMtlDoorInsert, 6, 3, 1, 3);
    layout->addLayout(entry, 2, 2);

    edit(ErrorEdit, "ErrorEdit", true);
    QPalette grey = ErrorEdit->palette();
    grey.setColor(QPalette::Base, Qt::lightGray);
    ErrorEdit->setPalette(grey);
    layout->addWidget(ErrorEdit, 7, 0, 1, 3);

    using pricing::connectGuarded;
    // showView changes the current row by code, and m_showing keeps that from reaching the editor.
    // A mouse press sets m_rowByPress so the itemClicked of the same click is skipped, and the
    // editor sees the click once. Arrow keys arrive only here. A click on the row that is already
    // current arrives only through itemClicked.
    connectGuarded(ModsAvailList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_showing || row < 0)
            return;
        m_rowByPress = QApplication::mouseButtons() != Qt::NoButton;
        handle([&] { m_editor.ModsAvailListClick(row); });
    });
    connectGuarded(ModsAvailList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // std::exchange also clears the flag, so only the one click that follows a row change is
        // skipped.
        if (std::exchange(m_rowByPress, false))
            return;
        const int row = ModsAvailList->row(item);
        handle([&] { m_editor.ModsAvailListClick(row); });
    });
    connectGuarded(ModsAvailList, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem *item) {
                       const int row = ModsAvailList->row(item);
                       handle([&] { m_editor.ModsAvailListDblClick(row); });
                   });
    connectGuarded(ModsSelectedList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_showing || row < 0)
            return;
        m_rowByPress = QApplication::mouseButtons() != Qt::NoButton;
        handle([&] { m_editor.ModsSelectedListClick(row); });
    });
    connectGuarded(ModsSelectedList, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem *item) {
                       if (std::exchange(m_rowByPress, false))
                           return;
                       const int row = ModsSelectedList->row(item);
                       handle([&] { m_editor.ModsSelectedListClick(row); });
                   });
    connectGuarded(SelectBtn, &QPushButton::clicked, this,
                   [this] { handle([&] { m_editor.SelectBtnClick(); }); });
    connectGuarded(UnSelectBtn, &QPushButton::clicked, this,
                   [this] { handle([&] { m_editor.UnSelectBtnClick(); }); });
    connectGuarded(UpBtn, &QPushButton::clicked, this,
                   [this] { handle([&] { m_editor.UpBtnClick(); }); });
    // Done takes the same path as Escape and the close button, so the editor decides in each case
    // whether the dialog closes.
    connectGuarded(DoneBtn, &QPushButton::clicked, this, [this] { reject(); });
    // Help bypasses handle, so the entries are not read and the view is not redrawn.
    connectGuarded(HelpBtn, &QPushButton::clicked, this, [this] { m_editor.HelpBtnClick(); });
    connectGuarded(sbModInches, &QScrollBar::valueChanged, this, [this](int v) {
        // showView sets the scroll bars' values, which emits valueChanged; m_showing keeps those
        // emissions from reaching the editor.
        if (!m_showing)
            handle([&] { m_editor.sbModInchesChange(v); });
    });
    connectGuarded(sbModFractions, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_showing)
            handle([&] { m_editor.sbModFractionsChange(v); });
    });
    // activated fires only for a user's choice, so the index that setCombo sets during a redraw
    // never calls the editor.
    connectGuarded(cbMtlDoor, &QComboBox::activated, this,
                   [this] { handle([&] { m_editor.cbMtlDoorChange(); }); });
    // An event filter is not a guarded connection, so the Enter path wraps itself in runGuarded.
    // It then passes the carriage-return code 13 as the key.
    NumberEdit->installEventFilter(new EnterKey(
        [this] { pricing::runGuarded([&] { handle([&] { m_editor.NumberEditKeyPress(13); }); }); },
        NumberEdit));

    // The editor calls this with the help line to start at. The help dialog is modal and reuses
    // the window's adjust function.
    m_editor.showHelp = [this](int line) {
        TdlgHelp help(this, m_adjust);
        help.pSetStartRow(line);
        ui::prompts().runModal(help);
    };
    showView();
}

// The order matters: the editor gets the cabinet and activates before the first redraw, and it
// deactivates only after the modal loop has ended. The modal result is returned to the caller.
int TModsDialog::runFor(pricing::ModsCabinet &cabinet)
{
    m_editor.setCabinet(&cabinet);
    m_editor.pFormActivate();
    showView();
    const int result = ui::prompts().runModal(*this);
    m_editor.pFormDeactivate();
    return result;
}

// The dialog closes only when the editor's Done handler returns true. Otherwise Escape, the close
// button and Done all leave the dialog open.
void TModsDialog::reject()
{
    bool close = false;
    pricing::runGuarded([&] { close = m_editor.DoneBtnClick(); });
    if (close)
        QDialog::reject();
}

// Copies what the user typed into the view before any handler runs. The number is parsed only for
// entry 1. The list price is parsed every time, but a bad price is reported only for entry 7;
// otherwise the previous price is kept. A fault from a later check replaces an earlier one.
void TModsDialog::readEntries()
{
    pricing::ModsView &v = m_editor.view;
    v.typedFault.clear();
    if (v.entry == 1) {
        if (const auto n = pricing::pictureValue(NumberEdit, v.numberMask))
            v.number = *n;
        else
            v.typedFault = pricing::pictureRefusal("Quantity", NumberEdit->text(), v.numberMask);
    }
    // The side stays -1 unless a visible side button is checked, so hidden buttons with stale
    // checks are ignored.
    v.side = -1;
    for (int i = 0; i < 3; ++i)
        if (!sideButtons[i]->isHidden() && sideButtons[i]->isChecked())
            v.side = i;
    v.comment = txtComment->text().toStdString();
    if (const auto price = pricing::pictureValue(txtListPrice, kListPricePicture))
        v.listPrice = *price;
    else if (v.entry == 7)
        v.typedFault =
            pricing::pictureRefusal("List Price", txtListPrice->text(), kListPricePicture);
    v.door = cbMtlDoor->currentText().toStdString();
    v.insert = cbMtlDoorInsert->currentText().toStdString();
}

// Reading first lets the editor work on the current typed values. Redrawing afterwards shows
// whatever state the handler left behind.
void TModsDialog::handle(const std::function<void()> &handler)
{
    readEntries();
    handler();
    showView();
}

// m_showing stays true for the whole redraw, so the signals that the code's own changes emit are
// ignored by the connected handlers.
void TModsDialog::showView()
{
    const pricing::ModsView &v = m_editor.view;
    m_showing = true;
    setWindowTitle(q(v.caption));
    CabinetName->setText(q(v.CabinetName));
    setList(ModsAvailList, v.avail, v.availIndex);
    // Out-of-range or negative scroll targets are skipped.
    if (v.availScrollTo >= 0 && v.availScrollTo < ModsAvailList->count())
        ModsAvailList->scrollToItem(ModsAvailList->item(v.availScrollTo));
    // Repaints the available list even when its texts did not change, because the enabled mask
    // that decides the greying may have changed.
    ModsAvailList->viewport()->update();
    setList(ModsSelectedList, v.selected, v.selectedIndex);

    // The entry kind selects the editor shown: 1 quantity, 2 to 4 a dimension, 5 or 6 a side, 7 a
    // comment with list price, 12 or 13 a door and insert. Any other value, including -1, shows
    // none of these.
    const bool quantity = v.entry == 1;
    const bool dimension = v.entry >= 2 && v.entry <= 4;
    const bool side = v.entry == 5 || v.entry == 6;
    const bool comment = v.entry == 7;
    const bool door = v.entry == 12 || v.entry == 13;
    EntryLbl->setVisible(v.entry >= 0);
    EntryLbl->setText(q(v.EntryLbl));
    NumberEdit->setVisible(quantity || dimension);
    NumberEdit->setEnabled(v.numberEnabled);
    // An empty mask keeps the picture already set on the edit.
    if (!v.numberMask.empty())
        pricing::setPicture(NumberEdit, v.numberMask);
    NumberEdit->setText(q(text::formatGeneral(v.number)));
    // Min shows only for a dimension, while Max shows whenever minMaxShown is set.
    for (QWidget *w : std::initializer_list<QWidget *>{MinEdit, MinMaxLbl})
        w->setVisible(v.minMaxShown && dimension);
    for (QWidget *w : std::initializer_list<QWidget *>{MaxEdit, MaxLbl})
        w->setVisible(v.minMaxShown);
    MinEdit->setText(q(text::formatGeneral(v.minValue)));
    MaxEdit->setText(q(text::formatGeneral(v.maxValue)));
    StepEdit->setVisible(v.stepShown && dimension);
    StepEdit->setText(q(text::formatGeneral(v.step)));
    pnlModDimensions->setVisible(dimension);
    sbModInches->setRange(v.inchMin, v.inchMax);
    sbModInches->setValue(v.inchPos);
    sbModFractions->setRange(0, v.fractMax);
    sbModFractions->setValue(v.fractPos);
    sbModFractions->setVisible(v.fractionsShown);
    txtModFraction->setVisible(v.fractionsShown);
    txtModInches->setText(q(v.txtModInches));
    txtModFraction->setText(q(v.txtModFraction));
    SideRadioGrp->setVisible(side);
    for (int i = 0; i < 3; ++i) {
        const bool offered = side && std::size_t(i) < v.sides.size();
        sideButtons[i]->setVisible(offered);
        // An auto-exclusive button that is checked cannot be unchecked by code. Exclusivity is
        // therefore lifted around setChecked, so a side of -1 clears all three buttons.
        sideButtons[i]->setAutoExclusive(false);
        sideButtons[i]->setChecked(offered && v.side == i);
        sideButtons[i]->setAutoExclusive(true);
        if (offered)
            sideButtons[i]->setText(q(v.sides[std::size_t(i)]));
    }
    txtComment->setVisible(comment);
    txtComment->setText(q(v.comment));
    txtListPrice->setVisible(comment);
    lblListPrice->setVisible(comment);
    txtListPrice->setText(q(text::formatGeneral(v.listPrice)));
    cbMtlDoor->setVisible(door);
    cbMtlDoorInsert->setVisible(door);
    setCombo(cbMtlDoor, v.doors, v.door);
    setCombo(cbMtlDoorInsert, v.inserts, v.insert);
    ErrorEdit->setVisible(v.errorShown);
    ErrorEdit->setText(q(v.error));
    SelectBtn->setEnabled(v.selectEnabled);
    UnSelectBtn->setEnabled(v.unselectEnabled);
    UpBtn->setEnabled(v.upEnabled);
    // Focus is moved only while the dialog is visible, which rules out the redraw done in the
    // constructor and the one before the modal loop opens.
    if (quantity && v.numberEnabled && isVisible())
        NumberEdit->setFocus();
    if (comment && isVisible())
        txtComment->setFocus();
    m_showing = false;
}
