// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostEntryAccess.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/Try.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <variant>

#include <QCoreApplication>

Expected<HostEntry> LocateDevicePath(const DeviceRoot& root, const QString& path, MustExist mustExist,
                                     LinksOnPath links)
{
    auto entry = root.Locate(TRY(ParseDevicePath(path)), links);
    if (entry && mustExist == MustExist::Yes && !entry.value().exists)
        return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "\"%1\" does not exist").arg(path));
    return entry;
}

Expected<struct stat> StatEntry(const HostEntry& entry)
{
    if (entry.status)
        return *entry.status;
    struct stat st;
    const char* name = entry.IsRoot() ? "." : entry.name.constData();
    TRY_HOST(::fstatat(entry.folder.Get(), name, &st, AT_SYMLINK_NOFOLLOW),
             QCoreApplication::translate("DeviceFiles", "Cannot read the status of \"%1\"").arg(DeviceNames::Shown(entry.name)));
    return st;
}

std::optional<struct stat> StatTarget(const DeviceRoot& root, const HostEntry& entry, const struct stat& own)
{
    if (!S_ISLNK(own.st_mode))
        return own;
    auto target = root.OpenEntry(entry, FollowLink::Yes);
    struct stat st;
    if (!target || ::fstat(target.value().Get(), &st) != 0)
        return std::nullopt;
    return st;
}

namespace {

// A readable descriptor of the file an O_PATH handle holds, so that the file opened is the
// one already checked; nothing else is ever opened.
int ReopenForReading(int handle)
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(handle);
    return ::open(procPath.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

Expected<UniqueFd> OpenRegularFile(const DeviceRoot& root, const HostEntry& entry, struct stat& status)
{
    const QString name = DeviceNames::Shown(entry.name);
    auto handle = root.OpenEntry(entry, FollowLink::Yes);
    if (!handle)
        return MakeError(ErrorKind::NotAFile, QCoreApplication::translate("DeviceFiles", "\"%1\" cannot be opened").arg(name));
    TRY_HOST(::fstat(handle.value().Get(), &status), QCoreApplication::translate("DeviceFiles", "Cannot read the status of \"%1\"").arg(name));
    if (!S_ISREG(status.st_mode))
        return IsNotAFile(name);
    return UniqueFd(TRY_HOST(ReopenForReading(handle.value().Get()),
                             QCoreApplication::translate("DeviceFiles", "\"%1\" cannot be opened").arg(name)));
}

UniqueFd OpenExactRegularFile(const DeviceRoot& root, const DevicePath& path, struct stat& status)
{
    // A trailing link comes back as the link itself, which is no regular file: the careful
    // way follows it beneath the root.
    UniqueFd handle = root.OpenWithoutLinks(DeviceRoot::ExactHostPath(path, path.names.size()), O_PATH | O_NOFOLLOW);
    if (!handle.Valid() || ::fstat(handle.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return UniqueFd();
    return UniqueFd(ReopenForReading(handle.Get()));
}

namespace {

QByteArray EntryPath(const QByteArray& folderPath, const char* hostName)
{
    return folderPath.isEmpty() ? QByteArray(hostName) : folderPath + '/' + hostName;
}

}  // namespace

qint64 ReadableFileLength(const DeviceRoot& root, const QByteArray& folderPath, int folderFd, const char* hostName,
                          unsigned char direntType, const HostReadAccess& access)
{
    if (direntType != DT_REG && direntType != DT_LNK && direntType != DT_UNKNOWN)
        return -1;
    struct stat st;
    if (direntType != DT_LNK) {
        if (::fstatat(folderFd, hostName, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return -1;
        if (S_ISREG(st.st_mode))
            return access.MayRead(folderFd, hostName, AT_SYMLINK_NOFOLLOW, st) ? static_cast<qint64>(st.st_size) : -1;
        if (!S_ISLNK(st.st_mode))
            return -1;
    }
    // Resolved from the root, so that a link may lead anywhere beneath it and nowhere else.
    auto target = root.OpenBeneath(EntryPath(folderPath, hostName), O_PATH);
    if (!target || ::fstat(target.value().Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return access.MayRead(target.value().Get(), "", AT_EMPTY_PATH, st) ? static_cast<qint64>(st.st_size) : -1;
}

Expected<FileAttributes> EntryAttributes(const DeviceRoot& root, const QByteArray& folderPath, int folderFd,
                                         const char* hostName)
{
    struct stat st;
    TRY_HOST(::fstatat(folderFd, hostName, &st, AT_SYMLINK_NOFOLLOW),
             QCoreApplication::translate("DeviceFiles", "Cannot read the status of \"%1\"").arg(DeviceNames::Shown(hostName)));
    if (!S_ISLNK(st.st_mode))
        return AttributesOf(st);
    // A link that dangles or leaves the device is an entry of its own, but not a folder.
    auto target = root.OpenBeneath(EntryPath(folderPath, hostName), O_PATH);
    if (!target || ::fstat(target.value().Get(), &st) != 0)
        return FileAttributes{};
    return AttributesOf(st);
}

bool DescribeEntry(const DeviceRoot& root, const QByteArray& folderPath, int folderFd, const char* hostName,
                   unsigned char direntType, FindEntry& entry)
{
    unsigned char type = direntType;
    if (type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(folderFd, hostName, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
    }
    entry.type = type == DT_LNK ? EntryKind::Link : type == DT_DIR ? EntryKind::Folder : EntryKind::File;
    entry.isFolder = type == DT_DIR;
    if (entry.type == EntryKind::Link) {
        // Listed by what it points to when that lies beneath the root; otherwise as a file.
        auto target = root.OpenBeneath(EntryPath(folderPath, hostName), O_PATH);
        struct stat st;
        entry.isFolder = target && ::fstat(target.value().Get(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return true;
}
