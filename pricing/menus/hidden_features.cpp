// The main window's hidden features: their menu items and buttons are created invisible and
// nothing makes them visible; the handlers do what they do when reached. The sixth page of the
// notebook (tab hidden) holds the debugging controls.

#include "pricing/window/main_form.h"

#include "catalog/catalog.h"
#include "platform/ui/prompts.h"
#include "pricing/pages/forms/disclaimer.h"
#include "pricing/base/handler_guard.h"
#include "pricing/menus/hidden_dialogs.h"
#include "quotes/quote.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QMenu *menuNamed(QMenuBar *bar, const char *objectName)
{
    for (QAction *top : bar->actions())
        if (top->menu() && top->menu()->objectName() == objectName)
            return top->menu();
    return nullptr;
}

} // namespace

void TMainForm::buildHiddenFeatures(QWidget *buttonBar)
{
    static const MenuItem view[] = {
        {&TMainForm::ViewAcrossAllStyles, "ViewAcrossAllStyles", "Across All Styles",
         &TMainForm::ViewAcrossAllStylesClick, MenuEnabling::Never, false},
        {&TMainForm::AboutAcrossStyles1, "AboutAcrossStyles1", "About Across Styles ",
         &TMainForm::AboutAcrossStyles1Click, MenuEnabling::Always, false}};
    static const MenuItem print[] = {
        {&TMainForm::PrnAcrossAllStyles, "PrnAcrossAllStyles", "Across All Styles",
         &TMainForm::PrnAcrossAllStylesClick, MenuEnabling::Never, false},
        {&TMainForm::test1, "test1", "test", &TMainForm::test1Click, MenuEnabling::Never, false},
        {&TMainForm::StylesBySpecies1, "StylesBySpecies1", "Styles By Species",
         &TMainForm::StylesBySpecies1Click, MenuEnabling::Always, false}};
    static const MenuItem disclaimers[] = {{&TMainForm::Introduction, "Introduction",
                                            "Introduction", &TMainForm::IntroductionClick,
                                            MenuEnabling::Always, false}};
    addMenuItems(menuNamed(menuBar(), "ViewMenu"), view);
    QMenu *printMenu = menuNamed(menuBar(), "PrintMenu");
    addMenuItems(printMenu, print);
    PrintDisClaimers = printMenu->addMenu("Print DisClaimers");
    PrintDisClaimers->setObjectName("PrintDisClaimers");
    PrintDisClaimers->menuAction()->setVisible(false);
    addMenuItems(PrintDisClaimers, disclaimers);

    auto hiddenButton = [this, buttonBar](const char *name, const char *text,
                                          void (TMainForm::*handler)()) {
        auto *button = new QPushButton(text, buttonBar);
        button->setObjectName(name);
        button->setVisible(false);
        pricing::connectGuarded(button, &QPushButton::clicked, this,
                                [this, handler] { (this->*handler)(); });
        return button;
    };
    btnApplySpecialDiscount = hiddenButton("btnApplySpecialDiscount", "A.S.D.",
                                           &TMainForm::btnApplySpecialDiscountClick);
    btnMarkAsFaxed = hiddenButton("btnMarkAsFaxed", "Faxed", &TMainForm::btnMarkAsFaxedClick);
    btnMarkAsFaxed->setToolTip("Mark the current Quote as faxed.");
    Button1 = hiddenButton("Button1", "Button1", &TMainForm::Button1Click);
    Button3 = hiddenButton("Button3", "Button3", &TMainForm::Button3Click);

    // The sixth page: its tab is not shown.
    QWidget *page = QuoteBook->widget(5);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("intro disclaimer", page));
    DisClaimerList = new QListWidget(page);
    DisClaimerList->setObjectName("DisClaimerList");
    for (const std::string &line : pricing::disclaimerLines())
        DisClaimerList->addItem(QString::fromStdString(line));
    layout->addWidget(DisClaimerList);
    layout->addWidget(new QLabel("cherry disclaimer", page));
    Cherry = new QLabel(page);
    Cherry->setObjectName("Cherry");
    layout->addWidget(Cherry);
    auto *edit = new QLineEdit(page);
    edit->setObjectName("Edit1");
    layout->addWidget(edit);
    Button2 = new QPushButton("Button2", page);
    Button2->setObjectName("Button2");
    pricing::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    layout->addWidget(Button2);

    frmAcrossStyles = new TfrmAcrossStyles(this);
    FormAdjust(frmAcrossStyles);
}

bool TMainForm::fQuoteMayNotChange()
{
    if (Quote->Headers.isEmpty())
        return true;
    const std::string status = Quote->fGetEMailStatus();
    if (!status.empty()) {
        ui::prompts().showMessage("No changes allowed for the following reason:\r\r" + status);
        return true;
    }
    // A quote kept on an older price version is read-only.
    if (Quote->fGetQuotePriceVers() != m_state.CurrentPriceVersion) {
        ui::prompts().beep();
        return true;
    }
    return fCheckForRecordBeingEdited();
}

void TMainForm::AboutAcrossStyles1Click()
{
    TAboutAcrossAllStyles about(this);
    ui::prompts().runModal(about);
}

void TMainForm::StylesBySpecies1Click()
{
    if (m_services.printStylesBySpecies)
        m_services.printStylesBySpecies();
}

void TMainForm::IntroductionClick()
{
    if (m_services.printIntroduction)
        m_services.printIntroduction();
}

void TMainForm::test1Click()
{
    if (m_services.showTwoPageView)
        m_services.showTwoPageView();
}

QPixmap TMainForm::fGetCherryDisclaimerImage() const
{
    return Cherry->pixmap();
}

void TMainForm::btnApplySpecialDiscountClick()
{
    // A quote that may not change keeps its discount.
    if (fQuoteMayNotChange())
        return;
    TDiscountDlg dialog(this);
    ui::prompts().runModal(dialog);
}

void TMainForm::btnMarkAsFaxedClick()
{
    // Marking a quote with a status would overwrite its transmission record.
    if (fQuoteMayNotChange())
        return;
    const ui::Answer answer = ui::prompts().confirm(
        "This action does not actually fax the quote, it will only mark \r"
        "the Quote as being FAXED.\r\r"
        "NOTE:  YOU WILL NOT BE ABLE TO CHANGE THIS QUOTE AFTER CHOOSING YES\r\r"
        "Click Yes to perform the action.\r"
        "Click No to cancel.",
        ui::Answer::No);
    if (answer != ui::Answer::Yes)
        return;
    Quote->pSetEMailStatus(false);
    pNoChangesAllowed();
}

void TMainForm::Button1Click() {}

void TMainForm::Button2Click()
{
    if (fQuoteMayNotChange() || Quote->Rooms.isEmpty())
        return;
    if (ui::prompts().confirm("  Delete " + Quote->RoomName() + " ?") == ui::Answer::No)
        return;
    Quote->pQuoteDeleteRoom();
    SetRoomNumbers();
    Quote->pUpdateRoomCount();
}

void TMainForm::Button3Click()
{
    if (m_services.showStyleImage)
        m_services.showStyleImage();
}

void TMainForm::pShowCustomCabinetDesigner(bool NewCabinet)
{
    // There is no designer: the flag is kept for one, and the cabinet's rows stay as made.
    CustomCabinetIsNew = NewCabinet;
}

// --- across all styles ------------------------------------------------------------------------

bool TMainForm::fAllRoomParmsChosen()
{
    const auto start = Quote->Rooms.bookmark();
    bool complete = true;
    Quote->Rooms.first();
    while (complete && !Quote->Rooms.eof()) {
        if (!parmSetComplete()) {
            ui::prompts().warning("Room Parameters Incomplete, will stop");
            complete = false;
        }
        Quote->Rooms.next();
    }
    Quote->Rooms.gotoBookmark(start);
    return complete;
}

void TMainForm::pAcrossAllStyles()
{
    // The part price calculation skips its side check while the comparison runs, however it
    // ends.
    struct FlagGuard
    {
        bool &flag;
        ~FlagGuard() { flag = false; }
    } guard{m_priceRun.SideMessageOff};
    m_priceRun.SideMessageOff = true;
    if (Quote->Headers.isEmpty() || !fAllRoomParmsChosen())
        return;
    if (m_services.acrossAllStyles)
        m_services.acrossAllStyles();
}

void TMainForm::ViewAcrossAllStylesClick()
{
    pAcrossAllStyles();
}

void TMainForm::PrnAcrossAllStylesClick()
{
    pAcrossAllStyles();
}
