// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/ContextMenuRunner.h"

#include "ui/menus/MenuBuilder.h"
#include "ui/menus/PopupBounds.h"

#include <QMenu>

std::optional<int> RunContextMenu(const std::vector<MenuNode>& entries, QPoint screenPoint, QWidget* owner)
{
    std::optional<int> chosen;
    QMenu menu(owner);
    AddMenuNodes(menu, entries, [&chosen](int id) { chosen = id; });
    if (owner)
        KeepMenuInsideWindow(menu, *owner, MenuOpening::AtPoint);
    menu.exec(screenPoint);
    return chosen;
}
