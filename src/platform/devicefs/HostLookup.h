// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/stat.h>

// The host name of a device name in a host folder: the exact name first, else the one entry
// whose name matches without regard to case. None: nullopt. Two or more: Ambiguous. When the
// exact name is found and exactStatus is given, it receives that entry's own status.
Expected<std::optional<QByteArray>> FindHostName(int folderFd, const QString& deviceName,
                                                 struct stat* exactStatus = nullptr);
