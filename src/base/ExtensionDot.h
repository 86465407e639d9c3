// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a name's extension begins: the index of its last dot, or -1 when it has none. A name
// whose only dot is its first character has none.
qsizetype ExtensionDot(const QString& name);
