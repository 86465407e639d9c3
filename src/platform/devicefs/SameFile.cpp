// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/SameFile.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/NoCase.h"

#include <QCoreApplication>
#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string_view>
#include <utility>

namespace {

Error CannotTell()
{
    return MakeError(ErrorKind::Io, QCoreApplication::translate("DeviceFiles", "Cannot tell whether the two names are one file"));
}

// The kernel's own path of what a descriptor holds: links resolved, each name spelled as it
// was looked up.
std::optional<QByteArray> KernelPath(int fd)
{
    const QByteArray procPath = "/proc/self/fd/" + QByteArray::number(fd);
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(procPath.constData(), buffer, sizeof buffer);
    if (length <= 0 || buffer[0] != '/')
        return std::nullopt;
    return QByteArray(buffer, length);
}

// The names of path below the root's path; nullopt when it lies elsewhere.
std::optional<QList<QByteArray>> NamesBeneath(const QByteArray& rootPath, const QByteArray& path)
{
    if (path == rootPath)
        return QList<QByteArray>();
    const QByteArray prefix = rootPath.endsWith('/') ? rootPath : rootPath + '/';
    if (!path.startsWith(prefix) || path.size() == prefix.size())
        return std::nullopt;
    return path.mid(prefix.size()).split('/');
}

// The stored entry a spelling names in a folder: the spelling itself when the folder lists
// it, else the one listed entry equal to it without regard to case. nullopt when there is no
// such single entry (the host found the name by a rule of its own, or the folder changed).
struct StoredNames {
    std::optional<QByteArray> a;
    std::optional<QByteArray> b;
};

StoredNames FindStoredNames(const DeviceRoot& root, const QByteArray& folderPath, const QByteArray& a,
                            const QByteArray& b)
{
    UniqueFd folder = root.OpenWithoutLinks(folderPath, O_RDONLY | O_DIRECTORY);
    if (!folder.Valid())
        return {};
    QString aName, bName;
    const bool aValid = DeviceNames::FromHost(a.constData(), a.size(), aName);
    const bool bValid = DeviceNames::FromHost(b.constData(), b.size(), bName);
    bool aListed = false, bListed = false;
    int aMatches = 0, bMatches = 0;
    QByteArray aMatch, bMatch;
    HostDirectoryReader reader(std::move(folder));
    HostDirectoryReader::Entry entry;
    QString name;
    while (reader.Next(entry)) {
        const QByteArray listed(entry.name.data(), qsizetype(entry.name.size()));
        aListed = aListed || listed == a;
        bListed = bListed || listed == b;
        if (!DeviceNames::FromHost(entry.name.data(), qsizetype(entry.name.size()), name))
            continue;
        if (aValid && NoCase::Equal(name, aName) && ++aMatches == 1)
            aMatch = listed;
        if (bValid && NoCase::Equal(name, bName) && ++bMatches == 1)
            bMatch = listed;
    }
    if (reader.Failed() != 0)
        return {};
    StoredNames stored;
    if (aListed || aMatches == 1)
        stored.a = aListed ? a : aMatch;
    if (bListed || bMatches == 1)
        stored.b = bListed ? b : bMatch;
    return stored;
}

// Whether two paths below the root name one stored entry, compared from the root down.
Expected<bool> StoredPathsMatch(const DeviceRoot& root, const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    if (a.size() != b.size())
        return false;
    QByteArray folderPath = QByteArrayLiteral(".");
    for (qsizetype i = 0; i < a.size(); ++i) {
        QByteArray name = a[i];
        if (a[i] != b[i]) {
            const StoredNames stored = FindStoredNames(root, folderPath, a[i], b[i]);
            if (!stored.a || !stored.b)
                return CannotTell();
            if (*stored.a != *stored.b)
                return false;
            name = *stored.a;
        }
        folderPath = i == 0 ? name : folderPath + '/' + name;
    }
    return true;
}

}  // namespace

Expected<bool> IsSameFile(const DeviceRoot& root, int a, const struct stat& aStatus, int b,
                          const struct stat& bStatus)
{
    if (aStatus.st_dev != bStatus.st_dev)
        return false;
    if (aStatus.st_ino == bStatus.st_ino)
        return true;
    if ((aStatus.st_mode & S_IFMT) != (bStatus.st_mode & S_IFMT))
        return false;
    const auto rootPath = KernelPath(root.Descriptor());
    const auto aPath = KernelPath(a);
    const auto bPath = KernelPath(b);
    if (!rootPath || !aPath || !bPath)
        return CannotTell();
    if (*aPath == *bPath)
        return true;
    const auto aNames = NamesBeneath(*rootPath, *aPath);
    const auto bNames = NamesBeneath(*rootPath, *bPath);
    if (!aNames || !bNames)
        return CannotTell();
    return StoredPathsMatch(root, *aNames, *bNames);
}
