// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The device of hard names a seed makes: the work folder under the device root and a folder
// outside it that links lead to.
bool BuildHardDevice(unsigned seed, const QString& root, const QString& outside);
