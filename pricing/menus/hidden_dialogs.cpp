/*
 * Three dialogs: the style pick list for the across-all-styles comparison, its information box,
 * and the quote discount. The pick list reloads the catalog's styles, all unchecked, each time it
 * is shown. Callers run it modally and then ask which names are checked or how many are. Its
 * controls are placed by proportion of the window and placed again on each resize. The discount
 * dialog reads the current quote header's DiscAmt and Discounted fields when shown. It writes each
 * field back at once, on an edit that finishes and on each toggle of its box. The m_loading flag
 * keeps the dialog's own changes to the box from being taken as the user's.
 */
#include "pricing/menus/hidden_dialogs.h"

#include "catalog/catalog.h"
#include "platform/text/numbers.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/menus/discount.h"
#include "quotes/quote.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// --- style pick list --------------------------------------------------------------------------

TfrmAcrossStyles::TfrmAcrossStyles(QWidget *parent) : QDialog(parent)
{
    setObjectName("frmAcrossStyles");
    setWindowTitle("Velto Pricing --- Across Styles Selection");
    resize(480, 420);
    lblAvailStyles = new QLabel("Available Styles", this);
    lblAvailStyles->setAlignment(Qt::AlignCenter);
    AvailStylesBox = new QListWidget(this);
    AvailStylesBox->setObjectName("AvailStylesBox");
    btnSelectAll = new QPushButton("Select All", this);
    btnSelectAll->setObjectName("btnSelectAll");
    btnClearAll = new QPushButton("Clear All", this);
    btnClearAll->setObjectName("btnClearAll");
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    pricing::connectGuarded(btnSelectAll, &QPushButton::clicked, this,
                            [this] { setAllChecked(true); });
    pricing::connectGuarded(btnClearAll, &QPushButton::clicked, this,
                            [this] { setAllChecked(false); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    placeControls();
}

// Scans the list for an exact, case-sensitive text match. A name not listed, or listed but
// unchecked, gives false; with duplicate names, any checked copy counts.
bool TfrmAcrossStyles::fIsStyleChecked(const std::string &StyleName) const
{
    const QString name = QString::fromStdString(StyleName);
    for (int i = 0; i < AvailStylesBox->count(); ++i) {
        const QListWidgetItem *item = AvailStylesBox->item(i);
        if (item->checkState() == Qt::Checked && item->text() == name)
            return true;
    }
    return false;
}

int TfrmAcrossStyles::fGetNumberItemsChecked() const
{
    int n = 0;
    for (int i = 0; i < AvailStylesBox->count(); ++i)
        n += AvailStylesBox->item(i)->checkState() == Qt::Checked;
    return n;
}

void TfrmAcrossStyles::pClearAvailStylesBox()
{
    AvailStylesBox->clear();
}

// Every style is added unchecked, so no choice carries over from an earlier showing.
void TfrmAcrossStyles::pLoadAvailStylesBox()
{
    for (const std::string &style : Catalog->fLoadAvailStyles()) {
        auto *item = new QListWidgetItem(QString::fromStdString(style), AvailStylesBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TfrmAcrossStyles::setAllChecked(bool checked)
{
    for (int i = 0; i < AvailStylesBox->count(); ++i)
        AvailStylesBox->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmAcrossStyles::showEvent(QShowEvent *event)
{
    // Clearing before loading keeps the list from doubling on each showing and picks up the
    // catalog's current styles.
    pClearAvailStylesBox();
    pLoadAvailStylesBox();
    QDialog::showEvent(event);
}

void TfrmAcrossStyles::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The base handler runs first, so the placement reads the new width and height.
    placeControls();
}

void TfrmAcrossStyles::placeControls()
{
    const int w = width(), h = height();
    // With the first size of 480 by 420 the list is 320 wide, 350 high and starts at x 80.
    const int listW = w * 2 / 3, listH = h * 5 / 6;
    const int listX = (w - listW) / 2;
    const int buttonH = btnOK->sizeHint().height();
    // The list sits between the caption's line and the buttons' line.
    const int captionH = lblAvailStyles->sizeHint().height();
    // With a caption 16 high and buttons 30 high, listY is (420 - 350 - 16 - 30) / 2 + 16 = 28.
    // The max keeps the caption on the window when the parts do not fit.
    const int listY = std::max((h - listH - captionH - buttonH) / 2 + captionH, captionH);
    AvailStylesBox->setGeometry(listX, listY, listW, listH);
    lblAvailStyles->setGeometry(listX, listY - captionH, listW, captionH);
    // Continuing the example, buttonY = min(28 + 350 + 2, 420 - 30) = 380. The min keeps the
    // buttons inside the bottom edge on short windows, even over the list.
    const int buttonY = std::min(listY + listH + 2, h - buttonH);
    const int okW = btnOK->sizeHint().width();
    btnOK->setGeometry((w - okW) / 2, buttonY, okW, buttonH);
    // "Select All" centred in the space left of "OK", "Clear All" at the mirrored place.
    const int selW = btnSelectAll->sizeHint().width();
    // This is half the width left of a centred "OK": with w 480 and OK 80 wide, Select All centres
    // at 100 and Clear All at 380.
    const int selCentre = (w - okW) / 4;
    btnSelectAll->setGeometry(selCentre - selW / 2, buttonY, selW, buttonH);
    const int clrW = btnClearAll->sizeHint().width();
    btnClearAll->setGeometry(w - selCentre - clrW / 2, buttonY, clrW, buttonH);
}

// --- information box --------------------------------------------------------------------------

TAboutAcrossAllStyles::TAboutAcrossAllStyles(QWidget *parent) : QDialog(parent)
{
    setObjectName("AboutAcrossAllStyles");
    setWindowTitle("Additional Informaton on Across All Styles");
    auto *layout = new QVBoxLayout(this);
    auto *textBox = new QPlainTextEdit(this);
    textBox->setObjectName("memInfo");
    textBox->setReadOnly(true);
    textBox->setPlainText(
        "Across All Styles prices each room in every door style and cabinet box you check.\n"
        "The comparison is only as close as the styles are alike: choose styles that offer\n"
        "the same options as the room's own, or the upgrades of the room are not priced the\n"
        "same way in every style.\n"
        "\n"
        "Styles with similar options are best compared together:\n"
        "  - framed styles with the same hinges, drawer boxes and handles;\n"
        "  - frameless styles with the same hinges, drawer boxes and handles;\n"
        "  - painted and stained styles of one door profile.\n"
        "\n"
        "Abbreviations of the options:\n"
        "  HIN  hinges\n"
        "  DRA  drawer boxes\n"
        "  HDO  door handles\n"
        "  HDR  drawer handles\n");
    layout->addWidget(textBox);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TAboutAcrossAllStyles::btnOKClick()
{
    accept();
}

// --- discount ---------------------------------------------------------------------------------

TDiscountDlg::TDiscountDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName("DiscountDlg");
    setWindowTitle("Velto Pricing Discount");
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    DiscAmt = new QLineEdit(this);
    DiscAmt->setObjectName("DiscAmt");
    row->addWidget(DiscAmt);
    row->addWidget(new QLabel("%", this));
    layout->addLayout(row);
    dbDiscountApplied = new QCheckBox("Apply Discount", this);
    dbDiscountApplied->setObjectName("dbDiscountApplied");
    layout->addWidget(dbDiscountApplied);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    // Cancel exists but is hidden, so the dialog closes through OK or the window's own close.
    btnCancel->setVisible(false);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    pricing::connectGuarded(DiscAmt, &QLineEdit::editingFinished, this,
                            [this] { DiscAmtEditingFinished(); });
    // Without the m_loading check, FormShow's setChecked and the refusal's untick would each write
    // the header again.
    pricing::connectGuarded(dbDiscountApplied, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            dbDiscountAppliedClick();
    });
}

void TDiscountDlg::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TDiscountDlg::FormShow()
{
    Quote->pCheckDiscountApplied();
    m_loading = true;
    const db::Value amount = Quote->Headers.field("DiscAmt").value();
    // A null amount shows an empty box rather than a number.
    DiscAmt->setText(amount.isNull()
                         ? QString()
                         : QString::fromStdString(text::formatGeneral(amount.asDouble())));
    dbDiscountApplied->setChecked(Quote->fGetHeadersDiscounted());
    m_loading = false;
}

void TDiscountDlg::DiscAmtEditingFinished()
{
    const std::string typed = DiscAmt->text().trimmed().toStdString();
    // A text that is not a number ("12,50", "abc") leaves no percent at all, so applying it
    // asks for a value; keeping the last one would discount the quote by a rate not typed.
    const std::optional<double> value = text::parseDouble(typed);
    // The header row is written at once. A text that does not parse stores null, not the last
    // rate.
    Quote->Headers.edit();
    Quote->Headers.field("DiscAmt").set(value ? db::Value(*value) : db::Value());
    Quote->Headers.post();
}

void TDiscountDlg::dbDiscountAppliedClick()
{
    if (dbDiscountApplied->isChecked()) {
        // The typed text is committed first, so the check judges what the box shows even if
        // editingFinished has not yet fired.
        DiscAmtEditingFinished();
        const db::Value amount = Quote->Headers.field("DiscAmt").value();
        const auto refusal = pricing::discountRefusal(
            amount.isNull() ? std::nullopt : std::optional<double>(amount.asDouble()));
        // After the message the box is unticked under m_loading, so the handler does not run again
        // for this change.
        if (refusal) {
            ui::prompts().showMessage(*refusal);
            m_loading = true;
            dbDiscountApplied->setChecked(false);
            m_loading = false;
        }
    }
    // Discounted is written on every toggle. For example, 120 typed and ticked is refused and
    // stores false; unticking stores false whatever the amount.
    Quote->Headers.edit();
    Quote->Headers.field("Discounted").set(dbDiscountApplied->isChecked());
    Quote->Headers.post();
}
