// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/transmit/transmission.h"
#include "pricing/updates/downloads.h"
#include "quotes/quote.h"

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

void TMainForm::focusQuoteTitle() { QuoteTitle->setFocus(); }
void TMainForm::refreshQuoteList() { quotes->refreshQuoteList(); }
void TMainForm::QuoteManagerGridColEnter() { quotes->QuoteManagerGridColEnter(); }
void TMainForm::mnSearchByCustNameClick() { quotes->mnSearchByCustNameClick(); }
void TMainForm::mnSearchByQuoteTitleClick() { quotes->mnSearchByQuoteTitleClick(); }
void TMainForm::mnSearchByPONoClick() { quotes->mnSearchByPONoClick(); }
void TMainForm::RestoreRecordLock1Click() { quotes->RestoreRecordLock1Click(); }

// --- the "Customer" page ------------------------------------------------------------------


// --- the "Rooms" page ---------------------------------------------------------------------


// --- the "Cabinets" page ------------------------------------------------------------------


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------

void TMainForm::mnEMailClick() { transmission->mnEMailClick(); }
void TMainForm::mnSendCurrentClick() { transmission->mnSendCurrentClick(); }
void TMainForm::pDestroyAndCreateFTPitem() { transmission->pDestroyAndCreateFTPitem(); }
void TMainForm::pCheckForUpDatesOnStartUp() { downloads->pCheckForUpDatesOnStartUp(); }
void TMainForm::pCheckForUpdatesOnXmit() { downloads->pCheckForUpdatesOnXmit(); }
void TMainForm::pGetCurrentDateFromWeb() { downloads->pGetCurrentDateFromWeb(); }
bool TMainForm::fGetInetFileFTP(const std::string &InFile)
{
    return downloads->fGetInetFileFTP(InFile);
}
bool TMainForm::fVeltoPricingDownloaded() { return downloads->fVeltoPricingDownloaded(); }
void TMainForm::pToggleDownLoad(bool ShowDownLoad) { downloads->pToggleDownLoad(ShowDownLoad); }
std::filesystem::path TMainForm::downloadsFolder() const { return downloads->downloadsFolder(); }

// The upload client is the transmission's, the download client the update check's.
void TMainForm::disconnectFtpClients()
{
    const std::shared_ptr<net::FtpClient> &upload = transmission->IdFTPQdc;
    if (upload && upload->isConnected()) {
        upload->disconnect();
        transmission->IdFTPQdcDisconnected();
    }
    downloads->IdFTPDownload.disconnect();
    downloads->DownloadConnectStat = false;
}

// --- set-up and dialogs -------------------------------------------------------------------

