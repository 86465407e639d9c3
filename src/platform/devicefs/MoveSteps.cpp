// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/MoveSteps.h"

#include "platform/devicefs/CopyFileContent.h"
#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/FreshStatus.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/devicefs/LinuxOpenFolder.h"
#include "platform/devicefs/RenameNoReplace.h"
#include "platform/devicefs/TakenAside.h"
#include "platform/devicefs/UniqueFd.h"
#include "platform/Try.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace {

// The mount an entry is on: a rename never leaves one. nullopt where the host cannot tell.
std::optional<quint64> MountOf(int folder, const char* name, int flags)
{
    struct statx status;
    if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) != 0
        || (status.stx_mask & STATX_MNT_ID) == 0)
        return std::nullopt;
    return status.stx_mnt_id;
}

bool OnOneMount(const HostEntry& from, const HostEntry& to)
{
    const std::optional<quint64> source = MountOf(from.folder.Get(), from.name.constData(), 0);
    const std::optional<quint64> destination = MountOf(to.folder.Get(), "", AT_EMPTY_PATH);
    return source && destination && *source == *destination;
}

// An open folder keeps its device and inode: what the kernel holds of them is enough, and
// asks a share nothing.
bool IsOneFolder(int a, int b)
{
    struct statx sa, sb;
    const int flags = AT_EMPTY_PATH | AT_STATX_DONT_SYNC;
    return ::statx(a, "", flags, STATX_INO, &sa) == 0 && ::statx(b, "", flags, STATX_INO, &sb) == 0
           && sa.stx_dev_major == sb.stx_dev_major && sa.stx_dev_minor == sb.stx_dev_minor && sa.stx_ino == sb.stx_ino;
}

Status RenameOver(int fromFolder, const QByteArray& fromName, const HostEntry& to)
{
    TRY_HOST(::renameat(fromFolder, fromName.constData(), to.folder.Get(), to.name.constData()),
             QCoreApplication::translate("DeviceFiles", "Cannot replace \"%1\"").arg(DeviceNames::Shown(to.name)));
    return {};
}

// What failed is the flush alone: the change itself is made, as the disk now shows.
Error NotOnMedium(int err)
{
    Error error = HostError(err, QCoreApplication::translate("DeviceFiles", "Cannot write the folder's changes to the medium"));
    error.kind = ErrorKind::NotOnMedium;
    return error;
}

}  // namespace

// A host that has no such flush for a folder (EINVAL) keeps its entries as well as it can.
Status FlushFolder(int folder)
{
    const UniqueFd readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid())
        return NotOnMedium(errno);
    if (::fsync(readable.Get()) != 0 && errno != EINVAL)
        return NotOnMedium(errno);
    return {};
}

// The new name first: should the second flush fail, the entry is kept under the new name, or
// under both, never under neither.
Status FlushRenamed(int fromFolder, int toFolder)
{
    TRY(FlushFolder(toFolder));
    if (IsOneFolder(fromFolder, toFolder))
        return {};
    return FlushFolder(fromFolder);
}

Expected<MoveRename> RenameMovedFile(const HostEntry& from, const struct stat& opened, const HostEntry& to,
                                     const CopyRequest& request)
{
    if (!OnOneMount(from, to))
        return MoveRename::CopyInstead;
    if (request.progress)
        request.progress(opened.st_size, opened.st_size);
    if (CopyCancelRequested(request))
        return CopyCancelled();
    // Taken out of its name first and judged under a private one, where no other program
    // writes: renamed by its name, the entry moved could be another program's, saved or
    // swapped there after the look-up, while the file judged stayed, to be deleted later as
    // the moved source. What is moved is then the file the person picked, or nothing.
    const int folder = from.folder.Get();
    const Expected<QByteArray> held = TakeAside(folder, from.name);
    if (!held)
        return MoveRename::CopyInstead;
    struct stat now;
    if (StatNow(folder, held.value().constData(), 0, now) != 0 || IdentityOf(now) != IdentityOf(opened)) {
        static_cast<void>(PutBack(folder, held.value(), from.name));
        return MoveRename::CopyInstead;
    }
    const Status renamed = to.exists ? RenameOver(folder, held.value(), to)
                                     : RenameNoReplace(folder, held.value(), to.folder.Get(), to.name, EntryKind::File, Owner::Korvel);
    // Only a taken name ends the move; any other refusal (permissions, a busy or read-only
    // entry, a host that cannot rename here) leaves the copy, which needs none of that.
    if (!renamed) {
        static_cast<void>(PutBack(folder, held.value(), from.name));
        return renamed.error().kind == ErrorKind::AlreadyExists ? Expected<MoveRename>(renamed.error())
                                                                : MoveRename::CopyInstead;
    }
    TRY(FlushRenamed(from.folder.Get(), to.folder.Get()));
    return MoveRename::Renamed;
}

Status RemoveCopiedSource(const HostEntry& from, const FileIdentity& copied)
{
    struct stat own;
    TRY_HOST(::fstatat(from.folder.Get(), from.name.constData(), &own, AT_SYMLINK_NOFOLLOW),
             QCoreApplication::translate("DeviceFiles", "Cannot delete \"%1\"").arg(DeviceNames::Shown(from.name)));
    if (IdentityOf(own) != copied)
        return NoLongerTheFile(DeviceNames::Shown(from.name));
    return UnlinkFileEntry(from.folder.Get(), from.name, own);
}
