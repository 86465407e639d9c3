#pragma once

#include "platform/Expected.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The host name of a device name in a host folder: the exact name first, else the one entry
// whose name matches without regard to case. None: nullopt. Two or more: Ambiguous.
Expected<std::optional<QByteArray>> FindHostName(int folderFd, const QString& deviceName);
