// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISystemInfo.h"

#include <QString>

// The running kernel's release as the system version, and the frame metrics of the
// application's widget style. The window manager draws the real frames, so the metrics are
// the style's idea of them, not a measurement.
class LinuxSystemInfo : public ISystemInfo {
public:
    std::optional<SystemVersion> Version() const override;
    SystemMetrics Metrics() const override;

    // "6.1.0-13-amd64" -> 6.1.0: the first three numbers of the release text.
    static std::optional<SystemVersion> ParseRelease(const QString& release);
};
