/*
 * Holds four modal dialogs that work on the global Quote. TdlgAddOns lists and edits the quote's
 * add-on records, switching between browse and edit modes through pSetButtons, and maps grid rows
 * to table bookmarks so that a click moves the table's cursor. TdlgReplace shows the current part
 * with its reason code, refills one combo per code group on each showing, and lets the dealer step
 * through parts and set or clear the code. TSelectARoom offers the rooms available to a quote as
 * single-choice check items and keeps the number chosen. TdlgMtlDoorInsert makes the dealer pick a
 * metal door and an insert, and can close only through OK once both are chosen.
 */
#include "pricing/pages/cabinets/grid_dialogs.h"

#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/picture_edit.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/pages/cabinets/grid_rules.h"
#include "quotes/quote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using pricing::connectGuarded;

// Auto-default is off so that Enter does not press these buttons.
QPushButton *button(QWidget *parent, const char *name, const char *caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Shown when a save or Done is refused by the quote's completeness checks.
const char *const kIncomplete =
    "Incomplete Information: Make sure all AddOn Information is entered.";

// The note of the replacement dialog, a line each.
const char *const kReplaceNote[] = {
    "You have selected this Order ",
    "as a replacement because ",
    "you believe Quendar ",
    "Cabinets to be at fault for any ",
    "damage or you believe this to ",
    "be a Warranty Issue.",
    "",
    "Please select the Category ",
    "and Reasons that best ",
    "describes the Damage to the ",
    "part Listed.",
    "",
    "Thank You for participating in ",
    "our Quality Assurance ",
    "Improvement efforts. ",
    "",
    "NOTE:  Damage UPS etc ",
    "implies deliveries made by ",
    "UPS, FEDEX, or DHL, etc",
};

// The help row TdlgHelp starts at for this dialog.
constexpr int kAddOnsHelpLine = 333;
// The same picture formats the price field and parses it in takeEdits.
const char *const kAddOnPicture = "$##,###.##";

// An amount as the price field shows it: "$1,250.50".
QString money(double amount)
{
    return QString::fromStdString("$" + text::formatMaskTrimmed(amount, "##,###.##"));
}

} // namespace

// --- add-ons ------------------------------------------------------------------------------------

TdlgAddOns::TdlgAddOns(QWidget *parent, std::function<void()> styleName,
                       std::function<void(QWidget *)> adjust)
    : QDialog(parent), m_styleName(std::move(styleName)), m_adjust(std::move(adjust))
{
    // m_styleName is called when Done is pressed, and m_adjust is handed on to the help dialog.
    setObjectName("dlgAddOns");
    setWindowTitle("Quote Add Ons");
    setGeometry(110, 50, 575, 490);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Choose Room Name:", this));
    lbRoomList = new QListWidget(this);
    lbRoomList->setObjectName("lbRoomList");
    layout->addWidget(lbRoomList);
    grdAddOns = new QTableWidget(0, 4, this);
    grdAddOns->setObjectName("grdAddOns");
    grdAddOns->setHorizontalHeaderLabels({"Room", "Description", "NetPrice", "Taxable"});
    // The grid is read-only; records are edited through the fields below it.
    grdAddOns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAddOns->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAddOns->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grdAddOns, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel("Description", this), 0, 0);
    dbtxtAddOnName = new QLineEdit(this);
    dbtxtAddOnName->setObjectName("dbtxtAddOnName");
    fields->addWidget(dbtxtAddOnName, 0, 1);
    fields->addWidget(new QLabel("Net Price", this), 1, 0);
    dbtxtNAddOnPrice = new QLineEdit(this);
    dbtxtNAddOnPrice->setObjectName("dbtxtNAddOnPrice");
    pricing::setPicture(dbtxtNAddOnPrice, kAddOnPicture);
    fields->addWidget(dbtxtNAddOnPrice, 1, 1);
    dbxbTaxable = new QCheckBox("Taxable?", this);
    dbxbTaxable->setObjectName("dbxbTaxable");
    fields->addWidget(dbxbTaxable, 2, 1);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    btnAdd = button(this, "btnAdd", "Add");
    btnEdit = button(this, "btnEdit", "Edit");
    btnDelete = button(this, "btnDelete", "Delete");
    btnSave = button(this, "btnSave", "Save");
    btnCancel = button(this, "btnCancel", "Cancel");
    btnDone = button(this, "btnDone", "Done");
    btnHelp = button(this, "btnHelp", "Help");
    for (QPushButton *b : {btnAdd, btnEdit, btnDelete, btnSave, btnCancel, btnDone, btnHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connectGuarded(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connectGuarded(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connectGuarded(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connectGuarded(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connectGuarded(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connectGuarded(btnDone, &QPushButton::clicked, this, [this] { btnDoneClick(); });
    connectGuarded(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });
    connectGuarded(lbRoomList, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem *item) { lbRoomListClick(lbRoomList->row(item)); });
    connectGuarded(grdAddOns, &QTableWidget::cellClicked, this,
                   [this](int row) { onGridRow(row); });
}

// The rooms and add-ons are reloaded on every showing.
void TdlgAddOns::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pricing::runGuarded([this] { FormShow(); });
}

void TdlgAddOns::FormShow()
{
    lbRoomList->clear();
    // Row 0 stands for the job itself, and the room rows follow; lbRoomListClick stores the
    // clicked row index as RoomId.
    lbRoomList->addItem("0 - Job Add Ons");
    for (const std::string &room : Quote->fGetRoomList())
        lbRoomList->addItem(QString::fromStdString(room));
    // Moving to the first record makes showAddOns select the first grid row.
    Quote->AddOns.first();
    showAddOns();
    pSetButtons(true);
    // Columns take 10, 46, 19 and 13 percent of the viewport: at 500 pixels wide they are 50, 230,
    // 95 and 65.
    const int width = grdAddOns->viewport()->width();
    const double fractions[] = {0.10, 0.46, 0.19, 0.13};
    for (int c = 0; c < 4; ++c)
        grdAddOns->setColumnWidth(c, int(width * fractions[c]));
}

void TdlgAddOns::showAddOns()
{
    db::Table &a = Quote->AddOns;
    // Bookmark 0 marks "no current record" when the table is empty; the loop below moves the
    // cursor, so it is restored afterwards.
    const std::int64_t current = a.isEmpty() ? 0 : a.bookmark();
    m_rows.clear();
    grdAddOns->setRowCount(0);
    int currentRow = -1;
    for (a.first(); !a.eof(); a.next()) {
        const int row = grdAddOns->rowCount();
        grdAddOns->insertRow(row);
        const QString cells[] = {QString::number(a.field("RoomId").asInt()),
                                 QString::fromStdString(a.field("AddOnName").asString()),
                                 money(a.field("AddOnPrice").asDouble()),
                                 a.field("WithTax").asBool() ? "True" : "False"};
        for (int c = 0; c < 4; ++c)
            grdAddOns->setItem(row, c, new QTableWidgetItem(cells[c]));
        // m_rows[i] is the bookmark of grid row i, which is what onGridRow uses to move the
        // cursor.
        m_rows.push_back(a.bookmark());
        if (a.bookmark() == current)
            currentRow = row;
    }
    if (current != 0)
        a.gotoBookmark(current);
    else
        a.first();
    // When the saved record is not found, the first row is selected.
    if (currentRow < 0 && !m_rows.empty())
        currentRow = 0;
    if (currentRow >= 0)
        grdAddOns->selectRow(currentRow);
    showCurrent();
}

void TdlgAddOns::showCurrent()
{
    db::Table &a = Quote->AddOns;
    // Fields are blanked only when browsing an empty table; a newly appended record in edit state
    // is shown even while the table is empty.
    const bool none = a.state() == db::Table::State::Browse && a.isEmpty();
    dbtxtAddOnName->setText(none ? "" : QString::fromStdString(a.field("AddOnName").asString()));
    dbtxtNAddOnPrice->setText(none ? "" : money(a.field("AddOnPrice").asDouble()));
    dbxbTaxable->setChecked(!none && a.field("WithTax").asBool());
}

void TdlgAddOns::onGridRow(int row)
{
    // Grid clicks are ignored while editing, so the cursor stays on the record being entered.
    if (!m_browse || row < 0 || row >= int(m_rows.size()))
        return;
    Quote->AddOns.gotoBookmark(m_rows[std::size_t(row)]);
    showCurrent();
}

void TdlgAddOns::pSetButtons(bool browse)
{
    m_browse = browse;
    // addOnsEnables decides which controls each mode enables.
    const pricing::AddOnsEnables e = pricing::addOnsEnables(browse);
    btnAdd->setEnabled(e.add);
    btnEdit->setEnabled(e.edit);
    btnDelete->setEnabled(e.remove);
    btnDone->setEnabled(e.done);
    grdAddOns->setEnabled(e.grid);
    btnSave->setEnabled(e.save);
    btnCancel->setEnabled(e.cancel);
    lbRoomList->setEnabled(e.roomList);
    for (QWidget *w :
         std::initializer_list<QWidget *>{dbtxtAddOnName, dbtxtNAddOnPrice, dbxbTaxable})
        w->setEnabled(e.edits);
}

void TdlgAddOns::btnAddClick()
{
    // The append puts the table on a new record, and showCurrent shows its empty fields.
    Quote->pAppendNewAddOnRecord();
    showCurrent();
    pSetButtons(false);
    dbtxtAddOnName->setFocus();
}

void TdlgAddOns::btnEditClick()
{
    // Edit and Delete do nothing on an empty table.
    if (Quote->AddOns.isEmpty())
        return;
    Quote->pEditAddOnRecord();
    pSetButtons(false);
    dbtxtAddOnName->setFocus();
}

void TdlgAddOns::lbRoomListClick(int index)
{
    // A room is assigned only while editing; the clicked row index becomes the record's RoomId.
    if (m_browse || index < 0)
        return;
    Quote->AddOns.field("RoomId").set(index);
}

bool TdlgAddOns::takeEdits()
{
    // The price is taken as its picture reads it, or not at all.
    const std::optional<double> price = pricing::pictureValue(dbtxtNAddOnPrice, kAddOnPicture);
    // On a refusal nothing is written and the dialog stays in edit mode.
    if (!price) {
        ui::prompts().showMessage(
            pricing::pictureRefusal("Net Price", dbtxtNAddOnPrice->text(), kAddOnPicture));
        dbtxtNAddOnPrice->setFocus();
        return false;
    }
    db::Table &a = Quote->AddOns;
    a.field("AddOnName").set(dbtxtAddOnName->text().trimmed().toStdString());
    // The parsed price is rounded to cents before it is stored.
    a.field("AddOnPrice").set(text::roundCents(*price));
    a.field("WithTax").set(dbxbTaxable->isChecked());
    return true;
}

void TdlgAddOns::btnSaveClick()
{
    if (!takeEdits())
        return;
    // A refused save leaves the record in edit mode with the buttons unchanged, so the dealer can
    // complete it or cancel.
    if (!Quote->fSaveAddOn()) {
        ui::prompts().showMessage(kIncomplete);
        return;
    }
    showAddOns();
    pSetButtons(true);
}

void TdlgAddOns::btnCancelClick()
{
    // Discards the pending record, then rebuilds the grid and returns to browse mode.
    Quote->AddOns.cancel();
    showAddOns();
    pSetButtons(true);
}

void TdlgAddOns::btnDeleteClick()
{
    if (Quote->AddOns.isEmpty())
        return;
    // Returns to browse mode before asking for confirmation, whatever the answer.
    pSetButtons(true);
    if (ui::prompts().confirmYes("Delete,  Are You Sure?")) {
        Quote->pQuoteDeleteCurrAddOn();
        showAddOns();
    }
}

void TdlgAddOns::btnDoneClick()
{
    if (Quote->fAddOnsComplete()) {
        // When the quote's add-ons are complete, the grid is emptied and the style callback runs
        // before the dialog closes.
        grdAddOns->setRowCount(0);
        m_rows.clear();
        if (m_styleName)
            m_styleName();
        accept();
        return;
    }
    ui::prompts().showMessage(kIncomplete);
    pSetButtons(true);
    // Done stays disabled until a later pSetButtons(true), after Save, Cancel or Delete, enables
    // it again.
    btnDone->setEnabled(false);
    showAddOns();
    if (m_styleName)
        m_styleName();
}

void TdlgAddOns::btnHelpClick()
{
    // The help dialog gets the same adjust callback and opens at the add-ons help row.
    TdlgHelp help(this, m_adjust);
    help.pSetStartRow(kAddOnsHelpLine);
    ui::prompts().runModal(help);
}

void TdlgAddOns::reject()
{
    // An add-on being entered is finished with "Save" or "Cancel" first.
    if (!m_browse)
        return;
    // In browse mode Escape or close acts as Done only while Done is enabled; otherwise the dialog
    // stays open.
    if (btnDone->isEnabled())
        btnDoneClick();
}

// --- replacement reasons -------------------------------------------------------------------------

TdlgReplace::TdlgReplace(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgReplace");
    setWindowTitle("Replacement Selection Criteria");
    // The title bar has no close button; Exit and Escape close the dialog through reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet("TdlgReplace { background: black; } QLabel { color: white; }");
    auto *layout = new QHBoxLayout(this);
    auto *groups = new QGridLayout;
    for (int i = 0; i < kGroups; ++i) {
        lblPONC[i] = new QLabel(this);
        lblPONC[i]->setObjectName(QString("lblPONC%1").arg(i + 1));
        cboPONC[i] = new QComboBox(this);
        cboPONC[i]->setObjectName(QString("cboPONC%1").arg(i + 1));
        cboPONC[i]->setMaxVisibleItems(20);
        // The first half of the groups goes in column 0 and the rest in column 1, each group
        // taking a label row and a combo row: with kGroups of 8, i = 5 lands in column 1, row 2.
        const int column = i < kGroups / 2 ? 0 : 1;
        const int row = (i % (kGroups / 2)) * 2;
        groups->addWidget(lblPONC[i], row, column);
        groups->addWidget(cboPONC[i], row + 1, column);
        // Group 2 is kept for its class number but offered to no one.
        if (i == 1) {
            lblPONC[i]->hide();
            cboPONC[i]->hide();
        }
        // activated fires only on the user's choice, not on setCurrentIndex, so the resets in
        // FormShow and cboPONC1Click set no code.
        connectGuarded(cboPONC[i], &QComboBox::activated, this, [this, i] { cboPONC1Click(i); });
    }
    layout->addLayout(groups, 2);

    auto *side = new QVBoxLayout;
    memNote = new QPlainTextEdit(this);
    memNote->setObjectName("memNote");
    memNote->setReadOnly(true);
    memNote->setStyleSheet("QPlainTextEdit { color: lime; background: #404040; }");
    QStringList note;
    for (const char *line : kReplaceNote)
        note << line;
    memNote->setPlainText(note.join("\n"));
    side->addWidget(memNote, 1);
    dbtxtPartId = new QLabel(this);
    dbtxtPartId->setObjectName("dbtxtPartId");
    dbtxtPartName = new QLabel(this);
    dbtxtPartName->setObjectName("dbtxtPartName");
    dbtxtPONC = new QLabel(this);
    dbtxtPONC->setObjectName("dbtxtPONC");
    for (QLabel *l : {dbtxtPartId, dbtxtPartName, dbtxtPONC})
        side->addWidget(l);
    auto *nav = new QHBoxLayout;
    const char *navNames[] = {"navFirst", "navPrior", "navNext", "navLast"};
    const char *navTexts[] = {"|<", "<", ">", ">|"};
    QToolButton **navButtons[] = {&navFirst, &navPrior, &navNext, &navLast};
    // The button's index 0..3 is passed to navigate.
    for (int b = 0; b < 4; ++b) {
        *navButtons[b] = new QToolButton(this);
        (*navButtons[b])->setObjectName(navNames[b]);
        (*navButtons[b])->setText(navTexts[b]);
        nav->addWidget(*navButtons[b]);
        connectGuarded(*navButtons[b], &QToolButton::clicked, this, [this, b] { navigate(b); });
    }
    side->addLayout(nav);
    pnlClearReason = button(this, "pnlClearReason", "Clear Reason");
    btnExit = button(this, "btnExit", "E X I T");
    side->addWidget(pnlClearReason);
    side->addWidget(btnExit);
    layout->addLayout(side, 1);
    connectGuarded(pnlClearReason, &QPushButton::clicked, this, [this] { pnlClearReasonClick(); });
    // Exit closes the dialog directly, without the handler guard.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgReplace::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The combos are refilled and cleared on every showing.
    pricing::runGuarded([this] {
        FormActivate();
        FormShow();
    });
}

void TdlgReplace::FormActivate()
{
    for (int i = 0; i < kGroups; ++i) {
        std::vector<std::string> codes;
        std::string heading;
        // Each group's class number is (i+1)*100: group 0 asks for 100 and group 2 for 300.
        Quote->pGetPONCCodes(codes, heading, "VP", (i + 1) * 100);
        lblPONC[i]->setText(QString::fromStdString(heading));
        cboPONC[i]->clear();
        for (const std::string &code : codes)
            cboPONC[i]->addItem(QString::fromStdString(code));
    }
}

void TdlgReplace::FormShow()
{
    // No group shows a selection when the dialog opens.
    for (QComboBox *list : cboPONC)
        list->setCurrentIndex(-1);
    showPart();
}

void TdlgReplace::showPart()
{
    // An empty Parts table shows blanks instead of reading fields.
    const bool any = !Quote->Parts.isEmpty();
    dbtxtPartId->setText(any ? QString::fromStdString(Quote->fGetPartId()) : "");
    dbtxtPartName->setText(any ? QString::fromStdString(Quote->PartName()) : "");
    dbtxtPONC->setText(any ? QString::fromStdString(Quote->fGetPONC()) : "");
}

void TdlgReplace::cboPONC1Click(int group)
{
    const QString chosen = cboPONC[group]->currentText();
    // A chosen code is set on the current part; an empty choice, or no parts, clears this combo
    // instead.
    if (!chosen.isEmpty() && !Quote->Parts.isEmpty())
        Quote->pSetPONC(chosen.toStdString());
    else
        cboPONC[group]->setCurrentIndex(-1);
    // The other groups are cleared, so at most one combo shows a selection.
    for (int i = 0; i < kGroups; ++i)
        if (i != group)
            cboPONC[i]->setCurrentIndex(-1);
    showPart();
}

void TdlgReplace::pnlClearReasonClick()
{
    // Clearing stores an empty code on the current part.
    if (!Quote->Parts.isEmpty())
        Quote->pSetPONC("");
    showPart();
}

void TdlgReplace::navigate(int button)
{
    db::Table &parts = Quote->Parts;
    // Indices 0, 1 and 2 map to first, prior and next; the default case covers 3, last.
    switch (button) {
    case 0:
        parts.first();
        break;
    case 1:
        parts.prior();
        break;
    case 2:
        parts.next();
        break;
    default:
        parts.last();
        break;
    }
    showPart();
}

// --- select a room ------------------------------------------------------------------------------

TSelectARoom::TSelectARoom(QWidget *parent) : QDialog(parent)
{
    setObjectName("SelectARoom");
    setWindowTitle("Select Room");
    auto *layout = new QHBoxLayout(this);
    chkListBox = new QListWidget(this);
    chkListBox->setObjectName("chkListBox");
    chkDescription = new QListWidget(this);
    chkDescription->setObjectName("chkDescription");
    chkDescription->setEnabled(false);
    layout->addWidget(chkListBox);
    layout->addWidget(chkDescription, 1);
    auto *buttons = new QVBoxLayout;
    OKBtn = button(this, "OKBtn", "OK");
    CancelBtn = button(this, "CancelBtn", "Cancel");
    buttons->addSpacing(10);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(chkListBox, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem *item) { chkListBoxClick(chkListBox->row(item)); });
}

void TSelectARoom::pLoadAvailableRooms(int quoteNo, int currentRoom)
{
    // m_selection stays 0 until a row is clicked.
    m_selection = 0;
    chkListBox->clear();
    chkDescription->clear();
    // Mode 1 gives the room ids and mode 2 their descriptions, shown side by side; the description
    // list is disabled, so only the ids take clicks.
    for (const std::string &id : Quote->fGetAvailRooms(quoteNo, currentRoom, 1)) {
        auto *item = new QListWidgetItem(QString::fromStdString(id), chkListBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    for (const std::string &name : Quote->fGetAvailRooms(quoteNo, currentRoom, 2))
        chkDescription->addItem(QString::fromStdString(name));
}

void TSelectARoom::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    adjustSize();
}

void TSelectARoom::chkListBoxClick(int row)
{
    // Checking the clicked row and unchecking all others keeps the choice single.
    for (int i = 0; i < chkListBox->count(); ++i)
        chkListBox->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    // The row's text is read as the room number; non-numeric text reads as 0 through toInt.
    if (row >= 0 && row < chkListBox->count())
        m_selection = chkListBox->item(row)->text().toInt();
}

// --- metal door and insert ----------------------------------------------------------------------

TdlgMtlDoorInsert::TdlgMtlDoorInsert(QWidget *parent) : QDialog(parent)
{
    setObjectName("dlgMtlDoorInsert");
    setWindowTitle("Choose Metal Door/Drawer and Insert");
    // Without a close button, and with the empty reject below, OK is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("1 Choose Metal Door/Drawer:", this));
    cbMtlDoor = new QComboBox(this);
    cbMtlDoor->setObjectName("cbMtlDoor");
    layout->addWidget(cbMtlDoor);
    layout->addWidget(new QLabel("2 Choose Metal Door/Drawer Insert:", this));
    cbMtlDoorInsert = new QComboBox(this);
    cbMtlDoorInsert->setObjectName("cbMtlDoorInsert");
    layout->addWidget(cbMtlDoorInsert);
    OKBtn = button(this, "OKBtn", "OK");
    layout->addWidget(OKBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // OK is re-evaluated whenever either choice changes.
    connect(cbMtlDoor, &QComboBox::currentIndexChanged, this, [this] { enableOk(); });
    connect(cbMtlDoorInsert, &QComboBox::currentIndexChanged, this, [this] { enableOk(); });
}

void TdlgMtlDoorInsert::pFormShow(int partType, const std::vector<std::string> &doors,
                                  const std::vector<std::string> &inserts, const std::string &door,
                                  const std::string &insert)
{
    const auto fill = [](QComboBox *list, const std::vector<std::string> &items,
                         const std::string &shown) {
        list->clear();
        for (const std::string &item : items)
            list->addItem(QString::fromStdString(item));
        // findText gives -1 when the preselection is absent, which leaves no current item and an
        // empty text, so OK stays disabled.
        list->setCurrentIndex(list->findText(QString::fromStdString(shown)));
    };
    // The two fixed-door types offer only "INSERT" as the door, and the combo is disabled.
    const bool fixedDoor = partType == 1410 || partType == 2410;
    if (fixedDoor)
        fill(cbMtlDoor, {"INSERT"}, "INSERT");
    else
        fill(cbMtlDoor, doors, door);
    cbMtlDoor->setEnabled(!fixedDoor);
    fill(cbMtlDoorInsert, inserts, insert);
    enableOk();
}

std::string TdlgMtlDoorInsert::door() const
{
    // An empty text means no door is chosen; OK cannot be pressed in that state.
    return cbMtlDoor->currentText().toStdString();
}

std::string TdlgMtlDoorInsert::insert() const
{
    return cbMtlDoorInsert->currentText().toStdString();
}

void TdlgMtlDoorInsert::enableOk()
{
    // Both combos must show text before the dialog can be accepted.
    OKBtn->setEnabled(!cbMtlDoor->currentText().isEmpty() &&
                      !cbMtlDoorInsert->currentText().isEmpty());
}

// Escape does nothing here, so chooseMetal always reads a chosen door and insert.
void TdlgMtlDoorInsert::reject()
{
    // The door and insert price the part: the dialog closes with both chosen.
}
