// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "quotes/quote.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// --- the "Quotes" page --------------------------------------------------------------------

void TMainForm::pShowCurrentQuote()
{
    quoteChanged();
}

void TMainForm::quoteChanged()
{
    refreshQuoteList();
    pRefreshCustomerPage();
}

void TMainForm::quoteChosen()
{
    pRefreshCustomerPage();
    QuoteManagerGridColEnter();
}

void TMainForm::roomsFollowQuote()
{
    if (Quote->fGetQuotePriceVers() == m_state.CurrentPriceVersion)
        ShowRoomChoices();
    pUpdateRoomScreen(false);
    btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
}

void TMainForm::focusQuoteTitle() { customer->QuoteTitle->setFocus(); }
void TMainForm::refreshQuoteList() { quotes->refreshQuoteList(); }
void TMainForm::QuoteManagerGridColEnter() { quotes->QuoteManagerGridColEnter(); }
void TMainForm::mnSearchByCustNameClick() { quotes->mnSearchByCustNameClick(); }
void TMainForm::mnSearchByQuoteTitleClick() { quotes->mnSearchByQuoteTitleClick(); }
void TMainForm::mnSearchByPONoClick() { quotes->mnSearchByPONoClick(); }
void TMainForm::RestoreRecordLock1Click() { quotes->RestoreRecordLock1Click(); }

// --- the "Customer" page ------------------------------------------------------------------

void TMainForm::pRefreshCustomerPage() { customer->pRefreshCustomerPage(); }
void TMainForm::postHeaderEdit() { customer->postHeaderEdit(); }
void TMainForm::showHeaderStatus(const std::string &emailStatus, const std::string &roomCount)
{
    quotes->dbtxtEmailStatus->setText(QString::fromStdString(emailStatus));
    quotes->lblRoomCt->setText(QString::fromStdString(roomCount));
}


// --- the "Rooms" page ---------------------------------------------------------------------


// --- the "Cabinets" page ------------------------------------------------------------------


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

