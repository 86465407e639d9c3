// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QString>

// Why the device refused or failed a change, as one sentence in the person's language. The
// platform's own message names host calls and host errors, which mean nothing on the device.
QString FailureReason(const Error& error);

// Why an entry could not be given newName: the device's name rules when the name breaks them,
// since the device may refuse it for another reason first (a backslash in it names a folder
// that is not there), else the device's reason.
QString NameFailureReason(const QString& newName, const Error& error);
