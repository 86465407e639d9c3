// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Rows of item views and items of menus and menu bars at least as tall as a fingertip is wide,
// for a touch screen: a stylus's or a mouse's sizes are too small to hit with a finger.
class FingerSizeStyle : public QProxyStyle {
public:
    // minimumHeight in pixels.
    explicit FingerSizeStyle(int minimumHeight);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    int m_minimumHeight;
};

// Whether a touch screen is among the input devices the window system reports (an X server's
// XInput touch device, a Wayland seat's touch capability).
bool HasTouchScreen();

// A fingertip's width, 9 mm, in pixels of a screen of this many dots per inch.
int FingertipPixels(double dotsPerInch);

// Gives the application the finger sizes where it has a touch screen. After the application
// object is made; UI thread.
void UseFingerSizesOnTouchScreens();
