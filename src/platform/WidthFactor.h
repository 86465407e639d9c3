// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IScreen.h"

// The scale of the file list's columns for a screen: 2.0 when both sides are at least 480
// pixels, 1.333 on a 320 x 320 screen, else 1.0.
double WidthFactorFor(ScreenSize screen);

// base x factor with the fraction cut off (135 at 1.333 gives 179).
int ScaledWidth(int base, double factor);
