// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenuBar;
class QWidget;

// F10 in `window` opens the bar's first drop-down, as on every desktop; from there Down and Up
// walk its entries, Right and Left the sub-menus and the other drop-down, Escape closes it,
// and the underlined letters choose (Qt's own handling of an open bar menu). Alt and
// Alt+letter, Qt's way, reach the bar as well.
void OpenMenuBarOnF10(QMenuBar& bar, QWidget& window);
