/*
 * Sends the default handling of every mouse press, wheel turn and key press on the tab bar, and
 * every key press on the notebook, through asDealer, so changeByDealer() is true while any page
 * change they cause runs. Ctrl+PgDn and Ctrl+PgUp are handled here instead, turning to the next
 * enabled, visible page.
 */
#include "pricing/quote_book.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

class TQuoteBook::Bar : public QTabBar
{
public:
    explicit Bar(TQuoteBook *book) : QTabBar(book), m_book(book) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_book->asDealer([&] { QTabBar::mousePressEvent(event); });
    }
    void wheelEvent(QWheelEvent *event) override
    {
        m_book->asDealer([&] { QTabBar::wheelEvent(event); });
    }
    void keyPressEvent(QKeyEvent *event) override
    {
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
    const bool pageKey = event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp;
    if (pageKey && (event->modifiers() & Qt::ControlModifier)) {
        asDealer([&] { turnPage(event->key() == Qt::Key_PageDown ? 1 : -1); });
        event->accept();
        return;
    }
    asDealer([&] { QTabWidget::keyPressEvent(event); });
}

void TQuoteBook::turnPage(int step)
{
    // Ctrl+PgDn and Ctrl+PgUp turn to the next enabled page as Ctrl+Tab does, round the end.
    const int n = count();
    for (int i = 1; i < n; ++i) {
        // Adding n keeps the remainder in range when the step is negative: with five pages, page 0
        // current and step -1, ((0 - 1) % 5 + 5) % 5 gives 4.
        const int page = ((currentIndex() + step * i) % n + n) % n;
        if (isTabEnabled(page) && isTabVisible(page)) {
            setCurrentIndex(page);
            return;
        }
    }
}
