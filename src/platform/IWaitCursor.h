#pragma once

// The busy cursor. Show and Hide nest (the cursor goes only when every Show has its Hide)
// and may be called from any thread.
class IWaitCursor {
public:
    virtual ~IWaitCursor() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
