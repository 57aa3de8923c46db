#pragma once

// A family of the main window's menu items: the items' handlers and what they share, seeing
// the window only through the role interfaces it is handed. The window builds the menu bar from
// tables of MenuItem rows; a family gives the rows of its own items and keeps those items.

#include "pricing/base/workstation.h"

#include <QObject>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;

namespace pricing {

class MenuFamily : public QObject
{
public:
    // `owner` is the main window's widget: the family's parent and its dialogs'. Every family
    // works on the workstation; the other roles it uses it keeps itself.
    MenuFamily(Workstation &workstation, QWidget *owner);

protected:
    Workstation &workstation() const { return m_workstation; }
    MainServices &services() const { return m_workstation.services(); }
    MainState &state() const { return m_workstation.services().state; }
    QWidget *owner() const { return m_owner; }

private:
    Workstation &m_workstation;
    QWidget *m_owner;
};

// When a menu item may be chosen while its menu is enabled.
enum class MenuEnabling { Always, OnQuotesPage, Never };

// One row of a menu's table: where the item is kept, its object name and caption, the handler
// it triggers, when it may be chosen and whether it is shown. A row without a caption ({}) is
// a separator.
struct MenuItem
{
    QAction **item = nullptr;
    const char *name = nullptr;
    const char *caption = nullptr;
    std::function<void()> handler;
    MenuEnabling enabling = MenuEnabling::Always;
    bool shown = true;
};

// Adds the rows to `menu` in order; an item keeps its rule as its data. The handlers run
// guarded while `context` lives.
void addMenuItems(QMenu *menu, std::span<const MenuItem> items, const QObject *context);

} // namespace pricing
