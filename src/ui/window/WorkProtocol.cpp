// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/WorkProtocol.h"

bool WorkProtocol::TryClaim()
{
    if (m_held || m_abandoned)
        return false;
    m_held = true;
    return true;
}

WorkProtocol::Next WorkProtocol::Release()
{
    m_held = false;
    return NextWaiting();
}

void WorkProtocol::RebuildFinished()
{
    m_rebuilding = false;
    m_held = false;
}

WorkProtocol::Next WorkProtocol::NextWaiting()
{
    if (m_held || m_abandoned)
        return Next::Nothing;
    if (m_listingWaiting) {
        m_listingWaiting = false;
        return Next::Listing;
    }
    if (m_refreshAllWaiting) {
        m_refreshAllWaiting = false;
        return Next::RefreshAll;
    }
    return Next::Nothing;
}

void WorkProtocol::Abandon()
{
    m_abandoned = true;
    m_held = false;
    m_listingWaiting = false;
    m_refreshAllWaiting = false;
    m_rebuilding = false;
}
