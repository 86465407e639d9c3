// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct DialogTemplate;
class ISoftKeyboard;
class QDialog;
class QLineEdit;

// What the Rename File and Rename Folder dialogs have in common.

// Builds a rename dialog from its template, its units grown by screenScale (the device screen's
// width factor), and keeps it at the template's size; answers the box for the new name.
QLineEdit& BuildRenameDialog(QDialog& dialog, const DialogTemplate& dialogTemplate, double screenScale);

// Shows the old name, starts the new name box with newNameStart and focuses it.
void ShowRenameNames(QDialog& dialog, const QString& oldName, const QString& newNameStart,
                     QLineEdit& newNameBox, ISoftKeyboard& keyboard);
