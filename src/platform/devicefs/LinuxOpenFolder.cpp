// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/LinuxOpenFolder.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/HostEntryAccess.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"
#include "platform/devicefs/TakenAside.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include <QCoreApplication>

Status UnlinkFileEntry(int folderFd, const QByteArray& name, const struct stat& own)
{
    const QString shown = DeviceNames::Shown(name);
    if (S_ISDIR(own.st_mode))
        return IsAFolder(shown);
    if (S_ISREG(own.st_mode) && IsReadOnlyMode(own.st_mode))
        return IsReadOnly(shown);
    // A link is removed itself; what it points to is never touched.
    return UnlinkIfStill(folderFd, name, own);
}

Status RemoveEmptyFolderEntry(int folderFd, const QByteArray& name)
{
    if (::unlinkat(folderFd, name.constData(), AT_REMOVEDIR) == 0)
        return {};
    const int error = errno;
    const QString shown = DeviceNames::Shown(name);
    if (error == EEXIST || error == ENOTEMPTY)
        return MakeError(ErrorKind::NotEmpty, QCoreApplication::translate("DeviceFiles", "\"%1\" is not empty").arg(shown));
    return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot remove \"%1\"").arg(shown));
}

LinuxOpenFolder::LinuxOpenFolder(std::shared_ptr<const DeviceRoot> root, QByteArray folderPath, UniqueFd folder)
    : m_root(std::move(root)), m_folderPath(std::move(folderPath)), m_folder(std::move(folder))
{
}

Expected<FolderIdentity> LinuxOpenFolder::Identity() const
{
    struct stat own;
    TRY_HOST(::fstat(m_folder.Get(), &own), QCoreApplication::translate("DeviceFiles", "Cannot read the status of the folder"));
    return FolderIdentity{quint64(own.st_dev), quint64(own.st_ino)};
}

Expected<QList<FindEntry>> LinuxOpenFolder::ReadEntries()
{
    // A reading of its own, so that the folder's descriptor keeps no position.
    UniqueFd readable(TRY_HOST(::openat(m_folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                               QCoreApplication::translate("DeviceFiles", "Cannot read the folder")));
    HostDirectoryReader reader(std::move(readable));
    QList<FindEntry> entries;
    HostDirectoryReader::Entry hostEntry;
    FindEntry entry;
    while (reader.Next(hostEntry)) {
        if (!DeviceNames::FromHost(hostEntry.name.data(), qsizetype(hostEntry.name.size()), entry.name))
            continue;
        if (DescribeEntry(*m_root, m_folderPath, reader.Descriptor(), hostEntry.name.data(), hostEntry.type, entry))
            entries.append(entry);
    }
    if (reader.Failed() != 0)
        return HostError(reader.Failed(), QCoreApplication::translate("DeviceFiles", "Cannot read the folder"));
    return entries;
}

Expected<std::unique_ptr<IOpenFolder>> LinuxOpenFolder::OpenSubfolder(const QString& name)
{
    const QByteArray hostName = DeviceNames::ToHost(name);
    UniqueFd folder(TRY_HOST(::openat(m_folder.Get(), hostName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
                             QCoreApplication::translate("DeviceFiles", "Cannot open \"%1\"").arg(name)));
    QByteArray folderPath = m_folderPath.isEmpty() ? hostName : m_folderPath + '/' + hostName;
    return std::unique_ptr<IOpenFolder>(new LinuxOpenFolder(m_root, std::move(folderPath), std::move(folder)));
}

Status LinuxOpenFolder::DeleteFile(const QString& name)
{
    const QByteArray hostName = DeviceNames::ToHost(name);
    struct stat own;
    TRY_HOST(::fstatat(m_folder.Get(), hostName.constData(), &own, AT_SYMLINK_NOFOLLOW),
             QCoreApplication::translate("DeviceFiles", "Cannot delete \"%1\"").arg(name));
    return UnlinkFileEntry(m_folder.Get(), hostName, own);
}

Status LinuxOpenFolder::RemoveFolder(const QString& name)
{
    const QByteArray hostName = DeviceNames::ToHost(name);
    struct stat own;
    TRY_HOST(::fstatat(m_folder.Get(), hostName.constData(), &own, AT_SYMLINK_NOFOLLOW),
             QCoreApplication::translate("DeviceFiles", "Cannot remove \"%1\"").arg(name));
    if (!S_ISDIR(own.st_mode))
        return IsNotAFolder(name);
    return RemoveEmptyFolderEntry(m_folder.Get(), hostName);
}
