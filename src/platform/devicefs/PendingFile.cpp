// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/PendingFile.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/PendingFileNames.h"
#include "platform/devicefs/RenameNoReplace.h"
#include "platform/Try.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <QCoreApplication>

namespace {

Expected<UniqueFd> CreateHidden(int folderFd, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = PendingFileNames::New();
        const int fd = ::openat(folderFd, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return UniqueFd(fd);
        if (errno != EEXIST)
            return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot create a new file"));
    }
    return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot find a free temporary name"));
}

}  // namespace

PendingFile::PendingFile(int folderFd, UniqueFd fd, QByteArray hiddenName)
    : m_folderFd(folderFd), m_fd(std::move(fd)), m_hiddenName(std::move(hiddenName))
{
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_folderFd(other.m_folderFd), m_fd(std::move(other.m_fd)), m_hiddenName(std::move(other.m_hiddenName))
{
    other.m_hiddenName.clear();
}

PendingFile::~PendingFile()
{
    if (!m_hiddenName.isEmpty())
        ::unlinkat(m_folderFd, m_hiddenName.constData(), 0);
}

Expected<PendingFile> PendingFile::Create(int folderFd, mode_t mode)
{
    // A run killed or cut off may have left a hidden file here on any host: a new file named
    // before it replaced another, or an entry taken out of its name to be deleted.
    PendingFileNames::RemoveLeftovers(folderFd);
    const int fd = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0)
        return PendingFile(folderFd, UniqueFd(fd), {});
    // Hosts without unnamed files (some network and FUSE file systems) get a hidden one.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
        return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot create a new file"));
    QByteArray name;
    UniqueFd hidden = TRY(CreateHidden(folderFd, mode, name));
    return PendingFile(folderFd, std::move(hidden), name);
}

Status PendingFile::NameHidden()
{
    if (!m_hiddenName.isEmpty())
        return {};
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd.Get());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = PendingFileNames::New();
        if (::linkat(AT_FDCWD, procPath.constData(), m_folderFd, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_hiddenName = name;
            return {};
        }
        if (errno != EEXIST)
            return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot name the new file"));
    }
    return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot find a free temporary name"));
}

Status PendingFile::Finish()
{
    if (::close(m_fd.Release()) != 0 && errno != EINTR)
        return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot finish writing the new file"));
    return {};
}

Status PendingFile::PublishNew(const QByteArray& name)
{
    if (m_hiddenName.isEmpty()) {
        // Linking an unnamed file fails with EEXIST if the name is taken: an exclusive publish.
        const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(m_fd.Get());
        TRY_HOST(::linkat(AT_FDCWD, procPath.constData(), m_folderFd, name.constData(), AT_SYMLINK_FOLLOW),
                 QCoreApplication::translate("DeviceFiles", "Cannot create \"%1\"").arg(DeviceNames::Shown(name)));
        return Finish();
    }
    TRY(Finish());
    const Status renamed = RenameNoReplace(m_folderFd, m_hiddenName, m_folderFd, name, EntryKind::File, Owner::Korvel);
    if (!renamed)
        return MakeError(renamed.error().kind, QCoreApplication::translate("DeviceFiles", "Cannot create \"%1\"").arg(DeviceNames::Shown(name)));
    m_hiddenName.clear();
    return {};
}

Status PendingFile::PublishReplacing(const QByteArray& name)
{
    TRY(NameHidden());
    TRY(Finish());
    TRY_HOST(::renameat(m_folderFd, m_hiddenName.constData(), m_folderFd, name.constData()),
             QCoreApplication::translate("DeviceFiles", "Cannot replace \"%1\"").arg(DeviceNames::Shown(name)));
    m_hiddenName.clear();
    return {};
}
