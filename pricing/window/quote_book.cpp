/*
 * A tab bar subclass and the notebook's own key handler catch each way the dealer turns pages.
 * Each works out the target page first, asks allowed(), which consults mayTurnTo, and then either
 * swallows the event or runs the default Qt handling inside asDealer, so changeByDealer() is true
 * while the page switches. pageAfter() finds the enabled, visible neighbour the keys and the wheel
 * aim at.
 */
#include "pricing/window/quote_book.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>
#include <cstdlib>

class TQuoteBook::Bar : public QTabBar
{
public:
    explicit Bar(TQuoteBook *book) : QTabBar(book), m_book(book) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A left click on a refused tab is accepted and dropped, so QTabBar never selects it;
        // tabAt gives -1 off any tab, which allowed() lets through.
        if (event->button() == Qt::LeftButton &&
            !m_book->allowed(tabAt(event->position().toPoint()))) {
            event->accept();
            return;
        }
        m_book->asDealer([&] { QTabBar::mousePressEvent(event); });
    }
    void wheelEvent(QWheelEvent *event) override
    {
        const QPoint d = event->angleDelta();
        // The axis that moved more decides: a positive delta is checked against the page before, a
        // negative one against the page after, without wrapping.
        const int delta = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
        if (delta != 0 && !m_book->allowed(m_book->pageAfter(delta > 0 ? -1 : 1, false))) {
            event->accept();
            return;
        }
        m_book->asDealer([&] { QTabBar::wheelEvent(event); });
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        int step = 0;
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up)
            step = -1;
        else if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down)
            step = 1;
        if (step != 0) {
            // Arrow keys never wrap: on the first or last page pageAfter gives -1, turnTo does
            // nothing, and the event is still accepted.
            m_book->turnTo(m_book->pageAfter(step, false));
            event->accept();
            return;
        }
        m_book->asDealer([&] { QTabBar::keyPressEvent(event); });
    }

private:
    TQuoteBook *m_book;
};

TQuoteBook::TQuoteBook(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new Bar(this));
}

void TQuoteBook::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (ctrl && (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Tab))
        step = 1;
    else if (ctrl && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_Backtab))
        step = -1;
    if (step != 0) {
        // Ctrl+Tab and Ctrl+PgDn turn to the next enabled page, round the end.
        turnTo(pageAfter(step, true));
        event->accept();
        return;
    }
    asDealer([&] { QTabWidget::keyPressEvent(event); });
}

int TQuoteBook::pageAfter(int step, bool wrap) const
{
    const int n = count();
    for (int i = 1; i < n; ++i) {
        const int raw = currentIndex() + step * i;
        if (!wrap && (raw < 0 || raw >= n))
            return -1;
        // Brings raw back into 0..n-1 when wrapping: with n = 5, current page 0 and step -1, raw
        // -1 gives page 4.
        const int page = (raw % n + n) % n;
        if (isTabEnabled(page) && isTabVisible(page))
            return page;
    }
    return -1;
}

bool TQuoteBook::allowed(int page) const
{
    // No target, the current page or a disabled tab is no change the check could refuse; with
    // mayTurnTo unset every change passes.
    if (page < 0 || page == currentIndex() || !isTabEnabled(page))
        return true;
    return !mayTurnTo || mayTurnTo(page);
}

void TQuoteBook::turnTo(int page)
{
    if (page < 0 || page == currentIndex() || !allowed(page))
        return;
    asDealer([&] { setCurrentIndex(page); });
}
