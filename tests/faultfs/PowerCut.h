// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A power cut armed to come before the n-th call from now that reads or changes something.
class PowerCut {
public:
    bool Arm(int n)
    {
        if (n <= 0)
            return false;
        m_remaining = n;
        return true;
    }
    void Disarm() { m_remaining = 0; }
    // Such a call is about to run: true when the power goes before it.
    bool Due() { return m_remaining > 0 && --m_remaining == 0; }

private:
    int m_remaining = 0;
};
