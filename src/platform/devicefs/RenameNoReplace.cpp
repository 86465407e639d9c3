// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/RenameNoReplace.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/FreshStatus.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/TakenAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>

namespace {

QString CannotRename(const QByteArray& fromName)
{
    return QCoreApplication::translate("DeviceFiles", "Cannot rename \"%1\"").arg(DeviceNames::Shown(fromName));
}

Error RenameError(int err, const QByteArray& fromName)
{
    return HostError(err, CannotRename(fromName));
}

// Hosts without hard links (FAT, exFAT) refuse the link with one of these.
bool LinksUnsupported(int err)
{
    return err == EPERM || err == ENOSYS || err == EOPNOTSUPP || err == EMLINK;
}

// The destination name is first claimed by an exclusive create, then the file takes the
// place of that empty claim: nobody else's file can be where it lands.
Status MoveFileOntoReserved(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    const int claim = TRY_HOST(::openat(toFolder, toName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600),
                               CannotRename(fromName));
    ::close(claim);
    if (::renameat(fromFolder, fromName.constData(), toFolder, toName.constData()) != 0) {
        const int err = errno;
        ::unlinkat(toFolder, toName.constData(), 0);
        return RenameError(err, fromName);
    }
    return {};
}

// Either name may be saved over by another program between the link and the unlink, so each
// goes only while it still names the file linked. A name of Korvel's own is written by no
// other program: it goes at once.
Status MoveFileByLink(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName, Owner owner)
{
    struct stat before {};
    if (owner == Owner::Anyone) {
        if (const int failed = StatNow(fromFolder, fromName.constData(), 0, before); failed != 0)
            return RenameError(failed, fromName);
    }
    if (::linkat(fromFolder, fromName.constData(), toFolder, toName.constData(), 0) != 0) {
        const int err = errno;
        if (LinksUnsupported(err))
            return MoveFileOntoReserved(fromFolder, fromName, toFolder, toName);
        return RenameError(err, fromName);
    }
    struct stat linked;
    TRY_HOST(::fstatat(toFolder, toName.constData(), &linked, AT_SYMLINK_NOFOLLOW), CannotRename(fromName));
    Status unlinked;
    if (owner == Owner::Korvel) {
        if (::unlinkat(fromFolder, fromName.constData(), 0) != 0)
            unlinked = RenameError(errno, fromName);
    } else {
        // sshfs makes its inode numbers up per name, so the new name's is never the old one's,
        // and judged by it the old name would never go (it was put back, linked anew and
        // judged again, until the stack ran out): there the old name is judged by what it
        // held before the link.
        unlinked = UnlinkIfStill(fromFolder, fromName, linked.st_ino == before.st_ino ? linked : before);
    }
    // A new version saved under the old name stays there, as after a rename.
    if (unlinked || unlinked.error().kind == ErrorKind::Changed || unlinked.error().kind == ErrorKind::Kept)
        return {};
    static_cast<void>(UnlinkIfStill(toFolder, toName, linked));
    return MakeError(unlinked.error().kind, unlinked.error().message);
}

Status MoveFolderOntoReserved(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName)
{
    TRY_HOST(::mkdirat(toFolder, toName.constData(), 0700), CannotRename(fromName));
    // FAT through fusefat refuses this (EPERM), and that refusal stands: its plain rename of a
    // folder loses what the folder holds.
    if (::renameat(fromFolder, fromName.constData(), toFolder, toName.constData()) != 0) {
        const int err = errno;
        ::unlinkat(toFolder, toName.constData(), AT_REMOVEDIR);
        return RenameError(err, fromName);
    }
    return {};
}

}  // namespace

Status RenameNoReplace(int fromFolder, const QByteArray& fromName, int toFolder, const QByteArray& toName,
                       EntryKind kind, Owner owner)
{
    if (::renameat2(fromFolder, fromName.constData(), toFolder, toName.constData(), RENAME_NOREPLACE) == 0)
        return {};
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
        return RenameError(err, fromName);
    if (kind == EntryKind::Folder)
        return MoveFolderOntoReserved(fromFolder, fromName, toFolder, toName);
    return MoveFileByLink(fromFolder, fromName, toFolder, toName, owner);
}
