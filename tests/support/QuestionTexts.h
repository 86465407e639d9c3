// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The overwrite question as the person reads it.
inline QString Overwrite(const QString& subject)
{
    return QStringLiteral("Do you wish to overwrite \"%1\"?").arg(subject);
}
