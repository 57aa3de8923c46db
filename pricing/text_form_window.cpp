// The text quote form's side of the main window: QotForm's lines to the printer, and the room
// values with their sums.

#include "pricing/main_form.h"

#include "pricing/text_form_printer.h"
#include "quotes/quote.h"

#include <QListWidget>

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

void TMainForm::pInitRoomValues()
{
    m_textRoom = {};
}

void TMainForm::pCalculateRoomValues(const pricing::textform::RoomInputs &In)
{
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
