// The "Quotes" page of the main window: the quote list and its colours, new quotes (start,
// accept, cancel), copies and deletes, the Search menu, the page-change rules, and the record
// locks as the dealer meets them.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/quote_dialogs.h"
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

std::string quoteText(int n)
{
    return std::to_string(n);
}

// Forwards key presses of the quote list to the form's handler.
class GridKeys : public QObject
{
public:
    GridKeys(TMainForm *form) : QObject(form), m_form(form) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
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

// --- building -----------------------------------------------------------------------------

void TMainForm::buildQuoteButtons(QWidget *bar)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    ActiveQuotePanel = new QLabel(bar);
    ActiveQuotePanel->setObjectName("ActiveQuotePanel");
    layout->addWidget(ActiveQuotePanel, 1);
    auto button = [&](QPushButton *&b, const char *caption, const char *name, bool enabled,
                      void (TMainForm::*click)()) {
        b = new QPushButton(caption, bar);
        b->setObjectName(name);
        b->setEnabled(enabled);
        layout->addWidget(b);
        pricing::connectGuarded(b, &QPushButton::clicked, this,
                                [this, click] { (this->*click)(); });
    };
    button(NewQuoteBtn, "New Quote", "NewQuoteBtn", true, &TMainForm::NewQuoteBtnClick);
    button(AcceptBtn, "Accept", "AcceptBtn", false, &TMainForm::AcceptBtnClick);
    button(CancelBtn, "Cancel", "CancelBtn", false, &TMainForm::CancelBtnClick);
    StatusPanel = new QLabel(bar);
    StatusPanel->setObjectName("StatusPanel");
    StatusPanel->setMinimumWidth(40);
    layout->addWidget(StatusPanel);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    pricing::connectGuarded(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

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
    constexpr int kEmailStatusColumn = 6;
    QuoteManagerModel->setRowColours(
        [](const std::vector<db::Value> &row) -> std::optional<pricing::DatasetModel::Colours> {
            const auto c = QuoteManagerGridDrawColumnCell(row[kEmailStatusColumn].asString());
            if (!c)
                return std::nullopt;
            return pricing::DatasetModel::Colours{QColor(c->foreground), QColor(c->background)};
        });
    QuoteManagerGrid->setModel(QuoteManagerModel);
    pricing::connectGuarded(QuoteManagerGrid->selectionModel(),
                            &QItemSelectionModel::currentRowChanged, this,
                            [this](const QModelIndex &current) {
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
    postHeaderEdit();
    if (!QuoteManagerModel->moveTo(row))
        return;
    pRefreshCustomerPage();
    QuoteManagerGridColEnter();
}

std::optional<TMainForm::RowColours>
TMainForm::QuoteManagerGridDrawColumnCell(const std::string &EmailStatus)
{
    if (EmailStatus == "FAXED")
        return RowColours{"black", "fuchsia"};
    if (!EmailStatus.empty())
        return RowColours{"white", "green"};
    return std::nullopt;
}

void TMainForm::QuoteManagerGridColEnter()
{
    if (Quote->fGetQuotePriceVers() == m_state.CurrentPriceVersion)
        ShowRoomChoices();
    pUpdateRoomScreen(false);
    btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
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
    pSetQuoteCaptions(true, false);
    const std::string status = dbtxtEmailStatus->text().toStdString();
    if (!status.empty())
        pSetQuoteCaptions(false, status.rfind("FAXED", 0) == 0);
}

void TMainForm::pSetQuoteCaptions(bool Pri, bool Value)
{
    if (Pri) {
        lblXMit->setVisible(Value);
        lblFaxed->setVisible(Value);
    } else {
        lblFaxed->setVisible(Value);
        lblXMit->setVisible(!Value);
    }
}

// --- new quotes ---------------------------------------------------------------------------

void TMainForm::NewQuoteBtnClick()
{
    Quote->pClearRecordLock(m_state.LockIdentity);
    pStartNewQuote();
}

void TMainForm::pStartNewQuote()
{
    pricing::WaitCursor wait;
    pToggleDatabaseRadioGroups(false);
    QuoteBook->setCurrentIndex(int(PageIndex::Customer));
    // A page that may not be left yet (an incomplete room) keeps the dealer on it, with the
    // quote being edited: no new quote starts behind it.
    if (QuoteBook->currentIndex() != int(PageIndex::Customer)) {
        pToggleDatabaseRadioGroups(true);
        return;
    }
    ToggleButtonEnables();
    pSetOrginalsVisible(false);
    Timer2->start();
    pEnableMainMenuItems(false);
    db::Table &h = Quote->Headers;
    h.append();
    h.field("RushOrder").set(false);
    h.field("Replacement").set(false);
    h.field("EffectiveDate").set(TQuote::fDateFromText(m_state.CurrentVersionDate));
    h.field("SalesManId").set(m_state.CurrentUserId);
    h.field("ProgramType").clear();
    pRefreshCustomerPage();
}

void TMainForm::ToggleButtonEnables()
{
    for (QPushButton *b : {NewQuoteBtn, AcceptBtn, CancelBtn})
        b->setEnabled(!b->isEnabled());
    for (QWidget *w :
         {static_cast<QWidget *>(QuoteNo), static_cast<QWidget *>(txtQuoteNo), InstallDateSpinner})
        w->setVisible(w->isHidden());
}

void TMainForm::Timer2Timer()
{
    StatusPanel->setText(StatusPanel->text().isEmpty() ? "New" : "");
}

void TMainForm::AcceptBtnClick()
{
    pToggleDatabaseRadioGroups(true);
    Quote->pInvokeMethod("Headers", "post");
    pricing::WaitCursor wait;
    pSetCustomerControls(true);
    ToggleButtonEnables();
    StatusPanel->clear();
    if (!Quote->fAppendNewQuote("") && !Quote->fAppendNewQuote("")) {
        // Nothing is saved on the way out; the header that never got a number goes now.
        m_state.StartUpFailed = true;
        if (!Quote->Headers.isEmpty() && Quote->Headers.field("QuoteNo").isNull())
            Quote->Headers.deleteRecord();
        m_services.terminate();
        return;
    }
    pSetExpandedRmParms(false);
    pSetExtOptionRmParms(false);
    pSetBrenmoorRmParms(false);
    pSetCustomStyleRmParms(false);
    Quote->AppendRoom("Kitchen");
    RoomPanel->setText(
        QString::fromStdString("Room " + Quote->RoomNo() + "  -  " + Quote->RoomName()));
    QuoteTitle->setFocus();
    Quote->ShipInfoToQuote();
    Quote->pSetQuotePriceVers(m_state.CurrentPriceVersion, m_state.CurrentVersionDate);
    pShowActiveQuote();
    pEnableMainMenuItems(true);
    Timer2->stop();

    // The new room's catalog is the first one the dealer may use.
    const int choice = Catalog->fGetFirstAvailableCatalog();
    const int parm = Catalog->GetParmNo("CAT");
    if (parm > 0) {
        Quote->SetChoiceNo(parm, choice);
        Quote->SetChoiceAbbrev(Catalog->fGetRoomParmCode(parm),
                               Catalog->ChoiceAbbrev(parm, choice));
    }
    CheckParms("CAT");
    ShowRoomChoices();

    CL->pWriteLog(m_state.CurrentUserId, "Quote # " + quoteText(Quote->fGetQuoteNo()) + " added.",
                  1);
    Quote->pUpdateRoomCount();
    pShowCurrentQuote();
    QuoteTitle->setFocus();
}

void TMainForm::CancelBtnClick()
{
    pToggleDatabaseRadioGroups(true);
    ToggleButtonEnables();
    StatusPanel->clear();
    pEnableMainMenuItems(true);
    Timer2->stop();
    db::Table &h = Quote->Headers;
    if (h.state() != db::Table::State::Browse)
        h.cancel();
    if (!h.isEmpty() && h.field("QuoteNo").isNull())
        h.deleteRecord();
    // Cancel always returns to the list: the quote now current was not being entered, so
    // the rules for leaving its pages do not hold the dealer back.
    m_leaveUnchecked = true;
    QuoteBook->setCurrentIndex(int(PageIndex::Quotes));
    m_leaveUnchecked = false;
    QuoteBookTabClick();
    Quote->pSetLastQuote();
    pShowCurrentQuote();
}

// --- copies and deletes -----------------------------------------------------------------------

void TMainForm::btnCopyClick()
{
    pricing::WaitCursor wait;
    ui::prompts().beep();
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
    const int n = Quote->Headers.isEmpty() ? 0 : Quote->fGetQuoteNo();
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
    if (Quote->NoHeaders() < 2 || n == 1) {
        ui::prompts().showMessage("Unable to Delete the Selected Quote.");
        CL->pWriteLog(m_state.CurrentUserId,
                      "Protected Quote Delete Attempt. Quote # " + quoteText(n), 3);
        pLetGoOfQuote();
        return;
    }
    if (ui::prompts().confirm("Delete Quote " + quoteText(n) + " ?") == ui::Answer::No) {
        pLetGoOfQuote();
        return;
    }
    Quote->pQuoteDeleteQuote(n);
    CL->pWriteLog(m_state.CurrentUserId, "Quote # " + quoteText(n) + " deleted.", 3);
    pShowCurrentQuote();
}

// --- pages --------------------------------------------------------------------------------

void TMainForm::onCurrentPageChanged(int index)
{
    if (m_pageGuard)
        return;
    const int leaving = m_shownPage;
    const bool byDealer = QuoteBook->changeByDealer();
    // A dealer's change has passed the leave check before the page was switched.
    if (!byDealer && leaving >= 0 && leaving != index && !QuoteBookPageChange(leaving)) {
        m_pageGuard = true;
        QuoteBook->setCurrentIndex(leaving);
        m_pageGuard = false;
        return;
    }
    m_shownPage = index;
    QuoteBookPageChanged();
    if (byDealer)
        QuoteBookTabClick();
}

bool TMainForm::QuoteBookPageChange(int leaving)
{
    if (m_leaveUnchecked)
        return true;
    // Each rule assigns the permission; a later rule overrules an earlier one.
    bool allow = true;
    // A new quote being entered is held on its page until Accept or Cancel; the customer
    // rules below still name what it lacks.
    if (AcceptBtn->isEnabled()) {
        ui::prompts().beep();
        allow = false;
    }
    // A quote without rooms has no parameters to complete.
    if (leaving == int(PageIndex::Rooms) && ParmCheck && Quote->NoRooms() > 0)
        allow = ParmSelectionComplete();
    // A header being entered counts, also as the store's first.
    db::Table &h = Quote->Headers;
    const bool haveHeader =
        h.isOpen() && (h.state() == db::Table::State::Insert || !h.isEmpty());
    if (leaving == int(PageIndex::Customer) && haveHeader) {
        if (Quote->fIsItAReplacementOrder())
            allow = Quote->fIsOriginalOrderNoAndPONoGood();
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

void TMainForm::postHeaderEdit()
{
    if (Quote->Headers.isOpen() && Quote->Headers.state() == db::Table::State::Edit) {
        Quote->Headers.post();
        refreshQuoteList();
    }
}

void TMainForm::QuoteBookPageChanged()
{
    if (QuoteBook->currentIndex() == int(PageIndex::Rooms) && !m_state.FirstActivation) {
        pCheckQuoteMenuItem();
        pUpdateRoomScreen(true);
    }
    if (QuoteBook->currentIndex() == int(PageIndex::Cabinets)) {
        ShowRoomChoices();
        pCabinetsRoomShown();
    }
}

void TMainForm::QuoteBookTabClick()
{
    const int page = QuoteBook->currentIndex();
    if (page == int(PageIndex::Rooms) || page == int(PageIndex::Cabinets)) {
        pCanChangesBeMade();
        // A quote that was just turned away to the "Quotes" page is not claimed.
        const int now = QuoteBook->currentIndex();
        if (m_state.NetworkMode &&
            (now == int(PageIndex::Rooms) || now == int(PageIndex::Cabinets)) &&
            Quote->fIsRecordLocked(m_state.LockIdentity)) {
            ui::prompts().showMessage("This Record Is Being Edited By Another User!\r\r"
                                      "Please select another Quote. ");
            // The program turns the page itself: another workstation's room need not be
            // complete for that.
            ParmCheck = false;
            QuoteBook->setCurrentIndex(int(PageIndex::Quotes));
            ParmCheck = true;
        }
    }
    if (page == int(PageIndex::Quotes))
        pLetGoOfQuote();
    if (page == int(PageIndex::Customer)) {
        // The check claims a free lock.
        const bool heldElsewhere =
            m_state.NetworkMode && Quote->fIsRecordLocked(m_state.LockIdentity);
        pSetCustomerControls(!heldElsewhere);
        if (heldElsewhere)
            ui::prompts().showMessage("This Record Is Being Edited By Another User!\r\r"
                                      "Please click the \"New Quote\" button.\r\r"
                                      "Or select another quote!");
    }
    if (page == int(PageIndex::Customer))
        pSetOrginalsVisible(Quote->fIsItAReplacementOrder());
    if (page == int(PageIndex::Cabinets))
        pShowReplacementControls();
}

// --- locks, search, restore -------------------------------------------------------------------

bool TMainForm::fCheckForRecordBeingEdited()
{
    if (!Quote->fIsRecordLockedMenu(m_state.LockIdentity))
        return false;
    showEditedElsewhere();
    return true;
}

void TMainForm::showEditedElsewhere()
{
    ui::prompts().showMessage("This operation can not be performed!!!\r\r"
                              "Record is currently being edited by another user.\r\r"
                              "Please Select Another Quote!");
}

void TMainForm::pLetGoOfQuote()
{
    if (m_state.NetworkMode && !m_sendHoldsLock)
        Quote->pClearRecordLock(m_state.LockIdentity);
}

bool TMainForm::fUserHasRight(const char *right, const std::string &refused)
{
    if (Quote->fGetUserInfoBoolean(m_state.CurrentUserId, right))
        return true;
    ui::prompts().showMessage(refused);
    return false;
}

void TMainForm::searchQuotes(const char *caption, const char *prompt, const char *index)
{
    // On the list, as after a click on "Quotes": the quote entered is let go.
    showQuotesPage();
    const std::optional<std::string> typed = ui::prompts().input(caption, prompt, "");
    if (typed) {
        std::string key = *typed;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        Quote->pSetHeaderTableIndex(index);
        Quote->pFindNearestQuote(key);
    }
    Quote->pSetHeaderTableIndex("PRIMARY");
    QuoteManagerGrid->setFocus();
    pShowCurrentQuote();
}

void TMainForm::mnSearchByCustNameClick()
{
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
    if (ui::prompts().runModal(dialog) != QDialog::Accepted)
        return;
    if (!pricing::isAccessCode(dialog.Password->text().toStdString(),
                               pricing::kRestoreRecordLockPurpose))
        return;
    Quote->pClearHeadersTableOfEditingLocks();
    CL->pWriteLog(m_state.CurrentUserId,
                  "Record locks of every quote cleared with the access code.", 0);
}
