// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Globals.h"

// Holds off the main window's activation refresh while an operation's dialog, question or
// picker is open, so that coming back from it does not rebuild the catalogue: clears
// g_refreshOnActivate now and sets it again when the pause ends, however the operation ends.
class ActivationRefreshPause {
public:
    ActivationRefreshPause() { g_refreshOnActivate = 0; }
    ~ActivationRefreshPause() { g_refreshOnActivate = 1; }

    ActivationRefreshPause(const ActivationRefreshPause&) = delete;
    ActivationRefreshPause& operator=(const ActivationRefreshPause&) = delete;
};
