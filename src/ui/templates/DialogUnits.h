// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

// Turns dialog units into pixels from a dialog's font, as the device does: a horizontal unit
// is a quarter of the font's average character width, a vertical unit an eighth of its height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    // The font that stands for a template's font: the device's "System" face has no
    // counterpart here, so the application's font at the template's point size serves.
    static QFont DialogFont(int pointSize);

    QRect ToPixels(const QRect& units) const;
    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }

private:
    int m_baseX;
    int m_baseY;
};
