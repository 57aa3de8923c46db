/*
 * Holds the workstation and owner window shared by each menu family, and turns table rows into
 * menu actions, each stored through its row's slot.
 */
#include "pricing/menus/menu_family.h"

#include "pricing/base/handler_guard.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace pricing {

MenuFamily::MenuFamily(Workstation &workstation, QWidget *owner)
    : QObject(owner), m_workstation(workstation), m_owner(owner)
{
}

void addMenuItems(QMenu *menu, std::span<const MenuItem> items, const QObject *context)
{
    for (const MenuItem &row : items) {
        // A null caption adds a separator and leaves no slot to fill.
        if (!row.caption) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(row.caption);
        action->setObjectName(row.name);
        // The enabling rule is kept as the action's int data.
        action->setData(int(row.enabling));
        if (!row.shown)
            action->setVisible(false);
        if (row.enabling == MenuEnabling::Never)
            action->setEnabled(false);
        connectGuarded(action, &QAction::triggered, context, row.handler);
        *row.item = action;
    }
}

} // namespace pricing
