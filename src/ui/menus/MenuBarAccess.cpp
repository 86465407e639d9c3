// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/MenuBarAccess.h"

#include "ui/menus/MenuBuilder.h"
#include "ui/menus/Mnemonic.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* ActionAt(const QList<QAction*>& actions, int position)
{
    return position >= 0 && position < actions.size() ? actions[position] : nullptr;
}

QAction* FindIn(const QList<QAction*>& actions, int id)
{
    for (QAction* action : actions) {
        if (QMenu* popup = action->menu()) {
            if (QAction* found = FindIn(popup->actions(), id))
                return found;
        } else if (!action->isSeparator() && CommandIdOf(*action) == id) {
            return action;
        }
    }
    return nullptr;
}

void Describe(const QList<QAction*>& actions, const QString& positions, const QString& textPath,
              QList<MenuItemView>& out)
{
    for (int i = 0; i < actions.size(); ++i) {
        const QAction* action = actions[i];
        MenuItemView view;
        view.positions = positions.isEmpty() ? QString::number(i) : positions + u'/' + QString::number(i);
        const QString text = action->isSeparator() ? QStringLiteral("-") : WithoutMnemonic(action->text());
        view.textPath = textPath.isEmpty() ? text : textPath + u'/' + text;
        view.isSeparator = action->isSeparator();
        view.isPopup = action->menu() != nullptr;
        view.enabled = action->isEnabled();
        view.checkable = action->isCheckable();
        view.checked = action->isChecked();
        view.id = view.isSeparator || view.isPopup ? 0 : CommandIdOf(*action);
        view.shortcut = action->shortcut().toString(QKeySequence::PortableText);
        out.append(view);
        if (QMenu* popup = action->menu())
            Describe(popup->actions(), view.positions, view.textPath, out);
    }
}

}  // namespace

MenuBarAccess::MenuBarAccess(QMenuBar& bar) : m_bar(bar) {}

QMenu* MenuBarAccess::FindPopup(const QList<int>& positions) const
{
    QList<QAction*> actions = m_bar.actions();
    QMenu* popup = nullptr;
    for (int position : positions) {
        QAction* entry = ActionAt(actions, position);
        popup = entry ? entry->menu() : nullptr;
        if (!popup)
            return nullptr;
        actions = popup->actions();
    }
    return popup;
}

void MenuBarAccess::SetItemState(QMenu* popup, int position, ItemState state) const
{
    if (!popup)
        return;
    if (QAction* entry = ActionAt(popup->actions(), position))
        entry->setEnabled(state == ItemState::Enabled);
}

void MenuBarAccess::SetChecked(int id, CheckState state) const
{
    if (QAction* item = FindItem(id))
        item->setChecked(state == CheckState::Checked);
}

QAction* MenuBarAccess::FindItem(int id) const
{
    return FindIn(m_bar.actions(), id);
}

QList<MenuItemView> MenuBarAccess::Items() const
{
    QList<MenuItemView> out;
    Describe(m_bar.actions(), QString(), QString(), out);
    return out;
}
