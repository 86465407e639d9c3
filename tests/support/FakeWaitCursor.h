// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IWaitCursor.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Counts the busy cursor's nesting and can hold the next worker that shows it, so a test
// can act while background work is certainly in progress. Shows on the thread that created
// it (the UI thread) are never held.
class FakeWaitCursor : public IWaitCursor {
public:
    void Show() override;
    void Hide() override;

    // The next Show from another thread waits in Show until Release.
    void HoldNextWorkerShow();
    // True while a worker waits in Show. Poll it with the event loop running: the worker
    // may need the UI thread on its way to Show.
    bool IsHolding();
    void Release();

    int Depth() const { return m_depth.load(); }

private:
    const std::thread::id m_uiThread = std::this_thread::get_id();
    std::atomic<int> m_depth{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;
    bool m_holding = false;
    bool m_released = false;
};
