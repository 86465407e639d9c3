// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/ShortcutTargetText.h"

ShortcutTarget ParseShortcutTarget(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'"'))
        return {trimmed, {}};
    const qsizetype close = trimmed.indexOf(u'"', 1);
    if (close < 0)
        return {trimmed.mid(1), {}};
    return {trimmed.mid(1, close - 1), trimmed.mid(close + 1).trimmed()};
}
