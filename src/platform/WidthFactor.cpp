// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WidthFactor.h"

double WidthFactorFor(ScreenSize screen)
{
    if (screen.width >= 480 && screen.height >= 480)
        return 2.0;
    if (screen.width == 320 && screen.height == 320)
        return 1.333;
    return 1.0;
}

int ScaledWidth(int base, double factor)
{
    return static_cast<int>(factor * base);
}
