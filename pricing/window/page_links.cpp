// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/pages/quotes/quotes_page.h"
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

#include "pricing/pages/cabinets/cabinets_page.h"

void TMainForm::pLoadCatalogOutline() { cabinets->pLoadCatalogOutline(); }
void TMainForm::pAppendOrInsertCabinet(const std::string &CabinetName, bool AppendIt,
                                       bool FromEnter)
{
    cabinets->pAppendOrInsertCabinet(CabinetName, AppendIt, FromEnter);
}
void TMainForm::pDoCustomDimensions(bool Modify) { cabinets->pDoCustomDimensions(Modify); }
void TMainForm::pImportCSVParts(const std::string &InFileName, const std::string &InType,
                                char InChar)
{
    cabinets->pImportCSVParts(InFileName, InType, InChar);
}
void TMainForm::pRefreshCabinetGrid() { cabinets->pRefreshCabinetGrid(); }
void TMainForm::pUpdatetxtStyleName() { cabinets->pUpdatetxtStyleName(); }
// What the page asks of the window.
void TMainForm::showRoomChoices() { ShowRoomChoices(); }
void TMainForm::showCustomCabinetDesigner(bool NewCabinet)
{
    pShowCustomCabinetDesigner(NewCabinet);
}


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

