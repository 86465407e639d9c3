// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/DevicePath.h"

#include "platform/devicefs/DeviceNames.h"
#include "platform/devicefs/HostErrors.h"

#include <QCoreApplication>

namespace {

bool IsValidPattern(const QString& pattern)
{
    if (pattern.isEmpty() || pattern == u"." || pattern == u"..")
        return false;
    QString probe = pattern;
    probe.replace(u'*', u'x').replace(u'?', u'x');
    return DeviceNames::IsValidName(probe);
}

Error BadPath(const QString& path)
{
    return MakeError(ErrorKind::BadName, QCoreApplication::translate("DeviceFiles", "\"%1\" is not a valid device path").arg(path));
}

}  // namespace

Expected<DevicePath> ParseDevicePath(const QString& path, LastName last)
{
    if (!path.startsWith(u'\\'))
        return BadPath(path);
    QStringList names = path.mid(1).split(u'\\');
    if (names.last().isEmpty())
        names.removeLast();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool isLast = i + 1 == names.size();
        const bool valid = isLast && last == LastName::Pattern ? IsValidPattern(names[i])
                                                               : DeviceNames::IsValidName(names[i]);
        if (!valid)
            return BadPath(path);
    }
    return DevicePath{names};
}
