// The "Forms" page: the disclaimer and the working mode's note in QotForm, and the text quote
// form: its print entries (review dialog, form, printer), QotForm's lines to the printer, and
// the room values with their sums.

#include "pricing/pages/forms/forms_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/pages/forms/disclaimer.h"
#include "pricing/pages/forms/text_form_printer.h"
#include "pricing/pages/forms/text_form_writer.h"
#include "quotes/quote.h"
#include "reports/quote_review.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace pricing {

namespace {

// No quote is open to print.
bool noQuote()
{
    return !Quote->Headers.isOpen() || Quote->Headers.isEmpty();
}

} // namespace

FormsPage::FormsPage(Workstation &workstation, Notebook &notebook, Links links, QWidget *parent)
    : Page(parent), m_workstation(workstation), m_notebook(notebook), m_links(std::move(links))
{
    auto *formsTabLayout = new QVBoxLayout(this);
    QotForm = new QListWidget(this);
    QotForm->setObjectName("QotForm");
    // A fixed-width font keeps the form's columns lined up on screen, since they are built from
    // space-padded text.
    QotForm->setFont(QFont("Liberation Mono", 10));
    formsTabLayout->addWidget(QotForm);
    // The double-click is passed straight to the window through its link, and any decision about
    // the disclaimer is made there.
    pricing::connectGuarded(QotForm, &QListWidget::itemDoubleClicked, this,
                            [this] { m_links.QotFormDblClick(); });
}

void FormsPage::pSetQotFormDisclaimer()
{
    QotForm->clear();
    // Each line becomes one list item, so item 1 is the marker line that disclaimerShown reads.
    for (const std::string &line : pricing::disclaimerLines())
        QotForm->addItem(QString::fromStdString(line));
}

bool FormsPage::disclaimerShown() const
{
    // The count check keeps item(1) from being read on a list with fewer than two lines, such as
    // the empty list left by clear().
    return QotForm->count() > 1 && QotForm->item(1)->text() == pricing::kDisclaimerMarker;
}

void FormsPage::pSetQotFormDefault()
{
    // The wait cursor is restored only inside workingMode, so every exit path below must run that
    // lambda exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One lambda serves both the normal path and the exception path, so both switch to working
    // mode in the same way.
    auto workingMode = [this] {
        m_notebook.pEnableMainMenuItems(true);
        m_notebook.pSetFirst4PagesEnabled(true);
        m_links.setNewQuoteEnabled(true);
        QotForm->clear();
        for (const std::string &line : pricing::formsPageNote())
            QotForm->addItem(QString::fromStdString(line));
        Quote->pHeadersLast();
        Quote->pRefreshHeader();
        m_workstation.writeLog("program started", 13);
        state().DisclaimerAccepted = true;
        QApplication::restoreOverrideCursor();
    };
    // A drive choice other than A or B leaves the drives unchanged.
    try {
        if (Quote->fGetDealerBoolean("AskDisk")) {
            const int choice = ui::prompts().runModal(*dlgDrivePrompt);
            if (choice == TdlgDrivePrompt::DriveA)
                Quote->fChangeDrives("A:\\", "QdQuotes");
            else if (choice == TdlgDrivePrompt::DriveB)
                Quote->fChangeDrives("B:\\", "QdQuotes");
        }
    } catch (...) {
        // If the prompt or the drive change throws, the program still enters working mode and
        // restores the cursor before the exception is rethrown.
        workingMode();
        throw;
    }
    workingMode();
}

int FormsPage::pPrintForm(QPrinter &printer, bool OrderForm)
{
    textform::PrintJob job;
    // Each item contributes its text and the tag that writeForm stored in Qt::UserRole; an item
    // without a tag reads as 0.
    for (int i = 0; i < QotForm->count(); ++i) {
        const QListWidgetItem *item = QotForm->item(i);
        job.lines.push_back({item->text().toStdString(), item->data(Qt::UserRole).toInt()});
    }
    job.pageLength = Quote->fGetMaxPageLength();
    job.orderForm = OrderForm;
    job.quoteNo = std::to_string(Quote->fGetQuoteNo());
    job.poNo = Quote->fGetPONo();
    return textform::printForm(printer, job);
}

bool FormsPage::fWriteForm(textform::QFType QForm, QPrinter *printer)
{
    // A given printer is wrapped in a chooser that always returns it, and a null printer becomes
    // an empty chooser, so the form is written but not printed.
    return writeForm(
        QForm, {}, printer ? std::function<QPrinter *()>([printer] { return printer; }) : nullptr);
}

bool FormsPage::writeForm(textform::QFType kind, std::vector<std::string> styles,
                          const std::function<QPrinter *()> &choosePrinter)
{
    using namespace pricing::textform;
    // The list is hidden while it is rebuilt, and m_textJob is cleared before the writer's job
    // totals replace it.
    QotForm->hide();
    QotForm->clear();
    m_textJob = {};
    FormOptions options;
    options.kind = kind;
    options.programVersion = state().CurrentProgramVersion;
    options.priceVersion = Quote->fGetQuotePriceVers();
    const QDateTime now = QDateTime::currentDateTime();
    // Date and time come from a single reading of the clock, so both fields describe the same
    // moment.
    options.date = now.toString("MM/dd/yyyy").toStdString();
    options.time = now.toString("hh:mm AP").toStdString();
    options.showCustMult = m_links.fShowCustMult();
    options.makerName = state().CompanyName;
    options.makerFax = state().MakerFaxNo;
    options.acrossStyles = std::move(styles);
    const FormResult form = textform::writeForm(*Catalog, *Quote, options);
    m_textJob = form.job;
    // Each line keeps its tag in Qt::UserRole so that pPrintForm can read it back.
    for (const FormLine &line : form.lines) {
        auto *item = new QListWidgetItem(QString::fromStdString(line.text), QotForm);
        item->setData(Qt::UserRole, line.tag);
    }
    QotForm->show();

    // The checks run in this order: no parts, incomplete, problems on a form to transmit, and
    // then, only when printing, any problems. The form stays visible in QotForm in every case.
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
    // Without a chooser, a complete form answers true even when it has problems, because problems
    // only stop transmitting or printing.
    if (!choosePrinter)
        return true;
    if (form.problems) {
        ui::prompts().information(
            "Will Not Print Because Of NA or Side Selection, Please Review Form");
        return false;
    }
    QPrinter *printer = choosePrinter();
    // choosePrinter runs only after every check has passed. A cancelled dialog yields null and
    // therefore false, and so does a print that reports no pages. Only the purchase order uses the
    // order-form caption.
    return printer && pPrintForm(*printer, form.kind == PurchaseOrder) > 0;
}

bool FormsPage::fWriteAndPrintForm(textform::QFType kind, bool InPrint,
                                   std::vector<std::string> styles)
{
    // The printer lives on this stack frame. The chooser hands out its address, which is used only
    // inside writeForm, before this function returns.
    QPrinter printer(QPrinter::HighResolution);
    const auto chosen = [this, &printer]() -> QPrinter * {
        return m_links.runFormPrintDialog(printer) ? &printer : nullptr;
    };
    return writeForm(kind, std::move(styles),
                     InPrint ? std::function<QPrinter *()>(chosen) : nullptr);
}

bool FormsPage::fShowPrintOptions(bool DealerMult, bool InvoiceNo)
{
    // Without a review dialog there is nothing to ask, so the caller goes on as if OK had been
    // pressed.
    if (!QuoteReview)
        return true;
    QuoteReview->pSetEnabledObjects(DealerMult);
    // The invoice-number label and field are shown only for the invoice.
    QuoteReview->lblInvoiceNo->setVisible(InvoiceNo);
    QuoteReview->edInvoiceNo->setVisible(InvoiceNo);
    return ui::prompts().runModal(*QuoteReview) == QDialog::Accepted;
}

void FormsPage::pPrintCustQuote(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(false, false))
        fWriteAndPrintForm(textform::CustomerQuote, InPrint);
}

void FormsPage::pPrintDetailQuote(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(true, false))
        fWriteAndPrintForm(textform::DetailedQuote, InPrint);
}

void FormsPage::pPrintInvoice(bool InPrint)
{
    if (!noQuote() && fShowPrintOptions(false, true))
        fWriteAndPrintForm(textform::Invoice, InPrint);
}

bool FormsPage::fPrintPurchOrder(bool InPrint)
{
    if (noQuote())
        return false;
    // An unset review hook is skipped; a hook that answers false stops the print before any form
    // is written.
    if (services().reviewPurchaseOrder && !services().reviewPurchaseOrder())
        return false;
    return fWriteAndPrintForm(textform::PurchaseOrder, InPrint);
}

void FormsPage::pPrintAcrossAllStylesOld(bool InPrint)
{
    // The old entry forwards to the new one, so both entries behave identically.
    pPrintAcrossAllStylesNew(InPrint);
}

void FormsPage::pPrintAcrossAllStylesNew(bool InPrint)
{
    if (noQuote())
        return;
    std::vector<std::string> styles = m_links.pickAcrossStyles();
    // An empty pick writes no form at all.
    if (!styles.empty())
        fWriteAndPrintForm(textform::AcrossAllStyles, InPrint, std::move(styles));
}

void FormsPage::pInitRoomValues()
{
    // Only the room values are reset here; m_textJob keeps summing across rooms until writeForm
    // clears it.
    m_textRoom = {};
}

void FormsPage::pCalculateRoomValues(const textform::RoomInputs &In)
{
    m_textRoom = textform::pCalculateRoomValues(In);
    // The room is stored for the getters below and also added into the job, so calling this twice
    // for one room counts that room twice.
    m_textJob.add(m_textRoom);
}

void FormsPage::pGetGripsAndPullAmts(double &GripAmt, double &PullAmt) const
{
    // These getters read the last room stored by pCalculateRoomValues.
    GripAmt = m_textRoom.gripAmount;
    PullAmt = m_textRoom.pullAmount;
}

void FormsPage::pGetDrawerAndHingePrices(double &Drawer4Amt, double &Drawer7Amt,
                                         double &HingeAmt) const
{
    Drawer4Amt = m_textRoom.drawer4Amount;
    Drawer7Amt = m_textRoom.drawer7Amount;
    HingeAmt = m_textRoom.hingeAmount;
}

void FormsPage::pGetFinEndsPrices(double &FinEndsAmt) const
{
    FinEndsAmt = m_textRoom.finishedEndAmount;
}

void FormsPage::pGetUnitsAndCubics(double &ShipUnits, double &CubicFeet) const
{
    ShipUnits = m_textRoom.shipUnits;
    CubicFeet = m_textRoom.cubicFeet;
}

} // namespace pricing
