// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISoftKeyboard.h"

#include <atomic>

// Passes a lowering on to the keyboard only when a raising went before it. Every listing asks
// for the panel to be lowered; one Korvel never raised is left alone, so a desktop's own panel
// stays as the person left it, and a session with no input seat, where Qt 6.4's Wayland input
// context crashes on any panel request, is never asked at all.
class SoftKeyboardGuard : public ISoftKeyboard {
public:
    explicit SoftKeyboardGuard(ISoftKeyboard& keyboard) : m_keyboard(keyboard) {}

    void Raise() override;
    void Lower() override;

private:
    ISoftKeyboard& m_keyboard;
    std::atomic<bool> m_raised{false};
};
