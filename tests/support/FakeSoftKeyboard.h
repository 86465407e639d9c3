// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISoftKeyboard.h"

#include <atomic>

// Counts what the program asked of the on-screen keyboard.
class FakeSoftKeyboard : public ISoftKeyboard {
public:
    void Raise() override { ++raised; }
    void Lower() override { ++lowered; }

    std::atomic<int> raised{0};
    std::atomic<int> lowered{0};
};
