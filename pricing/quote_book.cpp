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
    asDealer([&] { QTabWidget::keyPressEvent(event); });
}
