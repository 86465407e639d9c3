// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeWaitCursor.h"

void FakeWaitCursor::Show()
{
    ++m_depth;
    if (std::this_thread::get_id() == m_uiThread)
        return;
    std::unique_lock lock(m_mutex);
    if (!m_armed)
        return;
    m_armed = false;
    m_holding = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_released; });
    m_holding = false;
}

void FakeWaitCursor::Hide()
{
    --m_depth;
}

void FakeWaitCursor::HoldNextWorkerShow()
{
    std::lock_guard lock(m_mutex);
    m_armed = true;
    m_released = false;
}

bool FakeWaitCursor::IsHolding()
{
    std::lock_guard lock(m_mutex);
    return m_holding;
}

void FakeWaitCursor::Release()
{
    std::lock_guard lock(m_mutex);
    m_armed = false;
    m_released = true;
    m_changed.notify_all();
}
