// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ExtensionDot.h"

qsizetype ExtensionDot(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}
