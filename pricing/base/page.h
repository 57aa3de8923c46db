#pragma once

// A page of the main window's notebook: its widgets and their handlers, seeing the window only
// through the role interfaces it is handed. The window keeps the notebook's own rules and asks the
// page for its part: before the page is left, once it is shown and when the dealer clicks its tab.

#include "pricing/base/page_index.h"

#include <QWidget>

namespace pricing {

class Page : public QWidget
{
public:
    explicit Page(QWidget *parent = nullptr) : QWidget(parent) {}

    // Whether the page may be left, `allowed` being the window's own answer; a page's rules
    // come after the window's, so each may overrule it.
    virtual bool mayLeave(bool allowed) { return allowed; }
    // The notebook has turned to the page.
    virtual void aboutToShow() {}
    // The dealer has clicked the page's tab (also when it was shown already), after
    // aboutToShow and the window's own tab rules.
    virtual void tabClicked() {}
};

} // namespace pricing
