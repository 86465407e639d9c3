// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The on-screen keyboard of a touch device.
class ISoftKeyboard {
public:
    virtual ~ISoftKeyboard() = default;
    virtual void Raise() = 0;
    virtual void Lower() = 0;
};
