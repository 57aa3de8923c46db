/*
 * Runs a modal dialog that edits the ship-to and order fields of the quote's current header row
 * through FieldLinks. The address buttons store what the dealer typed, post the header, run a
 * quote method that rewrites it and reload the editors; moving through the ship-to book copies the
 * new entry the same way. OK stores and posts, requires a purchase order number (and the original
 * order and PO numbers for a replacement order), then edits and posts the header once more through
 * pInvokeMethod. Cancel drops any unposted edit. A header with an EmailStatus makes the dialog
 * read-only, and OK then only closes it.
 */
#include "reports/po_review.h"

#include "platform/ui/prompts.h"
#include "quotes/quote.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPoReview *PoReview = nullptr;

TPoReview::TPoReview(TQuote &quote, QWidget *parent) : QDialog(parent), m_quote(quote)
{
    setObjectName("PoReview");
    setWindowTitle("Purchase Order Ship Review");
    setGeometry(70, 50, 660, 500);
    setModal(true);

    // Every editor is bound to Headers, so all of them follow its current row.
    db::Table &h = m_quote.Headers;
    auto *form = new QFormLayout;
    const std::pair<const char *, const char *> fields[] = {
        {"PONo", "Purchase Order No"},
        {"ShipName", "Ship To"},
        {"ShipAddress1", "Address"},
        {"ShipAddress2", ""},
        {"ShipCity", "City"},
        {"ShipState", "State"},
        {"ShipZip", "Zip"},
        {"ShipContact", "Contact"},
        {"ShipPhone", "Phone"},
        {"ShipCellular", "Cellular"},
        {"ShipBeeper", "Phone2"},
        {"InstallDate", "Install Date"},
        {"OriginalOrderNo", "Original Order No"},
        {"OriginalPONo", "Original PO No"},
        {"Comment1", "Comments"},
        {"Comment2", ""},
        {"Comment3", ""}};
    for (const auto &[field, caption] : fields) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1("ed") + field);
        form->addRow(caption, edit);
        // editors is keyed by column name; okClick finds the editor to focus through the same
        // name.
        editors[field] = edit;
        m_links.link(edit, h, field);
    }
    // InstallDate is always read-only; showEvent skips it, so it stays read-only for unsent quotes
    // too.
    auto *installDate = static_cast<QLineEdit *>(editors["InstallDate"]);
    installDate->setReadOnly(true);
    editors["OriginalOrderNo"]->setEnabled(false);
    editors["OriginalPONo"]->setEnabled(false);
    xbRushOrder = new QCheckBox("Rush Order", this);
    xbReplacement = new QCheckBox("Replacement Order", this);
    xbSixWeekLeadTime = new QCheckBox("Ship Six Week LeadTime", this);
    // Rush and replacement stay disabled; only pSetPOSixWeekLeadTimeVisible enables the six-week
    // box.
    for (QCheckBox *box : {xbRushOrder, xbReplacement, xbSixWeekLeadTime}) {
        box->setEnabled(false);
        form->addRow(box);
    }
    xbSixWeekLeadTime->setVisible(false);
    m_links.link(xbRushOrder, h, "RushOrder");
    m_links.link(xbReplacement, h, "Replacement");
    m_links.link(xbSixWeekLeadTime, h, "SixWeekLeadTime");

    btnNextAddress = new QPushButton("Next Address", this);
    btnPriorAddress = new QPushButton("Prior Address", this);
    btnClearShipTo = new QPushButton("Clear Ship To", this);
    btnCustomerAddress = new QPushButton("Customer Address", this);
    btnOk = new QPushButton("OK", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnHelp = new QPushButton("Help", this);
    auto *addressButtons = new QHBoxLayout;
    for (QPushButton *b : {btnPriorAddress, btnNextAddress, btnClearShipTo, btnCustomerAddress})
        addressButtons->addWidget(b);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {btnOk, btnCancel, btnHelp})
        buttons->addWidget(b);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(addressButtons);
    all->addLayout(buttons);

    connect(btnNextAddress, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(btnPriorAddress, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(btnClearShipTo, &QPushButton::clicked, this,
            [this] { afterHeaderChange([this] { m_quote.pClearShipToFromHeaders(); }); });
    connect(btnCustomerAddress, &QPushButton::clicked, this,
            [this] { afterHeaderChange([this] { m_quote.pCustAddressToShipTo(); }); });
    connect(btnOk, &QPushButton::clicked, this, [this] { okClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        // Without an openHelp handler, the button does nothing.
        if (openHelp)
            openHelp(385);
    });
}

void TPoReview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A transmitted quote is shown as it was sent: nothing in the review changes it.
    db::Table &h = m_quote.Headers;
    // An empty header table counts as unsent.
    m_sent = !h.isEmpty() && !h.field("EmailStatus").asString().empty();
    for (auto &[field, editor] : editors)
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && field != "InstallDate")
            edit->setReadOnly(m_sent);
    for (QPushButton *b : {btnNextAddress, btnPriorAddress, btnClearShipTo, btnCustomerAddress})
        b->setEnabled(!m_sent);
    // The editors are loaded after the read-only state is set, so they show the current row every
    // time the dialog opens.
    m_links.load();
}

void TPoReview::pSetPOSixWeekLeadTimeVisible(bool InValue)
{
    xbSixWeekLeadTime->setVisible(InValue);
    // Visible and enabled change together, so a shown box can be toggled and a hidden one cannot.
    xbSixWeekLeadTime->setEnabled(InValue);
}

void TPoReview::afterHeaderChange(const std::function<void()> &change)
{
    // What the dealer typed goes in first, so the change's own post keeps it.
    m_links.store();
    // The change then starts from the row that holds the typed values; the reload afterwards shows
    // what the change wrote.
    reports::postPending(m_quote.Headers);
    change();
    m_links.load();
}

void TPoReview::navigate(bool next)
{
    db::Table &book = m_quote.tShipTo;
    if (next)
        book.next();
    else
        book.prior();
    // With no ship-to entries, nothing is copied into the header.
    if (book.isEmpty())
        return;
    afterHeaderChange([this] { m_quote.ShipInfoToQuote(); });
}

void TPoReview::okClick()
{
    if (m_sent) {
        accept();
        return;
    }
    // A refused number keeps the dialog open; its editor already shows the stored value again.
    if (!m_links.store())
        return;
    reports::postPending(m_quote.Headers);
    db::Table &h = m_quote.Headers;
    QWidget *focus = nullptr;
    // Each empty required field gets its own message, but only the first one found gets focus:
    // with PONo and OriginalPONo both empty, both messages appear and PONo is focused.
    auto check = [&](const char *field, const char *message) {
        if (!h.field(field).asString().empty())
            return;
        ui::prompts().information(message);
        if (!focus)
            focus = editors[field];
    };
    check("PONo", "Please enter a Purchase Order No. before continuing.");
    if (m_quote.fIsItAReplacementOrder()) {
        check("OriginalOrderNo", "Please enter an Original QDC Order No. before continuing.");
        check("OriginalPONo", "Please enter your Original Purchase Order No. before continuing.");
    }
    if (focus) {
        focus->setFocus();
        return;
    }
    m_quote.pInvokeMethod("Headers", "edit");
    m_quote.pInvokeMethod("Headers", "post");
    accept();
}

void TPoReview::cancelClick()
{
    // Only edits made since the last post are dropped; posts already made, such as those of the
    // address buttons, remain.
    if (m_quote.Headers.state() != db::Table::State::Browse)
        m_quote.Headers.cancel();
    reject();
}
