#pragma once

// TQuoteBook: the main window's notebook. It tells a page change the dealer made (a click on
// a tab, Ctrl+Tab, Ctrl+PgDn and their reverses, the arrow keys on the focused tab bar, the
// wheel over it) from one the program makes, so that every change the dealer makes gets the
// checks of a tab click whatever way it came. The leave check of a dealer's change runs before
// the page is switched, so a refused change never shows the page it aimed at.

#include <QTabWidget>

#include <functional>

class TQuoteBook : public QTabWidget
{
    Q_OBJECT

public:
    explicit TQuoteBook(QWidget *parent = nullptr);

    // True while an event of the dealer's is being handled by the notebook or its tab bar.
    bool changeByDealer() const { return m_dealerEvents > 0; }

    // Asked before a dealer's change to another page (its index); false refuses the change.
    std::function<bool(int target)> mayTurnTo;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Bar;
    friend class Bar;
    // The next enabled, visible page `step` away from the current one (round the end when
    // `wrap`), -1 for none.
    int pageAfter(int step, bool wrap) const;
    // Turns to `page` as the dealer's change, after the leave check.
    void turnTo(int page);
    // Whether the dealer's change to `page` may go ahead (no change always may).
    bool allowed(int page) const;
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
