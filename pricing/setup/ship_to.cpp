/*
 * Builds two dialogs over Quote->tShipTo. The viewer shows the current row read-only and steps
 * through the rows. The editor writes its ten line edits back into the current row, then invokes
 * post or cancel on the table. Both use kAddress, so Fields[i] always pairs with
 * kAddress[i].column in showRow and OKBtnClick. The viewer calls pShowEntry after each step or
 * action to reload its fields and re-check its delete button. Before opening the editor it puts
 * the table in the state the editor needs: pAddNewAddressToShipToTable for New, the table's edit
 * method for Edit.
 */
#include "pricing/setup/ship_to.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "quotes/quote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One address column: the table column name, which is also the line edit's object name; the form
// caption; and the width, used as the edit's maximum length.
struct AddressColumn
{
    const char *column;
    const char *caption;
    int width;
};
// Position is the link between edits and columns, so keep ShipName first: the viewer hooks
// Fields.front() to re-check its delete button. The empty caption leaves the second address line
// unlabelled under "Address".
const AddressColumn kAddress[] = {
    {"ShipName", "Name", 30},       {"ShipAddress1", "Address", 25},  {"ShipAddress2", "", 25},
    {"ShipCity", "City", 20},       {"ShipState", "State", 2},        {"ShipZip", "Zip", 10},
    {"ShipPhone", "Phone", 15},     {"ShipCellular", "Cellular", 15}, {"ShipBeeper", "Beeper", 15},
    {"ShipContact", "Contact", 30},
};

// Creates one line edit per kAddress entry, in table order, parented to the dialog, and returns
// them in that same order for positional use.
std::vector<QLineEdit *> addressFields(QDialog *dialog, QVBoxLayout *layout, bool readOnly)
{
    std::vector<QLineEdit *> fields;
    auto *form = new QFormLayout;
    for (const AddressColumn &a : kAddress) {
        auto *edit = new QLineEdit(dialog);
        edit->setObjectName(a.column);
        // For example, ShipState allows at most two typed characters and ShipName thirty.
        edit->setMaxLength(a.width);
        edit->setReadOnly(readOnly);
        form->addRow(a.caption, edit);
        fields.push_back(edit);
    }
    layout->addLayout(form);
    return fields;
}

void showRow(const std::vector<QLineEdit *> &fields)
{
    db::Table &book = Quote->tShipTo;
    // A closed or row-less table blanks every field instead of reading one.
    const bool row = book.isOpen() && !book.isEmpty();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->setText(row ? QString::fromStdString(book.field(kAddress[i].column).asString())
                               : QString());
}

// Creates a named button, parents it to `parent` and places it in `row`.
QPushButton *button(const char *caption, const char *name, QWidget *parent, QBoxLayout *row)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
}

} // namespace

// --- the editor -----------------------------------------------------------------------------

TShipToEditor::TShipToEditor(QWidget *parent) : QDialog(parent)
{
    setObjectName("ShipToEditor");
    setWindowTitle("Ship To Address Editor");
    auto *layout = new QVBoxLayout(this);
    Fields = addressFields(this, layout, false);
    auto *row = new QHBoxLayout;
    OKBtn = button("OK", "OKBtn", this, row);
    CancelBtn = button("Cancel", "CancelBtn", this, row);
    layout->addLayout(row);
    pricing::connectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    pricing::connectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TShipToEditor::showEvent(QShowEvent *event)
{
    // Fills the edits from whatever row is current each time the dialog shows: the new row for
    // Add, or the row put in edit state for Edit.
    showRow(Fields);
    QDialog::showEvent(event);
}

void TShipToEditor::OKBtnClick()
{
    db::Table &book = Quote->tShipTo;
    // Every field is set before the post. If a set or the post throws, the message is shown and
    // the dialog stays open so the entry can be corrected.
    try {
        for (std::size_t i = 0; i < Fields.size(); ++i)
            book.field(kAddress[i].column).set(Fields[i]->text().toStdString());
        Quote->pInvokeMethod("tShipTo", "post");
    } catch (const std::exception &e) {
        ui::prompts().error(e.what());
        return;
    }
    accept();
}

void TShipToEditor::CancelBtnClick()
{
    Quote->pInvokeMethod("tShipTo", "cancel");
    // Calls QDialog::reject directly because this class overrides reject to come here, which would
    // otherwise recurse.
    QDialog::reject();
}

// Escape and the title-bar close both end in reject, so they also cancel the pending table change.
void TShipToEditor::reject()
{
    CancelBtnClick();
}

// --- the viewer -----------------------------------------------------------------------------

TShipToViewer::TShipToViewer(QWidget *parent) : QDialog(parent)
{
    setObjectName("ShipToViewer");
    setWindowTitle("Ship To Address Viewer");
    auto *layout = new QVBoxLayout(this);
    auto *navigator = new QHBoxLayout;
    btnPrior = button("<", "btnPrior", this, navigator);
    btnNext = button(">", "btnNext", this, navigator);
    navigator->addStretch(1);
    layout->addLayout(navigator);
    Fields = addressFields(this, layout, true);
    auto *row = new QHBoxLayout;
    btnNew = button("Add New Address", "btnNew", this, row);
    btnEdit = button("Edit Current Address", "btnEdit", this, row);
    btnDefault = button("Set This Address as Default", "btnDefault", this, row);
    btnDelete = button("Delete Current Address", "btnDelete", this, row);
    btnClose = button("Close", "btnClose", this, row);
    layout->addLayout(row);
    pricing::connectGuarded(btnPrior, &QPushButton::clicked, this, [this] {
        Quote->tShipTo.prior();
        pShowEntry();
    });
    pricing::connectGuarded(btnNext, &QPushButton::clicked, this, [this] {
        Quote->tShipTo.next();
        pShowEntry();
    });
    pricing::connectGuarded(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    pricing::connectGuarded(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    pricing::connectGuarded(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
    pricing::connectGuarded(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The name field is the one whose change re-checks the delete button.
    pricing::connectGuarded(Fields.front(), &QLineEdit::textChanged, this,
                            [this] { OvcDbSimpleField12Change(); });
}

void TShipToViewer::showEvent(QShowEvent *event)
{
    pShowEntry();
    QDialog::showEvent(event);
}

void TShipToViewer::pShowEntry()
{
    showRow(Fields);
    // Re-checks the delete button after each reload, because the shown row may now be the default.
    OvcDbSimpleField12Change();
}

void TShipToViewer::OvcDbSimpleField12Change()
{
    db::Table &book = Quote->tShipTo;
    // The Default column is read only when there is a row. On a closed or empty table the button
    // stays enabled, and btnDeleteClick reports the empty case.
    const bool isDefault = book.isOpen() && !book.isEmpty() && book.field("Default").asBool();
    btnDelete->setEnabled(!isDefault);
}

void TShipToViewer::btnNewClick()
{
    Quote->pAddNewAddressToShipToTable();
    TShipToEditor editor(this);
    ui::prompts().runModal(editor);
    // Reloads after the modal editor returns, whether it posted or cancelled.
    pShowEntry();
}

void TShipToViewer::btnEditClick()
{
    if (Quote->fIsTableEmpty())
        return;
    Quote->pInvokeMethod("tShipTo", "edit");
    TShipToEditor editor(this);
    ui::prompts().runModal(editor);
    pShowEntry();
}

void TShipToViewer::btnDefaultClick()
{
    if (Quote->fIsTableEmpty())
        return;
    Quote->pSetCurrentAddressAsDefault();
    // After the default changes, the view returns to the first row.
    Quote->tShipTo.first();
    pShowEntry();
}

void TShipToViewer::btnDeleteClick()
{
    if (Quote->fIsTableEmpty()) {
        ui::prompts().information("There is not a record to delete!");
        return;
    }
    // Only an explicit No stops the delete; any other answer proceeds.
    if (ui::prompts().confirm("Are you sure you want to delete this Address?") == ui::Answer::No)
        return;
    Quote->pInvokeMethod("tShipTo", "delete");
    pShowEntry();
}
