// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/menus/print_menu.h"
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


// --- the "Forms" page ---------------------------------------------------------------------


// --- the menus ----------------------------------------------------------------------------
bool TMainForm::fEveryThingIsOk(int QRType) { return reportMenus->fEveryThingIsOk(QRType); }
bool TMainForm::fIfQuoteReviewxbShowCustMultChecked() const
{
    return reportMenus->fIfQuoteReviewxbShowCustMultChecked();
}
void TMainForm::ViewAcrossAllStylesClick() { hiddenFeatures->ViewAcrossAllStylesClick(); }
void TMainForm::PrnAcrossAllStylesClick() { hiddenFeatures->PrnAcrossAllStylesClick(); }
void TMainForm::AboutAcrossStyles1Click() { hiddenFeatures->AboutAcrossStyles1Click(); }
void TMainForm::StylesBySpecies1Click() { hiddenFeatures->StylesBySpecies1Click(); }
void TMainForm::IntroductionClick() { hiddenFeatures->IntroductionClick(); }
void TMainForm::test1Click() { hiddenFeatures->test1Click(); }
QPixmap TMainForm::fGetCherryDisclaimerImage() const
{
    return hiddenFeatures->fGetCherryDisclaimerImage();
}
void TMainForm::btnApplySpecialDiscountClick() { hiddenFeatures->btnApplySpecialDiscountClick(); }
void TMainForm::btnMarkAsFaxedClick() { hiddenFeatures->btnMarkAsFaxedClick(); }
void TMainForm::Button1Click() { hiddenFeatures->Button1Click(); }
void TMainForm::Button2Click() { hiddenFeatures->Button2Click(); }
void TMainForm::Button3Click() { hiddenFeatures->Button3Click(); }
void TMainForm::pShowCustomCabinetDesigner(bool NewCabinet)
{
    hiddenFeatures->pShowCustomCabinetDesigner(NewCabinet);
}
void TMainForm::pPrintAcrossAllStyles(bool InPrint)
{
    hiddenFeatures->pPrintAcrossAllStyles(InPrint);
}
void TMainForm::pPrintAcrossAllStylesQR() { hiddenFeatures->pPrintAcrossAllStylesQR(); }
void TMainForm::CheckParmsAcross() { hiddenFeatures->CheckParmsAcross(); }
std::string TMainForm::chosenPath(QFileDialog &dialog) { return pricing::chosenPath(dialog); }


// --- the transmission and the downloads ---------------------------------------------------


// --- set-up and dialogs -------------------------------------------------------------------

