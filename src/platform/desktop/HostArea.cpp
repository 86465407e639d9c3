// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/HostArea.h"

#include <algorithm>

QSize ClientSizeFilling(const QSize& area, const QMargins& frame)
{
    return QSize(std::max(1, area.width() - frame.left() - frame.right()),
                 std::max(1, area.height() - frame.top() - frame.bottom()));
}

QPoint FramePlacedInside(const QRect& frame, const QRect& area)
{
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return QPoint(x, y);
}
