// The program's dialogs on a 1024 x 768 screen, the smallest a dealer runs: each opens on the
// screen with every control on it, or inside a scroll area that is.

#include "pricing/setup_dialog.h"
#include "tests/fixtures/quote_manager_fixture.h"

#include <QDialog>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using fixtures::QuoteManagerTest;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Whether `w` lies within a scroll area's page, where scrolling reaches it.
bool scrolled(const QWidget *w, const QWidget *dialog)
{
    for (const QWidget *p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (auto *area = qobject_cast<const QScrollArea *>(p); area && area->widget() &&
                                                                area->widget()->isAncestorOf(w))
            return true;
    return false;
}

// The names of the controls of `dialog`, placed at `at` with the size `size`, that would lie
// off `screen`; the dialog's own name when it does.
QStringList offScreen(const QDialog &dialog, QPoint at, QSize size, const QRect &screen)
{
    auto place = [](const QRect &r) {
        return QString(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList off;
    if (!screen.contains(QRect(at, size)))
        off << dialog.objectName() + place(QRect(at, size));
    for (const QWidget *w : dialog.findChildren<QWidget *>()) {
        // Pop-ups (a combo box's list) are windows of their own, placed when they open.
        if (w->window() != &dialog || !w->isVisibleTo(&dialog) || scrolled(w, &dialog))
            continue;
        const QRect r(at + w->mapTo(&dialog, QPoint(0, 0)), w->size());
        if (!screen.contains(r))
            off << w->objectName() + "(" + w->metaObject()->className() + ")" + place(r);
    }
    return off;
}

class ScreenFitTest : public QuoteManagerTest
{};

} // namespace

// The dealer opens Setup: at 1024 x 768 the dialog, its pages and its Ok, Cancel and Help
// buttons are on the screen, and the lowest Business control is reached by scrolling.
TEST_F(ScreenFitTest, SetupFitsTheScreenWithItsButtonsAndEveryFieldReachable)
{
    ASSERT_EQ(QApplication::primaryScreen()->size(), QSize(1024, 768));
    startWorking();
    const QRect screen = QApplication::primaryScreen()->geometry();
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
                EXPECT_TRUE(view.contains(QRect(last->mapTo(area->viewport(), QPoint()),
                                                last->size())))
                    << last->objectName().toStdString();
            }
        }
        QTest::mouseClick(setup.btnCancel, Qt::LeftButton);
        return d.result();
    });
    clickMenuItem(MainForm->Setup1);
    m_prompts.verify();
}

// Every dialog the program creates, sized for this screen as it opens: at its place, at least
// as large as its layout needs, with its controls laid out within the screen.
TEST_F(ScreenFitTest, EveryDialogOpensWithinTheScreen)
{
    startWorking();
    const QRect screen = QApplication::primaryScreen()->geometry();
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
