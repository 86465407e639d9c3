// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct OperationContext;

// The four questions for a file. Each shows the device's picker owned by the context's window,
// opens it in the folder its kind last picked from and remembers the folder of a confirmed
// pick for the next time; the activation refresh is held off while it is open. Each answers
// the picked full device path, or an empty text when the person cancelled or picked no name.
// None touches a file.

// A program to open an item with ("Executable Files (*.exe)").
QString PickProgramFile(const OperationContext& context);
// The target of a new shortcut; the applet filter comes first after an applet was picked.
QString PickShortcutTarget(const OperationContext& context);
// A file to bring into the current folder. Shares its folder with PickShortcutTarget.
QString PickSourceFile(const OperationContext& context);
// Where to write a file, starting with suggestedName (a name without folder) in the name box.
// The picker asks before an existing file is chosen, so callers need not ask again.
QString PickSaveFile(const OperationContext& context, const QString& suggestedName);
