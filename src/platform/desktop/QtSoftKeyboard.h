// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISoftKeyboard.h"
#include "platform/desktop/UiThreadWaker.h"

#include <atomic>

// The on-screen panel: the phone shell's keyboard service where one is on the session bus,
// else the input method's panel. Raise and Lower may come from any thread; the UI thread shows
// or hides the panel for the last request.
class QtSoftKeyboard : public ISoftKeyboard {
public:
    // Create on the UI thread.
    QtSoftKeyboard();

    void Raise() override;
    void Lower() override;

private:
    enum class Panel { Lowered, Raised };
    void Request(Panel panel);
    void Apply();

    std::atomic<Panel> m_wanted{Panel::Lowered};
    UiThreadWaker m_waker;
};
