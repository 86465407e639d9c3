// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

void PaintProgramIcon(QPainter& painter, int size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);

    // Folder: a tab on the back, the body in front.
    const QColor outline(0x7a, 0x4e, 0x05);
    painter.setPen(QPen(outline, 1.2));
    painter.setBrush(QColor(0xe8, 0xa8, 0x2a));
    QPainterPath back;
    back.moveTo(2, 7);
    back.lineTo(11, 7);
    back.lineTo(14, 10);
    back.lineTo(30, 10);
    back.lineTo(30, 27);
    back.lineTo(2, 27);
    back.closeSubpath();
    painter.drawPath(back);
    painter.setBrush(QColor(0xf7, 0xc8, 0x4a));
    painter.drawRoundedRect(QRectF(2, 13, 28, 15), 1.5, 1.5);

    // The list: two columns of rows on a sheet.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 15.5, 18, 10));
    painter.setBrush(QColor(0x2b, 0x5c, 0xa8));
    for (int row = 0; row < 3; ++row) {
        const qreal y = 17 + row * 3;
        painter.drawRect(QRectF(9, y, 9, 1.6));
        painter.drawRect(QRectF(19.5, y, 4, 1.6));
    }
    painter.restore();
}

namespace {

QPixmap DrawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintProgramIcon(painter, size);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addPixmap(DrawIcon(32));
    icon.addPixmap(DrawIcon(16));
    return icon;
}
