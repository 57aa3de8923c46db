// The text quote form's side of the main window: its print entries (review dialog, form,
// printer), QotForm's lines to the printer, and the room values with their sums.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/pages/forms/text_form_printer.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "quotes/quote.h"
#include "reports/quote_review.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>

namespace {

// No quote is open to print.
bool noQuote()
{
    // True when the quote's header table is closed or has no rows. Every print entry below returns
    // before showing any dialog in that case.
    return !Quote->Headers.isOpen() || Quote->Headers.isEmpty();
}

} // namespace

// Rebuilds the print job from the on-screen QotForm list rather than from the writer's result.
// Each item's text is read together with the line tag that writeForm stored under Qt::UserRole, so
// the printer's keep-together breaks still work. The return is the number of pages printed, or 0
// when the printer cannot be opened.
int TMainForm::pPrintForm(QPrinter &printer, bool OrderForm)
{
    pricing::textform::PrintJob job;
    for (int i = 0; i < QotForm->count(); ++i) {
        const QListWidgetItem *item = QotForm->item(i);
        job.lines.push_back({item->text().toStdString(), item->data(Qt::UserRole).toInt()});
    }
    job.pageLength = Quote->fGetMaxPageLength();
    job.orderForm = OrderForm;
    job.quoteNo = std::to_string(Quote->fGetQuoteNo());
    job.poNo = Quote->fGetPONo();
    return pricing::textform::printForm(printer, job);
}

bool TMainForm::fWriteForm(pricing::textform::QFType QForm, QPrinter *printer)
{
    // A null printer gives a null chooser, so the form is only written to the screen and writeForm
    // returns after its checks. A given printer is wrapped in a chooser that always returns it.
    return writeForm(
        QForm, {}, printer ? std::function<QPrinter *()>([printer] { return printer; }) : nullptr);
}

bool TMainForm::writeForm(pricing::textform::QFType kind, std::vector<std::string> styles,
                          const std::function<QPrinter *()> &choosePrinter)
{
    using namespace pricing::textform;
    // The list is hidden while it is refilled, and m_textJob is reset so that sums from an earlier
    // form cannot remain if the writer stops early.
    QotForm->hide();
    QotForm->clear();
    m_textJob = {};
    FormOptions options;
    options.kind = kind;
    options.programVersion = m_state.CurrentProgramVersion;
    options.priceVersion = Quote->fGetQuotePriceVers();
    const QDateTime now = QDateTime::currentDateTime();
    options.date = now.toString("MM/dd/yyyy").toStdString();
    options.time = now.toString("hh:mm AP").toStdString();
    options.showCustMult = fShowCustMult();
    options.makerName = m_state.CompanyName;
    options.makerFax = m_state.MakerFaxNo;
    options.acrossStyles = std::move(styles);
    const FormResult form = pricing::textform::writeForm(*Catalog, *Quote, options);
    // m_textJob takes the job sums the writer computed, including finishJob's freight, tax and
    // add-ons when the form completed.
    m_textJob = form.job;
    for (const FormLine &line : form.lines) {
        auto *item = new QListWidgetItem(QString::fromStdString(line.text), QotForm);
        item->setData(Qt::UserRole, line.tag);
    }
    QotForm->show();

    // The checks run in a fixed order. No parts shows a message. An incomplete form returns false
    // without a message. Problems on a transmitted order block it even when nothing is printed.
    // Otherwise problems block only printing, so the on-screen form still shows its not-available
    // and side-selection lines.
    if (!form.hasParts) {
        ui::prompts().showMessage("Quote Has No Cabinets Selected");
        return false;
    }
    if (!form.complete)
        return false;
    if (form.problems && form.transmit) {
        ui::prompts().information(
            "Will Not Transmit Because Of NA or Side Selection, Please Review Form");
        return false;
    }
    if (!choosePrinter)
        return true;
    if (form.problems) {
        ui::prompts().information(
            "Will Not Print Because Of NA or Side Selection, Please Review Form");
        return false;
    }
    QPrinter *printer = choosePrinter();
    // The order-form caption is chosen from form.kind, which already maps XmitPurchaseOrder to
    // PurchaseOrder. Success needs at least one printed page.
    return printer && pPrintForm(*printer, form.kind == PurchaseOrder) > 0;
}

bool TMainForm::fWriteAndPrintForm(pricing::textform::QFType kind, bool InPrint,
                                   std::vector<std::string> styles)
{
    // The printer is local and lives through writeForm's call. The chooser returns its address
    // only when the print dialog is accepted, otherwise null, which makes writeForm return false.
    QPrinter printer(QPrinter::HighResolution);
    const auto chosen = [this, &printer]() -> QPrinter * {
        return pricing::runFormPrintDialog(printer, this) ? &printer : nullptr;
    };
    return writeForm(kind, std::move(styles),
                     InPrint ? std::function<QPrinter *()>(chosen) : nullptr);
}

bool TMainForm::fShowPrintOptions(bool DealerMult, bool InvoiceNo)
{
    // Without a review dialog the options count as accepted and the form is written.
    if (!QuoteReview)
        return true;
    // The dealer-multiplier controls are enabled only for the detailed quote. The invoice-number
    // label and field are shown only for the invoice.
    QuoteReview->pSetEnabledObjects(DealerMult);
    QuoteReview->lblInvoiceNo->setVisible(InvoiceNo);
    QuoteReview->edInvoiceNo->setVisible(InvoiceNo);
    return ui::prompts().runModal(*QuoteReview) == QDialog::Accepted;
}

void TMainForm::pPrintCustQuote(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(false, false))
        fWriteAndPrintForm(pricing::textform::CustomerQuote, InPrint);
}

void TMainForm::pPrintDetailQuote(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(true, false))
        fWriteAndPrintForm(pricing::textform::DetailedQuote, InPrint);
}

void TMainForm::pPrintInvoice(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(false, true))
        fWriteAndPrintForm(pricing::textform::Invoice, InPrint);
}

bool TMainForm::fPrintPurchOrder(bool InPrint)
{
    if (noQuote())
        return false;
    // The purchase-order review hook is optional. When it is set, a false return cancels the order
    // before any form is written.
    if (m_services.reviewPurchaseOrder && !m_services.reviewPurchaseOrder())
        return false;
    return fWriteAndPrintForm(pricing::textform::PurchaseOrder, InPrint);
}

void TMainForm::pPrintAcrossAllStylesOld(bool InPrint)
{
    // The old across-all-styles entry simply runs the new one.
    pPrintAcrossAllStylesNew(InPrint);
}

void TMainForm::pPrintAcrossAllStylesNew(bool InPrint)
{
    if (noQuote())
        return;
    // The dialog's result is not checked. The form is written only when at least one enabled style
    // is checked, and styles are listed in catalog order rather than check order.
    ui::prompts().runModal(*hiddenFeatures->frmAcrossStyles);
    std::vector<std::string> styles;
    for (const pricing::textform::CatalogStyle &style : pricing::textform::enabledStyles(*Catalog))
        if (hiddenFeatures->frmAcrossStyles->fIsStyleChecked(style.name))
            styles.push_back(style.name);
    if (!styles.empty())
        fWriteAndPrintForm(pricing::textform::AcrossAllStyles, InPrint, std::move(styles));
}

void TMainForm::pInitRoomValues()
{
    // Clears the current room's values. The job sums in m_textJob are left untouched.
    m_textRoom = {};
}

void TMainForm::pCalculateRoomValues(const pricing::textform::RoomInputs &In)
{
    // Replaces the current room's values and adds them into m_textJob. Calling this twice for one
    // room counts that room twice in the job sums.
    m_textRoom = pricing::textform::pCalculateRoomValues(In);
    m_textJob.add(m_textRoom);
}

void TMainForm::pGetGripsAndPullAmts(double &GripAmt, double &PullAmt) const
{
    // The getters below read the values of the last room passed to pCalculateRoomValues, or zeros
    // after pInitRoomValues.
    GripAmt = m_textRoom.gripAmount;
    PullAmt = m_textRoom.pullAmount;
}

void TMainForm::pGetDrawerAndHingePrices(double &Drawer4Amt, double &Drawer7Amt,
                                         double &HingeAmt) const
{
    Drawer4Amt = m_textRoom.drawer4Amount;
    Drawer7Amt = m_textRoom.drawer7Amount;
    HingeAmt = m_textRoom.hingeAmount;
}

void TMainForm::pGetFinEndsPrices(double &FinEndsAmt) const
{
    FinEndsAmt = m_textRoom.finishedEndAmount;
}

void TMainForm::pGetUnitsAndCubics(double &ShipUnits, double &CubicFeet) const
{
    ShipUnits = m_textRoom.shipUnits;
    CubicFeet = m_textRoom.cubicFeet;
}
