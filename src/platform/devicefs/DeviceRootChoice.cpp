// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/DeviceRootChoice.h"

#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/RenameNoReplace.h"
#include "platform/devicefs/StockLayout.h"
#include "platform/Try.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>

#include <span>

namespace {

QString HostRelative(const QString& devicePath)
{
    return devicePath.mid(1).replace(u'\\', u'/');
}

// Lays the stock device out beside its final place and moves it there in one step, so
// that a device is never left half made; another Korvel that got there first wins.
Status LayOutStockDevice(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot create the folder \"%1\".").arg(parent));
    QTemporaryDir staging(parent + QStringLiteral("/.device-XXXXXX"));
    if (!staging.isValid())
        return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot lay out a device in \"%1\".").arg(parent));
    QDir stagingDir(staging.path());
    for (const StockFolder& stock : StockLayout())
        if (!stagingDir.mkpath(HostRelative(stock.devicePath)))
            return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot lay out a device in \"%1\".").arg(parent));
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                              | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                              | QFile::ExeOther);
    const Status moved = RenameNoReplace(AT_FDCWD, QFile::encodeName(staging.path()), AT_FDCWD,
                                         QFile::encodeName(folder), EntryKind::Folder);
    if (moved) {
        staging.setAutoRemove(false);
        return {};
    }
    if (moved.error().kind == ErrorKind::AlreadyExists || moved.error().kind == ErrorKind::NotEmpty)
        return {};
    return MakeError(moved.error().kind,
                     QCoreApplication::translate("DeviceFiles", "Cannot create the device \"%1\": %2").arg(folder, moved.error().message));
}

}  // namespace

Expected<QByteArray> ChooseDeviceRootFolder(const QByteArray& optionValue)
{
    if (!optionValue.isEmpty())
        return optionValue;
    const QByteArray fromEnvironment = qgetenv("KORVEL_DEVICE_ROOT");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return MakeError(ErrorKind::NotFound,
                         QCoreApplication::translate("DeviceFiles", "No device root was given, and there is no data folder to keep one in."));
    const QString folder = data + QStringLiteral("/korvel/device");
    if (QFileInfo(folder).exists())
        return QFile::encodeName(folder);
    TRY(LayOutStockDevice(folder));
    return QFile::encodeName(folder);
}
