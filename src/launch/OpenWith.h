// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct OperationContext;

// Starts program with parameters as its one argument, taken as they are (never quoted), and
// returns at once. The shell tells the person nothing when it fails. True when it started.
bool LaunchProgram(const OperationContext& context, const QString& program, const QString& parameters);

// Starts program on an item: prefix (when not empty) followed directly by the item's full
// path. Whether the item is a file is the caller's to decide.
bool OpenSelectedWith(const OperationContext& context, const QString& itemPath, const QString& program,
                      const QString& prefix);

// Asks for a program and starts it on the item; false when the person cancelled, the picked
// path is blank, or there is no item.
bool OpenWithChosenProgram(const OperationContext& context, const QString& itemPath);

// Opens a folder in the device's file explorer; nothing when there is no folder. The shell
// may tell the person itself when it fails.
void ExplorePath(const OperationContext& context, const QString& folder);
