/*
 * Sizes a custom part through a modal dialog. pShowModal resets its state and calls FormShow,
 * which asks the DimensionModel to start for the part type and may first run the metal door and
 * insert dialog. FormShow then fills the labels, sets the four scroll bars and loads either the
 * part's stored size or the minimum one. Each scroll bar change updates its read-only edit and
 * reprices through pSetPriceOfItem; wherever the code sets bar values itself it blocks signals, so
 * half-set values are never priced. OK refuses an "N/A" price, while Cancel, Escape and a refused
 * showing all pass through CancelBtnClick, which removes a just-added part once. The page's entry
 * point then reads the width and height and appends them to the quote, with or without the metal
 * choice.
 */
#include "pricing/pages/cabinets/custom_dims_dialog.h"

#include "pricing/pages/cabinets/cabinets_page.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/pages/cabinets/grid_dialogs.h"
#include "quotes/quote.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Part type that pricedWithMetal treats as metal-priced in addition to the types
// TQuote::fCustomMetalInserts accepts.
constexpr int kParapanInsert = 1610;

QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// The page step is the jump a click on the bar's track makes: 10 for whole-unit bars and 2 for
// fraction bars.
QScrollBar *bar(QWidget *parent, const char *name, int largeChange)
{
    auto *b = new QScrollBar(Qt::Horizontal, parent);
    b->setObjectName(name);
    b->setPageStep(largeChange);
    return b;
}

} // namespace

TdlgDimensions::TdlgDimensions(QWidget *parent, TdlgMtlDoorInsert *metalDialog)
    : QDialog(parent), m_model(*Catalog, *Quote), m_metalDialog(metalDialog)
{
    setObjectName("dlgDimensions");
    setWindowTitle("Custom Item By Dimension");
    auto *layout = new QVBoxLayout(this);
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(new QLabel("Current Part =>", this));
    lblPartName = label(this, "lblPartName");
    partRow->addWidget(lblPartName, 1);
    layout->addLayout(partRow);
    Label8 = label(this, "Label8");
    Label9 = label(this, "Label9");
    layout->addWidget(Label8);
    layout->addWidget(Label9);

    auto *grid = new QGridLayout;
    Label1 = label(this, "Label1");
    Label2 = label(this, "Label2");
    Label3 = label(this, "Label3");
    Label4 = label(this, "Label4");
    Label5 = label(this, "Label5");
    Label6 = label(this, "Label6");
    Label12 = label(this, "Label12");
    Label13 = label(this, "Label13");
    Label14 = label(this, "Label14");
    Label15 = label(this, "Label15");
    sbWidthInches = bar(this, "sbWidthInches", 10);
    sbHeightInches = bar(this, "sbHeightInches", 10);
    for (QScrollBar *b : {sbWidthInches, sbHeightInches})
        b->setToolTip("Scroll to change the Width in Inches");
    sbWidthFractions = bar(this, "sbWidthFractions", 2);
    sbHeightFraction = bar(this, "sbHeightFraction", 2);
    txtWidthInches = readOnly(this, "txtWidthInches");
    txtWidthFraction = readOnly(this, "txtWidthFraction");
    txtHeightInches = readOnly(this, "txtHeightInches");
    txtHeightFraction = readOnly(this, "txtHeightFraction");
    grid->addWidget(Label1, 0, 0, 1, 4);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(sbWidthInches, 1, 1);
    grid->addWidget(txtWidthInches, 1, 2);
    grid->addWidget(Label12, 1, 3);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(sbWidthFractions, 2, 1);
    grid->addWidget(txtWidthFraction, 2, 2);
    grid->addWidget(Label13, 2, 3);
    grid->addWidget(Label2, 3, 0, 1, 4);
    grid->addWidget(Label5, 4, 0);
    grid->addWidget(sbHeightInches, 4, 1);
    grid->addWidget(txtHeightInches, 4, 2);
    grid->addWidget(Label14, 4, 3);
    grid->addWidget(Label6, 5, 0);
    grid->addWidget(sbHeightFraction, 5, 1);
    grid->addWidget(txtHeightFraction, 5, 2);
    grid->addWidget(Label15, 5, 3);
    layout->addLayout(grid);

    auto *prices = new QHBoxLayout;
    lblPerSq = label(this, "lblPerSq");
    lblPSI = label(this, "lblPSI");
    prices->addWidget(lblPerSq);
    prices->addWidget(lblPSI);
    prices->addStretch(1);
    prices->addWidget(new QLabel("Item Price =>", this));
    lblPrice = label(this, "lblPrice");
    prices->addWidget(lblPrice);
    layout->addLayout(prices);
    auto *buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Cancel", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    using pricing::connectGuarded;
    // Every value change is connected here, so code elsewhere that sets a bar's value wraps it in
    // a QSignalBlocker whenever the handler and its repricing must not run.
    connectGuarded(sbWidthInches, &QScrollBar::valueChanged, this,
                   [this] { sbWidthInchesChange(); });
    connectGuarded(sbHeightInches, &QScrollBar::valueChanged, this,
                   [this] { sbHeightInchesChange(); });
    connectGuarded(sbWidthFractions, &QScrollBar::valueChanged, this,
                   [this] { sbWidthFractionsChange(); });
    connectGuarded(sbHeightFraction, &QScrollBar::valueChanged, this,
                   [this] { sbHeightFractionChange(); });
    connectGuarded(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connectGuarded(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

int TdlgDimensions::pShowModal(bool Modify, int partType)
{
    // m_cancelled is reset on each showing so that CancelBtnClick can remove a just-added part
    // again in a later showing.
    m_modify = Modify;
    m_cancelled = false;
    // A refused showing goes through the Cancel path, so a just-added part is removed and Rejected
    // is returned without the dialog ever appearing.
    if (!FormShow(partType)) {
        CancelBtnClick();
        return QDialog::Rejected;
    }
    return ui::prompts().runModal(*this);
}

bool TdlgDimensions::FormShow(int partType)
{
    std::string refusal;
    // start fills refusal when the part type cannot be sized; the message is shown and the showing
    // is refused.
    if (!m_model.start(partType, refusal)) {
        ui::prompts().showMessage(refusal);
        return false;
    }
    // Metal types need a door and an insert before any price exists, and a failed choice refuses
    // the showing as well.
    if (TQuote::fCustomMetalInserts(partType) && !chooseMetal(partType))
        return false;
    lblPartName->setText(QString::fromStdString(Quote->PartName()));

    const pricecalc::DimensionTexts &t = m_model.texts();
    // Pairs each label with its model text so that one loop sets them all.
    const std::pair<QLabel *, const std::string *> texts[] = {
        {Label1, &t.label1},   {Label2, &t.label2},   {Label3, &t.label3},   {Label4, &t.label4},
        {Label5, &t.label5},   {Label6, &t.label6},   {Label8, &t.label8},   {Label9, &t.label9},
        {Label12, &t.label12}, {Label13, &t.label13}, {Label14, &t.label14}, {Label15, &t.label15},
        {lblPerSq, &t.perSq}};
    for (const auto &[l, text] : texts)
        l->setText(QString::fromStdString(*text));
    lblPerSq->setVisible(t.perSqShown);
    lblPSI->setVisible(t.perSqShown);

    // pResetScrollBars gives the whole bars a range of 0..1000 at 0, and the block below then
    // narrows them to the catalog limits, starting at the minimum, with signals blocked so nothing
    // is priced yet.
    pSetScrollBarsFractions();
    pResetScrollBars();
    const pricecalc::CustomLimits &l = m_model.limits();
    {
        const QSignalBlocker w(sbWidthInches), h(sbHeightInches);
        sbWidthInches->setRange(l.MinWidth, l.MaxWidth);
        sbWidthInches->setValue(l.MinWidth);
        sbHeightInches->setRange(l.MinHeight, l.MaxHeight);
        sbHeightInches->setValue(l.MinHeight);
    }
    // Modify loads the stored size; otherwise the edits show the minimums just set.
    if (m_modify)
        pSetExistingValues();
    else
        pSetNewValues();

    // The notice is shown only when the model returns text, before the first price is set.
    if (const std::string notice = m_model.baseNotice(); !notice.empty())
        ui::prompts().information(notice);
    lblPSI->setText(QString::fromStdString(m_model.basePriceText()));
    pSetPriceOfItem();
    return true;
}

bool TdlgDimensions::chooseMetal(int partType)
{
    // The two fixed-door types need only an insert, so an empty door list does not refuse them.
    const bool fixedDoor = partType == 1410 || partType == 2410;
    const std::vector<std::string> doors = Catalog->fLoadMtlDoorDrawerList();
    const std::vector<std::string> inserts = Catalog->fLoadMtlDoorDrawerInsertList(partType);
    // A dialog without a door or an insert to choose could never be closed.
    if (inserts.empty() || (!fixedDoor && doors.empty())) {
        ui::prompts().showMessage("No metal door or insert is offered for part type " +
                                  std::to_string(partType) + ".");
        return false;
    }
    // The quote part's style and finish preselect the choices. runModal can return only through
    // OK, because the metal dialog's reject does nothing, so both door and insert are read back
    // non-empty.
    m_metalDialog->pFormShow(partType, doors, inserts, Quote->fGetPartStyle(),
                             Quote->fGetPartFinish());
    ui::prompts().runModal(*m_metalDialog);
    m_model.setMetal({m_metalDialog->door(), m_metalDialog->insert()});
    return true;
}

void TdlgDimensions::pSetScrollBarsFractions()
{
    for (QScrollBar *b : {sbWidthFractions, sbHeightFraction}) {
        const QSignalBlocker block(b);
        // Each fraction bar step is one fraction that the model names through fractionText and
        // converts through decimalOf.
        b->setRange(0, m_model.maxFractionStep());
        b->setValue(0);
    }
}

void TdlgDimensions::pResetScrollBars()
{
    for (QScrollBar *b : {sbWidthInches, sbHeightInches}) {
        const QSignalBlocker block(b);
        b->setRange(0, 1000);
        b->setValue(0);
    }
}

void TdlgDimensions::pSetNewValues()
{
    // The edits mirror the minimums set in FormShow; the empty fraction edits mean whole units
    // only.
    txtWidthInches->setText(QString::number(sbWidthInches->value()));
    txtHeightInches->setText(QString::number(sbHeightInches->value()));
    txtWidthFraction->clear();
    txtHeightFraction->clear();
    const QSignalBlocker w(sbWidthFractions), h(sbHeightFraction);
    sbWidthFractions->setValue(0);
    sbHeightFraction->setValue(0);
}

void TdlgDimensions::pSetExistingValues()
{
    // One entry per side lets a single loop load the width ("W") and the height ("H") from the
    // quote.
    const struct
    {
        const char *dim;
        QScrollBar *whole;
        QLineEdit *wholeEdit;
        QScrollBar *fraction;
        QLineEdit *fractionEdit;
    } sides[] = {{"W", sbWidthInches, txtWidthInches, sbWidthFractions, txtWidthFraction},
                 {"H", sbHeightInches, txtHeightInches, sbHeightFraction, txtHeightFraction}};
    for (const auto &s : sides) {
        std::string inch, frac, pos;
        // The model's metric flag selects the units in which the quote returns whole, fraction
        // text and fraction position.
        Quote->pGet_I_F_P(inch, frac, pos, s.dim, m_model.metric());
        const QSignalBlocker a(s.whole), b(s.fraction);
        // setValue clamps to the catalog range and the edit is then read back from the bar, so a
        // stored 60 with a MaxWidth of 48 shows as 48; non-numeric text reads as 0 through toInt.
        s.whole->setValue(QString::fromStdString(inch).toInt());
        s.wholeEdit->setText(QString::number(s.whole->value()));
        s.fractionEdit->setText(QString::fromStdString(frac));
        // The quote's fraction position is converted to the bar's step.
        s.fraction->setValue(m_model.stepOfPosition(QString::fromStdString(pos).toInt()));
    }
}

// The edit mirrors the bar because fGetWidth and fGetHeight read the edits. Example: with a
// maximum of 48, moving to 48 clears the fraction and zeroes its bar, so the size cannot pass 48
// plus a fraction.
void TdlgDimensions::wholeChanged(QScrollBar *whole, QLineEdit *edit, QScrollBar *fraction,
                                  QLineEdit *fractionEdit)
{
    edit->setText(QString::number(whole->value()));
    // The largest size has no fraction: the maximum is the limit itself.
    if (whole->value() == whole->maximum()) {
        fractionEdit->clear();
        const QSignalBlocker block(fraction);
        fraction->setValue(0);
    }
    pSetPriceOfItem();
}

void TdlgDimensions::fractionChanged(QScrollBar *whole, QScrollBar *fraction,
                                     QLineEdit *fractionEdit)
{
    // At the whole maximum any fraction move is snapped back to 0, with the bar blocked so this
    // handler does not run again.
    if (whole->value() == whole->maximum()) {
        fractionEdit->clear();
        const QSignalBlocker block(fraction);
        fraction->setValue(0);
    } else {
        fractionEdit->setText(QString::fromStdString(m_model.fractionText(fraction->value())));
    }
    pSetPriceOfItem();
}

void TdlgDimensions::sbWidthInchesChange()
{
    wholeChanged(sbWidthInches, txtWidthInches, sbWidthFractions, txtWidthFraction);
}

void TdlgDimensions::sbHeightInchesChange()
{
    wholeChanged(sbHeightInches, txtHeightInches, sbHeightFraction, txtHeightFraction);
}

void TdlgDimensions::sbWidthFractionsChange()
{
    fractionChanged(sbWidthInches, sbWidthFractions, txtWidthFraction);
}

void TdlgDimensions::sbHeightFractionChange()
{
    fractionChanged(sbHeightInches, sbHeightFraction, txtHeightFraction);
}

double TdlgDimensions::fGetWidth() const
{
    // Adds the whole edit's number to the decimal that the model gives for the fraction text; this
    // is read by the page after an accepted showing.
    return txtWidthInches->text().toDouble() +
           m_model.decimalOf(txtWidthFraction->text().toStdString());
}

double TdlgDimensions::fGetHeight() const
{
    return txtHeightInches->text().toDouble() +
           m_model.decimalOf(txtHeightFraction->text().toStdString());
}

bool TdlgDimensions::pricedWithMetal() const
{
    // Decides which quote append the page uses, and therefore whether the metal choice is stored.
    return TQuote::fCustomMetalInserts(m_model.partType()) || m_model.partType() == kParapanInsert;
}

void TdlgDimensions::pSetPriceOfItem()
{
    // Uses the whole bars' values, which the whole edits mirror, together with the fraction texts'
    // decimals; the price label's text is what OKBtnClick checks.
    const double width =
        sbWidthInches->value() + m_model.decimalOf(txtWidthFraction->text().toStdString());
    const double height =
        sbHeightInches->value() + m_model.decimalOf(txtHeightFraction->text().toStdString());
    lblPrice->setText(QString::fromStdString(
        pricecalc::DimensionModel::priceText(m_model.itemPrice(width, height))));
}

void TdlgDimensions::OKBtnClick()
{
    // Compares the label exactly with the "N/A" text that DimensionModel::priceText can produce,
    // and keeps the dialog open in that case.
    if (lblPrice->text() == "N/A") {
        ui::prompts().showMessage("The size you have entered is too large.\rPlease contact "
                                  "Customer Service for a \rquote on the size your are "
                                  "requesting.");
        return;
    }
    accept();
}

void TdlgDimensions::CancelBtnClick()
{
    // A part just added is complete only with its size: without one it leaves the room.
    if (!m_modify && !m_cancelled && !Quote->Parts.isEmpty())
        Quote->pQuoteDeleteUnitCabinet();
    m_cancelled = true;
    // Calls the base reject, not the override, so this does not loop back into itself.
    QDialog::reject();
}

void TdlgDimensions::reject()
{
    // Escape and the close button take the same path as Cancel, under the handler guard.
    pricing::runGuarded([this] { CancelBtnClick(); });
}

// --- the page's entry point ------------------------------------------------------------------

void pricing::CabinetsPage::pDoCustomDimensions(bool Modify)
{
    // partType stays 0 when the added part is not found in the catalog, and is passed on as 0.
    int partType = 0;
    if (Modify)
        partType = Quote->fGetPartType();
    else if (Catalog->FindPart(Quote->PartName()))
        // The part just added, whatever row the grid's colouring left the catalog on.
        partType = Catalog->fGetPartType();
    // Only an accepted showing appends a size; a rejected one has already removed a just-added
    // part.
    if (dlgDimensions->pShowModal(Modify, partType) == QDialog::Accepted) {
        const double width = dlgDimensions->fGetWidth();
        const double height = dlgDimensions->fGetHeight();
        if (dlgDimensions->pricedWithMetal())
            Quote->pAppendMetalDimensions(width, height, partType, dlgDimensions->metal().door,
                                          dlgDimensions->metal().insert);
        else
            Quote->pAppendDimensions(width, height, partType);
    }
    // The grid shows the size, or the part gone again, with the buttons of the part now current.
    pRefreshCabinetGrid();
}
