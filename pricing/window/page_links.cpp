// The window's links to its pages and menu families: the change notices, what a page asks of
// the window, and the members other parts still know the window by, each handing its work to a
// page or a family.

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
    customer->pRefreshCustomerPage();
}

void TMainForm::quoteChosen()
{
    customer->pRefreshCustomerPage();
    quotes->QuoteManagerGridColEnter();
}

void TMainForm::roomsFollowQuote()
{
    if (Quote->fGetQuotePriceVers() == m_state.CurrentPriceVersion)
        rooms->ShowRoomChoices();
    pUpdateRoomScreen(false);
    rooms->btnDeleteRoom->setEnabled(Quote->NoRooms() > 1);
}

void TMainForm::focusQuoteTitle()
{
    customer->QuoteTitle->setFocus();
}
void TMainForm::refreshQuoteList()
{
    quotes->refreshQuoteList();
}

// --- the "Customer" page ------------------------------------------------------------------

void TMainForm::postHeaderEdit()
{
    customer->postHeaderEdit();
}
void TMainForm::showHeaderStatus(const std::string &emailStatus, const std::string &roomCount)
{
    quotes->dbtxtEmailStatus->setText(QString::fromStdString(emailStatus));
    showRoomCount(roomCount);
}

// --- the "Rooms" page ---------------------------------------------------------------------

void TMainForm::pUpdateRoomScreen(bool InValue)
{
    rooms->pUpdateRoomScreen(InValue);
}
void TMainForm::SetRoomNumbers()
{
    rooms->SetRoomNumbers();
}
void TMainForm::pShowStyleImage()
{
    rooms->pShowStyleImage();
}

// --- the "Cabinets" page ------------------------------------------------------------------

void TMainForm::pDoCustomDimensions(bool Modify)
{
    cabinets->pDoCustomDimensions(Modify);
}
// What the page asks of the window.
void TMainForm::showRoomChoices()
{
    rooms->ShowRoomChoices();
}
void TMainForm::showCustomCabinetDesigner(bool NewCabinet)
{
    hiddenFeatures->pShowCustomCabinetDesigner(NewCabinet);
}

// --- the "Forms" page ---------------------------------------------------------------------

bool TMainForm::fWriteForm(pricing::textform::QFType QForm, QPrinter *printer)
{
    return forms->fWriteForm(QForm, printer);
}
int TMainForm::pPrintForm(QPrinter &printer, bool OrderForm)
{
    return forms->pPrintForm(printer, OrderForm);
}
void TMainForm::pInitRoomValues()
{
    forms->pInitRoomValues();
}
void TMainForm::pCalculateRoomValues(const pricing::textform::RoomInputs &In)
{
    forms->pCalculateRoomValues(In);
}
void TMainForm::pPrintCustQuote(bool InPrint)
{
    forms->pPrintCustQuote(InPrint);
}
void TMainForm::pPrintDetailQuote(bool InPrint)
{
    forms->pPrintDetailQuote(InPrint);
}
void TMainForm::pPrintInvoice(bool InPrint)
{
    forms->pPrintInvoice(InPrint);
}
bool TMainForm::fPrintPurchOrder(bool InPrint)
{
    return forms->fPrintPurchOrder(InPrint);
}
void TMainForm::pPrintAcrossAllStylesOld(bool InPrint)
{
    forms->pPrintAcrossAllStylesOld(InPrint);
}
void TMainForm::pPrintAcrossAllStylesNew(bool InPrint)
{
    forms->pPrintAcrossAllStylesNew(InPrint);
}

// What the page asks of the window.
void TMainForm::setNewQuoteEnabled(bool Value)
{
    NewQuoteBtn->setEnabled(Value);
}
bool TMainForm::runFormPrintDialog(QPrinter &printer)
{
    return pricing::runFormPrintDialog(printer, this);
}
std::vector<std::string> TMainForm::pickAcrossStyles()
{
    ui::prompts().runModal(*hiddenFeatures->frmAcrossStyles);
    std::vector<std::string> styles;
    for (const pricing::textform::CatalogStyle &style : pricing::textform::enabledStyles(*Catalog))
        if (hiddenFeatures->frmAcrossStyles->fIsStyleChecked(style.name))
            styles.push_back(style.name);
    return styles;
}

// --- the hidden features ------------------------------------------------------------------

void TMainForm::ViewAcrossAllStylesClick()
{
    hiddenFeatures->ViewAcrossAllStylesClick();
}
void TMainForm::PrnAcrossAllStylesClick()
{
    hiddenFeatures->PrnAcrossAllStylesClick();
}
void TMainForm::AboutAcrossStyles1Click()
{
    hiddenFeatures->AboutAcrossStyles1Click();
}
void TMainForm::StylesBySpecies1Click()
{
    hiddenFeatures->StylesBySpecies1Click();
}
void TMainForm::IntroductionClick()
{
    hiddenFeatures->IntroductionClick();
}
void TMainForm::test1Click()
{
    hiddenFeatures->test1Click();
}
QPixmap TMainForm::fGetCherryDisclaimerImage() const
{
    return hiddenFeatures->fGetCherryDisclaimerImage();
}
void TMainForm::btnApplySpecialDiscountClick()
{
    hiddenFeatures->btnApplySpecialDiscountClick();
}
void TMainForm::btnMarkAsFaxedClick()
{
    hiddenFeatures->btnMarkAsFaxedClick();
}
void TMainForm::Button1Click()
{
    hiddenFeatures->Button1Click();
}
void TMainForm::Button2Click()
{
    hiddenFeatures->Button2Click();
}
void TMainForm::Button3Click()
{
    hiddenFeatures->Button3Click();
}
void TMainForm::pPrintAcrossAllStyles(bool InPrint)
{
    hiddenFeatures->pPrintAcrossAllStyles(InPrint);
}
void TMainForm::pPrintAcrossAllStylesQR()
{
    hiddenFeatures->pPrintAcrossAllStylesQR();
}
void TMainForm::CheckParmsAcross()
{
    hiddenFeatures->CheckParmsAcross();
}

// --- the transmission and the downloads ---------------------------------------------------

void TMainForm::pCheckForUpdatesOnXmit()
{
    downloads->pCheckForUpdatesOnXmit();
}
void TMainForm::pGetCurrentDateFromWeb()
{
    downloads->pGetCurrentDateFromWeb();
}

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
