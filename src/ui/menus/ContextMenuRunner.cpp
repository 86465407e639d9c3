// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/ContextMenuRunner.h"

#include "ui/menus/MenuBuilder.h"
#include "ui/menus/PopupBounds.h"

#include <QAction>
#include <QMenu>

std::optional<int> RunContextMenu(const std::vector<MenuNode>& entries, QPoint screenPoint, QWidget* owner)
{
    std::optional<int> chosen;
    QMenu menu(owner);
    AddMenuNodes(menu, entries, [&chosen](int id) { chosen = id; });
    // The keys shown are the bar's, there to be learnt, also where a desktop hides keys in
    // context menus. While this menu is open they run nothing (Qt gives the shortcuts of a
    // popup that hangs from no bar no place to act); once it has closed the bar answers them.
    for (QAction* action : menu.actions())
        action->setShortcutVisibleInContextMenu(true);
    if (owner)
        KeepMenuInsideWindow(menu, *owner, MenuOpening::AtPoint);
    menu.exec(screenPoint);
    return chosen;
}
