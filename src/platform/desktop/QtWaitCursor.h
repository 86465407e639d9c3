// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IWaitCursor.h"
#include "platform/desktop/UiThreadWaker.h"

#include <atomic>

// The busy cursor as Qt's application override cursor. Show and Hide only count; the UI
// thread then brings the cursor in line with the count, so a Hide that overtakes a queued
// Show from another thread cannot leave the cursor stuck.
class QtWaitCursor : public IWaitCursor {
public:
    // Create on the UI thread.
    QtWaitCursor();
    // Restores the cursor if it is still shown.
    ~QtWaitCursor() override;

    void Show() override;
    void Hide() override;

    // Whether the override cursor is set now; read on the UI thread.
    bool IsShown() const;

private:
    void Update();
    void ApplyCount();

    std::atomic<int> m_depth{0};
    bool m_applied = false;
    UiThreadWaker m_waker;
};
