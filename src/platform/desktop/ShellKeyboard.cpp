// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/ShellKeyboard.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QString>

namespace {

const QString kService = QStringLiteral("sm.puri.OSK0");
const QString kPath = QStringLiteral("/sm/puri/OSK0");

}  // namespace

bool ShellKeyboard::IsThere()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

void ShellKeyboard::SetVisible(bool visible)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("SetVisible"));
    call << visible;
    QDBusConnection::sessionBus().send(call);
}
