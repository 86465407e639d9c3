#pragma once

#include <QIcon>

// Icon 128, the program's icon, drawn at 32x32 and 16x16: a folder with a list of rows.
QIcon ProgramIcon();
