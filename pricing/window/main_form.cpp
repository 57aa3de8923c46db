#include "pricing/window/main_form.h"

#include "platform/ui/prompts.h"
#include "pricing/base/column_fit.h"
#include "pricing/base/dataset_model.h"
#include "pricing/dialogs/dialogs.h"
#include "pricing/pages/customer/customer_page.h"
#include "pricing/pages/forms/forms_page.h"
#include "pricing/pages/quotes/quotes_page.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/base/handler_guard.h"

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

TMainForm *MainForm = nullptr;

namespace {

const char *const kFirstFourPages[] = {"Quotes", "Customer", "Rooms", "Cabinets"};

} // namespace

TMainForm::TMainForm(pricing::MainServices &services, QWidget *parent)
    : QMainWindow(parent), m_services(services), m_state(services.state)
{
    setObjectName("MainForm");
    setWindowIcon(QApplication::windowIcon());
    m_state.FirstActivation = true;
    buildMenus();
    buildPages();
    createDownloadParts();
    try {
        pScaleForm();
        pSetGridColumns();
        startPause();
    } catch (const std::exception &e) {
        ui::prompts().showMessage(e.what());
    }
}

TMainForm::~TMainForm()
{
    // The children go after this body: no application-wide signal may reach handlers of a
    // window whose parts are being taken down.
    QObject::disconnect(qApp, nullptr, this, nullptr);
}

void TMainForm::buildMenus()
{
    auto *bar = menuBar();
    bar->setObjectName("MainMenu1");
    static const MenuItem file[] = {
        {&TMainForm::mnNewQuote, "mnNewQuote", "&New Quote", &TMainForm::NewQuoteBtnClick},
        {},
        {&TMainForm::mnBackupQuote, "mnBackupQuote", "Backup all Quotes to...",
         &TMainForm::mnBackupQuoteClick, MenuEnabling::OnQuotesPage},
        {&TMainForm::mnRestoreQuotes, "mnRestoreQuotes", "Restore all Quotes from...",
         &TMainForm::mnRestoreQuotesClick, MenuEnabling::OnQuotesPage},
        {},
        {&TMainForm::mnExportQuote, "mnExportQuote", "Export the Current Quote to...",
         &TMainForm::mnExportQuoteClick, MenuEnabling::OnQuotesPage},
        {&TMainForm::mnImportQuote, "mnImportQuote", "Import Quote from...",
         &TMainForm::mnImportQuoteClick, MenuEnabling::OnQuotesPage},
        {},
        {&TMainForm::RestoreAllQuotesInAppendMode, "RestoreAllQuotesInAppendMode",
         "Restore All Quotes In Append Mode", &TMainForm::RestoreAllQuotesInAppendModeClick,
         MenuEnabling::OnQuotesPage},
        {},
        {&TMainForm::Exit1, "Exit1", "E&xit", &TMainForm::Exit1Click}};
    static const MenuItem search[] = {{&TMainForm::mnSearchByCustName, "mnSearchByCustName",
                                       "By &Customer Name", &TMainForm::mnSearchByCustNameClick},
                                      {&TMainForm::mnSearchByQuoteTitle, "mnSearchByQuoteTitle",
                                       "By &Quote Title", &TMainForm::mnSearchByQuoteTitleClick},
                                      {&TMainForm::mnSearchByPONo, "mnSearchByPONo",
                                       "By &PO Number", &TMainForm::mnSearchByPONoClick}};
    static const MenuItem view[] = {
        {&TMainForm::ViewCustQuote, "ViewCustQuote", "&Customer Quote",
         &TMainForm::ViewCustQuoteClick},
        {&TMainForm::ViewDetailQuote, "ViewDetailQuote", "&Detailed Quote",
         &TMainForm::ViewDetailQuoteClick},
        {&TMainForm::ViewPurchOrder, "ViewPurchOrder", "&Purchase Order",
         &TMainForm::ViewPurchOrderClick},
        {&TMainForm::ViewInvoice, "ViewInvoice", "&Invoice", &TMainForm::ViewInvoiceClick}};
    static const MenuItem print[] = {
        {&TMainForm::PrnCustQuote, "PrnCustQuote", "&Customer Quote",
         &TMainForm::PrnCustQuoteClick},
        {&TMainForm::PrnDetailQuote, "PrnDetailQuote", "&Detailed Quote",
         &TMainForm::PrnDetailQuoteClick},
        {&TMainForm::PrnPurchaseOrder, "PrnPurchaseOrder", "&Purchase Order",
         &TMainForm::PrnPurchaseOrderClick},
        {&TMainForm::PrnInvoice, "PrnInvoice", "&Invoice", &TMainForm::PrnInvoiceClick},
        {},
        {&TMainForm::PrinterSetup, "PrinterSetup", "Print &Setup", &TMainForm::PrinterSetupClick}};
    static const MenuItem options[] = {
        {&TMainForm::Setup1, "Setup1", "&Setup", &TMainForm::Setup1Click}};
    static const MenuItem transmit[] = {{&TMainForm::mnSendCurrent, "mnSendCurrent",
                                         "Send Current Quote as PO",
                                         &TMainForm::mnSendCurrentClick}};
    static const MenuItem help[] = {
        {&TMainForm::mnHowToUseVP, "mnHowToUseVP", "How to Use", &TMainForm::mnHowToUseVPClick},
        {&TMainForm::About1, "About1", "&About", &TMainForm::About1Click},
        {&TMainForm::RestoreRecordLock1, "RestoreRecordLock1", "Restore Record Lock",
         &TMainForm::RestoreRecordLock1Click}};
    // The bar in order: each menu's caption and object name, the member that keeps it, its
    // items, the handler run as it opens and what its handlers need besides.
    struct Menu
    {
        const char *caption;
        const char *name;
        QMenu *TMainForm::*menu;
        std::span<const MenuItem> items;
        void (TMainForm::*opened)();
        void (TMainForm::*build)();
    };
    const Menu menus[] = {
        {"&File", "FileMenu", &TMainForm::File1, file, &TMainForm::File1Click,
         &TMainForm::buildFileDialogs},
        {"&Search", "SearchMenu", nullptr, search, nullptr, nullptr},
        {" &View   ", "ViewMenu", &TMainForm::View1, view, &TMainForm::View1Click, nullptr},
        {"&Print ", "PrintMenu", &TMainForm::Print1, print, &TMainForm::Print1Click, nullptr},
        {"&Options", "OptionsMenu", nullptr, options, nullptr, nullptr},
        {"Transmit", "TransmitMenu", nullptr, transmit, &TMainForm::mnEMailClick,
         &TMainForm::pDestroyAndCreateFTPitem},
        {" &Help ", "HelpMenu", &TMainForm::HelpMenu, help, nullptr, nullptr}};
    for (const Menu &m : menus) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(m.name);
        if (m.menu)
            this->*m.menu = menu;
        addMenuItems(menu, m.items);
        if (m.opened)
            pricing::connectGuarded(menu, &QMenu::aboutToShow, this,
                                    [this, opened = m.opened] { (this->*opened)(); });
        if (m.build)
            (this->*m.build)();
    }
}

void TMainForm::addMenuItems(QMenu *menu, std::span<const MenuItem> items)
{
    for (const MenuItem &row : items) {
        if (!row.caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(row.caption);
        action->setObjectName(row.name);
        action->setData(int(row.enabling));
        if (!row.shown)
            action->setVisible(false);
        if (row.enabling == MenuEnabling::Never)
            action->setEnabled(false);
        pricing::connectGuarded(action, &QAction::triggered, this,
                                [this, handler = row.handler] { (this->*handler)(); });
        this->*row.item = action;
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
    centralLayout->addWidget(QuoteBook, 1);
    setCentralWidget(central);

    QuoteBook->addTab(quotes = new pricing::QuotesPage(*this), "Quotes");

    QuoteBook->addTab(customer = new pricing::CustomerPage(*this), "Customer");

    QuoteBook->addTab(rooms = new pricing::RoomsPage(*this), "Rooms");
    pricing::connectGuarded(QuoteBook, &QTabWidget::tabBarClicked, rooms,
                            [this] { rooms->QuoteBookClick(); });

    auto *cabinetsTab = new QWidget;
    buildCabinetsPage(cabinetsTab);
    QuoteBook->addTab(cabinetsTab, "Cabinets");

    QuoteBook->addTab(forms = new pricing::FormsPage(*this), "Forms");

    QuoteBook->addTab(new QWidget, "");
    QuoteBook->setTabVisible(5, false);
    buildHiddenFeatures(bar);
    buildHeaderGrid();

    m_shownPage = QuoteBook->currentIndex();
    // The dealer's changes are checked before the page is switched.
    QuoteBook->mayTurnTo = [this](int) {
        return m_state.DisclaimerAccepted && QuoteBookPageChange(m_shownPage);
    };
    pricing::connectGuarded(QuoteBook, &QTabWidget::currentChanged, this,
                            [this](int index) { onCurrentPageChanged(index); });
    // A click on the page already shown changes nothing but still gets the tab-click checks.
    pricing::connectGuarded(QuoteBook->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index == QuoteBook->currentIndex() && QuoteBook->isTabEnabled(index))
            QuoteBookTabClick();
    });
}

void TMainForm::startPause()
{
    // The splash stays on screen for a second while the window keeps painting.
    TimedOut = false;
    Timer1 = new QTimer(this);
    Timer1->setInterval(m_services.startPauseMs);
    Timer1->setSingleShot(true);
    QEventLoop loop;
    connect(Timer1, &QTimer::timeout, &loop, [this, &loop] {
        TimedOut = true;
        loop.quit();
    });
    Timer1->start();
    loop.exec();
}

pricing::ScreenSize TMainForm::screenSize() const
{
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
    Scale = {};
    setGeometry(0, 0, 800, 575);
    FormAdjust(this);
    const QRect del = quotes->QuoteDeleteBtn->geometry();
    Scale = pricing::secondRatio(screen, del.left() + del.width());
    if (screen.width > 0 && double(screen.height) / screen.width >= 0.7)
        MoreFormAdjust(this);
    if (pricing::needsNarrowAdjust(screen))
        pAdjustFor640480();
    const pricing::Rect final = pricing::mainWindowFinal(screen);
    resize(final.width, final.height);
}

static pricing::Rect rectOf(const QWidget *w)
{
    const QRect g = w->geometry();
    return {g.left(), g.top(), g.width(), g.height()};
}

void TMainForm::FormAdjust(QWidget *form)
{
    const pricing::Rect r = pricing::formAdjust(rectOf(form), screenSize(), Scale);
    form->setGeometry(r.left, r.top, r.width, r.height);
}

void TMainForm::MoreFormAdjust(QWidget *form)
{
    const pricing::Rect r = pricing::moreFormAdjust(rectOf(form), Scale);
    form->resize(r.width, r.height);
}

void TMainForm::pAdjustFor640480()
{
    // A narrow screen: the tree's smaller font, and the tree, the cabinet grid and the
    // description field 8 % wider. The grid and the field stand right of the tree, and the
    // "&Qty" label, the spin button and the side, "&Modify", "&Delete" and "&Add Ons" buttons
    // right of the grid, so their left edges move out with the widths before them.
    if (CatalogOutline) {
        QFont f = CatalogOutline->font();
        f.setPixelSize(10);
        CatalogOutline->setFont(f);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{CatalogOutline, CabinetGrid, txtDesc})
        if (w)
            w->setMinimumWidth(pricing::widen(w->width()));
}

void TMainForm::pSetGridColumns()
{
    pricing::keepColumnFractions(quotes->QuoteManagerGrid, {0.09, 0.13, 0.20, 0.20, 0.54});
    if (auto *g = findChild<QTableWidget *>("CabinetGrid"))
        pricing::keepColumnFractions(g, {0.063, 0.063, 0.319, 0.118, 0.127, 0.118, 0.085});
    pricing::keepColumnFractions(rooms->RoomNameGrid, {0.13, 0.72});
}

void TMainForm::pEnableMainMenuItems(bool Value)
{
    for (QAction *a : menuBar()->actions())
        a->setEnabled(Value);
}

void TMainForm::pSetFirst4PagesEnabled(bool Value)
{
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
    quotes->lblRoomCt->setText(QString::fromStdString(count));
}

bool TMainForm::pageEnabled(pricing::PageIndex page) const
{
    return QuoteBook->isTabEnabled(int(page));
}

void TMainForm::Exit1Click()
{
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
    TdlgHelp help(this);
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
