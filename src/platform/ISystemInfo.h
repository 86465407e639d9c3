// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

struct SystemVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
};

// Window-frame metrics of the system, in pixels.
struct SystemMetrics {
    int captionHeight = 0;
    int borderHeight = 0;
    int dialogFrameHeight = 0;
};

class ISystemInfo {
public:
    virtual ~ISystemInfo() = default;
    // Empty when the system cannot tell its version.
    virtual std::optional<SystemVersion> Version() const = 0;
    virtual SystemMetrics Metrics() const = 0;
};
