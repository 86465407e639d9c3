// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <QString>

// An Error for a failed host call: its kind from errno, its message naming what was tried.
Error HostError(int errnoValue, const QString& what);

Error MakeError(ErrorKind kind, const QString& message);
