// SPDX-License-Identifier: GPL-3.0-or-later
// korvel_icon_export OUT_DIR: writes the program's icon as the hicolor theme's files,
// OUT_DIR/hicolor/scalable/apps/korvel.svg and OUT_DIR/hicolor/NxN/apps/korvel.png, all from
// the drawing the program shows in its own window.

#include "ui/window/ProgramIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int kPngSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The size the drawing is laid out in; the SVG keeps it as its view box.
constexpr int kDrawingSize = 32;

bool MakeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return true;
    std::fprintf(stderr, "korvel_icon_export: cannot create %s\n", qUtf8Printable(folder));
    return false;
}

bool WritePng(const QString& themeFolder, int size)
{
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(themeFolder).arg(size);
    if (!MakeFolder(folder))
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        PaintProgramIcon(painter, size);
    }
    const QString file = folder + QStringLiteral("/korvel.png");
    if (image.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "korvel_icon_export: cannot write %s\n", qUtf8Printable(file));
    return false;
}

bool WriteSvg(const QString& themeFolder)
{
    const QString folder = themeFolder + QStringLiteral("/scalable/apps");
    if (!MakeFolder(folder))
        return false;
    const QString file = folder + QStringLiteral("/korvel.svg");
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kDrawingSize, kDrawingSize));
    svg.setViewBox(QRect(0, 0, kDrawingSize, kDrawingSize));
    svg.setTitle(QStringLiteral("Korvel"));
    svg.setDescription(QStringLiteral("A folder with a list of rows"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "korvel_icon_export: cannot write %s\n", qUtf8Printable(file));
        return false;
    }
    PaintProgramIcon(painter, kDrawingSize);
    return painter.end();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: korvel_icon_export OUT_DIR\n", stderr);
        return 2;
    }
    const QString themeFolder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    bool written = WriteSvg(themeFolder);
    for (int size : kPngSizes)
        written = WritePng(themeFolder, size) && written;
    return written ? 0 : 1;
}
