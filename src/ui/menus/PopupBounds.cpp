// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menus/PopupBounds.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

enum class Placement { AtPoint, AboveBar, SubMenu };

// Places its menu when it shows; a child of the menu, so it goes with it.
class MenuPlacer : public QObject {
public:
    MenuPlacer(QMenu& menu, QWidget& anchor, Placement placement, QMenu* parentMenu)
        : QObject(&menu), m_menu(menu), m_anchor(&anchor), m_placement(placement), m_parentMenu(parentMenu)
    {
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_menu && event->type() == QEvent::Show && m_anchor)
            m_menu.move(Placed().topLeft());
        return false;
    }

private:
    QRect Placed() const
    {
        const QRect bounds = WindowBounds(*m_anchor);
        QRect popup = m_menu.geometry();
        switch (m_placement) {
        case Placement::AtPoint:
            break;
        case Placement::AboveBar:
            popup.moveBottom(m_anchor->mapToGlobal(QPoint(0, 0)).y() - 1);
            break;
        case Placement::SubMenu:
            if (m_parentMenu && popup.right() > bounds.right())
                popup.moveRight(m_parentMenu->geometry().left() - 1);
            break;
        }
        return ShiftedInside(popup, bounds);
    }

    QMenu& m_menu;
    QPointer<QWidget> m_anchor;
    Placement m_placement;
    QPointer<QMenu> m_parentMenu;
};

void KeepInside(QMenu& menu, QWidget& anchor, Placement placement, QMenu* parentMenu)
{
    new MenuPlacer(menu, anchor, placement, parentMenu);
    for (QAction* action : menu.actions()) {
        if (QMenu* subMenu = action->menu())
            KeepInside(*subMenu, anchor, Placement::SubMenu, &menu);
    }
}

}  // namespace

QRect WindowBounds(const QWidget& control)
{
    const QWidget* window = control.window();
    return QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
}

QRect ShiftedInside(QRect popup, const QRect& bounds)
{
    popup.moveLeft(std::max(std::min(popup.left(), bounds.right() - popup.width() + 1), bounds.left()));
    popup.moveTop(std::max(std::min(popup.top(), bounds.bottom() - popup.height() + 1), bounds.top()));
    return popup;
}

void KeepMenuInsideWindow(QMenu& menu, QWidget& anchor, MenuOpening opening)
{
    KeepInside(menu, anchor, opening == MenuOpening::AboveBar ? Placement::AboveBar : Placement::AtPoint, nullptr);
}
