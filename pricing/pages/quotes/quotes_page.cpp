// The "Quotes" page of the main window: the quote list and its colours, copies and deletes,
// the Search menu and the restore of a record lock.

#include "pricing/pages/quotes/quotes_page.h"

#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/action_reads.h"
#include "pricing/base/column_fit.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/quotes/password_dialog.h"
#include "quotes/quote.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace pricing {

namespace {

// Quote numbers in messages and log lines are plain decimal text, so quote 1042 reads "Quote #
// 1042".
std::string quoteText(int n)
{
    return std::to_string(n);
}

// Forwards key presses of the quote list to the page's handler.
class GridKeys : public QObject
{
public:
    // The filter is a child of the page, so Qt deletes it with the page and m_page stays valid for
    // as long as the filter can run.
    GridKeys(QuotesPage *page) : QObject(page), m_page(page) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses are looked at; every other event and every other key goes on to the
        // default handling below.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Return and Enter both reach the page as code 13, the only code
            // QuoteManagerGridKeyPress acts on. Returning true consumes the press, so the table
            // does not also act on it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_page->QuoteManagerGridKeyPress(13);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QuotesPage *m_page;
};

} // namespace

QuotesPage::QuotesPage(Workstation &workstation, Notebook &notebook, QuoteChecks &checks,
                       ChangeNotices &notices, QWidget *parent)
    : Page(parent), m_workstation(workstation), m_notebook(notebook), m_checks(checks),
      m_notices(notices)
{
    auto *layout = new QVBoxLayout(this);
    QuoteManagerGrid = new QTableView(this);
    QuoteManagerGrid->setObjectName("QuoteManagerGrid");
    QuoteManagerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QuoteManagerGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Ctrl+Tab turns the notebook's page, not the list's cell.
    QuoteManagerGrid->setTabKeyNavigation(false);
    QuoteManagerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QuoteManagerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QuoteManagerGrid->verticalHeader()->hide();
    // The order of this field list fixes the column indexes used below: QuoteNo at 0 is read by
    // onGridRowChosen and EmailStatus at 6 by the row colours. Reordering the list means changing
    // both.
    QuoteManagerModel = new DatasetModel(Quote->Headers,
                                         {{"QuoteNo", ""},
                                          {"QuoteDate", "Date"},
                                          {"LastName", "Customer Name"},
                                          {"PONo", ""},
                                          {"QuoteTitle", ""},
                                          {"InstallDate", ""},
                                          {"EmailStatus", ""},
                                          {"OrderType", ""},
                                          {"RushOrder", ""},
                                          {"Replacement", ""},
                                          {"OriginalOrderNo", ""},
                                          {"OriginalPONo", ""}},
                                         this);
    // Counted from 0 in the field list above: QuoteNo 0, QuoteDate 1, LastName 2, PONo 3,
    // QuoteTitle 4, InstallDate 5, EmailStatus 6.
    constexpr int kEmailStatusColumn = 6;
    QuoteManagerModel->setRowColours(
        [](const std::vector<db::Value> &row) -> std::optional<DatasetModel::Colours> {
            // Only the row's EmailStatus decides its colours. A row without colours keeps the
            // model's usual ones.
            const auto c = QuoteManagerGridDrawColumnCell(row[kEmailStatusColumn].asString());
            if (!c)
                return std::nullopt;
            return DatasetModel::Colours{QColor(c->foreground), QColor(c->background)};
        });
    QuoteManagerGrid->setModel(QuoteManagerModel);
    // The handler goes through connectGuarded like every handler of this page, so a dealer's click
    // and a guarded button handler share the same guard.
    connectGuarded(QuoteManagerGrid->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this](const QModelIndex &current) {
                       // refreshQuoteList sets m_syncingGrid while it selects the current header's
                       // row. Without this test, that selection would count as the dealer's choice
                       // and move the header again from inside the refresh.
                       if (!m_syncingGrid && current.isValid()) {
                           const ActionReads reads;
                           onGridRowChosen(current.row());
                       }
                   });
    // GridKeys catches Return and Enter before the table does.
    QuoteManagerGrid->installEventFilter(new GridKeys(this));
    layout->addWidget(QuoteManagerGrid, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel("Room Ct", this));
    lblRoomCt = new QLabel(this);
    lblRoomCt->setObjectName("lblRoomCt");
    row->addWidget(lblRoomCt);
    lblXMit = new QLabel("Transmitted", this);
    lblXMit->setObjectName("lblXMit");
    lblXMit->hide();
    row->addWidget(lblXMit);
    lblFaxed = new QLabel("Faxed", this);
    lblFaxed->setObjectName("lblFaxed");
    lblFaxed->hide();
    row->addWidget(lblFaxed);
    row->addStretch();
    QuoteDeleteBtn = new QPushButton("Delete", this);
    QuoteDeleteBtn->setObjectName("QuoteDeleteBtn");
    connectGuarded(QuoteDeleteBtn, &QPushButton::clicked, this, [this] { QuoteDeleteBtnClick(); });
    row->addWidget(QuoteDeleteBtn);
    btnCopy = new QPushButton("Copy", this);
    btnCopy->setObjectName("btnCopy");
    connectGuarded(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    row->addWidget(btnCopy);
    layout->addLayout(row);

    dbtxtEmailStatus = new QLineEdit(this);
    dbtxtEmailStatus->setObjectName("dbtxtEmailStatus");
    dbtxtEmailStatus->hide();
    connectGuarded(dbtxtEmailStatus, &QLineEdit::textChanged, this,
                   [this] { dbtxtEmailStatusChange(); });
}

// --- what the window sets and reads ---------------------------------------------------------

void QuotesPage::setListEnabled(bool enabled)
{
    QuoteManagerGrid->setEnabled(enabled);
}

void QuotesPage::keepColumnFractions()
{
    pricing::keepColumnFractions(QuoteManagerGrid, {0.09, 0.13, 0.20, 0.20, 0.54});
}

void QuotesPage::showRoomCount(const std::string &count)
{
    lblRoomCt->setText(QString::fromStdString(count));
}

void QuotesPage::showEmailStatus(const std::string &status)
{
    dbtxtEmailStatus->setText(QString::fromStdString(status));
}

QRect QuotesPage::deleteButtonGeometry() const
{
    return QuoteDeleteBtn->geometry();
}

// --- showing the current quote -------------------------------------------------------------

void QuotesPage::tabClicked()
{
    // The quote entered before is let go first, so it is released even when the dealer is then
    // told it has gone.
    m_checks.pLetGoOfQuote();
    // The quote the dealer comes back from may have gone at another workstation meanwhile:
    // the pages and the quote bar would go on naming it over the quote now current.
    if (!chosenQuoteIsThere()) {
        tellQuoteGone(m_chosenQuoteNo);
        return;
    }
    refreshQuoteList();
}

bool QuotesPage::mayLeave(bool allowed)
{
    if (!allowed || chosenQuoteIsThere())
        return allowed;
    tellQuoteGone(m_chosenQuoteNo);
    return false;
}

bool QuotesPage::chosenQuoteIsThere()
{
    db::Table &h = Quote->Headers;
    // With nothing to compare there is nothing to report: a closed table, a header not in browse
    // state, or no row recorded (m_chosenRow 0, as refreshQuoteList leaves it) all count as
    // present.
    if (!h.isOpen() || h.state() != db::Table::State::Browse || m_chosenRow == 0)
        return true;
    // Reads the QuoteNo of the remembered row from the file as it is now. For example, row 57 was
    // recorded with quote 1042. If row 57 now reads empty or holds 1050, the check fails.
    const auto row = h.readRows({m_chosenRow}, {h.field("QuoteNo").position()});
    return !row[0].empty() && row[0][0].asInt() == m_chosenQuoteNo;
}

void QuotesPage::tellQuoteGone(int quoteNo)
{
    // The number reported is the one passed in: m_chosenQuoteNo from tabClicked and mayLeave, the
    // number shown in the clicked row from onGridRowChosen.
    ui::prompts().showMessage("Quote # " + quoteText(quoteNo) +
                              " was deleted or replaced at another workstation");
    // The list and the pages show the quote now current; nothing is written to it.
    m_notices.quoteChanged();
}

void QuotesPage::refreshQuoteList()
{
    // The flag stays set only across the reload and the reselection, the only steps that move the
    // list's current row.
    m_syncingGrid = true;
    QuoteManagerModel->reload();
    // A negative row means the current header has no row in the list, and the selection is cleared
    // rather than left on a stale row.
    const int row = QuoteManagerModel->rowOf();
    if (row >= 0)
        QuoteManagerGrid->selectRow(row);
    else
        QuoteManagerGrid->clearSelection();
    m_syncingGrid = false;
    db::Table &h = Quote->Headers;
    // The chosen row and number are recorded only for a browsed header with a bookmark. Otherwise
    // both become 0, which chosenQuoteIsThere treats as nothing to check.
    const bool current = h.isOpen() && h.state() == db::Table::State::Browse && h.bookmark() != 0;
    m_chosenRow = current ? h.bookmark() : 0;
    m_chosenQuoteNo = current ? Quote->fGetQuoteNo() : 0;
    // An empty list has nothing to copy or delete.
    const bool any = QuoteManagerModel->rowCount() > 0;
    QuoteDeleteBtn->setEnabled(any);
    btnCopy->setEnabled(any);
}

void QuotesPage::onGridRowChosen(int row)
{
    m_checks.postHeaderEdit();
    // The quote the dealer saw in the row; the row itself may have gone since it was read.
    const int shown = int(QuoteManagerModel->value(row, 0).asInt());
    // moveTo failing, or landing on a header whose number differs from the one read before the
    // move, both mean the row no longer holds what the dealer saw.
    if (!QuoteManagerModel->moveTo(row) || Quote->fGetQuoteNo() != shown) {
        tellQuoteGone(shown);
        return;
    }
    // The list shows what another workstation committed since it was read.
    refreshQuoteList();
    m_notices.quoteChosen();
}

std::optional<QuotesPage::RowColours>
QuotesPage::QuoteManagerGridDrawColumnCell(const std::string &EmailStatus)
{
    // This test wants exactly "FAXED", while dbtxtEmailStatusChange tests the prefix. So "FAXED 2"
    // gets white on green here but shows the "Faxed" label.
    if (EmailStatus == "FAXED")
        return RowColours{"black", "fuchsia"};
    if (!EmailStatus.empty())
        return RowColours{"white", "green"};
    return std::nullopt;
}

void QuotesPage::QuoteManagerGridColEnter()
{
    m_notices.roomsFollowQuote();
    // The count is worked out only for a browsed, non-empty header with a QuoteNo whose stored
    // count is below 1. The label below shows the header's count in every case.
    if (!Quote->Headers.isEmpty() && Quote->Headers.state() == db::Table::State::Browse &&
        !Quote->Headers.field("QuoteNo").isNull() && Quote->fGetHeadersRoomCount() < 1)
        Quote->pUpdateRoomCount();
    lblRoomCt->setText(QString::number(Quote->fGetHeadersRoomCount()));
}

void QuotesPage::QuoteManagerGridKeyPress(int key)
{
    // 13 is the code GridKeys sends for Return and Enter. Any other code is ignored.
    if (key != 13)
        return;
    // As a click on the "Rooms" tab: the read-only check, then the lock check and claim.
    if (m_notebook.pageEnabled(PageIndex::Rooms)) {
        // showPage may leave the notebook on another page. Only when Rooms really became current
        // does the tab click run. Otherwise the read-only check alone runs.
        m_notebook.showPage(PageIndex::Rooms);
        if (m_notebook.currentPage() == PageIndex::Rooms) {
            m_notebook.QuoteBookTabClick();
            return;
        }
    }
    m_checks.pCanChangesBeMade();
}

void QuotesPage::dbtxtEmailStatusChange()
{
    // Both labels are hidden first, so an empty status leaves neither shown.
    pSetQuoteCaptions(true, false);
    const std::string status = dbtxtEmailStatus->text().toStdString();
    // A status starting with "FAXED" shows only "Faxed". Any other non-empty status, such as
    // "SENT", shows only "Transmitted".
    if (!status.empty())
        pSetQuoteCaptions(false, status.rfind("FAXED", 0) == 0);
}

void QuotesPage::pSetQuoteCaptions(bool Pri, bool Value)
{
    // With Pri set, both labels take Value together. Otherwise exactly one label is shown, chosen
    // by Value.
    if (Pri) {
        lblXMit->setVisible(Value);
        lblFaxed->setVisible(Value);
    } else {
        lblFaxed->setVisible(Value);
        lblXMit->setVisible(!Value);
    }
}

// --- copies and deletes -----------------------------------------------------------------------

void QuotesPage::btnCopyClick()
{
    WaitCursor wait;
    ui::prompts().beep();
    // The old number is taken before the copy is made, for the log line below.
    const int old = Quote->fActiveQuoteNo();
    // The copy starts unlocked and is claimed by this workstation.
    const int copy = Quote->fCopyCurrentQuote(m_workstation.services().state.LockIdentity);
    // Order: the window is told first, then the Customer page is shown, the copy is logged at
    // level 2, and the focus goes to the quote title.
    m_notices.quoteChanged();
    m_notebook.showPage(PageIndex::Customer);
    m_workstation.writeLog(
        "Quote # " + quoteText(old) + " copied as " + "Quote # " + quoteText(copy), 2);
    m_notebook.focusQuoteTitle();
}

void QuotesPage::QuoteDeleteBtnClick()
{
    // With no headers, n is 0, and the messages and the log name quote 0.
    const int n = Quote->Headers.isEmpty() ? 0 : Quote->fGetQuoteNo();
    if (Quote->fIsRecordLocked(m_workstation.services().state.LockIdentity)) {
        ui::prompts().showMessage("This Record Cannot Be Deleted\r\r"
                                  "This Record Is Being Edited By Another User!");
        m_workstation.writeLog("Locked Quote Delete Attempt. Quote # " + quoteText(n), 3);
        return;
    }
    // The check above claimed a free lock; a quote that is not deleted is let go again, as
    // the list does for any quote.
    QuoteManagerGrid->setFocus();
    // Fewer than two headers means this is the last quote. Quote 1 is refused whatever the count.
    // Each refusal lets the lock go again.
    if (Quote->NoHeaders() < 2 || n == 1) {
        ui::prompts().showMessage("Unable to Delete the Selected Quote.");
        m_workstation.writeLog("Protected Quote Delete Attempt. Quote # " + quoteText(n), 3);
        m_checks.pLetGoOfQuote();
        return;
    }
    // Only an explicit No backs out, and it lets the lock go.
    if (ui::prompts().confirm("Delete Quote " + quoteText(n) + " ?") == ui::Answer::No) {
        m_checks.pLetGoOfQuote();
        return;
    }
    // The quote is deleted by its number n, read before any prompt.
    Quote->pQuoteDeleteQuote(n);
    m_workstation.writeLog("Quote # " + quoteText(n) + " deleted.", 3);
    m_notices.quoteChanged();
}

// --- search, restore -------------------------------------------------------------------

void QuotesPage::searchQuotes(const char *caption, const char *prompt, const char *index)
{
    // On the list, as after a click on "Quotes": the quote entered is let go.
    m_notebook.showQuotesPage();
    // A cancelled input box skips the search, but the steps after the if still run.
    const std::optional<std::string> typed = ui::prompts().input(caption, prompt, "");
    if (typed) {
        // The key is upper-cased before the nearest-key search, so "smith" is looked up as
        // "SMITH". Each char is cast to unsigned char because toupper is undefined for negative
        // values.
        std::string key = *typed;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        Quote->pSetHeaderTableIndex(index);
        Quote->pFindNearestQuote(key);
    }
    // PRIMARY is set back whether or not a key was typed, so the index chosen for the search never
    // outlasts it.
    Quote->pSetHeaderTableIndex("PRIMARY");
    QuoteManagerGrid->setFocus();
    m_notices.quoteChanged();
}

void QuotesPage::mnSearchByCustNameClick()
{
    searchQuotes("Find Quote by Customer Last Name", "Enter Last Name:", "LASTNAME");
}

void QuotesPage::mnSearchByQuoteTitleClick()
{
    searchQuotes("Find Quote by Quote Title", "Enter Quote Title:", "QUOTETITLE");
}

void QuotesPage::mnSearchByPONoClick()
{
    searchQuotes("Find Quote by PO Number", "Enter PO Number:", "PONO");
}

void QuotesPage::RestoreRecordLock1Click()
{
    // Cancel and a wrong code both return silently: nothing is cleared and nothing is logged.
    TPasswordDlg dialog(this);
    if (ui::prompts().runModal(dialog) != QDialog::Accepted)
        return;
    if (!isAccessCode(dialog.password(), kRestoreRecordLockPurpose))
        return;
    // Clears the editing locks through the header table as a whole and logs it at level 0.
    Quote->pClearHeadersTableOfEditingLocks();
    m_workstation.writeLog("Record locks of every quote cleared with the access code.", 0);
}

} // namespace pricing
