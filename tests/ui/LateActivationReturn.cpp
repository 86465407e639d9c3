// SPDX-License-Identifier: GPL-3.0-or-later
#include "LateActivationReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

LateActivationReturn::LateActivationReturn(QWidget& owner) : m_owner(&owner)
{
    qApp->installEventFilter(this);
}

LateActivationReturn::~LateActivationReturn()
{
    qApp->removeEventFilter(this);
}

bool LateActivationReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched != m_owner && qobject_cast<QDialog*>(watched)) {
        QTimer::singleShot(0, m_owner, [owner = m_owner] {
            if (owner)
                owner->activateWindow();
        });
    }
    return QObject::eventFilter(watched, event);
}
