// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The device's screen, in physical pixels, as it stands now (it changes when the screen turns).
class IScreen {
public:
    virtual ~IScreen() = default;
    virtual ScreenSize Size() const = 0;
};
