#pragma once

#include "platform/Expected.h"

#include <QString>

// The host folder to use as the device root: the --device-root value if given, else
// KORVEL_DEVICE_ROOT, else a per-user device in the XDG data folder, laid out with the
// stock folders the first time it is made.
Expected<QString> ChooseDeviceRootFolder(const QString& optionValue);
