// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

// How many command-line arguments, from this one on, Qt takes off the command line as one of
// its own options once the application object is made: 0 when the argument is none of Qt's.
// Qt reads each of its options with one dash or with two. Knowing them lets the rest of the
// command line be judged before there is a display, which the application object needs.
int QtOwnOptionLength(QByteArrayView argument);
