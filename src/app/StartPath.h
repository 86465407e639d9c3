// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The folder named by "-p \"\\FOLDER\\\"" in the argument text, in lower case; empty when
// the text does not follow that form exactly.
std::optional<QString> ReadStartPath(const QString& argumentText);
