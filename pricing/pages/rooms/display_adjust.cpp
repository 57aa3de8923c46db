// The row- and item-height dialogs of the "Rooms" page, the style-multiplier bar that the page
// carries hidden, and the two default routines nothing calls yet.

#include "pricing/pages/rooms/display_adjust.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/base/room_rules.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "quotes/quote.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>

namespace pricing {

// The height is clamped first, so 61 becomes 60 and 5 becomes 12. The clamped value is what the
// rows get and what the caller shows.
int setGridRowHeight(QTableWidget *grid, int height)
{
    height = std::clamp(height, kMinRowHeight, kMaxRowHeight);
    // The grid's rows may be smaller than its font's default; the header must allow it.
    grid->verticalHeader()->setMinimumSectionSize(kMinRowHeight);
    // The default section size covers rows added later. The loop sets the rows that already exist.
    grid->verticalHeader()->setDefaultSectionSize(height);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, height);
    return height;
}

// The item height lives only in the list's "itemHeight" property, which
// TParamChoiceAdjust::setHeight writes. Until then it is 23.
int choiceItemHeight(const QListWidget *list)
{
    const QVariant height = list->property("itemHeight");
    return height.isValid() ? height.toInt() : kChoiceItemHeight;
}

} // namespace pricing

namespace {

// The widgets come back through the reference parameters, all parented to the dialog. Only OK is
// wired here, to accept. Each dialog wires Up and Down to its own handlers.
void buildAdjustDialog(QDialog *dialog, QLabel *&size, QPushButton *&up, QPushButton *&down,
                       QPushButton *&ok)
{
    auto *layout = new QVBoxLayout(dialog);
    size = new QLabel(dialog);
    up = new QPushButton("Up", dialog);
    down = new QPushButton("Down", dialog);
    ok = new QPushButton("OK", dialog);
    up->setObjectName("btnUp");
    down->setObjectName("btnDown");
    ok->setObjectName("btnOK");
    layout->addWidget(size);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
}

} // namespace

TRoomsRowHeightAdjust::TRoomsRowHeightAdjust(QTableWidget *grid, QWidget *parent)
    : QDialog(parent), m_grid(grid)
{
    setObjectName("RoomsRowHeightAdjust");
    setWindowTitle("Room Parm Grid Adjust");
    buildAdjustDialog(this, lblGridSize, btnUp, btnDown, btnOK);
    lblGridSize->setObjectName("lblGridSize");
    pricing::connectGuarded(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    pricing::connectGuarded(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
}

// FormShow runs before the base class shows the dialog, so the label holds the current height
// every time it opens.
void TRoomsRowHeightAdjust::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TRoomsRowHeightAdjust::FormShow()
{
    // setGridRowHeight gives every row the same height, so row 0 stands for the whole grid.
    lblGridSize->setText(QString::number(m_grid->rowHeight(0)));
}

void TRoomsRowHeightAdjust::btnUpClick()
{
    // The step starts from the label, not the grid, and the label shows the clamped result. At 60,
    // Up leaves 60.
    lblGridSize->setText(QString::number(pricing::setGridRowHeight(m_grid, fGetHeight() + 1)));
}

void TRoomsRowHeightAdjust::btnDownClick()
{
    lblGridSize->setText(QString::number(pricing::setGridRowHeight(m_grid, fGetHeight() - 1)));
}

// The label's text is the height, which AdjustGridSize1Click stores after OK.
int TRoomsRowHeightAdjust::fGetHeight() const
{
    return lblGridSize->text().toInt();
}

TParamChoiceAdjust::TParamChoiceAdjust(QListWidget *list, QWidget *parent)
    : QDialog(parent), m_list(list)
{
    setObjectName("ParamChoiceAdjust");
    setWindowTitle("Dialog");
    buildAdjustDialog(this, lblParmSize, btnUp, btnDown, btnOK);
    lblParmSize->setObjectName("lblParmSize");
    pricing::connectGuarded(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    pricing::connectGuarded(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
}

void TParamChoiceAdjust::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TParamChoiceAdjust::FormShow()
{
    lblParmSize->setText(QString::number(pricing::choiceItemHeight(m_list)));
}

// Clamped to the grid's bounds, 12 to 60. The property is written before doItemsLayout, so the
// layout redone there sees the new value.
void TParamChoiceAdjust::setHeight(int height)
{
    height = std::clamp(height, pricing::kMinRowHeight, pricing::kMaxRowHeight);
    m_list->setProperty("itemHeight", height);
    m_list->doItemsLayout();
    lblParmSize->setText(QString::number(height));
}

void TParamChoiceAdjust::btnUpClick()
{
    // The step starts from the list's property, not the label.
    setHeight(pricing::choiceItemHeight(m_list) + 1);
}

void TParamChoiceAdjust::btnDownClick()
{
    setHeight(pricing::choiceItemHeight(m_list) - 1);
}

// --- the page's side ------------------------------------------------------------------------

namespace pricing {

void RoomsPage::setParmRowHeight(int height)
{
    setGridRowHeight(RoomParmGrid, height);
}

void RoomsPage::AdjustGridSize1Click()
{
    TRoomsRowHeightAdjust dialog(RoomParmGrid, this);
    // Closing otherwise keeps the height already applied but stores nothing.
    if (ui::prompts().runModal(dialog) == QDialog::Accepted)
        Quote->pSetDealerRoomParmHeight(dialog.fGetHeight());
}

void RoomsPage::AdjustParameterChoicesSize1Click()
{
    // The result is ignored, and the height set stays on the list only; nothing is stored for the
    // dealer.
    TParamChoiceAdjust dialog(ParmChoiceList, this);
    ui::prompts().runModal(dialog);
}

void RoomsPage::pSetDefaultCabBoxConst()
{
    pSetDefaultChoice("CBX");
}

// A code with no parameter (0 or below) does nothing.
void RoomsPage::pSetDefaultChoice(const std::string &InCode)
{
    const int parm = Catalog->GetParmNo(InCode);
    if (parm <= 0)
        return;
    // The items are filtered against an empty set of room choices, and the first item left becomes
    // the choice. When nothing is left, nothing is stored.
    const catalog::RoomChoices none{};
    const catalog::ItemList allowed =
        pricing::DisableItems(parm, pricing::catalogItems(parm), none);
    if (!allowed.empty())
        storeChoice(parm, allowed.front().number);
}

// Built hidden; QuoteBookClick returns early until it is shown.
void RoomsPage::buildMultiplierBar(QBoxLayout *left)
{
    btnShowMultiplierBar = new QWidget(this);
    btnShowMultiplierBar->setObjectName("btnShowMultiplierBar");
    btnShowMultiplierBar->setStyleSheet("background: lime;");
    auto *row = new QHBoxLayout(btnShowMultiplierBar);
    row->addWidget(new QLabel("Style Mult", btnShowMultiplierBar));
    const char *const names[] = {"rbE", "rbF", "rbG", "rbH", "rbI", "rbJ"};
    // Button i carries the letter 'A' + i and sets multiplier i + 1, so clicking "C" (i = 2) sets
    // multiplier "3".
    for (int i = 0; i < 6; ++i) {
        auto *button = new QRadioButton(QString(QChar('A' + i)), btnShowMultiplierBar);
        button->setObjectName(names[i]);
        // Exclusivity is off. pSetMultiplierBarRadioButtonsAndQuoteMultiplier checks the one
        // button itself.
        button->setAutoExclusive(false);
        row->addWidget(button);
        MultiplierButtons[std::size_t(i)] = button;
        pricing::connectGuarded(button, &QRadioButton::clicked, this, [this, i] {
            pSetMultiplierBarRadioButtonsAndQuoteMultiplier(i + 1);
        });
    }
    btnShowMultiplierBar->hide();
    left->addWidget(btnShowMultiplierBar);
}

void RoomsPage::buildAdjustMenus()
{
    // The popup menus of the parameter grid and the choice list.
    AdjustGridSize1 = new QAction("Adjust Grid Size", RoomParmGrid);
    AdjustGridSize1->setObjectName("AdjustGridSize1");
    RoomParmGrid->addAction(AdjustGridSize1);
    RoomParmGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    pricing::connectGuarded(AdjustGridSize1, &QAction::triggered, this,
                            [this] { AdjustGridSize1Click(); });
    AdjustParameterChoicesSize1 = new QAction("Adjust Parameter Choices Size", ParmChoiceList);
    AdjustParameterChoicesSize1->setObjectName("AdjustParameterChoicesSize1");
    ParmChoiceList->addAction(AdjustParameterChoicesSize1);
    ParmChoiceList->setContextMenuPolicy(Qt::ActionsContextMenu);
    pricing::connectGuarded(AdjustParameterChoicesSize1, &QAction::triggered, this,
                            [this] { AdjustParameterChoicesSize1Click(); });
}

void RoomsPage::pSetMultiplierBarRadioButtonsAndQuoteMultiplier(int n)
{
    // The quote multiplier is set as the text of n together with "D" before the buttons change.
    Quote->pSetQuoteMult(std::to_string(n), "D");
    // Only button n is left checked. An n outside 1 to 6 unchecks all six.
    for (int i = 0; i < 6; ++i)
        MultiplierButtons[std::size_t(i)]->setChecked(i + 1 == n);
}

void RoomsPage::QuoteBookClick()
{
    if (!btnShowMultiplierBar->isVisible())
        return;
    // Button i is shown only where fIsDealerQuoteNotZero holds for i + 1 as text. Its check state
    // is untouched.
    for (int i = 0; i < 6; ++i)
        MultiplierButtons[std::size_t(i)]->setVisible(
            Quote->fIsDealerQuoteNotZero(std::to_string(i + 1)));
}

} // namespace pricing
