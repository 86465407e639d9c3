// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ISystemInfo.h"

// The system version and window metrics a test chooses; by default a version that does
// not ask for the window to be moved.
class FakeSystemInfo : public ISystemInfo {
public:
    std::optional<SystemVersion> Version() const override { return version; }
    SystemMetrics Metrics() const override { return metrics; }

    std::optional<SystemVersion> version = SystemVersion{4, 21, 1088};
    SystemMetrics metrics{26, 1, 3};
};
