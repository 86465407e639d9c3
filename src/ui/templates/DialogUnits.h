// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

// Turns dialog units into pixels from a dialog's font, as the device does: a horizontal unit
// is a quarter of the font's average character width, a vertical unit an eighth of its height.
// A VGA handheld's system font has twice the pixels of a QVGA one's, and its dialog units with
// it: screenScale (the device screen's width factor) multiplies the units measured from font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font, double screenScale = 1.0);

    // The font that stands for a template's font: the device's "System" face has no
    // counterpart here, so the application's font at the template's point size serves, grown
    // by screenScale.
    static QFont DialogFont(int pointSize, double screenScale = 1.0);

    QRect ToPixels(const QRect& units) const;

private:
    double m_baseX;
    double m_baseY;
};
