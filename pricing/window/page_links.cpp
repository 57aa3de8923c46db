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
    m_customer->QuoteTitle->setFocus();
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
    m_quotes->dbtxtEmailStatus->setText(QString::fromStdString(emailStatus));
    showRoomCount(roomCount);
}

// --- the "Rooms" page ---------------------------------------------------------------------

void TMainForm::pUpdateRoomScreen(bool InValue)
{
    m_rooms->pUpdateRoomScreen(InValue);
}
void TMainForm::SetRoomNumbers()
{
    m_rooms->SetRoomNumbers();
}
void TMainForm::pShowStyleImage()
{
    m_rooms->pShowStyleImage();
}

// --- the "Cabinets" page ------------------------------------------------------------------

void TMainForm::pDoCustomDimensions(bool Modify)
{
    m_cabinets->pDoCustomDimensions(Modify);
}
// What the page asks of the window.
void TMainForm::showRoomChoices()
{
    m_rooms->ShowRoomChoices();
}
void TMainForm::showCustomCabinetDesigner(bool NewCabinet)
{
    m_hiddenFeatures->pShowCustomCabinetDesigner(NewCabinet);
}

// --- the "Forms" page ---------------------------------------------------------------------

bool TMainForm::fWriteForm(pricing::textform::QFType QForm, QPrinter *printer)
{
    return m_forms->fWriteForm(QForm, printer);
}
int TMainForm::pPrintForm(QPrinter &printer, bool OrderForm)
{
    return m_forms->pPrintForm(printer, OrderForm);
}
void TMainForm::pInitRoomValues()
{
    m_forms->pInitRoomValues();
}
void TMainForm::pCalculateRoomValues(const pricing::textform::RoomInputs &In)
{
    m_forms->pCalculateRoomValues(In);
}
void TMainForm::pPrintCustQuote(bool InPrint)
{
    m_forms->pPrintCustQuote(InPrint);
}
void TMainForm::pPrintDetailQuote(bool InPrint)
{
    m_forms->pPrintDetailQuote(InPrint);
}
void TMainForm::pPrintInvoice(bool InPrint)
{
    m_forms->pPrintInvoice(InPrint);
}
bool TMainForm::fPrintPurchOrder(bool InPrint)
{
    return m_forms->fPrintPurchOrder(InPrint);
}
void TMainForm::pPrintAcrossAllStylesOld(bool InPrint)
{
    m_forms->pPrintAcrossAllStylesOld(InPrint);
}
void TMainForm::pPrintAcrossAllStylesNew(bool InPrint)
{
    m_forms->pPrintAcrossAllStylesNew(InPrint);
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
    ui::prompts().runModal(*m_hiddenFeatures->frmAcrossStyles);
    std::vector<std::string> styles;
    for (const pricing::textform::CatalogStyle &style : pricing::textform::enabledStyles(*Catalog))
        if (m_hiddenFeatures->frmAcrossStyles->fIsStyleChecked(style.name))
            styles.push_back(style.name);
    return styles;
}

// --- the hidden features ------------------------------------------------------------------

void TMainForm::ViewAcrossAllStylesClick()
{
    m_hiddenFeatures->ViewAcrossAllStylesClick();
}
void TMainForm::PrnAcrossAllStylesClick()
{
    m_hiddenFeatures->PrnAcrossAllStylesClick();
}
void TMainForm::AboutAcrossStyles1Click()
{
    m_hiddenFeatures->AboutAcrossStyles1Click();
}
void TMainForm::StylesBySpecies1Click()
{
    m_hiddenFeatures->StylesBySpecies1Click();
}
void TMainForm::IntroductionClick()
{
    m_hiddenFeatures->IntroductionClick();
}
void TMainForm::test1Click()
{
    m_hiddenFeatures->test1Click();
}
QPixmap TMainForm::fGetCherryDisclaimerImage() const
{
    return m_hiddenFeatures->fGetCherryDisclaimerImage();
}
void TMainForm::btnApplySpecialDiscountClick()
{
    m_hiddenFeatures->btnApplySpecialDiscountClick();
}
void TMainForm::btnMarkAsFaxedClick()
{
    m_hiddenFeatures->btnMarkAsFaxedClick();
}
void TMainForm::Button1Click()
{
    m_hiddenFeatures->Button1Click();
}
void TMainForm::Button2Click()
{
    m_hiddenFeatures->Button2Click();
}
void TMainForm::Button3Click()
{
    m_hiddenFeatures->Button3Click();
}
void TMainForm::pPrintAcrossAllStyles(bool InPrint)
{
    m_hiddenFeatures->pPrintAcrossAllStyles(InPrint);
}
void TMainForm::pPrintAcrossAllStylesQR()
{
    m_hiddenFeatures->pPrintAcrossAllStylesQR();
}
void TMainForm::CheckParmsAcross()
{
    m_hiddenFeatures->CheckParmsAcross();
}

// --- the transmission and the downloads ---------------------------------------------------

void TMainForm::pCheckForUpdatesOnXmit()
{
    m_downloads->pCheckForUpdatesOnXmit();
}
void TMainForm::pGetCurrentDateFromWeb()
{
    m_downloads->pGetCurrentDateFromWeb();
}

// The upload client is the transmission's, the download client the update check's.
void TMainForm::disconnectFtpClients()
{
    const std::shared_ptr<net::FtpClient> &upload = m_transmission->IdFTPQdc;
    if (upload && upload->isConnected()) {
        upload->disconnect();
        m_transmission->IdFTPQdcDisconnected();
    }
    m_downloads->IdFTPDownload.disconnect();
    m_downloads->DownloadConnectStat = false;
}
