// The notebook's rules: a change of page asked of the page being left, what the page shown
// does, the tab clicks, the refreshes after a room change; and the quote-wide checks of the
// record locks and the user's rights.

#include "pricing/window/main_form.h"

#include "platform/ui/prompts.h"
#include "pricing/base/access_code.h"
#include "pricing/base/action_reads.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/wait_cursor.h"
#include "pricing/menus/print_menu.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/transmit/transmission.h"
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

// --- pages --------------------------------------------------------------------------------

void TMainForm::onCurrentPageChanged(int index)
{
    if (m_pageGuard)
        return;
    const pricing::ActionReads reads;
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
    if (leaving == int(PageIndex::Rooms))
        allow = m_rooms->mayLeave(allow);
    if (leaving == int(PageIndex::Customer))
        allow = m_customer->mayLeave(allow);
    if (leaving == int(PageIndex::Quotes))
        allow = m_quotes->mayLeave(allow);
    return allow;
}

void TMainForm::QuoteBookPageChanged()
{
    if (QuoteBook->currentIndex() == int(PageIndex::Rooms))
        m_rooms->aboutToShow();
    if (QuoteBook->currentIndex() == int(PageIndex::Cabinets)) {
        m_rooms->ShowRoomChoices();
        m_cabinets->aboutToShow();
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
            m_rooms->setParmCheck(false);
            QuoteBook->setCurrentIndex(int(PageIndex::Quotes));
            m_rooms->setParmCheck(true);
        }
    }
    if (page == int(PageIndex::Quotes))
        m_quotes->tabClicked();
    if (page == int(PageIndex::Customer))
        m_customer->tabClicked();
    if (page == int(PageIndex::Cabinets))
        m_cabinets->tabClicked();
}

void TMainForm::roomChanged()
{
    if (QuoteBook->currentIndex() == int(PageIndex::Rooms)) {
        pUpdateRoomScreen(true);
        return;
    }
    if (Quote->Rooms.isOpen() && !Quote->Rooms.isEmpty() && Quote->fGetCurrRoomParmNo("CAT") >= 1) {
        m_rooms->setGroupsFromCatalog();
        return;
    }
    m_rooms->setGroupsOff();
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
    if (m_state.NetworkMode && !m_transmission->sendHoldsLock() && !m_reportMenus->holdsLock())
        Quote->pClearRecordLock(m_state.LockIdentity);
}

void TMainForm::setQuoteListEnabled(bool enabled)
{
    m_quotes->setListEnabled(enabled);
}

bool TMainForm::fUserHasRight(const char *right, const std::string &refused)
{
    if (Quote->fGetUserInfoBoolean(m_state.CurrentUserId, right))
        return true;
    ui::prompts().showMessage(refused);
    return false;
}
