// SPDX-License-Identifier: GPL-3.0-or-later
#include "TempDevice.h"

#include "RemoveHostTree.h"

#include "platform/devicefs/DevicePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// Where a run puts its devices: KORVEL_TEST_DEVICE_PARENT names another medium (a share) for
// the same tests, otherwise the temporary folder.
QString DevicePattern()
{
    const QString parent = qEnvironmentVariable("KORVEL_TEST_DEVICE_PARENT");
    return (parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/korvel-device-XXXXXX");
}

}  // namespace

TempDevice::TempDevice() : m_dir(std::make_unique<QTemporaryDir>(DevicePattern()))
{
    if (m_dir->isValid()) {
        m_hostRoot = m_dir->path();
        OpenRoot();
    }
}

TempDevice::TempDevice(const QString& hostRoot) : m_hostRoot(hostRoot)
{
    OpenRoot();
}

void TempDevice::OpenRoot()
{
    auto root = DeviceRoot::Open(m_hostRoot);
    if (!root)
        return;
    m_root = root.value();
    m_fs = std::make_unique<LinuxFileSystem>(m_root);
}

// Works on raw bytes, so that host names which are not UTF-8 go too.
TempDevice::~TempDevice()
{
    if (!m_dir || !m_dir->isValid())
        return;
    RemoveHostTree(QFile::encodeName(m_dir->path()));
}

QString TempDevice::HostPath(const QString& relative) const
{
    return relative.isEmpty() ? m_hostRoot : m_hostRoot + u'/' + relative;
}

std::optional<QString> TempDevice::OpenedHostPath(const QString& devicePath) const
{
    const auto parsed = ParseDevicePath(devicePath);
    if (!parsed)
        return std::nullopt;
    const auto entry = m_root->Locate(parsed.value());
    if (!entry || !entry.value().exists)
        return std::nullopt;
    const auto fd = m_root->OpenEntry(entry.value(), FollowLink::Yes);
    if (!fd)
        return std::nullopt;
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd.value().Get())).symLinkTarget();
}

QByteArray TempDevice::Encoded(const QString& relative) const
{
    return QFile::encodeName(HostPath(relative));
}

bool TempDevice::MakeFolder(const QString& relative)
{
    return QDir().mkpath(HostPath(relative));
}

bool TempDevice::MakeFile(const QString& relative, const QByteArray& content)
{
    QFile file(HostPath(relative));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

bool TempDevice::MakeLink(const QString& relative, const QByteArray& target)
{
    return ::symlink(target.constData(), Encoded(relative).constData()) == 0;
}

bool TempDevice::MakeHardLink(const QString& existing, const QString& relative)
{
    return ::link(Encoded(existing).constData(), Encoded(relative).constData()) == 0;
}

bool TempDevice::ShowsOneInode(const QString& a, const QString& b) const
{
    struct stat sa, sb;
    return ::lstat(Encoded(a).constData(), &sa) == 0 && ::lstat(Encoded(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool TempDevice::LinkReadable(const QString& relative) const
{
    char target[1];
    return ::readlink(Encoded(relative).constData(), target, sizeof target) >= 0;
}

bool TempDevice::MakeFifo(const QString& relative)
{
    return ::mkfifo(Encoded(relative).constData(), 0644) == 0;
}

bool TempDevice::MakeSocket(const QString& relative)
{
    const QByteArray path = Encoded(relative);
    sockaddr_un address{};
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound;
}

bool TempDevice::SetMode(const QString& relative, mode_t mode)
{
    return ::chmod(Encoded(relative).constData(), mode) == 0;
}

bool TempDevice::MakeRawFile(const QByteArray& relative)
{
    const QByteArray path = QFile::encodeName(m_hostRoot) + '/' + relative;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool TempDevice::Exists(const QString& relative) const
{
    struct stat st;
    return ::lstat(Encoded(relative).constData(), &st) == 0;
}

QByteArray TempDevice::Content(const QString& relative) const
{
    QFile file(HostPath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

mode_t TempDevice::Mode(const QString& relative) const
{
    struct stat st;
    return ::lstat(Encoded(relative).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QStringList TempDevice::HostEntries(const QString& relativeFolder) const
{
    QStringList names = QDir(HostPath(relativeFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                  | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}
