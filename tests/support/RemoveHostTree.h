// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Removes a host folder and all it holds by raw bytes, so that names which are not UTF-8 go too,
// and read-only folders with them. QTemporaryDir cannot remove either.
void RemoveHostTree(const QByteArray& folder);
