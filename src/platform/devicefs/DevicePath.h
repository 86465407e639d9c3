// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QString>
#include <QStringList>

// A device path taken apart: its names below the root, in order. The root has none.
struct DevicePath {
    QStringList names;
    bool IsRoot() const { return names.isEmpty(); }
};

enum class LastName { Name, Pattern };

// Splits an absolute, backslash-separated device path; a trailing backslash is allowed.
// Refuses (BadName) a relative path, an empty name inside it, "." and "..", and any name
// the device cannot hold. With LastName::Pattern the last name may hold "*" and "?".
Expected<DevicePath> ParseDevicePath(const QString& path, LastName last = LastName::Name);
