// The "Customer" page: building it, the binding of its fields to the header, its handlers
// and its leave and tab-click rules.

#include "pricing/pages/customer/customer_page.h"

#include "catalog/catalog.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/customer/calendar_dialog.h"
#include "quotes/quote.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// Input masks for the phone and date fields. With a mask, text() keeps the punctuation even when
// no digit is typed, and the edit handler treats that as blank.
constexpr const char *kPhoneMask = "(000) 000-0000";
constexpr const char *kDateMask = "00/00/0000";

// The radio groups' button ids are indexes into these arrays, and the header stores the item text
// itself, so reordering or renaming an entry changes what is written and what pRefreshCustomerPage
// can match back.
const char *const kOrderTypes[] = {"Regular", "Rush",    "Replacement Rush",
                                   "Sample",  "Display", "Special"};
const char *const kShipMethods[] = {"Truck", "LTL", "Pick-Up", "UPS"};
const char *const kMarketing[] = {"Re-Modeling", "New Construction"};

// Formats a date as MM/DD/YYYY with zero padding, the form that the masked date fields and the
// calendar use.
std::string mdy(const std::chrono::year_month_day &d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", unsigned(d.month()), unsigned(d.day()),
                  int(d.year()));
    return text;
}

// Returns the header field's value as the page shows it: Date columns as MM/DD/YYYY, or empty when
// null or not a valid date; other columns as their string.
std::string shown(db::Table &h, const char *field)
{
    const db::Field f = h.field(field);
    if (f.column().type == db::ColumnType::Date)
        return f.isNull() || !f.asDate().ok() ? std::string() : mdy(f.asDate());
    return f.asString();
}

std::chrono::year_month_day today()
{
    return text::yearMonthDayOf(os::env().nowLocal());
}

// Builds a titled group of radio buttons whose QButtonGroup ids run from 0 to count-1 in item
// order; other code finds the QButtonGroup again with findChild.
QGroupBox *radioGroup(const char *caption, const char *name, const char *const *items, int count,
                      QWidget *parent)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < count; ++i) {
        auto *b = new QRadioButton(items[i], box);
        b->setObjectName(QString(name) + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return box;
}

// Whether the header the "Customer" page shows (its number in `shownNo`) is gone from the file,
// whatever another workstation committed: a deleted quote's row, or every row after a restore
// there. The current row has then moved to another quote, which a change would be written into;
// instead the dealer is told, the list is read again and the notebook turns to it (or, kept on
// the page by its rules, the page claims the quote it now shows: `claim`).
bool shownQuoteGone(pricing::Notebook &notebook, pricing::ChangeNotices &notices,
                    const QLineEdit &shownNo, const std::function<void()> &claim)
{
    db::Table &h = Quote->Headers;
    // An edit or insert in progress, or a missing bookmark, is not checked and counts as not gone.
    if (h.state() != db::Table::State::Browse || h.bookmark() == 0)
        return false;
    const QString shown = shownNo.text();
    // Reads only the QuoteNo column of the bookmarked row. An empty result means the row is no
    // longer there, and a different number, e.g. 1042 shown but 1043 read, means the bookmark now
    // lands on another quote.
    const auto row = h.readRows({h.bookmark()}, {h.field("QuoteNo").position()});
    if (!row[0].empty() && QString::number(row[0][0].asInt()) == shown)
        return false;
    ui::prompts().showMessage("Quote # " + shown.toStdString() +
                              " was deleted or replaced at another workstation");
    notices.quoteChanged();
    notebook.showQuotesPage();
    // The current page's leave rules can keep the notebook where it is; claim then re-runs that
    // page's tab check.
    if (notebook.currentPage() != pricing::PageIndex::Quotes)
        claim();
    return true;
}

} // namespace

namespace pricing {

struct CustomerPage::Bound
{
    QLineEdit *CustomerPage::*edit;
    const char *name; // the control's name
    const char *caption;
    const char *field;
    bool readOnly = false;
    const char *mask = nullptr; // the picture: digits may be left out
};

// Drives both the building loop and pRefreshCustomerPage; each entry's field must name a Headers
// column, because edits and refreshes look the column up by that name.
const CustomerPage::Bound CustomerPage::kBound[] = {
    {&CustomerPage::QuoteNo, "QuoteNo", "Quote No", "QuoteNo", true},
    {&CustomerPage::QuoteTitle, "QuoteTitle", "Quote Title", "QuoteTitle"},
    {&CustomerPage::CustLastName, "CustLastName", "Last Name", "LastName"},
    {&CustomerPage::CustFirstName, "CustFirstName", "First Name", "FirstName"},
    {&CustomerPage::CustAddress1, "CustAddress1", "Address 1", "Address1"},
    {&CustomerPage::CustAddress2, "CustAddress2", "Address 2", "Address2"},
    {&CustomerPage::CustCity, "CustCity", "City", "City"},
    {&CustomerPage::CustState, "CustState", "State", "State"},
    {&CustomerPage::CustZip, "CustZip", "Zip", "Zip"},
    {&CustomerPage::HomePhone, "HomePhone", "Home Phone", "HomePhone", false, kPhoneMask},
    {&CustomerPage::BusPhone, "BusPhone", "Bus. Phone", "BusPhone", false, kPhoneMask},
    {&CustomerPage::CellPhone, "CellPhone", "Cell Phone", "CellPhone", false, kPhoneMask},
    {&CustomerPage::SalesPerson, "SalesPerson", "SalesPerson", "SalesPersn"},
    {&CustomerPage::PONo, "PONo", "PO No", "PONo"},
    {&CustomerPage::QuoteDate, "QuoteDate", "Quote Date", "QuoteDate", true, kDateMask},
    {&CustomerPage::InstallDate, "InstallDate", "Install Date", "InstallDate", false, kDateMask},
    {&CustomerPage::dbOrigON, "dbOrigON", "Orginal Order No", "OriginalOrderNo"},
    {&CustomerPage::dbOrigPON, "dbOrigPON", "Orginal P.O. No", "OriginalPONo"},
};

// --- building -----------------------------------------------------------------------------

CustomerPage::CustomerPage(Workstation &workstation, Notebook &notebook, ChangeNotices &notices,
                           QWidget *parent)
    : Page(parent), m_workstation(workstation), m_notebook(notebook), m_notices(notices)
{
    // Builds every bound field from kBound, then the notes, the e-mail status and the three radio
    // groups. Each change handler writes into Quote->Headers through editHeader, so nothing is
    // written while the header is closed, empty or gone.
    auto *layout = new QGridLayout(this);
    auto *fields = new QFormLayout;
    for (const Bound &b : kBound) {
        // A reference to the member that the pointer names, so assigning to it stores the new
        // QLineEdit in that member.
        QLineEdit *&edit = this->*b.edit;
        edit = new QLineEdit(this);
        edit->setObjectName(b.name);
        edit->setReadOnly(b.readOnly);
        if (b.mask)
            edit->setInputMask(b.mask);
        auto *label = new QLabel(b.caption, this);
        // The quote number shares its row with the hidden "New?" field; toggleNewQuoteFields swaps
        // which of the two is shown.
        if (b.edit == &CustomerPage::QuoteNo) {
            txtQuoteNo = new QLineEdit("New?", this);
            txtQuoteNo->setObjectName("txtQuoteNo");
            txtQuoteNo->setReadOnly(true);
            txtQuoteNo->hide();
            auto *both = new QHBoxLayout;
            both->addWidget(edit);
            both->addWidget(txtQuoteNo);
            fields->addRow(label, both);
        } else if (b.edit == &CustomerPage::InstallDate) {
            auto *row = new QHBoxLayout;
            row->addWidget(edit);
            InstallDateBtn = new QPushButton("...", this);
            InstallDateBtn->setObjectName("InstallDateBtn");
            pricing::connectGuarded(InstallDateBtn, &QPushButton::clicked, this,
                                    [this] { InstallDateBtnClick(); });
            row->addWidget(InstallDateBtn);
            InstallDateSpinner = new QWidget(this);
            InstallDateSpinner->setObjectName("InstallDateSpinner");
            auto *arrows = new QVBoxLayout(InstallDateSpinner);
            arrows->setContentsMargins(0, 0, 0, 0);
            for (bool up : {true, false}) {
                auto *arrow = new QToolButton(InstallDateSpinner);
                arrow->setObjectName(up ? "InstallDateUp" : "InstallDateDown");
                arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
                arrows->addWidget(arrow);
                // Each arrow moves the install date by one day, then asks for the quote list to be
                // refreshed.
                pricing::connectGuarded(arrow, &QToolButton::clicked, this, [this, up] {
                    InstallDateSpinnerClick(up);
                    m_notices.refreshQuoteList();
                });
            }
            row->addWidget(InstallDateSpinner);
            fields->addRow(label, row);
        } else {
            fields->addRow(label, edit);
        }
        if (b.edit == &CustomerPage::dbOrigON) {
            lblOrigON = label;
            lblOrigON->setObjectName("lblOrigON");
        }
        if (b.edit == &CustomerPage::dbOrigPON) {
            lblOrigPON = label;
            lblOrigPON->setObjectName("lblOrigPON");
        }
        // The column and the edit are copied into the lambda because b is a loop variable; the
        // column string lives in the static kBound table.
        const char *column = b.field;
        QLineEdit *typed = edit;
        pricing::connectGuarded(
            edit, &QLineEdit::textEdited, this, [this, column, typed](const QString &text) {
                if (m_loadingCustomer || !editHeader())
                    return;
                db::Field f = Quote->Headers.field(column);
                // A picture with no digit typed in is an empty field.
                const bool blank = !text.isEmpty() && !text.contains(QRegularExpression("[0-9]")) &&
                                   !typed->inputMask().isEmpty();
                // Date columns go through fDateFromText whether or not the mask is blank. Other
                // columns get an empty string for a blank mask, e.g. "() -" in a phone field, and
                // the typed text otherwise.
                if (f.column().type == db::ColumnType::Date)
                    f.set(TQuote::fDateFromText(text.toStdString()));
                else
                    f.set(blank ? std::string() : text.toStdString());
            });
    }
    // textChanged also fires when pRefreshCustomerPage sets these fields, and this handler does
    // not check m_loadingCustomer, so a refresh runs it too.
    for (QLineEdit *e : {QuoteNo, QuoteTitle, CustLastName})
        pricing::connectGuarded(e, &QLineEdit::textChanged, this, [this] { CustLastNameChange(); });
    layout->addLayout(fields, 0, 0, 3, 1);

    QuoteNotes = new QPlainTextEdit(this);
    QuoteNotes->setObjectName("QuoteNotes");
    // QPlainTextEdit offers only textChanged, which setPlainText in pRefreshCustomerPage also
    // fires; m_loadingCustomer stops that from writing the notes back.
    pricing::connectGuarded(QuoteNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loadingCustomer && editHeader())
            Quote->Headers.field("Notes").set(QuoteNotes->toPlainText().toStdString());
    });
    auto *notes = new QVBoxLayout;
    notes->addWidget(new QLabel("Quote Notes", this));
    notes->addWidget(QuoteNotes);
    dbEmailStatus = new QLabel(this);
    dbEmailStatus->setObjectName("dbEmailStatus");
    notes->addWidget(dbEmailStatus);
    layout->addLayout(notes, 0, 1);

    dbrgOrderType = radioGroup("Order Type", "dbrgOrderType", kOrderTypes, 6, this);
    dbrgShipMethod = radioGroup("Ship Method", "dbrgShipMethod", kShipMethods, 4, this);
    dbrgMarketingInfo = radioGroup("Marketing Info", "dbrgMarketingInfo", kMarketing, 2, this);
    auto *groups = new QHBoxLayout;
    for (QGroupBox *g : {dbrgOrderType, dbrgShipMethod, dbrgMarketingInfo})
        groups->addWidget(g);
    layout->addLayout(groups, 1, 1);
    // Connects a group's clicks to a member handler that takes the button id, followed by a
    // quote-list refresh.
    auto clicks = [this](QGroupBox *g, auto handler) {
        pricing::connectGuarded(g->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this,
                                [this, handler](int id) {
                                    (this->*handler)(id);
                                    m_notices.refreshQuoteList();
                                });
    };
    clicks(dbrgOrderType, &CustomerPage::dbrgOrderTypeClick);
    clicks(dbrgShipMethod, &CustomerPage::dbrgShipMethodClick);
    // Marketing is written and posted at once, but only when editHeader allows an edit; the list
    // is refreshed only in that case.
    pricing::connectGuarded(dbrgMarketingInfo->findChild<QButtonGroup *>(),
                            &QButtonGroup::idClicked, this, [this](int id) {
                                if (editHeader()) {
                                    Quote->Headers.field("Marketing").set(kMarketing[id]);
                                    Quote->Headers.post();
                                    m_notices.refreshQuoteList();
                                }
                            });
    // The original order and PO fields start hidden; tabClicked and the order-type handler show
    // them for a replacement order.
    pSetOrginalsVisible(false);
}

int CustomerPage::radioIndex(QGroupBox *group)
{
    // Returns the checked button's id, which is the item's index, or -1 when no button is checked.
    return group->findChild<QButtonGroup *>()->checkedId();
}

void CustomerPage::setRadioIndex(QGroupBox *group, int index)
{
    QButtonGroup *buttons = group->findChild<QButtonGroup *>();
    // A negative index clears every button, which pRefreshCustomerPage needs when the stored text
    // matches no item.
    if (index < 0) {
        // An exclusive group unchecks only with exclusivity off.
        buttons->setExclusive(false);
        for (QAbstractButton *b : buttons->buttons())
            b->setChecked(false);
        buttons->setExclusive(true);
    } else {
        buttons->button(index)->setChecked(true);
    }
}

// --- what the window reads and sets ----------------------------------------------------------

QString CustomerPage::quoteNumberText() const
{
    return QuoteNo->text();
}

QString CustomerPage::lastNameText() const
{
    return CustLastName->text();
}

QString CustomerPage::quoteTitleText() const
{
    return QuoteTitle->text();
}

void CustomerPage::toggleNewQuoteFields()
{
    // Flips each widget's visibility. Because txtQuoteNo starts hidden, one call hides QuoteNo and
    // the install spinner and shows "New?", and a second call restores them.
    for (QWidget *w : std::initializer_list<QWidget *>{QuoteNo, txtQuoteNo, InstallDateSpinner})
        w->setVisible(w->isHidden());
}

void CustomerPage::focusQuoteTitle()
{
    QuoteTitle->setFocus();
}

// --- leaving and the tab ------------------------------------------------------------------

bool CustomerPage::mayLeave(bool allow)
{
    // A header being entered counts, also as the store's first.
    db::Table &h = Quote->Headers;
    // An Insert counts even on an empty table; with a closed table, or an empty table in Browse,
    // leaving is allowed as passed in.
    const bool haveHeader = h.isOpen() && (h.state() == db::Table::State::Insert || !h.isEmpty());
    if (haveHeader) {
        if (Quote->fIsItAReplacementOrder())
            allow = Quote->fIsOriginalOrderNoAndPONoGood();
        // Each incomplete choice shows its own message, so up to three can appear in one attempt;
        // any pending edit is posted whether or not leaving is allowed.
        if (!Quote->fMarketingInfoComplete()) {
            ui::prompts().showMessage("Please choose a Marketing Info selection!");
            allow = false;
        }
        if (!Quote->fShipMethodInfoComplete()) {
            ui::prompts().showMessage("Please choose a Ship Method selection!");
            allow = false;
        }
        if (!Quote->fOrderTypeComplete()) {
            ui::prompts().showMessage("Please choose an Order Type!");
            allow = false;
        }
        postHeaderEdit();
    }
    return allow;
}

void CustomerPage::postHeaderEdit()
{
    // Only an Edit is posted here; a header in Insert is left as it is, and the quote list is
    // refreshed only after a post.
    if (Quote->Headers.isOpen() && Quote->Headers.state() == db::Table::State::Edit) {
        Quote->Headers.post();
        m_notices.refreshQuoteList();
    }
}

void CustomerPage::tabClicked()
{
    // The check claims a free lock.
    const MainState &state = m_workstation.services().state;
    // The lock is checked only in network mode; in stand-alone mode the fields are always offered
    // here, subject to the sent-quote rule in pSetCustomerControls.
    const bool heldElsewhere = state.NetworkMode && Quote->fIsRecordLocked(state.LockIdentity);
    pSetCustomerControls(!heldElsewhere);
    if (heldElsewhere)
        ui::prompts().showMessage("This Record Is Being Edited By Another User!\r\r"
                                  "Please click the \"New Quote\" button.\r\r"
                                  "Or select another quote!");
    // The original order fields follow the order type each time the tab is clicked.
    pSetOrginalsVisible(Quote->fIsItAReplacementOrder());
}

// --- binding ------------------------------------------------------------------------------

bool CustomerPage::editHeader()
{
    db::Table &h = Quote->Headers;
    if (!h.isOpen())
        return false;
    // A closed table, or an empty table in Browse, refuses. A Browse row whose quote has gone
    // refuses after shownQuoteGone has told the dealer, and any other Browse row is put into Edit.
    // In Edit or Insert, true is returned without the gone check.
    if (h.state() == db::Table::State::Browse) {
        if (h.isEmpty() ||
            shownQuoteGone(m_notebook, m_notices, *QuoteNo, [this] { tabClicked(); }))
            return false;
        h.edit();
    }
    return true;
}

void CustomerPage::pRefreshCustomerPage()
{
    db::Table &h = Quote->Headers;
    // There is a header to show when the table is open and either in Edit or Insert, even if
    // empty, or holds rows.
    const bool row = h.isOpen() && (h.state() != db::Table::State::Browse || !h.isEmpty());
    // Set for the whole refresh so that the notes handler and the edit lambdas ignore the changes
    // made here.
    m_loadingCustomer = true;
    for (const Bound &b : kBound)
        (this->*b.edit)->setText(row ? QString::fromStdString(shown(h, b.field)) : QString());
    QuoteNotes->setPlainText(row ? QString::fromStdString(h.field("Notes").asString()) : QString());
    const QString status = row ? QString::fromStdString(h.field("EmailStatus").asString()) : "";
    dbEmailStatus->setText(status);
    m_notices.showHeaderStatus(status.toStdString(),
                               row ? h.field("RoomCount").asString() : std::string());
    // Looks for the stored text among the group's items; no match, including an empty value, gives
    // -1 and clears the group.
    auto choose = [&](QGroupBox *g, const char *field, const char *const *items, int count) {
        int index = -1;
        const std::string value = row ? h.field(field).asString() : std::string();
        for (int i = 0; i < count; ++i)
            if (value == items[i])
                index = i;
        setRadioIndex(g, index);
    };
    choose(dbrgOrderType, "OrderType", kOrderTypes, 6);
    choose(dbrgShipMethod, "ShipMethod", kShipMethods, 4);
    choose(dbrgMarketingInfo, "Marketing", kMarketing, 2);
    // The controls are re-enabled on each refresh, still subject to the sent-quote rule.
    pSetCustomerControls(true);
    m_loadingCustomer = false;
}

// --- handlers -----------------------------------------------------------------------------

void CustomerPage::CustLastNameChange()
{
    m_notebook.pShowActiveQuote();
    m_notebook.pSetRmCabPagesEnabled(true);
    MainState &state = m_workstation.services().state;
    state.UpdateOfferMade = false;
    // The catalog tables are reopened for the current price version with the room parameters on
    // the PRIMARY index, and VPSort is set again afterwards.
    Catalog->pSetRmParmsIndex("PRIMARY");
    Catalog->OpenAllTables(state.CurrentPriceVersion, true);
    Catalog->pSetRmParmsIndex("VPSort");
}

void CustomerPage::pSetCustomerControls(bool InValue)
{
    // A transmitted quote is the order the maker holds: its customer and order data stay as
    // they were sent, whoever asks to open the fields.
    db::Table &h = Quote->Headers;
    // A quote counts as sent when it is a saved header, not one being inserted, with a non-empty
    // EmailStatus; then no control is enabled, even when InValue is true.
    const bool sent = h.isOpen() && h.state() != db::Table::State::Insert && !h.isEmpty() &&
                      !h.field("EmailStatus").asString().empty();
    const bool open = InValue && !sent;
    // Every field the dealer can change, so that a quote another workstation holds cannot be
    // changed from this page at all.
    for (QWidget *w : std::initializer_list<QWidget *>{
             QuoteTitle,   InstallDate,   InstallDateSpinner, InstallDateBtn,
             SalesPerson,  PONo,          CustLastName,       CustFirstName,
             CustAddress1, CustAddress2,  CustCity,           CustState,
             CustZip,      HomePhone,     BusPhone,           CellPhone,
             QuoteNotes,   dbrgOrderType, dbrgShipMethod,     dbrgMarketingInfo,
             dbOrigON,     dbOrigPON})
        w->setEnabled(open);
}

void CustomerPage::pToggleDatabaseRadioGroups(bool Value)
{
    for (QGroupBox *g : {dbrgOrderType, dbrgShipMethod, dbrgMarketingInfo})
        g->setVisible(Value);
}

void CustomerPage::pSetOrginalsVisible(bool Value)
{
    for (QWidget *w : std::initializer_list<QWidget *>{dbOrigON, dbOrigPON, lblOrigON, lblOrigPON})
        w->setVisible(Value);
}

void CustomerPage::dbrgOrderTypeClick(int index)
{
    if (shownQuoteGone(m_notebook, m_notices, *QuoteNo, [this] { tabClicked(); }))
        return;
    // Read before the order type changes, so whether the original fields are blanked depends on
    // whether the quote was a replacement before this click.
    const bool wasReplacement = Quote->fIsItAReplacementOrder();
    // Indexes follow kOrderTypes, from 0 Regular to 5 Special. Types 0 to 4 are set at once;
    // Special is set only by pProcessSpecialCode once a code is accepted.
    if (index < 5)
        Quote->pSetOrderType(kOrderTypes[index]);
    pSetOrginalsVisible(index == 2);
    if (index != 2 && !wasReplacement)
        Quote->pBlankOutOrginals();
    // A replacement is also a rush: index 1 or 2 sets the rush flag, and only index 2 sets the
    // replacement flag.
    Quote->pSetReplacement(index == 2);
    Quote->pSetRushOrder(index == 1 || index == 2);
    const char *reminder = nullptr;
    switch (index) {
    case 1:
        reminder = "This Order will receive a Rush Multiplier";
        break;
    case 2:
        reminder = "Only Orders that need replacing at Quendar Cabinets\r"
                   "expense will be allowed as a replacement.\r"
                   "You will need to enter replacement data by using the\r"
                   "E.R.D. button on the Cabinets tab";
        break;
    case 3:
        reminder = "This Order should only contain samples!";
        break;
    case 4:
        reminder = "This Order should only contain parts for a display!";
        break;
    case 5:
        reminder = "Special Quotes require a Special Code.";
        break;
    default:
        break;
    }
    if (reminder)
        ui::prompts().showMessage(std::string("REMINDER\r") + reminder);
    if (index == 5)
        pProcessSpecialCode();
    // The refresh re-reads the header, so the radios show what was stored; a refused Special code
    // leaves Regular checked.
    pRefreshCustomerPage();
}

void CustomerPage::pProcessSpecialCode()
{
    // Falls back to Regular both on the radio button and in the header.
    auto backToRegular = [this] {
        setRadioIndex(dbrgOrderType, 0);
        Quote->pSetOrderType(kOrderTypes[0]);
    };
    if (ui::prompts().confirm("Do you have your Special Multiplier Code?") == ui::Answer::No) {
        backToRegular();
        return;
    }
    const std::string code =
        ui::prompts().inputBox("Special Multiplier Code", "Please enter code.", "");
    // Only the length is checked: any 10-character code is stored with OrderType Special and
    // posted at once, while 9 or 11 characters fall back to Regular with a message.
    if (code.size() == 10) {
        db::Table &h = Quote->Headers;
        h.edit();
        h.field("OrderType").set(kOrderTypes[5]);
        h.field("SpecialCode").set(code);
        h.post();
        return;
    }
    backToRegular();
    ui::prompts().showMessage(
        "Special Code is a 10 character code.\rPlease check your Special Multiplier Letter.");
}

void CustomerPage::dbrgShipMethodClick(int index)
{
    // The choice is written only when editHeader allows it, but the reminder shows either way;
    // Pick-Up and UPS have no reminder.
    if (editHeader()) {
        Quote->Headers.field("ShipMethod").set(kShipMethods[index]);
        Quote->Headers.post();
    }
    if (index == 0)
        ui::prompts().showMessage("Freight Minimums will apply.");
    else if (index == 1)
        ui::prompts().showMessage(
            "Customer is responsible for filing damage claims with the LTL provider.");
}

void CustomerPage::InstallDateBtnClick()
{
    // editHeader puts the row into Edit first, so the chosen date is set but stays unposted until
    // postHeaderEdit or mayLeave.
    if (!editHeader())
        return;
    // The calendar writes the date into the field with setText, which does not fire textEdited, so
    // the header column is set here from the returned date.
    if (const std::optional<QDate> chosen = TCalForm::pDbPopupCalendar(*InstallDate))
        Quote->Headers.field("InstallDate")
            .set(db::Value::date(std::chrono::year_month_day{
                std::chrono::year(chosen->year()), std::chrono::month(unsigned(chosen->month())),
                std::chrono::day(unsigned(chosen->day()))}));
}

void CustomerPage::InstallDateSpinnerClick(bool up)
{
    db::Table &h = Quote->Headers;
    // Works on the stored date, not the field text. A null or invalid date becomes today without a
    // step; otherwise the date moves by one day, e.g. the last day of a month plus one gives the
    // first of the next.
    if (!h.isOpen() || h.isEmpty())
        return;
    const db::Field stored = h.field("InstallDate");
    std::chrono::year_month_day date = today();
    if (!stored.isNull() && stored.asDate().ok())
        date = std::chrono::sys_days(stored.asDate()) + std::chrono::days(up ? 1 : -1);
    Quote->pSetQuoteInstallDate(date);
    // The refresh shows the date that the quote now holds.
    pRefreshCustomerPage();
}

} // namespace pricing
