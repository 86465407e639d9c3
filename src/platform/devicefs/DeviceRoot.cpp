// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/DeviceRoot.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostLookup.h"
#include "platform/Try.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

UniqueFd OpenResolved(int rootFd, const QByteArray& relativePath, int flags, __u64 resolve)
{
    open_how how{};
    how.flags = static_cast<__u64>(flags | O_CLOEXEC);
    how.resolve = resolve;
    long fd;
    do {
        fd = ::syscall(SYS_openat2, rootFd, relativePath.constData(), &how, sizeof how);
    } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
    return UniqueFd(static_cast<int>(fd));
}

// An open beneath the root that failed with err. One that would pass a link it may not
// (EXDEV, ELOOP) finds no entry, and linkRefusal (untranslated) says why.
Error OpenError(int err, const QByteArray& relativePath, const char* linkRefusal)
{
    const QString shown = DeviceNames::Shown(relativePath);
    if (err == EXDEV || err == ELOOP)
        return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", linkRefusal).arg(shown));
    return HostError(err, QCoreApplication::translate("DeviceFiles", "Cannot open \"%1\"").arg(shown));
}

}  // namespace

QByteArray HostEntry::RelativePath() const
{
    if (name.isEmpty())
        return QByteArrayLiteral(".");
    return folderPath.isEmpty() ? name : folderPath + '/' + name;
}

DeviceRoot::DeviceRoot(int fd) : m_fd(fd) {}

DeviceRoot::~DeviceRoot()
{
    ::close(m_fd);
}

Expected<std::shared_ptr<DeviceRoot>> DeviceRoot::Open(const QByteArray& hostFolder)
{
    if (hostFolder.isEmpty())
        return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "No device root folder was given."));
    // Only the message is decoded; the folder itself is opened by its bytes.
    const auto shown = [&hostFolder] { return QFileInfo(QFile::decodeName(hostFolder)).absoluteFilePath(); };
    UniqueFd root(::open(hostFolder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!root.Valid()) {
        const int err = errno;
        if (err == ENOTDIR)
            return MakeError(ErrorKind::NotAFolder,
                             QCoreApplication::translate("DeviceFiles", "The device root \"%1\" is not a folder.").arg(shown()));
        if (err == ENOENT)
            return MakeError(ErrorKind::NotFound,
                             QCoreApplication::translate("DeviceFiles", "The device root \"%1\" does not exist.").arg(shown()));
        return HostError(err, QCoreApplication::translate("DeviceFiles", "The device root \"%1\" cannot be opened").arg(shown()));
    }
    // O_PATH asks for no permission at all: a root the user may not list would open and then
    // show as an empty device. Listing it takes reading it and looking up names in it.
    const UniqueFd listed(TRY_HOST(::openat(root.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                                   QCoreApplication::translate("DeviceFiles", "The device root \"%1\" cannot be opened").arg(shown())));
    return std::shared_ptr<DeviceRoot>(new DeviceRoot(root.Release()));
}

Expected<UniqueFd> DeviceRoot::OpenBeneath(const QByteArray& relativePath, int flags) const
{
    UniqueFd fd = OpenResolved(m_fd, relativePath, flags, RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS);
    if (!fd.Valid())
        return OpenError(errno, relativePath, QT_TRANSLATE_NOOP("DeviceFiles", "\"%1\" leads outside the device or in a loop"));
    return fd;
}

Expected<UniqueFd> DeviceRoot::OpenEntry(const HostEntry& entry, FollowLink follow) const
{
    if (follow == FollowLink::Yes || entry.IsRoot())
        return OpenBeneath(entry.RelativePath(), O_PATH);
    return UniqueFd(TRY_HOST(::openat(entry.folder.Get(), entry.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC),
                             QCoreApplication::translate("DeviceFiles", "Cannot open \"%1\"").arg(DeviceNames::Shown(entry.name))));
}

QByteArray DeviceRoot::ExactHostPath(const DevicePath& path, qsizetype count)
{
    if (count == 0)
        return QByteArrayLiteral(".");
    QByteArray joined = DeviceNames::ToHost(path.names[0]);
    for (qsizetype i = 1; i < count; ++i)
        joined += '/' + DeviceNames::ToHost(path.names[i]);
    return joined;
}

Expected<UniqueFd> DeviceRoot::OpenRefusingLinks(const QByteArray& relativePath, int flags) const
{
    UniqueFd fd = OpenWithoutLinks(relativePath, flags);
    if (!fd.Valid())
        return OpenError(errno, relativePath, QT_TRANSLATE_NOOP("DeviceFiles", "\"%1\" leads through a link"));
    return fd;
}

UniqueFd DeviceRoot::OpenWithoutLinks(const QByteArray& relativePath, int flags) const
{
    return OpenResolved(m_fd, relativePath, flags, RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS);
}

bool DeviceRoot::OpenExactFolders(const DevicePath& path, HostEntry& entry) const
{
    // Where every exact name is a real folder, the careful walk picks the same names (the
    // exact one wins over its case twins), so one lookup gives its answer. Anything else
    // (a missing name, another case, a link, a file on the way) is left to the walk.
    const qsizetype folders = path.names.size() - 1;
    const QByteArray folderPath = ExactHostPath(path, folders);
    UniqueFd folder = OpenWithoutLinks(folderPath, O_PATH | O_DIRECTORY);
    if (!folder.Valid())
        return false;
    entry.folder = std::move(folder);
    entry.folderPath = folders == 0 ? QByteArray() : folderPath;
    return true;
}

Status DeviceRoot::WalkFolders(const DevicePath& path, LinksOnPath links, HostEntry& entry) const
{
    entry.folder = TRY(OpenBeneath(QByteArrayLiteral("."), O_PATH | O_DIRECTORY));
    entry.folderPath.clear();
    for (qsizetype i = 0; i + 1 < path.names.size(); ++i) {
        const std::optional<QByteArray> hostName = TRY(FindHostName(entry.folder.Get(), path.names[i]));
        if (!hostName)
            return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "The folder \"%1\" does not exist").arg(path.names[i]));
        entry.folderPath = entry.folderPath.isEmpty() ? *hostName : entry.folderPath + '/' + *hostName;
        auto next = links == LinksOnPath::Refuse ? OpenRefusingLinks(entry.folderPath, O_PATH | O_DIRECTORY)
                                                 : OpenBeneath(entry.folderPath, O_PATH | O_DIRECTORY);
        if (!next) {
            if (next.error().kind == ErrorKind::NotAFolder)
                return MakeError(ErrorKind::NotFound, IsNotAFolder(path.names[i]).message);
            return next.error();
        }
        entry.folder = std::move(next.value());
    }
    return {};
}

Expected<HostEntry> DeviceRoot::Locate(const DevicePath& path, LinksOnPath links) const
{
    HostEntry entry;
    if (path.IsRoot() || !OpenExactFolders(path, entry))
        TRY(WalkFolders(path, links, entry));
    if (path.IsRoot()) {
        entry.exists = true;
        return entry;
    }
    struct stat status;
    const std::optional<QByteArray> hostName = TRY(FindHostName(entry.folder.Get(), path.names.last(), &status));
    if (hostName && *hostName == DeviceNames::ToHost(path.names.last()))
        entry.status = status;
    entry.exists = hostName.has_value();
    entry.name = entry.exists ? *hostName : DeviceNames::ToHost(path.names.last());
    return entry;
}

