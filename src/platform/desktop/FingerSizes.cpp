// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/FingerSizes.h"

#include <QApplication>
#include <QInputDevice>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// Touch-target guidance puts a fingertip at 7 to 10 mm; 9 mm is the common choice (48 dp).
constexpr double kFingertipMm = 9.0;
constexpr double kMmPerInch = 25.4;

}  // namespace

FingerSizeStyle::FingerSizeStyle(int minimumHeight) : m_minimumHeight(minimumHeight) {}

QSize FingerSizeStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const
{
    QSize styled = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem || type == CT_MenuItem || type == CT_MenuBarItem) {
        // A menu's separators stay thin: they are not for tapping.
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!item || item->menuItemType != QStyleOptionMenuItem::Separator)
            styled.setHeight(std::max(styled.height(), m_minimumHeight));
    }
    return styled;
}

bool HasTouchScreen()
{
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

int FingertipPixels(double dotsPerInch)
{
    return static_cast<int>(std::lround(kFingertipMm * dotsPerInch / kMmPerInch));
}

void UseFingerSizesOnTouchScreens()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !HasTouchScreen())
        return;
    // The application takes the style over and deletes it at its end.
    QApplication::setStyle(new FingerSizeStyle(FingertipPixels(screen->physicalDotsPerInchY())));
}
