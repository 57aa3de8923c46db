/*
 * Builds the main window, sizes it to the screen and handles its activation and closing. The
 * constructor creates the transmission, then the menus (from tables of items), then the notebook
 * pages, the hidden features and the update check. Pages and menu families get the window through
 * its role interfaces, plus lambdas that reach sibling parts only when they run, so one part can
 * name another that is created after it. Scaling starts from an 800 x 575 design, derives a ratio
 * from the screen, and applies the adjustments that the screen's shape calls for.
 */
#include "pricing/window/main_form.h"

#include "platform/ui/prompts.h"
#include "pricing/base/column_fit.h"
#include "pricing/base/dataset_model.h"
#include "pricing/base/handler_guard.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/dialogs/run_dialogs.h"
#include "pricing/menus/file_menu.h"
#include "pricing/menus/hidden_features.h"
#include "pricing/menus/print_menu.h"
#include "pricing/pages/cabinets/cabinets_page.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/transmit/transmission.h"
#include "pricing/updates/downloads.h"
#include "quotes/activitylog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

TMainForm *MainForm = nullptr;

namespace {

// Matched by tab caption, not by position, so "Forms" and the hidden sixth page are never touched
// by pSetFirst4PagesEnabled.
const char *const kFirstFourPages[] = {"Quotes", "Customer", "Rooms", "Cabinets"};

} // namespace

TMainForm::TMainForm(pricing::MainServices &services, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_state(services.state)
{
    setObjectName("MainForm");
    setWindowIcon(QApplication::windowIcon());
    // While this is set, both changeEvent and showEvent run FormActivate.
    m_state.FirstActivation = true;
    // Created before buildMenus because the Transmit menu's build step calls
    // pDestroyAndCreateFTPitem during construction. Its two hooks use m_downloads, which exists
    // only from below, so they must not run before the constructor reaches that line.
    m_transmission = new pricing::Transmission(*this, *this, *this, *this,
                                               {[this] { m_downloads->pGetCurrentDateFromWeb(); },
                                                [this] { m_downloads->pCheckForUpdatesOnXmit(); }},
                                               this);
    buildMenus();
    buildPages();
    m_downloads = new pricing::Downloads(*this, *this);
    // A failure while scaling, fitting columns or pausing is shown, and the window is still
    // constructed.
    try {
        // Runs after buildPages because the scaling reads the "Quotes" page's delete button.
        pScaleForm();
        pSetGridColumns();
        startPause();
    } catch (const std::exception &e) {
        ui::prompts().showMessage(e.what());
    }
}

void TMainForm::buildMenus()
{
    auto *bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto *f = m_fileMenu = new pricing::FileMenu(
        *this, *this, *this, *this, [this] { return m_rooms->roomNoEdit(); }, this);
    auto *r = m_reportMenus =
        new pricing::ReportMenus(*this, *this, *this,
                                 {[this] { m_rooms->bindRoomNo(); },
                                  [this](bool DealerMult, bool InvoiceNo) {
                                      return m_forms->fShowPrintOptions(DealerMult, InvoiceNo);
                                  }},
                                 this);
    // The File menu: "&New Quote", then the items the file menu family supplies, then "E&xit". The
    // empty items mark the group boundaries.
    std::vector<pricing::MenuItem> file = {
        {&mnNewQuote, "mnNewQuote", "&New Quote", [this] { NewQuoteBtnClick(); }}, {}};
    std::ranges::move(f->items(), std::back_inserter(file));
    file.push_back({});
    file.push_back({&Exit1, "Exit1", "E&xit", [this] { Exit1Click(); }});
    const pricing::MenuItem search[] = {
        {&mnSearchByCustName, "mnSearchByCustName", "By &Customer Name",
         [this] { m_quotes->mnSearchByCustNameClick(); }},
        {&mnSearchByQuoteTitle, "mnSearchByQuoteTitle", "By &Quote Title",
         [this] { m_quotes->mnSearchByQuoteTitleClick(); }},
        {&mnSearchByPONo, "mnSearchByPONo", "By &PO Number",
         [this] { m_quotes->mnSearchByPONoClick(); }}};
    const std::vector<pricing::MenuItem> view = r->viewItems();
    const std::vector<pricing::MenuItem> print = r->printItems();
    const pricing::MenuItem options[] = {{&Setup1, "Setup1", "&Setup", [this] { Setup1Click(); }}};
    const pricing::MenuItem transmit[] = {{&mnSendCurrent, "mnSendCurrent",
                                           "Send Current Quote as PO",
                                           [this] { m_transmission->mnSendCurrentClick(); }}};
    const pricing::MenuItem help[] = {
        {&mnHowToUseVP, "mnHowToUseVP", "How to Use", [this] { mnHowToUseVPClick(); }},
        {&About1, "About1", "&About", [this] { About1Click(); }},
        {&RestoreRecordLock1, "RestoreRecordLock1", "Restore Record Lock",
         [this] { m_quotes->RestoreRecordLock1Click(); }}};
    // The bar in order: each menu's caption and object name, where it is kept, its items, the
    // handler run as it opens and what its handlers need besides (a family takes its menu).
    struct Menu
    {
        const char *caption;
        const char *name;
        QMenu **menu;
        std::span<const pricing::MenuItem> items;
        std::function<void()> opened;
        std::function<void(QMenu *)> build;
    };
    // Only the Help menu keeps its QMenu pointer. Only the Transmit menu has an opening handler,
    // so mnEMailClick runs each time it is about to show.
    const Menu menus[] = {
        {"&File", "FileMenu", nullptr, file, nullptr, [f](QMenu *m) { f->attachMenu(m); }},
        {"&Search", "SearchMenu", nullptr, search, nullptr, nullptr},
        {" &View   ", "ViewMenu", nullptr, view, nullptr, [r](QMenu *m) { r->attachViewMenu(m); }},
        {"&Print ", "PrintMenu", nullptr, print, nullptr, [r](QMenu *m) { r->attachPrintMenu(m); }},
        {"&Options", "OptionsMenu", nullptr, options, nullptr, nullptr},
        {"Transmit", "TransmitMenu", nullptr, transmit, [this] { m_transmission->mnEMailClick(); },
         [this](QMenu *) { m_transmission->pDestroyAndCreateFTPitem(); }},
        {" &Help ", "HelpMenu", &HelpMenu, help, nullptr, nullptr}};
    for (const Menu &m : menus) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(m.name);
        if (m.menu)
            *m.menu = menu;
        // The items are added before the build step, so a family's attach call receives a menu
        // that already holds them.
        pricing::addMenuItems(menu, m.items, this);
        if (m.opened)
            pricing::connectGuarded(menu, &QMenu::aboutToShow, this, m.opened);
        if (m.build)
            m.build(menu);
    }
}

void TMainForm::buildPages()
{
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    auto *bar = new QWidget(central);
    buildQuoteButtons(bar);
    centralLayout->addWidget(bar);
    QuoteBook = new TQuoteBook(central);
    QuoteBook->setObjectName("QuoteBook");
    // Stretch factor 1 gives the notebook all the spare height below the quote bar.
    centralLayout->addWidget(QuoteBook, 1);
    setCentralWidget(central);

    // The tabs must be added in this order: Quotes 0, Customer 1, Rooms 2, Cabinets 3, Forms 4,
    // blank 5. currentPage, showPage and pageEnabled cast PageIndex straight to these positions.
    QuoteBook->addTab(m_quotes = new pricing::QuotesPage(*this, *this, *this, *this), "Quotes");

    QuoteBook->addTab(m_customer = new pricing::CustomerPage(*this, *this, *this), "Customer");

    QuoteBook->addTab(m_rooms = new pricing::RoomsPage(*this, *this, *this, *this), "Rooms");
    // Connected to every tab click, whichever tab it lands on; m_rooms is the connection's context
    // object.
    pricing::connectGuarded(QuoteBook, &QTabWidget::tabBarClicked, m_rooms,
                            [this] { m_rooms->QuoteBookClick(); });

    QuoteBook->addTab(
        m_cabinets = new pricing::CabinetsPage(
            *this, *this,
            {[this](bool NewCabinet) { m_hiddenFeatures->pShowCustomCabinetDesigner(NewCabinet); },
             {}}),
        "Cabinets");

    QuoteBook->addTab(
        m_forms = new pricing::FormsPage(
            *this, *this,
            {[this] { QotFormDblClick(); }, [this](bool Value) { NewQuoteBtn->setEnabled(Value); },
             [this] { return fShowCustMult(); },
             [this](QPrinter &printer) { return pricing::runFormPrintDialog(printer, this); },
             [this] { return m_hiddenFeatures->pickAcrossStyles(); }}),
        "Forms");

    // The sixth page sits at index 5 and stays hidden.
    QuoteBook->addTab(new QWidget, "");
    QuoteBook->setTabVisible(5, false);
    m_hiddenFeatures = new pricing::HiddenFeatures(
        *this, *this,
        {[this] { m_rooms->SetRoomNumbers(); }, [this] { return m_rooms->parmSetComplete(); },
         [this] { m_rooms->applyDuoToneRule(); },
         [this](int ParmNo, int ChoiceNo) { m_rooms->storeChoice(ParmNo, ChoiceNo); },
         [this](bool DealerMult, bool InvoiceNo) {
             return m_forms->fShowPrintOptions(DealerMult, InvoiceNo);
         }},
        this, menuBar(), bar, QuoteBook);

    m_shownPage = QuoteBook->currentIndex();
    // The dealer's changes are checked before the page is switched.
    QuoteBook->mayTurnTo = [this](int) {
        // Every turn is refused until the disclaimer is accepted. After that, the rules check the
        // page being left (m_shownPage); the target index is ignored.
        return m_state.DisclaimerAccepted && QuoteBookPageChange(m_shownPage);
    };
    pricing::connectGuarded(QuoteBook, &QTabWidget::currentChanged, this,
                            [this](int index) { onCurrentPageChanged(index); });
    // A click on the page already shown changes nothing but still gets the tab-click checks.
    pricing::connectGuarded(QuoteBook->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // A click outside the tabs gives -1. A click on the current tab raises no currentChanged,
        // so the tab-click checks run from here instead.
        if (index >= 0 && index == QuoteBook->currentIndex() && QuoteBook->isTabEnabled(index))
            QuoteBookTabClick();
    });
}

void TMainForm::startPause()
{
    // The splash stays on screen for a second while the window keeps painting.
    TimedOut = false;
    // Timer1 stays a member, single-shot, for the length m_services.startPauseMs.
    Timer1 = new QTimer(this);
    Timer1->setInterval(m_services.startPauseMs);
    Timer1->setSingleShot(true);
    QEventLoop loop;
    connect(Timer1, &QTimer::timeout, &loop, [this, &loop] {
        TimedOut = true;
        loop.quit();
    });
    Timer1->start();
    // A nested event loop: the constructor returns only after the timer has fired and TimedOut is
    // true.
    loop.exec();
}

pricing::ScreenSize TMainForm::screenSize() const
{
    // A test-set screen wins whenever its width is positive. A width of 0 means the real screen.
    if (m_testScreen.width > 0)
        return m_testScreen;
    const QScreen *screen = QApplication::primaryScreen();
    if (!screen)
        return {800, 600};
    const QSize s = screen->size();
    return {s.width(), s.height()};
}

void TMainForm::pScaleForm()
{
    pScaleForm(screenSize());
}

void TMainForm::pScaleForm(pricing::ScreenSize screen)
{
    // Scale is reset so the first FormAdjust works from the default ratio. The real ratio is
    // computed only afterwards, from the delete button's right edge at that size.
    Scale = {};
    setGeometry(0, 0, 800, 575);
    FormAdjust(this);
    const QRect del = m_quotes->deleteButtonGeometry();
    Scale = pricing::secondRatio(screen, del.left() + del.width());
    // The ratio is height over width. 1024 x 768 gives 0.75 and gets MoreFormAdjust; 1280 x 720
    // gives 0.5625 and does not. The width check avoids dividing by zero.
    if (screen.width > 0 && double(screen.height) / screen.width >= 0.7)
        MoreFormAdjust(this);
    if (pricing::needsNarrowAdjust(screen))
        pAdjustFor640480();
    const pricing::Rect final = pricing::mainWindowFinal(screen);
    // Only the size is replaced, so the position FormAdjust set is kept.
    resize(final.width, final.height);
}

static pricing::Rect rectOf(const QWidget *w)
{
    const QRect g = w->geometry();
    return {g.left(), g.top(), g.width(), g.height()};
}

void TMainForm::FormAdjust(QWidget *form)
{
    pricing::Rect r = pricing::formAdjust(rectOf(form), screenSize(), Scale);
    // Forms other than the main window are also pulled back onto the screen.
    if (form != this)
        r = pricing::fitOnScreen(r, screenSize());
    form->setGeometry(r.left, r.top, r.width, r.height);
}

void TMainForm::MoreFormAdjust(QWidget *form)
{
    const pricing::Rect r = pricing::moreFormAdjust(rectOf(form), Scale);
    // Only the size changes; the form keeps its position.
    form->resize(r.width, r.height);
}

void TMainForm::pAdjustFor640480()
{
    // A narrow screen: the tree's smaller font, and the tree, the cabinet grid and the
    // description field 8 % wider. The grid and the field stand right of the tree, and the
    // "&Qty" label, the spin button and the side, "&Modify", "&Delete" and "&Add Ons" buttons
    // right of the grid, so their left edges move out with the widths before them.
    m_cabinets->adjustForNarrowScreen(10, pricing::widen);
}

void TMainForm::pSetGridColumns()
{
    m_quotes->keepColumnFractions();
    // Fractions for the seven columns, applied only if a table named "CabinetGrid" is found.
    if (auto *g = findChild<QTableWidget *>("CabinetGrid"))
        pricing::keepColumnFractions(g, {0.063, 0.063, 0.319, 0.118, 0.127, 0.118, 0.085});
    m_rooms->keepRoomNameColumns();
}

void TMainForm::pEnableMainMenuItems(bool Value)
{
    // Every top-level menu, Help included, is switched together.
    for (QAction *a : menuBar()->actions())
        a->setEnabled(Value);
}

void TMainForm::pSetFirst4PagesEnabled(bool Value)
{
    // Every tab whose caption matches is switched, so duplicate captions all change.
    for (int i = 0; i < QuoteBook->count(); ++i)
        for (const char *caption : kFirstFourPages)
            if (QuoteBook->tabText(i) == caption)
                QuoteBook->setTabEnabled(i, Value);
}

pricing::PageIndex TMainForm::currentPage() const
{
    return pricing::PageIndex(QuoteBook->currentIndex());
}

void TMainForm::showPage(pricing::PageIndex page)
{
    QuoteBook->setCurrentIndex(int(page));
}

void TMainForm::showRoomCount(const std::string &count)
{
    m_quotes->showRoomCount(count);
}

void TMainForm::showQuotesPage()
{
    // The notebook can refuse the turn. Only when it has really landed on "Quotes" is the quote
    // released.
    showPage(pricing::PageIndex::Quotes);
    // The program's turn lets go of the quote it left, as the dealer's click does: no lock is
    // left behind on a quote the list no longer shows as entered.
    if (currentPage() == pricing::PageIndex::Quotes)
        QuoteBookTabClick();
}

void TMainForm::afterTransferIn()
{
    // The change notice runs before the room-number edit is rebound.
    quoteChanged();
    m_rooms->rebindRoomNo();
}

void TMainForm::writeLog(const std::string &line, int code)
{
    // Nothing is logged while CL is null.
    if (CL)
        CL->pWriteLog(m_state.CurrentUserId, line, code);
}

bool TMainForm::pageEnabled(pricing::PageIndex page) const
{
    return QuoteBook->isTabEnabled(int(page));
}

void TMainForm::Exit1Click()
{
    // Goes through closeEvent, so FormCloseQuery can still keep the window open.
    close();
}

void TMainForm::About1Click()
{
    TAboutbox box(this);
    box.setValues(m_state.VersionCaption, m_state.CurrentUserId, m_state.CurrentVersionDate,
                  m_state.ProgramName + " for Windows", "Developed by " + m_state.CompanyName);
    ui::prompts().runModal(box);
}

void TMainForm::mnHowToUseVPClick()
{
    // The help form is sized to the screen through the window's FormAdjust.
    TdlgHelp help(this, [this](QWidget *form) { FormAdjust(form); });
    help.setWindowTitle(QString::fromStdString("Help Topics: " + m_state.ProgramName + " Help"));
    help.pSetStartRow(0);
    ui::prompts().runModal(help);
}

std::string TMainForm::fGetDealerId() const
{
    return m_state.CurrentUserId;
}
std::string TMainForm::fGetFaxNo() const
{
    return m_state.MakerFaxNo;
}
std::string TMainForm::fGetgCompanyName() const
{
    return m_state.CompanyName;
}
std::string TMainForm::fGetgProgramName() const
{
    return m_state.ProgramName;
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Runs on each activation for as long as FirstActivation stays set.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_state.FirstActivation)
        FormActivate();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager a shown window may never be activated; the first activation
    // then runs once the window is on screen.
    if (m_state.FirstActivation)
        QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        // Ignoring the event keeps the window, and the program, running.
        event->ignore();
        return;
    }
    // The window closes also when its close handler fails; the failure is shown.
    pricing::runGuarded([this] { FormClose(); });
    event->accept();
    // Closing the main window ends the program: a print preview left open behind it would
    // keep the process running with no window to reach it from.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
}
