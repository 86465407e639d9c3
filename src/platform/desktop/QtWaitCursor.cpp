// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <functional>

QtWaitCursor::QtWaitCursor() : m_waker([this] { ApplyCount(); }) {}

QtWaitCursor::~QtWaitCursor()
{
    if (m_applied)
        QGuiApplication::restoreOverrideCursor();
}

void QtWaitCursor::Show()
{
    m_depth.fetch_add(1);
    Update();
}

void QtWaitCursor::Hide()
{
    // An unmatched Hide must not eat a later Show.
    int depth = m_depth.load();
    while (depth > 0 && !m_depth.compare_exchange_weak(depth, depth - 1)) {
    }
    Update();
}

bool QtWaitCursor::IsShown() const
{
    return m_applied;
}

void QtWaitCursor::Update()
{
    if (m_waker.IsOwnThread())
        ApplyCount();
    else
        m_waker.Wake();
}

void QtWaitCursor::ApplyCount()
{
    const bool wanted = m_depth.load() > 0;
    if (wanted == m_applied)
        return;
    if (wanted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    m_applied = wanted;
}
