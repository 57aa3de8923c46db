/*
 * Puts the main window's hidden features in place and runs their handlers. The constructor adds
 * items to the bar's View and Print menus and a hidden submenu, creates invisible buttons on the
 * button bar, fills the notebook's sixth page and makes the style pick dialog once. Most handlers
 * either run a dialog, call an optional MainServices callback, or change the quote once the quote
 * checks allow it. Both across-all-styles items go through pAcrossAllStyles, which checks every
 * room before the comparison callback runs.
 */
#include "pricing/menus/hidden_features.h"

#include "platform/ui/prompts.h"
#include "pricing/base/handler_guard.h"
#include "pricing/menus/hidden_dialogs.h"
#include "pricing/pages/forms/disclaimer.h"
#include "quotes/quote.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pricing {

namespace {

// Matches the object name of each top-level action's submenu; gives nullptr when none matches.
QMenu *menuNamed(QMenuBar *bar, const char *objectName)
{
    for (QAction *top : bar->actions())
        if (top->menu() && top->menu()->objectName() == objectName)
            return top->menu();
    return nullptr;
}

// The handler that calls `member` of the features.
std::function<void()> handlerOf(HiddenFeatures *features, void (HiddenFeatures::*member)())
{
    // The lambda keeps the raw pointer, so it must not outlive the features; going through a
    // member pointer lets one helper serve every handler.
    return [features, member] { (features->*member)(); };
}

} // namespace

HiddenFeatures::HiddenFeatures(Workstation &workstation, QuoteChecks &checks, Links links,
                               QWidget *owner, QMenuBar *bar, QWidget *buttonBar,
                               QTabWidget *notebook)
    : MenuFamily(workstation, owner), m_checks(checks), m_links(std::move(links))
{
    buildHiddenFeatures(bar, buttonBar, notebook);
    buildHeaderGrid(notebook);
}

void HiddenFeatures::buildHiddenFeatures(QMenuBar *bar, QWidget *buttonBar, QTabWidget *notebook)
{
    // The rows are added unshown, and those with MenuEnabling::Never are also disabled by
    // addMenuItems.
    const MenuItem view[] = {
        {&ViewAcrossAllStyles, "ViewAcrossAllStyles", "Across All Styles",
         handlerOf(this, &HiddenFeatures::ViewAcrossAllStylesClick), MenuEnabling::Never, false},
        {&AboutAcrossStyles1, "AboutAcrossStyles1", "About Across Styles ",
         handlerOf(this, &HiddenFeatures::AboutAcrossStyles1Click), MenuEnabling::Always, false}};
    const MenuItem print[] = {
        {&PrnAcrossAllStyles, "PrnAcrossAllStyles", "Across All Styles",
         handlerOf(this, &HiddenFeatures::PrnAcrossAllStylesClick), MenuEnabling::Never, false},
        {&test1, "test1", "test", handlerOf(this, &HiddenFeatures::test1Click), MenuEnabling::Never,
         false},
        {&StylesBySpecies1, "StylesBySpecies1", "Styles By Species",
         handlerOf(this, &HiddenFeatures::StylesBySpecies1Click), MenuEnabling::Always, false}};
    const MenuItem disclaimers[] = {{&Introduction, "Introduction", "Introduction",
                                     handlerOf(this, &HiddenFeatures::IntroductionClick),
                                     MenuEnabling::Always, false}};
    addMenuItems(menuNamed(bar, "ViewMenu"), view, this);
    QMenu *printMenu = menuNamed(bar, "PrintMenu");
    addMenuItems(printMenu, print, this);
    // The submenu comes after the Print rows, and only its menu action is hidden; its Introduction
    // row is unshown as well.
    PrintDisClaimers = printMenu->addMenu("Print DisClaimers");
    PrintDisClaimers->setObjectName("PrintDisClaimers");
    PrintDisClaimers->menuAction()->setVisible(false);
    addMenuItems(PrintDisClaimers, disclaimers, this);

    // Each button is parented to the button bar, starts invisible and routes its click, guarded,
    // to the given member.
    auto hiddenButton = [this, buttonBar](const char *name, const char *text,
                                          void (HiddenFeatures::*handler)()) {
        auto *button = new QPushButton(text, buttonBar);
        button->setObjectName(name);
        button->setVisible(false);
        connectGuarded(button, &QPushButton::clicked, this, handlerOf(this, handler));
        return button;
    };
    btnApplySpecialDiscount = hiddenButton("btnApplySpecialDiscount", "A.S.D.",
                                           &HiddenFeatures::btnApplySpecialDiscountClick);
    btnMarkAsFaxed = hiddenButton("btnMarkAsFaxed", "Faxed", &HiddenFeatures::btnMarkAsFaxedClick);
    btnMarkAsFaxed->setToolTip("Mark the current Quote as faxed.");
    Button1 = hiddenButton("Button1", "Button1", &HiddenFeatures::Button1Click);
    Button3 = hiddenButton("Button3", "Button3", &HiddenFeatures::Button3Click);

    // The sixth page: its tab is not shown.
    QWidget *page = notebook->widget(5);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("intro disclaimer", page));
    DisClaimerList = new QListWidget(page);
    DisClaimerList->setObjectName("DisClaimerList");
    // The list shows disclaimerLines in order; introductionLines reads them back from here.
    for (const std::string &line : disclaimerLines())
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
    connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    layout->addWidget(Button2);

    // Made once, with the owner window as parent, so it lives as long as that window.
    frmAcrossStyles = new TfrmAcrossStyles(owner());
    workstation().FormAdjust(frmAcrossStyles);
}

void HiddenFeatures::AboutAcrossStyles1Click()
{
    TAboutAcrossAllStyles about(owner());
    ui::prompts().runModal(about);
}

void HiddenFeatures::StylesBySpecies1Click()
{
    // An unset callback makes the item do nothing; the other forwarding handlers follow the same
    // rule.
    if (services().printStylesBySpecies)
        services().printStylesBySpecies();
}

void HiddenFeatures::IntroductionClick()
{
    if (services().printIntroduction)
        services().printIntroduction();
}

void HiddenFeatures::test1Click()
{
    if (services().showTwoPageView)
        services().showTwoPageView();
}

QStringList HiddenFeatures::introductionLines() const
{
    QStringList lines;
    // Rows are copied in list order; an empty list gives an empty result.
    for (int i = 0; i < DisClaimerList->count(); ++i)
        lines << DisClaimerList->item(i)->text();
    return lines;
}

bool HiddenFeatures::specialDiscountShown() const
{
    // isHidden reports the button's own setVisible(false), whatever the bar's visibility, so this
    // is false until the button itself is shown.
    return !btnApplySpecialDiscount->isHidden();
}

QPixmap HiddenFeatures::fGetCherryDisclaimerImage() const
{
    return Cherry->pixmap();
}

void HiddenFeatures::btnApplySpecialDiscountClick()
{
    // A quote that may not change keeps its discount.
    if (m_checks.fQuoteMayNotChange())
        return;
    TDiscountDlg dialog(owner());
    ui::prompts().runModal(dialog);
}

void HiddenFeatures::btnMarkAsFaxedClick()
{
    // Marking a quote with a status would overwrite its transmission record.
    if (m_checks.fQuoteMayNotChange())
        return;
    // No is the default answer, so the default button declines.
    const ui::Answer answer = ui::prompts().confirm(
        "This action does not actually fax the quote, it will only mark \r"
        "the Quote as being FAXED.\r\r"
        "NOTE:  YOU WILL NOT BE ABLE TO CHANGE THIS QUOTE AFTER CHOOSING YES\r\r"
        "Click Yes to perform the action.\r"
        "Click No to cancel.",
        ui::Answer::No);
    if (answer != ui::Answer::Yes)
        return;
    // The status is written first, then the quote is marked as not to be changed.
    Quote->pSetEMailStatus(false);
    m_checks.pNoChangesAllowed();
}

void HiddenFeatures::Button1Click() {}

void HiddenFeatures::Button2Click()
{
    // A quote without rooms has nothing to delete.
    if (m_checks.fQuoteMayNotChange() || Quote->Rooms.isEmpty())
        return;
    // Any answer but No deletes; deletion, renumbering through the Rooms page and the room count
    // update then run in that order.
    if (ui::prompts().confirm("  Delete " + Quote->RoomName() + " ?") == ui::Answer::No)
        return;
    Quote->pQuoteDeleteRoom();
    m_links.SetRoomNumbers();
    Quote->pUpdateRoomCount();
}

void HiddenFeatures::Button3Click()
{
    if (services().showStyleImage)
        services().showStyleImage();
}

void HiddenFeatures::pShowCustomCabinetDesigner(bool NewCabinet)
{
    // There is no designer: the flag is kept for one, and the cabinet's rows stay as made.
    CustomCabinetIsNew = NewCabinet;
}

// --- across all styles ------------------------------------------------------------------------

bool HiddenFeatures::fAllRoomParmsChosen()
{
    // The current room is restored at the end, so the caller's room stays current however the scan
    // ends.
    const auto start = Quote->Rooms.bookmark();
    bool complete = true;
    Quote->Rooms.first();
    // parmSetComplete reads the room under the cursor. Example: with three rooms and room 2
    // incomplete, room 1 passes, room 2 warns, the cursor moves to room 3, the loop exits and
    // false is returned, so the warning shows at most once.
    while (complete && !Quote->Rooms.eof()) {
        if (!m_links.parmSetComplete()) {
            ui::prompts().warning("Room Parameters Incomplete, will stop");
            complete = false;
        }
        Quote->Rooms.next();
    }
    Quote->Rooms.gotoBookmark(start);
    return complete;
}

void HiddenFeatures::pAcrossAllStyles()
{
    // The part price calculation skips its side check while the comparison runs, however it
    // ends.
    struct FlagGuard
    {
        bool &flag;
        // Resets the flag to false on every exit, the early return and a throwing callback
        // included, not to its earlier value.
        ~FlagGuard() { flag = false; }
    } guard{workstation().priceRun().SideMessageOff};
    // Set before the checks, so the flag is also on while fAllRoomParmsChosen runs.
    workstation().priceRun().SideMessageOff = true;
    // No header row means there is no quote to compare.
    if (Quote->Headers.isEmpty() || !fAllRoomParmsChosen())
        return;
    if (services().acrossAllStyles)
        services().acrossAllStyles();
}

void HiddenFeatures::ViewAcrossAllStylesClick()
{
    pAcrossAllStyles();
}

void HiddenFeatures::PrnAcrossAllStylesClick()
{
    // Viewing and printing run the same comparison; nothing here tells them apart.
    pAcrossAllStyles();
}

} // namespace pricing
