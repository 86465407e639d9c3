// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/templates/DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// value * base / denominator, rounded to the nearest whole number.
int ScaleRounded(int value, double base, int denominator)
{
    return static_cast<int>(std::lround(value * base / denominator));
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font, double screenScale)
{
    // The average over the 52 Latin letters, rounded, is how the device measures a font's
    // average width for dialog units; the font's own average (from its tables) differs.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    m_baseX = std::max(1, (letters / 26 + 1) / 2) * screenScale;
    m_baseY = std::max(1, metrics.height()) * screenScale;
}

QFont DialogUnits::DialogFont(int pointSize, double screenScale)
{
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize * screenScale);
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
