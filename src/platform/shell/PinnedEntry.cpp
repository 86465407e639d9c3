// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/PinnedEntry.h"

#include "platform/devicefs/DevicePath.h"
#include "platform/devicefs/DeviceRoot.h"
#include "platform/devicefs/HostErrors.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

Error NotThere(const QString& devicePath)
{
    return MakeError(ErrorKind::NotFound, QCoreApplication::translate("DeviceFiles", "\"%1\" does not exist").arg(devicePath));
}

}  // namespace

Expected<PinnedEntry> PinDeviceEntry(const DeviceRoot& root, const QString& devicePath)
{
    auto parsed = ParseDevicePath(devicePath);
    if (!parsed)
        return parsed.error();
    auto located = root.Locate(parsed.value());
    if (!located)
        return located.error();
    HostEntry& entry = located.value();
    if (!entry.exists)
        return NotThere(devicePath);

    PinnedEntry pinned;
    if (entry.IsRoot()) {
        auto self = root.OpenBeneath(QByteArrayLiteral("."), O_PATH | O_DIRECTORY);
        if (!self)
            return self.error();
        pinned.self = std::move(self.value());
        pinned.folder = UniqueFd(::fcntl(pinned.self.Get(), F_DUPFD_CLOEXEC, 0));
        pinned.isFolder = true;
        if (!pinned.folder.Valid())
            return HostError(errno, devicePath);
        return pinned;
    }
    pinned.self = UniqueFd(::openat(entry.folder.Get(), entry.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!pinned.self.Valid() || ::fstat(pinned.self.Get(), &status) != 0)
        return NotThere(devicePath);
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return NotThere(devicePath);
    pinned.folder = std::move(entry.folder);
    pinned.name = entry.name;
    pinned.isFolder = S_ISDIR(status.st_mode);
    return pinned;
}

UniqueFd OpenPinnedForReading(const PinnedEntry& entry)
{
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(entry.self.Get());
    return UniqueFd(::open(own.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}
