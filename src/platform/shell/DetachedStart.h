// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

// Starts the program that `program` (any descriptor of it, O_PATH will do) stands for, with
// `arguments` after `name` as its argument vector, each one argument as it is, never through a
// shell. The program is detached: it runs in a session of its own, is no child of the caller
// (no zombie is left), inherits the standard channels and the working folder and no other
// descriptor. Because the descriptor is what runs, the name it was found by can be swapped
// after the check without changing what starts. Returns 0 once the program has been
// executed, or the errno value of the step that failed.
int StartDetached(int program, const QByteArray& name, const QByteArrayList& arguments);
