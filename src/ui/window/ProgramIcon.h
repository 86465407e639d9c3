// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QPainter;

// The program's icon, a folder with a list of rows, painted into the square of size x size
// at the painter's origin. The one drawing of the icon: the window's icon and the installed
// icon files are all made from it.
void PaintProgramIcon(QPainter& painter, int size);

// Icon 128, drawn at 32x32 and 16x16.
QIcon ProgramIcon();
