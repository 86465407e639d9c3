// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/LinuxSystemInfo.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStyle>

#include <sys/utsname.h>

std::optional<SystemVersion> LinuxSystemInfo::Version() const
{
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    return ParseRelease(QString::fromLocal8Bit(names.release));
}

SystemMetrics LinuxSystemInfo::Metrics() const
{
    const QStyle* style = QApplication::style();
    SystemMetrics metrics;
    metrics.captionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight);
    metrics.borderHeight = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    metrics.dialogFrameHeight = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return metrics;
}

std::optional<SystemVersion> LinuxSystemInfo::ParseRelease(const QString& release)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(release);
    if (!match.hasMatch())
        return std::nullopt;
    unsigned parts[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        parts[i] = match.captured(i + 1).toUInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return SystemVersion{parts[0], parts[1], parts[2]};
}
