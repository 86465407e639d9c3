// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostLookup.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/NoCase.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include <QCoreApplication>

namespace {

struct FolderMatches {
    std::optional<QByteArray> match;  // the one entry equal without regard to case
    bool ambiguous = false;
    bool exactListed = false;         // an entry spelled exactly as asked
    int failed = 0;
};

FolderMatches ReadMatches(int folderFd, const QString& deviceName, const QByteArray& exact)
{
    FolderMatches result;
    UniqueFd readable(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid()) {
        result.failed = errno;
        return result;
    }
    HostDirectoryReader reader(std::move(readable));
    HostDirectoryReader::Entry entry;
    QString name;
    while (reader.Next(entry)) {
        if (!DeviceNames::FromHost(entry.name.data(), qsizetype(entry.name.size()), name)
            || !NoCase::Equal(name, deviceName))
            continue;
        const QByteArray hostName(entry.name.data(), qsizetype(entry.name.size()));
        result.exactListed = result.exactListed || hostName == exact;
        result.ambiguous = result.ambiguous || result.match.has_value();
        result.match = hostName;
    }
    result.failed = reader.Failed();
    return result;
}

bool Exists(int folderFd, const QByteArray& hostName)
{
    struct stat st;
    return ::fstatat(folderFd, hostName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Whether the host itself may answer for the name in another case (FAT, exFAT): a variant
// of the name in other letters also exists.
bool OtherCaseExists(int folderFd, const QString& deviceName)
{
    const QString lower = NoCase::Fold(deviceName);
    const QString variant = lower != deviceName ? lower : deviceName.toUpper();
    return variant != deviceName && Exists(folderFd, DeviceNames::ToHost(variant));
}

}  // namespace

Expected<std::optional<QByteArray>> FindHostName(int folderFd, const QString& deviceName, struct stat* exactStatus)
{
    const QByteArray exact = DeviceNames::ToHost(deviceName);
    struct stat st;
    if (::fstatat(folderFd, exact.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // Where the host ignores case this is the status of the entry the name finds there.
        if (exactStatus)
            *exactStatus = st;
        if (!OtherCaseExists(folderFd, deviceName))
            return std::optional<QByteArray>(exact);
        // Case twins on a host that keeps case, or one entry on a host that ignores it: only
        // the folder's own list tells, and there the name as the host keeps it.
        const FolderMatches found = ReadMatches(folderFd, deviceName, exact);
        if (found.exactListed || found.ambiguous || !found.match)
            return std::optional<QByteArray>(exact);
        return found.match;
    }
    if (errno != ENOENT) {
        // No Linux file system holds a longer name; a share answers with an error of its own
        // (sshfs: EBADMSG), which would tell the person of a broken medium.
        const int error = exact.size() > NAME_MAX ? ENAMETOOLONG : errno;
        return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot look up \"%1\"").arg(deviceName));
    }

    const FolderMatches found = ReadMatches(folderFd, deviceName, exact);
    if (found.failed != 0)
        return HostError(found.failed, QCoreApplication::translate("DeviceFiles", "Cannot read the folder of \"%1\"").arg(deviceName));
    if (found.ambiguous)
        return MakeError(ErrorKind::Ambiguous, QCoreApplication::translate("DeviceFiles", "\"%1\" names more than one entry").arg(deviceName));
    return found.match;
}
