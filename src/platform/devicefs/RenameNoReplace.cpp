#include "platform/devicefs/RenameNoReplace.h"

#include "platform/devicefs/HostErrors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace {

Error RenameError(int err, const QByteArray& fromName)
{
    return HostError(err, QStringLiteral("Cannot rename \"%1\"").arg(QString::fromUtf8(fromName)));
}

Status MoveFileByLink(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    if (::linkat(fromFolder, fromName.constData(), toFolder, toName.constData(), 0) != 0)
        return RenameError(errno, fromName);
    if (::unlinkat(fromFolder, fromName.constData(), 0) != 0) {
        const int err = errno;
        ::unlinkat(toFolder, toName.constData(), 0);
        return RenameError(err, fromName);
    }
    return {};
}

Status MoveFolderOntoReserved(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    if (::mkdirat(toFolder, toName.constData(), 0700) != 0)
        return RenameError(errno, fromName);
    if (::renameat(fromFolder, fromName.constData(), toFolder, toName.constData()) != 0) {
        const int err = errno;
        ::unlinkat(toFolder, toName.constData(), AT_REMOVEDIR);
        return RenameError(err, fromName);
    }
    return {};
}

}  // namespace

Status RenameNoReplace(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName,
                       EntryKind kind)
{
    if (::renameat2(fromFolder, fromName.constData(), toFolder, toName.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
        return RenameError(err, fromName);
    if (kind == EntryKind::Folder)
        return MoveFolderOntoReserved(fromFolder, fromName, toFolder, toName);
    return MoveFileByLink(fromFolder, fromName, toFolder, toName);
}
