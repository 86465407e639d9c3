// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/RealPlatform.h"
#include "platform/ISoftKeyboard.h"

#include <QEventLoop>
#include <QTimer>

#include <memory>

// A listing run lowers the soft keyboard as its last step on the UI thread, so a lowering
// tells a bench that a run has put its rows into the list.
class RunCountingKeyboard : public ISoftKeyboard {
public:
    void Raise() override {}
    void Lower() override
    {
        ++lowered;
        if (m_waiting)
            m_waiting->quit();
    }

    // Runs the event loop until the next lowering; false when none comes in time.
    bool WaitForLowering()
    {
        constexpr int kGiveUpMs = 600'000;
        const int before = lowered;
        QEventLoop loop;
        QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
        m_waiting = &loop;
        loop.exec();
        m_waiting = nullptr;
        return lowered > before;
    }

    int lowered = 0;

private:
    QEventLoop* m_waiting = nullptr;
};

// The program's own platform services for a bench's main window at 480x640, with the keyboard
// that tells when a listing ends.
struct BenchPlatform {
    explicit BenchPlatform(const std::shared_ptr<DeviceRoot>& root)
        : real(root, ScreenSize{480, 640}, QtThreading::LeftBehind::Detach)
    {
    }

    PlatformServices Services() { return real.Services(real.messageBox, keyboard); }

    RealPlatform real;
    RunCountingKeyboard keyboard;
};
