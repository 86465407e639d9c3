// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/SoftKeyboardGuard.h"

void SoftKeyboardGuard::Raise()
{
    // Marked only once asked for: a lowering from another thread in between then either sees
    // the raising or leaves the panel up, never forgets a panel that is up.
    m_keyboard.Raise();
    m_raised.store(true);
}

void SoftKeyboardGuard::Lower()
{
    if (m_raised.exchange(false))
        m_keyboard.Lower();
}
