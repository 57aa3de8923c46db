// The window's links to its pages and menu families: the change notices, what a page asks of
// the window, and the few members the program main and the report know the window by, each
// handing its work to the page or family that owns it.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/transmit/transmission.h"
#include "pricing/updates/downloads.h"
#include "quotes/quote.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// --- the change notices and the "Quotes" page ---------------------------------------------

void TMainForm::quoteChanged()
{
    refreshQuoteList();
    m_customer->pRefreshCustomerPage();
}

void TMainForm::quoteChosen()
{
    m_customer->pRefreshCustomerPage();
    m_quotes->QuoteManagerGridColEnter();
}

void TMainForm::roomsFollowQuote()
{
    if (Quote->fGetQuotePriceVers() == m_state.CurrentPriceVersion)
        m_rooms->ShowRoomChoices();
    pUpdateRoomScreen(false);
    m_rooms->enableDeleteRoom();
}

void TMainForm::focusQuoteTitle()
{
    m_customer->focusQuoteTitle();
}
void TMainForm::refreshQuoteList()
{
    m_quotes->refreshQuoteList();
}

// --- the "Customer" page ------------------------------------------------------------------

void TMainForm::postHeaderEdit()
{
    m_customer->postHeaderEdit();
}
void TMainForm::showHeaderStatus(const std::string &emailStatus, const std::string &roomCount)
{
    m_quotes->showEmailStatus(emailStatus);
    showRoomCount(roomCount);
}

// --- the "Rooms" page ---------------------------------------------------------------------

void TMainForm::pUpdateRoomScreen(bool InValue)
{
    m_rooms->pUpdateRoomScreen(InValue);
}

// --- the "Cabinets" page ------------------------------------------------------------------

// What the page asks of the window.
void TMainForm::showRoomChoices()
{
    m_rooms->ShowRoomChoices();
}

// --- the hidden features ------------------------------------------------------------------

QPixmap TMainForm::fGetCherryDisclaimerImage() const
{
    return m_hiddenFeatures->fGetCherryDisclaimerImage();
}
void TMainForm::pPrintAcrossAllStyles(bool InPrint)
{
    m_hiddenFeatures->pPrintAcrossAllStyles(InPrint);
}

// The upload client is the transmission's, the download client the update check's.
void TMainForm::disconnectFtpClients()
{
    m_transmission->disconnectUpload();
    m_downloads->disconnectDownload();
}
