// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QByteArray>

// The host folder to use as the device root: the --device-root value if given, else
// KORVEL_DEVICE_ROOT, else a per-user device in the XDG data folder, laid out with the
// stock folders the first time it is made. Host paths stay bytes from the command line and
// the environment to the open, so a folder name that is not UTF-8 is found.
Expected<QByteArray> ChooseDeviceRootFolder(const QByteArray& optionValue);
