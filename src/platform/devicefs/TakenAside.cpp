// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/TakenAside.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/FreshStatus.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/devicefs/HostLookup.h"
#include "platform/devicefs/PendingFileNames.h"
#include "platform/devicefs/RenameNoReplace.h"
#include "platform/Try.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include <QCoreApplication>

namespace {

constexpr qsizetype kLongestName = 255;
constexpr int kAttempts = 16;
constexpr int kMostKeptNames = 99;

QString Shown(const QByteArray& name)
{
    return DeviceNames::Shown(name);
}

Error CannotDelete(int err, const QByteArray& name)
{
    return HostError(err, QCoreApplication::translate("DeviceFiles", "Cannot delete \"%1\"").arg(Shown(name)));
}

bool NoReplaceUnsupported(int err)
{
    return err == EINVAL || err == ENOSYS || err == EOPNOTSUPP;
}

// Renames name to aside where the host has no no-replace rename: aside is first claimed by an
// exclusive create, so that the plain rename can only ever replace that empty claim. 0, or the
// errno of the step that failed.
int RenameOntoClaim(int folderFd, const QByteArray& name, const QByteArray& aside)
{
    const int claim = ::openat(folderFd, aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (claim < 0)
        return errno;
    ::close(claim);
    if (::renameat(folderFd, name.constData(), folderFd, aside.constData()) == 0)
        return 0;
    const int err = errno;
    ::unlinkat(folderFd, aside.constData(), 0);
    return err;
}

// Whether no entry of the folder has that name in any letter case. A name the device cannot
// spell is looked up as it stands.
bool IsFree(int folderFd, const QByteArray& name)
{
    QString deviceName;
    if (!DeviceNames::FromHost(name.constData(), name.size(), deviceName)) {
        struct stat st;
        return ::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    }
    const auto holder = FindHostName(folderFd, deviceName);
    return holder && !holder.value();
}

Status RenameHeld(int folderFd, const QByteArray& held, const QByteArray& name)
{
    struct stat st;
    const EntryKind kind = ::fstatat(folderFd, held.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
                               ? EntryKind::Folder
                               : EntryKind::File;
    return RenameNoReplace(folderFd, held, folderFd, name, kind, Owner::Korvel);
}

// The n-th name beside name that says it was kept, its start shortened between characters
// where the whole would be too long.
QByteArray KeptName(const QByteArray& name, int n)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool hasExtension = dot > 0 && name.size() - dot <= kLongestName / 2;
    const QByteArray extension = hasExtension ? name.mid(dot) : QByteArray();
    QByteArray stem = hasExtension ? name.left(dot) : name;
    const QByteArray mark = n == 1 ? QByteArray(" (kept)") : " (kept " + QByteArray::number(n) + ')';
    qsizetype room = kLongestName - mark.size() - extension.size();
    if (stem.size() > room) {
        while (room > 0 && (uchar(stem[room]) & 0xc0) == 0x80)
            --room;
        stem.truncate(room);
    }
    return stem + mark + extension;
}

}  // namespace

Expected<QByteArray> TakeAside(int folderFd, const QByteArray& name)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QByteArray aside = PendingFileNames::NewAside(name);
        int err = ::renameat2(folderFd, name.constData(), folderFd, aside.constData(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (NoReplaceUnsupported(err))
            err = RenameOntoClaim(folderFd, name, aside);
        if (err == 0)
            return aside;
        if (err != EEXIST)
            return CannotDelete(err, name);
    }
    return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot find a free temporary name"));
}


Expected<QByteArray> KeepBeside(int folderFd, const QByteArray& held, const QByteArray& name)
{
    for (int n = 1; n <= kMostKeptNames; ++n) {
        const QByteArray kept = KeptName(name, n);
        if (!IsFree(folderFd, kept))
            continue;
        const Status renamed = RenameHeld(folderFd, held, kept);
        if (renamed)
            return kept;
        if (renamed.error().kind != ErrorKind::AlreadyExists)
            return renamed.error();
    }
    return MakeError(ErrorKind::AlreadyExists,
                     QCoreApplication::translate("DeviceFiles", "No free name beside \"%1\"").arg(Shown(name)));
}

Expected<QByteArray> PutBack(int folderFd, const QByteArray& held, const QByteArray& name)
{
    // The name itself, not its case twins: a twin that stood beside it before it was taken
    // aside stands there still, and the file goes back where it was. A host blind to case
    // finds the twin by this name, and there the file stays beside it.
    struct stat st;
    if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        const Status renamed = RenameHeld(folderFd, held, name);
        if (renamed)
            return name;
        if (renamed.error().kind != ErrorKind::AlreadyExists)
            return renamed.error();
    }
    return KeepBeside(folderFd, held, name);
}

Status UnlinkIfStill(int folderFd, const QByteArray& name, const struct stat& own)
{
    const QByteArray aside = TRY(TakeAside(folderFd, name));
    // Asked of the file system itself: a share may still tell what it knew of the name before
    // a file was saved over it on the server.
    struct stat taken;
    if (const int failed = StatNow(folderFd, aside.constData(), 0, taken); failed != 0)
        return CannotDelete(failed, name);
    const bool same = IdentityOf(taken) == IdentityOf(own) && !S_ISDIR(taken.st_mode);
    int unlinkError = 0;
    if (same) {
        if (::unlinkat(folderFd, aside.constData(), 0) == 0)
            return {};
        unlinkError = errno;
    }
    const Expected<QByteArray> back = PutBack(folderFd, aside, name);
    if (!back)
        return MakeError(back.error().kind, QCoreApplication::translate("DeviceFiles", "\"%1\" could not be put back and is held as \"%2\"")
                                                .arg(Shown(name), Shown(aside)));
    if (back.value() != name)
        return MakeError(ErrorKind::Kept, QCoreApplication::translate("DeviceFiles", "\"%1\" changed while it was deleted; nothing was deleted, "
                                                                                     "and the version taken from its name is kept as \"%2\"")
                                              .arg(Shown(name), Shown(back.value())));
    if (unlinkError != 0)
        return CannotDelete(unlinkError, name);
    return NoLongerTheFile(Shown(name));
}
