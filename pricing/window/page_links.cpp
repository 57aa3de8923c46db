// The window's members that hand their work to a page or a menu family: the names other parts
// of the program know the window by, kept as one-line forwarders.

#include "pricing/window/main_form.h"

#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/menus/print_menu.h"

// --- the "Quotes" page --------------------------------------------------------------------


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

