#include "platform/devicefs/HostLookup.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostDirectoryReader.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/NoCase.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

Expected<std::optional<QByteArray>> FindHostName(int folderFd, const QString& deviceName, struct stat* exactStatus)
{
    const QByteArray exact = DeviceNames::ToHost(deviceName);
    struct stat st;
    if (::fstatat(folderFd, exact.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (exactStatus)
            *exactStatus = st;
        return std::optional<QByteArray>(exact);
    }
    if (errno != ENOENT)
        return HostError(errno, QStringLiteral("Cannot look up \"%1\"").arg(deviceName));

    UniqueFd readable(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!readable.Valid())
        return HostError(errno, QStringLiteral("Cannot read the folder of \"%1\"").arg(deviceName));
    HostDirectoryReader reader(std::move(readable));
    std::optional<QByteArray> match;
    HostDirectoryReader::Entry entry;
    QString name;
    while (reader.Next(entry)) {
        if (!DeviceNames::FromHost(entry.name.data(), qsizetype(entry.name.size()), name)
            || !NoCase::Equal(name, deviceName))
            continue;
        if (match)
            return MakeError(ErrorKind::Ambiguous,
                             QStringLiteral("\"%1\" names more than one entry").arg(deviceName));
        match = QByteArray(entry.name.data(), qsizetype(entry.name.size()));
    }
    if (reader.Failed() != 0)
        return HostError(reader.Failed(), QStringLiteral("Cannot read the folder of \"%1\"").arg(deviceName));
    return match;
}
