// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/WindowAccelerators.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

WindowAccelerators::WindowAccelerators(QWidget& window) : QObject(&window), m_window(window) {}

void WindowAccelerators::Watch(QWidget& control)
{
    control.installEventFilter(this);
}

bool WindowAccelerators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsAccelerator(*key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Not claimed by the control: the window's shortcut runs.
        key->ignore();
        return true;
    }
    // The key press of an accelerator arrives only when its command is greyed: it does nothing.
    key->accept();
    return true;
}

bool WindowAccelerators::IsAccelerator(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction*> actions = m_window.findChildren<QAction*>();
    for (const QAction* action : actions) {
        if (action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}
