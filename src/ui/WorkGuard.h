#pragma once

#include <atomic>

// One claim for all background work on the window's shared lists and controls: a listing
// run or a catalogue rebuild holds it from before its worker starts until its last change,
// so no two of them ever overlap.
class WorkGuard {
public:
    // On the UI thread; true when the claim was free and is now held.
    bool TryClaim()
    {
        bool expected = false;
        return m_held.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
    }
    void Release() { m_held.store(false, std::memory_order_release); }
    bool IsHeld() const { return m_held.load(std::memory_order_acquire); }

private:
    std::atomic<bool> m_held{false};
};
