// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IScreen.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <mutex>

// On a desktop the main window stands for the device's screen: the window is given the screen's
// size, cut down to what the host's screen leaves a framed window, and turning the screen swaps
// its width and height. On Wayland a screen that does not fit the shell's output is left to the
// shell, which sizes the window. The device's screen keeps its size either way: the layout rules
// read it, never what a window manager or a shell leaves of the host.
class DesktopScreen : public IScreen {
public:
    static constexpr ScreenSize kDefaultSize{480, 640};

    explicit DesktopScreen(ScreenSize size = kDefaultSize);

    // The host's primary screen without its panels. Needs the application object.
    static ScreenSize AvailableHostSize();

    ScreenSize Size() const override;

    // Fixes the window at the screen's size, cut down to the host's screen less the window
    // manager's frame (measured here on a tiny window of its own, for at most a second), and
    // gives it a "Rotate" action on Ctrl+R. Once the window is first on the screen with its
    // frame, the frame is moved inside the host's screen, should it stick out. On Wayland nothing
    // is measured: a screen that does not fit the output shows the window maximised, at the
    // size the shell offers. Call on the UI thread.
    void AttachTo(QWidget* window);
    // Swaps width and height and fixes the attached window at the new size, cut down as above.
    void Rotate();

private:
    void FixWindowSize(ScreenSize size);

    mutable std::mutex m_mutex;
    ScreenSize m_size;
    QPointer<QWidget> m_window;
    // The largest client the host's screen holds with the frame; set when a window is attached.
    QSize m_room;
};
