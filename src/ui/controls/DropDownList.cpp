// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/DropDownList.h"

#include "ui/menus/PopupBounds.h"

#include <QAbstractItemView>

#include <algorithm>

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // A list below the box, not the menu over it that some styles open with every line.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void DropDownList::showPopup()
{
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup == window())
        return;
    const QRect bounds = WindowBounds(*this);
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const int wanted = m_droppedHeight > height() ? m_droppedHeight - height() : popup->height();
    const int below = bounds.bottom() - box.bottom();
    const int above = box.top() - bounds.top();
    const bool openBelow = below >= std::min(wanted, above);
    const int listHeight = std::min(wanted, openBelow ? below : above);
    QRect list(box.left(), openBelow ? box.bottom() + 1 : box.top() - listHeight, box.width(), listHeight);
    popup->setGeometry(ShiftedInside(list, bounds));
    view()->scrollTo(view()->currentIndex());
}
