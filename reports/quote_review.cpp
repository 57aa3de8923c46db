/*
 * Builds the print-options dialog, binds its edits to fields of the quote's Headers and Dealer
 * tables through m_links, and moves values both ways. showEvent runs FormActivate, which locks the
 * header edits and lists when m_sent is set, fills the two multiplier lists and loads the fields
 * into the widgets. A click in a list stores and posts the edits, sets the header multiplier from
 * the chosen row and reloads. Ok and Cancel both go through close, which stores the widgets and
 * posts the tables before ending the dialog with the button's result.
 */
#include "reports/quote_review.h"

#include "platform/text/numbers.h"
#include "quotes/quote.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TQuoteReview *QuoteReview = nullptr;

namespace {

// Joins a caption such as "A - " with the value in general number format; both multiplier lists
// build their rows with it.
QString multiplierText(const char *letter, double value)
{
    return QString::fromLatin1(letter) + QString::fromStdString(text::formatGeneral(value));
}

} // namespace

TQuoteReview::TQuoteReview(TQuote &quote, QWidget *parent) : QDialog(parent), m_quote(quote)
{
    setObjectName("QuoteReview");
    setWindowTitle("Select Options");
    setGeometry(0, 75, 800, 450);
    setModal(true);

    xbShowCustMult = new QCheckBox("Show Customer Mult. on Detail Quotes?", this);
    xbShowCustMult->setChecked(true);
    xbShowValues = new QCheckBox("Show values in list below.", this);
    edQuoteMult = new QLineEdit(this);
    edDealerMult = new QLineEdit(this);
    lblInvoiceNo = new QLabel("Enter Invoice Number", this);
    edInvoiceNo = new QLineEdit(this);
    xbShowDealerCost = new QCheckBox("Show dealer cost", this);
    xbShowInstallPrice = new QCheckBox("Show Installation Pricing?", this);
    cbInstallType = new QComboBox(this);
    // Editable, so the linked field can hold typed text other than the two listed types.
    cbInstallType->setEditable(true);
    cbInstallType->addItems({"Percent Actual", "Cabinet Count"});
    edInstallFactor = new QLineEdit(this);
    xbShowFreightPrice = new QCheckBox("Show Freight Pricing?", this);
    edFreightFactor = new QLineEdit(this);
    edFreightMin = new QLineEdit(this);
    xbTaxOnFreight = new QCheckBox("Is there Tax on Freight?", this);
    edSalesTax = new QLineEdit(this);
    lbCustMult = new QListWidget(this);
    lbDealerMult = new QListWidget(this);
    btnOk = new QPushButton("Ok", this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setToolTip("Cancel this Print Job");
    btnHelp = new QPushButton("Help", this);
    for (auto [edit, name] : {std::pair{edQuoteMult, "edQuoteMult"},
                              {edDealerMult, "edDealerMult"},
                              {edInvoiceNo, "edInvoiceNo"},
                              {edInstallFactor, "edInstallFactor"},
                              {edFreightFactor, "edFreightFactor"},
                              {edFreightMin, "edFreightMin"},
                              {edSalesTax, "edSalesTax"}})
        edit->setObjectName(name);

    auto *customer = new QVBoxLayout;
    customer->addWidget(new QLabel("Customer Multiplier", this));
    customer->addWidget(edQuoteMult);
    customer->addWidget(xbShowValues);
    customer->addWidget(lbCustMult);
    auto *lblDealerMult = new QLabel("Dealer Multiplier", this);
    auto *lblNewValue = new QLabel("Enter a new value", this);
    auto *lblOrClick = new QLabel("Or click  an item  in the list", this);
    auto *lblToChange = new QLabel("to change the multiplier", this);
    // The six widgets that the dealer-cost box shows and hides together; they start hidden here,
    // and FormActivate and the toggled handler set them to the box's state.
    dealerControls = {lblDealerMult, edDealerMult, lblNewValue,
                      lbDealerMult,  lblOrClick,   lblToChange};
    auto *dealer = new QVBoxLayout;
    dealer->addWidget(xbShowDealerCost);
    for (QWidget *w : dealerControls) {
        dealer->addWidget(w);
        w->setVisible(false);
    }
    auto *settings = new QFormLayout;
    settings->addRow(lblInvoiceNo, edInvoiceNo);
    settings->addRow(xbShowInstallPrice);
    settings->addRow(cbInstallType);
    settings->addRow("Installation Factor:", edInstallFactor);
    settings->addRow(xbShowFreightPrice);
    settings->addRow("Freight Factor ($):", edFreightFactor);
    settings->addRow("Freight Minimum:", edFreightMin);
    settings->addRow(xbTaxOnFreight);
    settings->addRow("Sales Tax (%)", edSalesTax);
    settings->addRow(new QLabel("( Note: Enter Percents as: 5 for 5%, 10 for 10%, etc. )", this));
    settings->addRow(xbShowCustMult);
    auto *columns = new QHBoxLayout;
    columns->addLayout(customer);
    columns->addLayout(dealer);
    columns->addLayout(settings);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(buttons);

    // The quote's own multipliers and invoice number live in Headers and the rest in Dealer, so
    // close can post the two tables separately; the numeric edits use Number links, while the
    // boxes and the combo use the default kind.
    db::Table &h = m_quote.Headers;
    db::Table &d = m_quote.Dealer;
    using Kind = reports::FieldLinks::Kind;
    m_links.link(edQuoteMult, h, "QuoteMult", Kind::Number);
    m_links.link(edDealerMult, h, "DealerMult", Kind::Number);
    m_links.link(edInvoiceNo, h, "InvoiceNo", Kind::Number);
    m_links.link(xbShowDealerCost, d, "ShowDealerCost");
    m_links.link(xbShowInstallPrice, d, "ShowInstallPrice");
    m_links.link(cbInstallType, d, "DInstallType");
    m_links.link(edInstallFactor, d, "DInstallFactor", Kind::Number);
    m_links.link(xbShowFreightPrice, d, "ShowFreightPrice");
    m_links.link(edFreightFactor, d, "DFreightFactor", Kind::Number);
    m_links.link(edFreightMin, d, "DFreightMin", Kind::Number);
    m_links.link(xbTaxOnFreight, d, "TaxOnFreight");
    m_links.link(edSalesTax, d, "SalesTax", Kind::Number);

    connect(xbShowDealerCost, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget *w : dealerControls)
            w->setVisible(on);
    });
    connect(xbShowValues, &QCheckBox::toggled, this, [this] { fillCustomerList(); });
    connect(lbCustMult, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { listClicked(item, true); });
    connect(lbDealerMult, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { listClicked(item, false); });
    // Both buttons end through close, so both store and post the edits; only the result code
    // differs.
    connect(btnOk, &QPushButton::clicked, this, [this] { close(QDialog::Accepted); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(QDialog::Rejected); });
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (openHelp)
            openHelp(370);
    });
}

void TQuoteReview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TQuoteReview::FormActivate()
{
    // The quote counts as sent only when the header table is not empty and its e-mail status is
    // non-empty; the header edits then turn read-only and the lists stop taking clicks.
    m_sent = !m_quote.Headers.isEmpty() && !m_quote.fGetEMailStatus().empty();
    for (QLineEdit *edit : {edQuoteMult, edDealerMult, edInvoiceNo})
        edit->setReadOnly(m_sent);
    for (QListWidget *list : {lbCustMult, lbDealerMult})
        list->setEnabled(!m_sent);
    // A header with no customer multiplier gets the default before the fields load, so the edit
    // shows a value; the flag passed is the negation of m_sent.
    if (m_quote.Headers.field("QuoteMult").isNull())
        m_quote.pSetHeaderToDefaultMult(!m_sent);
    // Unchecking fires fillCustomerList only if the box was checked, so the list is filled again
    // below for the case where it was already clear.
    xbShowValues->setChecked(false);
    fillCustomerList();
    fillDealerList();
    // Loaded after the lists are filled; the dealer controls then follow the loaded box, since its
    // toggled signal fires only when loading changes its state.
    m_links.load();
    for (QWidget *w : dealerControls)
        w->setVisible(xbShowDealerCost->isChecked());
}

void TQuoteReview::fillCustomerList()
{
    // Four rows, A to D; with "Show values" checked each row carries Dealer field QuoteMultpl1 to
    // QuoteMultpl4, e.g. row 2 reads "B - " and QuoteMultpl2's value, otherwise just the letter.
    lbCustMult->clear();
    const char *letters[] = {"A - ", "B - ", "C - ", "D - "};
    for (int i = 0; i < 4; ++i)
        lbCustMult->addItem(
            xbShowValues->isChecked()
                ? multiplierText(
                      letters[i],
                      m_quote.Dealer.field("QuoteMultpl" + std::to_string(i + 1)).asDouble())
                : QString::fromLatin1(letters[i]));
    lbCustMult->clearSelection();
}

void TQuoteReview::fillDealerList()
{
    // Six rows, A to F, always with the values of DealerMultpl1 to DealerMultpl6.
    lbDealerMult->clear();
    const char *letters[] = {"A - ", "B - ", "C - ", "D - ", "E - ", "F - "};
    for (int i = 0; i < 6; ++i)
        lbDealerMult->addItem(multiplierText(
            letters[i], m_quote.Dealer.field("DealerMultpl" + std::to_string(i + 1)).asDouble()));
    lbDealerMult->clearSelection();
}

void TQuoteReview::listClicked(QListWidgetItem *item, bool customer)
{
    QListWidget *list = customer ? lbCustMult : lbDealerMult;
    // The row gives the multiplier number: the third row, "C - ", passes "3", with "Q" for the
    // customer list and "D" for the dealer list.
    const int n = list->row(item);
    // Edits typed so far go in first, so the multiplier's own post keeps them.
    m_links.store();
    reports::postPending(m_quote.Headers);
    m_quote.pSetQuoteMult(std::to_string(n + 1), customer ? "Q" : "D");
    // Reload so the edits show the multiplier the quote just set.
    m_links.load();
}

// Only enables or disables; visibility stays with the dealer-cost box.
void TQuoteReview::pSetEnabledObjects(bool InValue)
{
    xbShowDealerCost->setEnabled(InValue);
    for (QWidget *w : dealerControls)
        w->setEnabled(InValue);
}

void TQuoteReview::close(int result)
{
    // Either way the edits stay: Cancel cancels the print job, not the settings.
    if (!m_links.store())
        return;
    // A sent quote's header is never posted here; the Dealer settings always are.
    if (!m_sent)
        reports::postPending(m_quote.Headers);
    reports::postPending(m_quote.Dealer);
    done(result);
}
