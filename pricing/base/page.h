#pragma once

// A page of the main window's notebook: its widgets and their handlers, seeing the window only
// through pricing::Window. The window keeps the notebook's own rules and asks the page for
// its part: before the page is left, once it is shown and when the dealer clicks its tab.

#include "pricing/base/window.h"

#include <QWidget>

namespace pricing {

class Page : public QWidget
{
public:
    explicit Page(Window &window, QWidget *parent = nullptr) : QWidget(parent), m_window(window) {}

    // Whether the page may be left, `allowed` being the window's own answer; a page's rules
    // come after the window's, so each may overrule it.
    virtual bool mayLeave(bool allowed) { return allowed; }
    // The notebook has turned to the page.
    virtual void aboutToShow() {}
    // The dealer has clicked the page's tab (also when it was shown already), after
    // aboutToShow and the window's own tab rules.
    virtual void tabClicked() {}

protected:
    Window &window() const { return m_window; }

private:
    Window &m_window;
};

} // namespace pricing
