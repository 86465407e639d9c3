// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostErrors.h"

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
