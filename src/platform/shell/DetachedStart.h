// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

// What to start: a file held by a descriptor (any, O_PATH will do), so that the name it was
// checked by can be swapped afterwards without changing what starts; or a host program by its
// path, which another writer of the device cannot reach.
struct Executable {
    int fd = -1;
    QByteArray hostPath;
};

// Starts program with `arguments` after `name` as its argument vector, each one argument as
// it is, never through a shell. The program is detached: it runs in a session of its own, is
// no child of the caller (no zombie is left), inherits the standard channels and the working
// folder and no other descriptor. A script started from its descriptor reads itself through
// /dev/fd/3, which is its $0. Returns 0 once the program has been executed, or the errno
// value of the step that failed.
int StartDetached(const Executable& program, const QByteArray& name, const QByteArrayList& arguments);
