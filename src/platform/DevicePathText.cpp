// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DevicePathText.h"

QString LastNameOf(const QString& devicePath)
{
    return devicePath.mid(devicePath.lastIndexOf(u'\\') + 1);
}

QString FolderPartOf(const QString& devicePath)
{
    return devicePath.left(devicePath.lastIndexOf(u'\\') + 1);
}
