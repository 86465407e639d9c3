// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QWidget;

// The window system gives a dialog's owner its activation back only some time after the dialog
// has closed. Waiting for it before the caller goes on lets the owner see the return as one from
// its own dialog, while the caller still holds off what a return from another program would
// start (the activation refresh). Waits at most two seconds. UI thread only.
void WaitForOwnerActivation(QWidget* owner);

// Runs a modal dialog and returns its result once the dialog's owner is active again.
int ExecOverOwner(QDialog& dialog);
