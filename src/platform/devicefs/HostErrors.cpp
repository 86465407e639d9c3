// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostErrors.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {

ErrorKind KindOf(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
        return ErrorKind::NotFound;
    case EEXIST:
        return ErrorKind::AlreadyExists;
    case ENOTEMPTY:
        return ErrorKind::NotEmpty;
    case ENOTDIR:
        return ErrorKind::NotAFolder;
    case EISDIR:
        return ErrorKind::NotAFile;
    case ENOSPC:
    case EDQUOT:
        return ErrorKind::NoSpace;
    case EROFS:
    case EPERM:
    case EACCES:
        return ErrorKind::ReadOnly;
    case ENAMETOOLONG:
    case EXDEV:
    case ELOOP:
        return ErrorKind::BadName;
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        return ErrorKind::Unsupported;
    default:
        return ErrorKind::Io;
    }
}

}  // namespace

Error HostError(int errnoValue, const QString& what)
{
    return Error{KindOf(errnoValue), what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errnoValue))};
}

Error MakeError(ErrorKind kind, const QString& message)
{
    return Error{kind, message};
}

Error IsAFolder(const QString& shownName)
{
    return MakeError(ErrorKind::NotAFile, QCoreApplication::translate("DeviceFiles", "\"%1\" is a folder").arg(shownName));
}

Error IsNotAFolder(const QString& shownName)
{
    return MakeError(ErrorKind::NotAFolder, QCoreApplication::translate("DeviceFiles", "\"%1\" is not a folder").arg(shownName));
}

Error IsNotAFile(const QString& shownName)
{
    return MakeError(ErrorKind::NotAFile, QCoreApplication::translate("DeviceFiles", "\"%1\" is not a file").arg(shownName));
}

Error IsReadOnly(const QString& shownName)
{
    return MakeError(ErrorKind::ReadOnly, QCoreApplication::translate("DeviceFiles", "\"%1\" is read-only").arg(shownName));
}

Error NoLongerTheFile(const QString& shownName)
{
    return MakeError(ErrorKind::Changed, QCoreApplication::translate("DeviceFiles", "\"%1\" is no longer the file it was").arg(shownName));
}
