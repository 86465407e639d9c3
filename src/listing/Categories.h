// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The only pattern that lists folders, used for every entry that is not a view.
inline const QString kWholeFolderPattern = QStringLiteral("*.*");

// The name patterns of the entry's view, in scan order; the whole-folder pattern for a
// display name that names no view. Display names compare without regard to case.
QStringList CategoryPatterns(const QString& displayName);
