// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopScreen.h"

#include "platform/desktop/HostArea.h"
#include "platform/desktop/WindowFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A Wayland compositor places and sizes windows itself; no client can set where a window goes.
bool ShellSizesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

DesktopScreen::DesktopScreen(ScreenSize size) : m_size(size) {}

ScreenSize DesktopScreen::AvailableHostSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kDefaultSize;
    const QSize available = screen->availableSize();
    return ScreenSize{available.width(), available.height()};
}

ScreenSize DesktopScreen::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_size;
}

void DesktopScreen::AttachTo(QWidget* window)
{
    m_window = window;
    auto* rotate = new QAction(QCoreApplication::translate("Screen", "Rotate"), window);
    rotate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    rotate->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(rotate, &QAction::triggered, window, [this] { Rotate(); });
    window->addAction(rotate);
    if (ShellSizesWindows()) {
        // The shell knows its panels, its keyboard and the title bar it leaves Qt to draw;
        // Qt knows none of them before the window is on the screen. So the window asks to be
        // as large as the shell lets it, up to the device's screen, and takes what it is given.
        window->setMinimumSize(1, 1);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        FixWindowSize(Size());
        return;
    }
    if (const QScreen* host = QGuiApplication::primaryScreen())
        m_room = ClientSizeFilling(host->availableSize(), MeasureWindowFrame());
    PlaceFrameInsideOnceShown(*window);
    FixWindowSize(Size());
}

void DesktopScreen::Rotate()
{
    ScreenSize turned;
    {
        std::lock_guard lock(m_mutex);
        m_size = ScreenSize{m_size.height, m_size.width};
        turned = m_size;
    }
    FixWindowSize(turned);
}

void DesktopScreen::FixWindowSize(ScreenSize size)
{
    if (!m_window)
        return;
    const QSize wanted(size.width, size.height);
    if (ShellSizesWindows()) {
        m_window->setMaximumSize(wanted);
        m_window->resize(wanted);
        return;
    }
    m_window->setFixedSize(m_room.isEmpty() ? wanted : wanted.boundedTo(m_room));
}
