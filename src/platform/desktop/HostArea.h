// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The part of the host's screen a window may cover (without panels), and what a window manager's
// frame around a window takes of it.

// The size a framed window's own area gets when the window with its frame fills the area.
QSize ClientSizeFilling(const QSize& area, const QMargins& frame);

// Where a window's frame goes so that it lies inside the area: moved in by as little as it
// takes, and with its top-left corner inside when the frame is larger than the area.
QPoint FramePlacedInside(const QRect& frame, const QRect& area);
