// The "Quotes" page of the main window: the quote list and its colours, copies and deletes,
// the Search menu and the restore of a record lock.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/quote_dialogs.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/base/wait_cursor.h"
#include "quotes/activitylog.h"
#include "quotes/quote.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <utility>

using pricing::PageIndex;

namespace {

// Gives the decimal text of a quote number for prompts and log lines; for example, 1042 becomes
// "1042".
std::string quoteText(int n)
{
    return std::to_string(n);
}

// Forwards key presses of the quote list to the form's handler.
class GridKeys : public QObject
{
public:
    // The filter is parented to the form, so the form owns it and deletes it.
    GridKeys(TMainForm *form) : QObject(form), m_form(form) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only Return and Enter are taken: both become key code 13, which QuoteManagerGridKeyPress
        // acts on, and returning true keeps the view from also handling them. Every other event
        // goes on to the default filter.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_form->QuoteManagerGridKeyPress(13);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMainForm *m_form;
};

} // namespace

// Lays out the quote list over Quote->Headers with its row colours, selection hook and key filter,
// then the room count, the Transmitted and Faxed captions, the Delete and Copy buttons, and a
// hidden edit whose text changes drive the captions.
void TMainForm::buildQuotesPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    QuoteManagerGrid = new QTableView(page);
    QuoteManagerGrid->setObjectName("QuoteManagerGrid");
    QuoteManagerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QuoteManagerGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Ctrl+Tab turns the notebook's page, not the list's cell.
    QuoteManagerGrid->setTabKeyNavigation(false);
    QuoteManagerGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QuoteManagerGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QuoteManagerGrid->verticalHeader()->hide();
    QuoteManagerModel = new pricing::DatasetModel(Quote->Headers,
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
    // This index is the position of "EmailStatus" in the column list above, so any reordering of
    // those columns must change it too.
    constexpr int kEmailStatusColumn = 6;
    QuoteManagerModel->setRowColours(
        [](const std::vector<db::Value> &row) -> std::optional<pricing::DatasetModel::Colours> {
            // A status that gets no colour returns nullopt, and the row keeps the view's default
            // colours.
            const auto c = QuoteManagerGridDrawColumnCell(row[kEmailStatusColumn].asString());
            if (!c)
                return std::nullopt;
            return pricing::DatasetModel::Colours{QColor(c->foreground), QColor(c->background)};
        });
    QuoteManagerGrid->setModel(QuoteManagerModel);
    pricing::connectGuarded(QuoteManagerGrid->selectionModel(),
                            &QItemSelectionModel::currentRowChanged, this,
                            [this](const QModelIndex &current) {
                                // Selections that refreshQuoteList makes itself set m_syncingGrid,
                                // so only a user's choice moves the dataset and refreshes the
                                // pages.
                                if (!m_syncingGrid && current.isValid())
                                    onGridRowChosen(current.row());
                            });
    QuoteManagerGrid->installEventFilter(new GridKeys(this));
    layout->addWidget(QuoteManagerGrid, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel("Room Ct", page));
    lblRoomCt = new QLabel(page);
    lblRoomCt->setObjectName("lblRoomCt");
    row->addWidget(lblRoomCt);
    lblXMit = new QLabel("Transmitted", page);
    lblXMit->setObjectName("lblXMit");
    // Both captions start hidden until dbtxtEmailStatusChange or pSetQuoteCaptions shows one.
    lblXMit->hide();
    row->addWidget(lblXMit);
    lblFaxed = new QLabel("Faxed", page);
    lblFaxed->setObjectName("lblFaxed");
    lblFaxed->hide();
    row->addWidget(lblFaxed);
    row->addStretch();
    QuoteDeleteBtn = new QPushButton("Delete", page);
    QuoteDeleteBtn->setObjectName("QuoteDeleteBtn");
    pricing::connectGuarded(QuoteDeleteBtn, &QPushButton::clicked, this,
                            [this] { QuoteDeleteBtnClick(); });
    row->addWidget(QuoteDeleteBtn);
    btnCopy = new QPushButton("Copy", page);
    btnCopy->setObjectName("btnCopy");
    pricing::connectGuarded(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    row->addWidget(btnCopy);
    layout->addLayout(row);

    // This edit is never shown; it exists only for its textChanged signal.
    dbtxtEmailStatus = new QLineEdit(page);
    dbtxtEmailStatus->setObjectName("dbtxtEmailStatus");
    dbtxtEmailStatus->hide();
    pricing::connectGuarded(dbtxtEmailStatus, &QLineEdit::textChanged, this,
                            [this] { dbtxtEmailStatusChange(); });
}

// --- showing the current quote -------------------------------------------------------------

void TMainForm::pShowCurrentQuote()
{
    quoteChanged();
}

void TMainForm::quoteChanged()
{
    refreshQuoteList();
    pRefreshCustomerPage();
}

void TMainForm::refreshQuoteList()
{
    // The flag covers both the reload and the reselection, so the currentRowChanged handler does
    // not call onGridRowChosen while the list is being rebuilt; a rowOf() below zero leaves the
    // list with no selection.
    m_syncingGrid = true;
    QuoteManagerModel->reload();
    const int row = QuoteManagerModel->rowOf();
    if (row >= 0)
        QuoteManagerGrid->selectRow(row);
    else
        QuoteManagerGrid->clearSelection();
    m_syncingGrid = false;
    // An empty list has nothing to copy or delete.
    const bool any = QuoteManagerModel->rowCount() > 0;
    QuoteDeleteBtn->setEnabled(any);
    btnCopy->setEnabled(any);
}

void TMainForm::onGridRowChosen(int row)
{
    // A pending header edit is posted before the move, so it lands on the quote it was made in; if
    // moveTo fails, the pages stay on the previous quote.
    postHeaderEdit();
    if (!QuoteManagerModel->moveTo(row))
        return;
    pRefreshCustomerPage();
    QuoteManagerGridColEnter();
}

std::optional<TMainForm::RowColours>
TMainForm::QuoteManagerGridDrawColumnCell(const std::string &EmailStatus)
{
    // Only the exact status "FAXED" shows black on fuchsia; any other non-empty status, such as
    // "SENT", shows white on green; an empty status keeps the default colours.
    if (EmailStatus == "FAXED")
        return RowColours{"black", "fuchsia"};
    if (!EmailStatus.empty())
        return RowColours{"white", "green"};
    return std::nullopt;
}

void TMainForm::QuoteManagerGridColEnter()
{
    // The room choices are rebuilt only when the quote's price version equals the current one.
    if (Quote->fGetQuotePriceVers() == m_state.CurrentPriceVersion)
        ShowRoomChoices();
    pUpdateRoomScreen(false);
    // Delete Room is enabled only when the quote has more than one room.
    rooms->btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
    // A browsed quote with a number but a stored room count below 1 has its count recalculated
    // before the label shows it.
    if (!Quote->Headers.isEmpty() && Quote->Headers.state() == db::Table::State::Browse &&
        !Quote->Headers.field("QuoteNo").isNull() && Quote->fGetHeadersRoomCount() < 1)
        Quote->pUpdateRoomCount();
    lblRoomCt->setText(QString::number(Quote->fGetHeadersRoomCount()));
}

void TMainForm::QuoteManagerGridKeyPress(int key)
{
    if (key != 13)
        return;
    // As a click on the "Rooms" tab: the read-only check, then the lock check and claim.
    if (QuoteBook->isTabEnabled(int(PageIndex::Rooms))) {
        QuoteBook->setCurrentIndex(int(PageIndex::Rooms));
        if (QuoteBook->currentIndex() == int(PageIndex::Rooms)) {
            QuoteBookTabClick();
            return;
        }
    }
    pCanChangesBeMade();
}

void TMainForm::dbtxtEmailStatusChange()
{
    // Both captions are hidden first. A non-empty status then shows exactly one: Faxed when it
    // starts with "FAXED", otherwise Transmitted. For example, "SENT" shows Transmitted, and ""
    // shows neither.
    pSetQuoteCaptions(true, false);
    const std::string status = dbtxtEmailStatus->text().toStdString();
    if (!status.empty())
        pSetQuoteCaptions(false, status.rfind("FAXED", 0) == 0);
}

void TMainForm::pSetQuoteCaptions(bool Pri, bool Value)
{
    // When Pri is true, both captions take Value. When it is false, exactly one shows: Faxed if
    // Value is true, Transmitted if not.
    if (Pri) {
        lblXMit->setVisible(Value);
        lblFaxed->setVisible(Value);
    } else {
        lblFaxed->setVisible(Value);
        lblXMit->setVisible(!Value);
    }
}

// --- copies and deletes -----------------------------------------------------------------------

void TMainForm::btnCopyClick()
{
    pricing::WaitCursor wait;
    ui::prompts().beep();
    // The source number is read before the copy is made, so the log line can name both quotes.
    const int old = Quote->fActiveQuoteNo();
    // The copy starts unlocked and is claimed by this workstation.
    const int copy = Quote->fCopyCurrentQuote(m_state.LockIdentity);
    pShowCurrentQuote();
    QuoteBook->setCurrentIndex(int(PageIndex::Customer));
    CL->pWriteLog(m_state.CurrentUserId,
                  "Quote # " + quoteText(old) + " copied as " + "Quote # " + quoteText(copy), 2);
    QuoteTitle->setFocus();
}

void TMainForm::QuoteDeleteBtnClick()
{
    // An empty headers table gives 0, so the message and log still have a number without reading a
    // missing row.
    const int n = Quote->Headers.isEmpty() ? 0 : Quote->fGetQuoteNo();
    // A quote held by another identity is refused and the attempt is logged at level 3; nothing is
    // deleted.
    if (Quote->fIsRecordLocked(m_state.LockIdentity)) {
        ui::prompts().showMessage("This Record Cannot Be Deleted\r\r"
                                  "This Record Is Being Edited By Another User!");
        CL->pWriteLog(m_state.CurrentUserId, "Locked Quote Delete Attempt. Quote # " + quoteText(n),
                      3);
        return;
    }
    // The check above claimed a free lock; a quote that is not deleted is let go again, as
    // the list does for any quote.
    QuoteManagerGrid->setFocus();
    // The delete is refused when fewer than two headers exist or the quote is number 1. With a
    // single quote on file, for example, it never proceeds.
    if (Quote->NoHeaders() < 2 || n == 1) {
        ui::prompts().showMessage("Unable to Delete the Selected Quote.");
        CL->pWriteLog(m_state.CurrentUserId,
                      "Protected Quote Delete Attempt. Quote # " + quoteText(n), 3);
        pLetGoOfQuote();
        return;
    }
    // Answering No releases the lock claimed above and leaves the quote as it was.
    if (ui::prompts().confirm("Delete Quote " + quoteText(n) + " ?") == ui::Answer::No) {
        pLetGoOfQuote();
        return;
    }
    Quote->pQuoteDeleteQuote(n);
    CL->pWriteLog(m_state.CurrentUserId, "Quote # " + quoteText(n) + " deleted.", 3);
    // The list reloads after the delete, so the dataset's new current row is selected.
    pShowCurrentQuote();
}

// --- search, restore -------------------------------------------------------------------

void TMainForm::searchQuotes(const char *caption, const char *prompt, const char *index)
{
    // On the list, as after a click on "Quotes": the quote entered is let go.
    showQuotesPage();
    // A cancelled prompt gives nullopt; the search is skipped, but the index is still reset and
    // the list refreshed below.
    const std::optional<std::string> typed = ui::prompts().input(caption, prompt, "");
    if (typed) {
        std::string key = *typed;
        // The typed key is uppercased before the nearest-match search on the chosen index; for
        // example, "smith" becomes "SMITH".
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        Quote->pSetHeaderTableIndex(index);
        Quote->pFindNearestQuote(key);
    }
    // The PRIMARY index is restored on both paths, so the list always returns to its primary
    // order.
    Quote->pSetHeaderTableIndex("PRIMARY");
    QuoteManagerGrid->setFocus();
    pShowCurrentQuote();
}

void TMainForm::mnSearchByCustNameClick()
{
    // Each Search menu item differs only in caption, prompt and the header index it searches.
    searchQuotes("Find Quote by Customer Last Name", "Enter Last Name:", "LASTNAME");
}

void TMainForm::mnSearchByQuoteTitleClick()
{
    searchQuotes("Find Quote by Quote Title", "Enter Quote Title:", "QUOTETITLE");
}

void TMainForm::mnSearchByPONoClick()
{
    searchQuotes("Find Quote by PO Number", "Enter PO Number:", "PONO");
}

void TMainForm::RestoreRecordLock1Click()
{
    TPasswordDlg dialog(this);
    // If the dialog is not accepted, nothing changes.
    if (ui::prompts().runModal(dialog) != QDialog::Accepted)
        return;
    // A code that fails the access check returns silently, with no message and no log entry.
    if (!pricing::isAccessCode(dialog.Password->text().toStdString(),
                               pricing::kRestoreRecordLockPurpose))
        return;
    // The editing locks are cleared through the headers table, and only then is the clearing
    // logged, at level 0.
    Quote->pClearHeadersTableOfEditingLocks();
    CL->pWriteLog(m_state.CurrentUserId,
                  "Record locks of every quote cleared with the access code.", 0);
}
