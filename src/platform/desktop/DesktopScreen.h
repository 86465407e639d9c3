// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IScreen.h"

#include <QPointer>
#include <QWidget>

#include <mutex>

// On a desktop the main window stands for the device's screen: the screen's size is the
// size the window is given, and turning the screen swaps its width and height.
class DesktopScreen : public IScreen {
public:
    static constexpr ScreenSize kDefaultSize{480, 640};

    explicit DesktopScreen(ScreenSize size = kDefaultSize);

    // What a window's own area gets of the host's primary screen: the screen without its
    // panels and without the frame the window manager puts around a window. Needs the
    // application object; shows a frame-measuring window for a moment.
    static ScreenSize AvailableHostSize();

    ScreenSize Size() const override;

    // Fixes the window at the screen's size and gives it a "Rotate" action on Ctrl+R. Once the
    // window is first on the screen with its frame, the frame is moved inside the host's
    // screen, should it stick out. Call on the UI thread.
    void AttachTo(QWidget* window);
    // Swaps width and height and fixes the attached window at the new size.
    void Rotate();

private:
    mutable std::mutex m_mutex;
    ScreenSize m_size;
    QPointer<QWidget> m_window;
};
