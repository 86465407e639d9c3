// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A device path taken apart as text, at its last backslash; nothing is checked or looked up.

// What follows the last backslash: the whole text when there is none.
QString LastNameOf(const QString& devicePath);

// Up to and with the last backslash: empty when there is none.
QString FolderPartOf(const QString& devicePath);
