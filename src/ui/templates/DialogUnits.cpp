// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/templates/DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {

// value * numerator / denominator, rounded to the nearest whole number.
int ScaleRounded(int value, int numerator, int denominator)
{
    return static_cast<int>((static_cast<long long>(value) * numerator * 2 + denominator) /
                            (2LL * denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    // The average over the 52 Latin letters, rounded, is how the device measures a font's
    // average width for dialog units; the font's own average (from its tables) differs.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    m_baseX = std::max(1, (letters / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QFont DialogUnits::DialogFont(int pointSize)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    return font;
}

QRect DialogUnits::ToPixels(const QRect& units) const
{
    const int left = ScaleRounded(units.x(), m_baseX, 4);
    const int top = ScaleRounded(units.y(), m_baseY, 8);
    const int right = ScaleRounded(units.x() + units.width(), m_baseX, 4);
    const int bottom = ScaleRounded(units.y() + units.height(), m_baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}
