#pragma once

// TQuoteBook: the main window's notebook. It tells a page change the dealer made (a click on
// a tab, Ctrl+Tab, Ctrl+PgDn and their reverses, the arrow keys on the focused tab bar, the
// wheel over it) from one the program makes, so that every change the dealer makes gets the
// checks of a tab click whatever way it came.

#include <QTabWidget>

class TQuoteBook : public QTabWidget
{
    Q_OBJECT

public:
    explicit TQuoteBook(QWidget *parent = nullptr);

    // True while an event of the dealer's is being handled by the notebook or its tab bar.
    bool changeByDealer() const { return m_dealerEvents > 0; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Bar;
    friend class Bar;
    void turnPage(int step);
    // Runs the default handling of a dealer's event with changeByDealer() true.
    template <typename F> void asDealer(F &&handle)
    {
        ++m_dealerEvents;
        struct Done
        {
            int &n;
            ~Done() { --n; }
        } done{m_dealerEvents};
        handle();
    }
    int m_dealerEvents = 0;
};
