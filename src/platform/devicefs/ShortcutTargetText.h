// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A shortcut's target text as the shell follows it: the target's device path, in double
// quotes when it holds blanks, and possibly the target's parameters after it.
struct ShortcutTarget {
    QString path;
    QString parameters;
};

ShortcutTarget ParseShortcutTarget(const QString& text);
