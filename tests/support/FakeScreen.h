// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IScreen.h"

#include <atomic>

// A screen whose size the test sets, as if the device had turned it.
class FakeScreen : public IScreen {
public:
    explicit FakeScreen(ScreenSize size = {480, 640}) { Set(size); }

    ScreenSize Size() const override { return {m_width.load(), m_height.load()}; }
    void Set(ScreenSize size)
    {
        m_width = size.width;
        m_height = size.height;
    }

private:
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};
};
