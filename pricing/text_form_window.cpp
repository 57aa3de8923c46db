// The text quote form's side of the main window: QotForm's lines to the printer, and the room
// values with their sums.

#include "pricing/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/text_form_printer.h"
#include "pricing/text_form_writer.h"
#include "quotes/quote.h"

#include <QDateTime>
#include <QListWidget>

// Rebuilds the print job from QotForm's items: each line's text plus the integer tag that
// fWriteForm stored under Qt::UserRole. The list widget is therefore the source of the printed
// lines. Page length, quote number and PO number are read from Quote at print time.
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
    using namespace pricing::textform;
    // The list is hidden while it is cleared and refilled. It is shown again with the new lines
    // before any check below, so a form that is refused stays on screen for review.
    QotForm->hide();
    QotForm->clear();
    m_textJob = {};
    FormOptions options;
    options.kind = QForm;
    options.programVersion = m_state.CurrentProgramVersion;
    options.priceVersion = Quote->fGetQuotePriceVers();
    const QDateTime now = QDateTime::currentDateTime();
    options.date = now.toString("MM/dd/yyyy").toStdString();
    options.time = now.toString("hh:mm AP").toStdString();
    options.showCustMult = fShowCustMult();
    options.makerName = m_state.CompanyName;
    options.makerFax = m_state.MakerFaxNo;
    const FormResult form = writeForm(*Catalog, *Quote, options);
    // The job is replaced with writeForm's, so sums that pCalculateRoomValues added afterwards
    // start from this form's job.
    m_textJob = form.job;
    for (const FormLine &line : form.lines) {
        auto *item = new QListWidgetItem(QString::fromStdString(line.text), QotForm);
        item->setData(Qt::UserRole, line.tag);
    }
    QotForm->show();

    if (!form.hasParts) {
        ui::prompts().showMessage("Quote Has No Cabinets Selected");
        return false;
    }
    if (!form.complete)
        return false;
    // Problems block a transmit form even when there is no printer. A non-transmit form with
    // problems and no printer still returns true, because the print check comes after the printer
    // test.
    if (form.problems && form.transmit) {
        ui::prompts().information(
            "Will Not Transmit Because Of NA or Side Selection, Please Review Form");
        return false;
    }
    if (!printer)
        return true;
    if (form.problems) {
        ui::prompts().information(
            "Will Not Print Because Of NA or Side Selection, Please Review Form");
        return false;
    }
    // The order-form layout is used only for the PurchaseOrder kind. Success needs printForm to
    // return a value above zero.
    return pPrintForm(*printer, form.kind == PurchaseOrder) > 0;
}

void TMainForm::pInitRoomValues()
{
    // The getters below read only m_textRoom, so until the next calculation they return its
    // default-constructed values.
    m_textRoom = {};
}

void TMainForm::pCalculateRoomValues(const pricing::textform::RoomInputs &In)
{
    // The room values are replaced, but each room is also added onto m_textJob. The job therefore
    // gathers every room since fWriteForm set it, while the getters see only the latest room.
    m_textRoom = pricing::textform::pCalculateRoomValues(In);
    m_textJob.add(m_textRoom);
}

void TMainForm::pGetGripsAndPullAmts(double &GripAmt, double &PullAmt) const
{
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
