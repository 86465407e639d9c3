// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBarKey.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QWidget>

void OpenMenuBarOnF10(QMenuBar& bar, QWidget& window)
{
    auto* key = new QAction(&window);
    key->setShortcut(QKeySequence(Qt::Key_F10));
    key->setShortcutContext(Qt::WindowShortcut);
    window.addAction(key);
    QObject::connect(key, &QAction::triggered, &bar, [&bar] {
        const QList<QAction*> dropDowns = bar.actions();
        if (!dropDowns.isEmpty())
            bar.setActiveAction(dropDowns.first());
    });
}
