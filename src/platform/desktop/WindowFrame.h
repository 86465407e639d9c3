// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>

class QWidget;

// The frame a window manager puts around a top-level window. UI thread only.

// Measured on a tiny window of its own, shown until it is on the screen (at most a second).
// None without a window manager.
QMargins MeasureWindowFrame();

// Once the window is first on the screen with its frame, moves the frame inside the host's
// screen should it stick out (a window is centred before its frame is known); then lets the
// window be.
void PlaceFrameInsideOnceShown(QWidget& window);
