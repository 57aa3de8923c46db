// The quote bar above the notebook and its new quotes: "New Quote" starts one on the
// "Customer" page, "Accept" numbers and keeps it, "Cancel" throws it away; the blinking "New".

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/rooms/rooms_page.h"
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

} // namespace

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
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(1000);
    pricing::connectGuarded(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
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
    m_customer->pToggleDatabaseRadioGroups(false);
    QuoteBook->setCurrentIndex(int(PageIndex::Customer));
    // A page that may not be left yet (an incomplete room) keeps the dealer on it, with the
    // quote being edited: no new quote starts behind it.
    if (QuoteBook->currentIndex() != int(PageIndex::Customer)) {
        m_customer->pToggleDatabaseRadioGroups(true);
        return;
    }
    ToggleButtonEnables();
    m_customer->pSetOrginalsVisible(false);
    Timer2->start();
    pEnableMainMenuItems(false);
    db::Table &h = Quote->Headers;
    h.append();
    h.field("RushOrder").set(false);
    h.field("Replacement").set(false);
    h.field("EffectiveDate").set(TQuote::fDateFromText(m_state.CurrentVersionDate));
    h.field("SalesManId").set(m_state.CurrentUserId);
    h.field("ProgramType").clear();
    m_customer->pRefreshCustomerPage();
}

void TMainForm::ToggleButtonEnables()
{
    for (QPushButton *b : {NewQuoteBtn, AcceptBtn, CancelBtn})
        b->setEnabled(!b->isEnabled());
    m_customer->toggleNewQuoteFields();
}

void TMainForm::Timer2Timer()
{
    StatusPanel->setText(StatusPanel->text().isEmpty() ? "New" : "");
}

void TMainForm::AcceptBtnClick()
{
    m_customer->pToggleDatabaseRadioGroups(true);
    Quote->pInvokeMethod("Headers", "post");
    pricing::WaitCursor wait;
    m_customer->pSetCustomerControls(true);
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
    m_rooms->setGroupsOff();
    Quote->AppendRoom("Kitchen");
    m_rooms->showRoomPanel();
    m_customer->focusQuoteTitle();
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
    m_rooms->CheckParms("CAT");
    m_rooms->ShowRoomChoices();

    CL->pWriteLog(m_state.CurrentUserId, "Quote # " + quoteText(Quote->fGetQuoteNo()) + " added.",
                  1);
    Quote->pUpdateRoomCount();
    // The dealer goes on with the quote on its page: it is claimed as a turn to the page claims
    // it, so no other workstation takes it or replaces it by a restore meanwhile.
    if (m_state.NetworkMode)
        Quote->fIsRecordLocked(m_state.LockIdentity);
    quoteChanged();
    m_customer->focusQuoteTitle();
}

void TMainForm::CancelBtnClick()
{
    m_customer->pToggleDatabaseRadioGroups(true);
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
    quoteChanged();
}
