// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's rules for its background work, on the UI thread only. One claim serves
// listing runs and catalogue rebuilds, so that no two of them ever overlap; what was asked
// for while the claim was held waits; giving the claim back says what starts next.
class WorkProtocol {
public:
    enum class Next { Nothing, Listing, RefreshAll };

    // True when the claim was free and is now held. Never once the window has gone.
    bool TryClaim();
    bool IsHeld() const { return m_held; }

    // A listing asked for while work that will not list the folder box's selection held the
    // claim, or a Refresh All asked for while any work did: each waits for the claim.
    void ListingAsked() { m_listingWaiting = true; }
    void RefreshAllAsked() { m_refreshAllWaiting = true; }
    // A run is listing whatever is chosen now, or the entries were replaced: no listing waits.
    void WaitingListingServed() { m_listingWaiting = false; }

    void RebuildStarted() { m_rebuilding = true; }
    bool IsRebuilding() const { return m_rebuilding; }

    // Gives the claim back: the listing that waits starts first, then a Refresh All; the
    // one returned no longer waits.
    Next Release();
    // The rebuild's end gives the claim back; the rebuild then lists the entry it chooses, so
    // only a waiting Refresh All is left for NextWaiting.
    void RebuildFinished();
    // What waits and may start now that the claim is free (nothing while it is held).
    Next NextWaiting();

    // The window goes: the claim is free, nothing waits and nothing is claimed again.
    void Abandon();

private:
    bool m_held = false;
    bool m_listingWaiting = false;
    bool m_refreshAllWaiting = false;
    bool m_rebuilding = false;
    bool m_abandoned = false;
};
