// The program's dialogs on the screens dealers run, from the smallest, 1024 x 768, to 1280 x
// 1024, 1600 x 1000 and 1920 x 1080 (CTest runs this file once on each): each opens on the
// screen with every control on it, or inside a scroll area that scrolls to it.

#include "cabinets_fixture.h"
#include "demo/quote_reference.h"
#include "platform/os/env.h"
#include "platform/text/dates.h"
#include "pricing/base/access_code.h"
#include "pricing/pages/cabinets/custom_dims_dialog.h"
#include "pricing/pages/rooms/rooms_page.h"
#include "pricing/setup/setup_dialog.h"
#include "reports/po_review.h"
#include "reports/qr.h"
#include "tests/fixtures/page_fixture.h"
#include "tests/fixtures/scratch_dir.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using pricing_test::CabinetsPageTest;
using ui::MessageKind;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

QRect screenRect()
{
    return QApplication::primaryScreen()->geometry();
}

// A widget's name for a failure: "name(class)".
QString named(const QWidget *w)
{
    return QString("%1(%2)").arg(w->objectName(), w->metaObject()->className());
}

// A widget and where it lies, for a failure: "name(class) x,y wxh".
QString placed(const QWidget *w, const QRect &r)
{
    return QString("%1 %2,%3 %4x%5")
        .arg(named(w))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// The scroll area whose page holds `w`, where scrolling reaches it; null when none does.
QScrollArea *scrollAreaOf(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(const_cast<QWidget *>(p));
            area && area->widget() && area->widget()->isAncestorOf(w))
            return area;
    return nullptr;
}

// Whether `w` is part of a list's or grid's cells, which the view scrolls itself.
bool inItemView(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *view = qobject_cast<const QAbstractScrollArea *>(p);
            view && !qobject_cast<const QScrollArea *>(p) && view->viewport()->isAncestorOf(w))
            return true;
    return false;
}

// The names of the controls of `dialog`, placed at `at` with the size `size`, that would lie
// off `screen`; the dialog's own name when it does.
QStringList offScreen(const QDialog &dialog, QPoint at, QSize size, const QRect &screen)
{
    QStringList off;
    if (!screen.contains(QRect(at, size)))
        off << placed(&dialog, QRect(at, size));
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        // Pop-ups (a combo box's list) are windows of their own, placed when they open.
        if (w->window() != &dialog || !w->isVisibleTo(&dialog) || scrollAreaOf(w, &dialog))
            continue;
        const QRect r(at + w->mapTo(&dialog, QPoint(0, 0)), w->size());
        if (!screen.contains(r))
            off << placed(w, r);
    }
    return off;
}

// Moves `bar` as the dealer drags it, the least that brings the stretch from `from`, `length`
// long, into a view `size` long.
void scrollTo(QScrollBar *bar, int from, int length, int size)
{
    if (from + length > bar->value() + size)
        bar->setValue(from + length - size);
    if (from < bar->value())
        bar->setValue(from);
}

// The controls of the window as it shows now that a dealer cannot reach: those off the screen,
// and those on a scroll area's page that scrolling does not bring into its view (scrolled
// there as the dealer would, with the scroll bar it needs shown).
QStringList unreachableNow(QWidget &window)
{
    const QRect screen = screenRect();
    QStringList off;
    if (!screen.contains(window.frameGeometry()))
        off << placed(&window, window.frameGeometry());
    // A window manager adds a title bar the offscreen screen does not draw; a window it does
    // not maximize must leave room for it, or its lowest controls go below the screen's edge.
    constexpr int titleBar = 30;
    if (!window.isMaximized() && window.frameGeometry().height() + titleBar > screen.height())
        off << placed(&window, window.frameGeometry()) + " leaves no room for a title bar";
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->window() != &window || !w->isVisible() || w->size().isEmpty() ||
            inItemView(w, &window))
            continue;
        auto global = [w] { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        QScrollArea *area = scrollAreaOf(w, &window);
        if (!area) {
            if (!screen.contains(global()))
                off << placed(w, global());
            continue;
        }
        // Scrolled until the whole of it is in view (a part larger than the view, a group of
        // fields, is reached piece by piece: all of it lies within the page the bars cover).
        const QRect onPage(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        const QWidget *view = area->viewport();
        scrollTo(area->horizontalScrollBar(), onPage.left(), w->width(), view->width());
        scrollTo(area->verticalScrollBar(), onPage.top(), w->height(), view->height());
        const QRect inView(view->mapToGlobal(QPoint(0, 0)), view->size());
        const bool fits = w->width() <= view->width() && w->height() <= view->height();
        if (fits ? !inView.contains(global()) : !area->widget()->rect().contains(onPage))
            off << placed(w, global()) + " in " + named(area);
        const QSize page = area->widget()->size();
        if ((page.width() > view->width() && !area->horizontalScrollBar()->isVisible()) ||
            (page.height() > view->height() && !area->verticalScrollBar()->isVisible()))
            off << named(area) + " scrolls without a scroll bar";
    }
    return off;
}

// The controls of the shown `window` a dealer cannot reach, on each page of its page controls
// in turn (each page's tab clicked; the page shown first is shown again after).
QStringList unreachable(QWidget &window)
{
    QCoreApplication::processEvents();
    QStringList off = unreachableNow(window);
    for (QTabWidget *pages : window.findChildren<QTabWidget *>()) {
        if (!pages->isVisible())
            continue;
        QTabBar *bar = pages->tabBar();
        const int first = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            if (page == first || !pages->isTabEnabled(page))
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            QCoreApplication::processEvents();
            if (pages->currentIndex() != page)
                off << pages->objectName() + " page " + pages->tabText(page) + " not reached";
            for (const QString &place : unreachableNow(window))
                off << pages->tabText(page) + ": " + place;
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(first).center());
    }
    off.removeDuplicates();
    return off;
}

// Today's access code of a purpose under the default key.
std::string accessCode(std::string_view purpose)
{
    return pricing::accessCode("VELTOSERV", purpose, text::decodeDate(os::env().nowLocal()), 9);
}

class ScreenFitTest : public CabinetsPageTest
{
protected:
    // The dialog `name`, when it opens: shown as it opens (a dialog that places itself when
    // shown is placed), checked, `inside` done there, then closed with the button `close` (its
    // name or its text), or Escape when none is named.
    void expectOnScreen(const std::string &name, const char *close = nullptr,
                        std::function<void(QDialog &)> inside = {})
    {
        m_prompts.expectDialog(name, [this, name, close, inside](QDialog &d) {
            SCOPED_TRACE(name);
            if (!d.isVisible())
                d.show();
            EXPECT_EQ(unreachable(d), QStringList());
            ++m_walked;
            if (inside)
                inside(d);
            if (close)
                press(d, close);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            d.hide();
            return d.result();
        });
    }

    // The dealer clicks the tab of the page `caption`.
    static void showPage(QTabWidget *pages, const QString &caption)
    {
        QTabBar *bar = pages->tabBar();
        for (int page = 0; page < pages->count(); ++page)
            if (pages->tabText(page) == caption)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(pages->tabText(pages->currentIndex()), caption);
    }

    // The dealer clicks a button, scrolled into view first when it lies on a scroll area's page.
    static void press(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        if (QScrollArea *area = scrollAreaOf(button, button->window()))
            area->ensureWidgetVisible(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    static void press(QWidget &dialog, const QString &nameOrText)
    {
        auto *button = dialog.findChild<QAbstractButton *>(nameOrText);
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            if (!button && b->text() == nameOrText)
                button = b;
        press(button);
    }

    // The dealer right-clicks `view` at `at` and clicks `item` in the menu that opens.
    static void contextMenu(QAbstractScrollArea *view, QPoint at, const QString &item)
    {
        auto chosen = std::make_shared<bool>(false);
        QTimer::singleShot(0, view, [item, chosen] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction *a : menu->actions())
                if (a->text() == item) {
                    *chosen = true;
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        EXPECT_TRUE(*chosen) << item.toStdString();
    }

    // The dealer clicks a menu item; the work the menu queues when it opens is done.
    void click(QAction *item)
    {
        clickMenuItem(item);
        QCoreApplication::processEvents();
    }

    // Once the print preview shows: its controls on the screen, then closed with its button.
    void expectPreviewOnScreen()
    {
        auto *timer = new QTimer(MainForm);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle() == "Print Preview") {
                    timer->stop();
                    timer->deleteLater();
                    EXPECT_EQ(unreachable(*w), QStringList()) << "Print Preview";
                    ++m_previews;
                    QTest::mouseClick(w->findChild<QToolButton *>("close"), Qt::LeftButton);
                    return;
                }
        });
        timer->start();
    }

    int m_walked = 0; // dialogs checked
    int m_previews = 0;
};

} // namespace

// The dealer opens Setup: on each screen the dialog, its pages and its Ok, Cancel and Help
// buttons are on the screen, and the lowest Business control is reached by scrolling.
TEST_F(ScreenFitTest, SetupFitsTheScreenWithItsButtonsAndEveryFieldReachable)
{
    const QSize size = QApplication::primaryScreen()->size();
    ASSERT_TRUE(size == QSize(1024, 768) || size == QSize(1280, 1024) ||
                size == QSize(1600, 1000) || size == QSize(1920, 1080))
        << size.width() << "x" << size.height();
    startWorking();
    const QRect screen = screenRect();
    m_prompts.expectDialog("SetupDialog", [&](QDialog &d) {
        d.show();
        QCoreApplication::processEvents();
        auto &setup = static_cast<TSetupDialog &>(d);
        for (int page = 0; page < setup.PageControl->count(); ++page) {
            SCOPED_TRACE(setup.PageControl->tabText(page).toStdString());
            setup.PageControl->setCurrentIndex(page);
            QCoreApplication::processEvents();
            EXPECT_EQ(offScreen(d, d.geometry().topLeft(), d.size(), screen), QStringList());
        }
        // A window manager's title bar above it still leaves Ok, Cancel and Help on the screen
        // (scaled to the height of a wide screen, the dialog used to fill it).
        EXPECT_LE(d.frameGeometry().bottom() + 1 + 30, screen.height())
            << d.frameGeometry().height();
        setup.PageControl->setCurrentIndex(2); // "Business"
        QCoreApplication::processEvents();
        auto *area = qobject_cast<QScrollArea *>(setup.PageControl->currentWidget());
        EXPECT_NE(area, nullptr);
        if (area) {
            // The lowest control of the page, in view once the dealer scrolls to the end.
            QWidget *last = nullptr;
            for (QWidget *w : area->widget()->findChildren<QWidget *>())
                if (!w->isHidden() && w->focusPolicy() != Qt::NoFocus &&
                    (!last || w->mapTo(area->widget(), QPoint()).y() >
                                  last->mapTo(area->widget(), QPoint()).y()))
                    last = w;
            EXPECT_NE(last, nullptr);
            if (last) {
                QTest::keyClick(area->verticalScrollBar(), Qt::Key_End);
                QCoreApplication::processEvents();
                const QRect view = area->viewport()->rect();
                EXPECT_TRUE(
                    view.contains(QRect(last->mapTo(area->viewport(), QPoint()), last->size())))
                    << last->objectName().toStdString();
            }
        }
        QTest::mouseClick(setup.btnCancel, Qt::LeftButton);
        return d.result();
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "Setup1"));
    m_prompts.verify();
}

// Every dialog the program creates, sized for this screen as it opens: at its place, at least
// as large as its layout needs, with its controls laid out within the screen.
TEST_F(ScreenFitTest, EveryDialogOpensWithinTheScreen)
{
    startWorking();
    const QRect screen = screenRect();
    int dialogs = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (!dialog || dialog->objectName().startsWith("qt_"))
            continue;
        ++dialogs;
        SCOPED_TRACE(dialog->objectName().toStdString() + " \"" +
                     dialog->windowTitle().toStdString() + "\"");
        dialog->ensurePolished();
        if (QLayout *layout = dialog->layout())
            layout->activate();
        const QSize size = dialog->size().expandedTo(dialog->minimumSizeHint());
        EXPECT_EQ(offScreen(*dialog, dialog->pos(), size, screen), QStringList());
    }
    EXPECT_GT(dialogs, 20);
}

// The dealer's way through Setup, the menus and the Quotes and Customer pages: each dialog
// opened by its own menu item or button, with every control reachable on the screen.
TEST_F(ScreenFitTest, TheDialogsOfSetupTheMenusAndTheCustomerPageAreOnTheScreen)
{
    startWorking();
    addQuote("Lindqvist");

    expectOnScreen("SetupDialog", "btnCancel", [this](QDialog &d) {
        auto &setup = static_cast<TSetupDialog &>(d);
        showPage(setup.PageControl, "Settings");
        m_prompts.expectMessage(MessageKind::Information, "This password is the same");
        expectOnScreen("CustPassWord", "CancelBtn");
        press(setup.btnChangePassword);
        m_prompts.verify();

        showPage(setup.PageControl, "Business");
        expectOnScreen("ShipToViewer", "btnClose", [this](QDialog &viewer) {
            expectOnScreen("ShipToEditor", "CancelBtn");
            press(viewer, "btnNew");
        });
        press(setup.btnOtherAddresses);
        m_prompts.verify();

        // The administration panel, unlocked: its users grid and the client settings of a
        // user, then the two table viewers.
        showPage(setup.PageControl, "Administration");
        m_prompts.expectInput("Enter Password", accessCode("SetupUnLockAdmin"));
        press(setup.btnUnLockAdmin);
        ASSERT_TRUE(setup.pnlAdmin->isVisible());
        EXPECT_EQ(unreachable(d), QStringList()) << "administration unlocked";
        QTableWidget *users = setup.dbgUser;
        ASSERT_GT(users->rowCount(), 0);
        const QPoint row = users->visualItemRect(users->item(0, 0)).center();
        QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, row);
        Quote->pWriteToMasterClient("Oak", "CDefault", true);
        Quote->pWriteToMasterClient("SoftCloseHinges", "CDefault", false);
        expectOnScreen("dlgClient", "btnClose", [](QDialog &client) {
            // Every option's two values read whole ("YES" or "no"), not cut by the page.
            int shown = 0;
            for (QLabel *value : client.findChildren<QLabel *>(QRegularExpression("^c[du]"))) {
                shown += !value->text().isEmpty();
                EXPECT_GE(value->width(), value->sizeHint().width())
                    << value->objectName().toStdString() << " " << value->text().toStdString();
            }
            EXPECT_GE(shown, 4);
            auto *options = client.findChild<QScrollArea *>();
            ASSERT_NE(options, nullptr);
            EXPECT_LE(options->widget()->minimumSizeHint().width(), options->viewport()->width());
        });
        contextMenu(users, row, "View Current User's Client Settings");
        m_prompts.verify();
        m_prompts.expectInput("Enter Password", accessCode("SetupVersionInfo"));
        expectOnScreen("dlgVersion", "btnClose");
        press(setup.btnShowVersionInfo);
        m_prompts.verify();
        m_prompts.expectInput("Enter Password", accessCode("SetupDealerTable"));
        expectOnScreen("dlgVersion", "btnClose");
        press(setup.btnShowDealerTable);
        m_prompts.verify();

        expectOnScreen("dlgHelp");
        press(setup.HelpBtn);
        m_prompts.verify();
    });
    click(fixtures::child<QAction>(*MainForm, "Setup1"));
    m_prompts.verify();

    // The File menu's sets: each chooser opens and is cancelled.
    expectOnScreen("Save/Backup the Quotes");
    click(fixtures::child<QAction>(*MainForm, "mnBackupQuote"));
    expectOnScreen("Export the Current Quote");
    click(fixtures::child<QAction>(*MainForm, "mnExportQuote"));
    m_prompts.expectConfirm("DESTROYS", ui::Answer::Yes);
    expectOnScreen("Restore Files");
    click(fixtures::child<QAction>(*MainForm, "mnRestoreQuotes"));
    m_prompts.expectConfirm("APPENDS", ui::Answer::Yes);
    expectOnScreen("Restore Files");
    click(fixtures::child<QAction>(*MainForm, "RestoreAllQuotesInAppendMode"));
    expectOnScreen("Import Files");
    click(fixtures::child<QAction>(*MainForm, "mnImportQuote"));
    m_prompts.verify();

    expectOnScreen("Print Setup");
    click(fixtures::child<QAction>(*MainForm, "PrinterSetup"));
    expectOnScreen("dlgHelp");
    click(fixtures::child<QAction>(*MainForm, "mnHowToUseVP"));
    expectOnScreen("Aboutbox");
    click(fixtures::child<QAction>(*MainForm, "About1"));
    expectOnScreen("PasswordDlg");
    click(fixtures::child<QAction>(*MainForm, "RestoreRecordLock1"));
    m_prompts.verify();

    select(Quote->fGetQuoteNo());
    tab(pricing::PageIndex::Customer);
    expectOnScreen("CalForm");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->customer(), "InstallDateBtn"),
                      Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(m_walked, 18);
}

// The dealer's way through a quote's rooms, its cabinets and its printing: each dialog opened
// by its own menu item, popup menu item or button, with every control reachable on the screen.
TEST_F(ScreenFitTest, TheDialogsOfTheRoomsAndCabinetsPagesAndOfPrintingAreOnTheScreen)
{
    // The store's replacement reasons, so the reasons dialog shows all its groups.
    onCabinetsPage([this] { demo::writeQuoteReferenceRows(m_install.layout().quotes(), 46000); });
    addSendableCabinet();
    fixtures::ScratchDir out;
    QR->rbQuote.printer().setOutputFileName(
        QString::fromStdString((out.path() / "Q.pdf").string()));

    // The print options, the preview, the purchase-order review and the print dialog.
    expectOnScreen("Select Options", "Ok");
    expectPreviewOnScreen();
    click(fixtures::child<QAction>(*MainForm, "ViewCustQuote"));
    m_prompts.verify();
    EXPECT_EQ(m_previews, 1);
    expectOnScreen("Purchase Order Ship Review", "OK", [](QDialog &d) {
        auto *po = static_cast<QLineEdit *>(static_cast<TPoReview &>(d).editors.at("PONo"));
        po->setFocus();
        QTest::keyClicks(po, "PO-4471");
    });
    expectOnScreen("Print");
    click(fixtures::child<QAction>(*MainForm, "PrnPurchaseOrder"));
    m_prompts.verify();

    // The Rooms page: a second room added, the sizes of the parameter grid and of a
    // parameter's choices; then the first room again.
    tab(pricing::PageIndex::Rooms);
    QLineEdit *name = fixtures::child<QComboBox>(*MainForm->rooms(), "RoomAddBox")->lineEdit();
    fixtures::child<QComboBox>(*MainForm->rooms(), "RoomAddBox")->setFocus();
    QTest::keyClicks(name, "Pantry");
    m_prompts.expectMessage(MessageKind::Information, "Defaults have been selected for you.");
    QTest::mouseClick(fixtures::child<QPushButton>(*MainForm->rooms(), "AddRoomBtn"),
                      Qt::LeftButton);
    m_prompts.verify();
    QTableWidget *parms = fixtures::child<QTableWidget>(*MainForm->rooms(), "RoomParmGrid");
    const QPoint style = parms->visualItemRect(parms->item(1, 1)).center();
    QTest::mouseClick(parms->viewport(), Qt::LeftButton, {}, style);
    expectOnScreen("RoomsRowHeightAdjust", "btnOK");
    contextMenu(parms, style, "Adjust Grid Size");
    ASSERT_TRUE(fixtures::child<QListWidget>(*MainForm->rooms(), "ParmChoiceList")->isVisible());
    expectOnScreen("ParamChoiceAdjust", "btnOK");
    contextMenu(fixtures::child<QListWidget>(*MainForm->rooms(), "ParmChoiceList"), QPoint(5, 5),
                "Adjust Parameter Choices Size");
    m_prompts.verify();
    QTableWidget *rooms = fixtures::child<QTableWidget>(*MainForm->rooms(), "RoomNameGrid");
    QTest::mouseClick(rooms->viewport(), Qt::LeftButton, {},
                      rooms->visualItemRect(rooms->item(0, 1)).center());
    ASSERT_EQ(Quote->fGetRoomIdInteger(), 1);

    // The Cabinets page: the wall cabinet's modifications, moved to another room (and kept),
    // the add-ons, the search list's text size, the parts import.
    tab(pricing::PageIndex::Cabinets);
    // The help text opened from a cabinet dialog is scaled as the one of the window's Help
    // menu: the same place and size, not the unscaled 668 x 474.
    QRect menuHelp;
    m_prompts.expectDialog("dlgHelp", [&menuHelp](QDialog &d) {
        menuHelp = d.geometry();
        return int(QDialog::Accepted);
    });
    clickMenuItem(fixtures::child<QAction>(*MainForm, "mnHowToUseVP"));
    m_prompts.verify();
    EXPECT_NE(menuHelp.size(), QSize(668, 474));
    auto helpAsTheMenus = [this, &menuHelp](QDialog &dialog, const char *button) {
        m_prompts.expectDialog("dlgHelp", [&menuHelp](QDialog &d) {
            EXPECT_EQ(d.geometry(), menuHelp);
            return int(QDialog::Accepted);
        });
        press(dialog, button);
    };
    QTableWidget *grid = find<QTableWidget>("CabinetGrid");
    const QPoint wall = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, wall);
    expectOnScreen("ModsDialog", "DoneBtn", [&](QDialog &d) { helpAsTheMenus(d, "HelpBtn"); });
    QTest::mouseClick(find<QPushButton>("CabModifyBtn"), Qt::LeftButton);
    m_prompts.verify();
    expectOnScreen("SelectARoom", "CancelBtn");
    rightClick(grid, wall);
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnuMoveCabinettoaDifferentRoom"));
    m_prompts.verify();
    expectOnScreen("dlgAddOns", "btnDone", [&](QDialog &d) { helpAsTheMenus(d, "btnHelp"); });
    QTest::mouseClick(find<QPushButton>("btnAddOns"), Qt::LeftButton);
    m_prompts.verify();
    clickFindCabinet();
    expectOnScreen("dlgAdjCabTextSize", "Ok");
    ASSERT_GT(find<QListWidget>("lstSearch")->count(), 0);
    rightClick(find<QListWidget>("lstSearch"), at(find<QListWidget>("lstSearch")->item(0)));
    choose(find<QMenu>("ListSearchPopupMenu"), find<QAction>("SearchAdjust"));
    m_prompts.verify();
    clickFindCabinet();
    expectOnScreen("CSV Import Files");
    rightClick(grid, wall);
    choose(find<QMenu>("CabSelectedPopupMenu"), find<QAction>("pmnImportCSV"));
    m_prompts.verify();

    // Parts sized by the dealer: a new door (cancelled, so not added), a metal insert's door
    // and glass, then its size.
    expectOnScreen("dlgDimensions", "CancelBtn");
    doubleClick(part("Doors & Drawer Fronts", "Loose Doors", "CDOOR"));
    m_prompts.verify();
    ASSERT_TRUE(Catalog->FindPart("MTLIN"));
    Quote->pQuoteAppendCabinet("MTLIN", 0);
    Quote->pAppendDimensions(150, 200, 1400);
    MainForm->cabinets()->pRefreshCabinetGrid();
    expectOnScreen("dlgMtlDoorInsert", "OKBtn", [](QDialog &d) {
        pick(fixtures::child<QComboBox>(d, "cbMtlDoor"), "BRZ");
        pick(fixtures::child<QComboBox>(d, "cbMtlDoorInsert"), "Clear Glass");
    });
    expectOnScreen("dlgDimensions", "CancelBtn");
    QTest::mouseClick(find<QPushButton>("btnModifyCustomOrderedDoors"), Qt::LeftButton);
    m_prompts.verify();

    // A replacement order: the reasons of its parts.
    Quote->Headers.edit();
    Quote->Headers.field("Replacement").set(true);
    Quote->Headers.post();
    tab(pricing::PageIndex::Quotes);
    tab(pricing::PageIndex::Cabinets);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, wall);
    expectOnScreen("dlgReplace", "btnExit");
    QTest::mouseClick(find<QPushButton>("btnERD"), Qt::LeftButton);
    m_prompts.verify();
    EXPECT_EQ(m_walked, 14);
}

// At the start, where logons are required and the store's drive is asked for: the logon and
// the drive choice, met as the dealer accepts the disclaimer.
TEST_F(ScreenFitTest, TheLogonAndTheDriveChoiceAreOnTheScreen)
{
    setVersionRow("LogonRequired", "True");
    m_install.build();
    start();
    Quote->pSetDealerID("SALES1", "ANNA", "WS1"); // password: the id
    Quote->Dealer.edit();
    Quote->Dealer.field("AskDisk").set(true);
    Quote->Dealer.post();
    expectOnScreen("dlgLogon", "OKBtn", [](QDialog &d) {
        auto &logon = static_cast<TdlgLogon &>(d);
        type(logon.UserName, "anna");
        type(logon.Password, "sales1");
    });
    expectOnScreen("dlgDrivePrompt", "HardDriveBtn");
    doubleClickDisclaimer();
    m_prompts.verify();
    EXPECT_EQ(m_walked, 2);
    EXPECT_TRUE(state().DisclaimerAccepted);
}
