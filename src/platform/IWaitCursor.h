// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The busy cursor. Show and Hide nest (the cursor goes only when every Show has its Hide)
// and may be called from any thread.
class IWaitCursor {
public:
    virtual ~IWaitCursor() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// Shows the busy cursor for as long as it lives, however the work it covers ends.
class WaitCursorScope {
public:
    explicit WaitCursorScope(IWaitCursor& waitCursor) : m_waitCursor(waitCursor) { m_waitCursor.Show(); }
    ~WaitCursorScope() { m_waitCursor.Hide(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    IWaitCursor& m_waitCursor;
};
