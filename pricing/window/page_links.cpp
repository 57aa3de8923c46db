// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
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
    rooms->btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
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

void TMainForm::ParmGridInit() { rooms->ParmGridInit(); }
void TMainForm::ShowRoomChoices() { rooms->ShowRoomChoices(); }
void TMainForm::bindRoomNo() { rooms->bindRoomNo(); }
void TMainForm::pUpdateRoomScreen(bool InValue) { rooms->pUpdateRoomScreen(InValue); }
void TMainForm::CheckParms(const std::string &InSelection) { rooms->CheckParms(InSelection); }
bool TMainForm::fIfAllRoomParmsAreGood() { return rooms->fIfAllRoomParmsAreGood(); }
void TMainForm::pSetExpandedRmParms(bool InValue) { rooms->pSetExpandedRmParms(InValue); }
void TMainForm::pSetExtOptionRmParms(bool InValue) { rooms->pSetExtOptionRmParms(InValue); }
void TMainForm::pSetBrenmoorRmParms(bool InValue) { rooms->pSetBrenmoorRmParms(InValue); }
void TMainForm::pSetCustomStyleRmParms(bool InValue) { rooms->pSetCustomStyleRmParms(InValue); }
void TMainForm::SetRoomNumbers() { rooms->SetRoomNumbers(); }
void TMainForm::pLoadRoomNames() { rooms->pLoadRoomNames(); }
void TMainForm::pShowStyleImage() { rooms->pShowStyleImage(); }
bool TMainForm::parmSetComplete() { return rooms->parmSetComplete(); }
void TMainForm::rebuildParmSet() { rooms->rebuildParmSet(); }
void TMainForm::storeChoice(int ParmNo, int ChoiceNo) { rooms->storeChoice(ParmNo, ChoiceNo); }
void TMainForm::parmProblem(const std::string &line) { rooms->parmProblem(line); }
void TMainForm::applyDuoToneRule() { rooms->applyDuoToneRule(); }


// --- the "Cabinets" page ------------------------------------------------------------------


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

