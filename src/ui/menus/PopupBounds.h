// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QMenu;
class QWidget;

// The main window stands for the device's screen, so no popup may reach past it.

// Where a menu opens before it is kept inside: at the point it was asked for (a context menu,
// shifted to fit), or upward from a menu bar at the bottom of the window.
enum class MenuOpening { AtPoint, AboveBar };

// The window of `control`, in screen coordinates.
QRect WindowBounds(const QWidget& control);

// `popup` moved the least distance that puts it inside `bounds` (its top-left corner inside
// when it is the larger one).
QRect ShiftedInside(QRect popup, const QRect& bounds);

// Every time the menu or one of its sub-menus opens, keeps it inside the window of `anchor`:
// with AboveBar, `anchor` is the bar and the menu's bottom rests on the bar's top; a sub-menu
// that would pass the window's right edge opens to the left of its parent instead.
void KeepMenuInsideWindow(QMenu& menu, QWidget& anchor, MenuOpening opening);
