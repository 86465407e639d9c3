// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopScreen.h"

#include "platform/desktop/HostArea.h"
#include "platform/desktop/WindowFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace {

// A Wayland compositor places and sizes windows itself; no client can set where a window goes.
bool ShellSizesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The shell knows its panels, its keyboard and the title bar it leaves Qt to draw; Qt knows none
// of them before the window is on the screen. A screen as large as the shell's output, or
// larger, is left to the shell: the window asks to be maximised and takes the size it is
// offered, exactly, as a maximised window must. A smaller one keeps its own size.
void SizeUnderShell(QWidget& window, const QSize& wanted)
{
    // A maximised window's size is the shell's alone: any other is a protocol error, and the
    // compositor ends the program for it (weston does). Turning the screen leaves it as it is.
    if (window.windowState() & Qt::WindowMaximized)
        return;
    const QScreen* output = window.screen();
    if (output && wanted.width() < output->size().width() && wanted.height() < output->size().height()) {
        window.setFixedSize(wanted);
        return;
    }
    window.setMinimumSize(1, 1);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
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
    if (ShellSizesWindows())
        return SizeUnderShell(*m_window, wanted);
    m_window->setFixedSize(m_room.isEmpty() ? wanted : wanted.boundedTo(m_room));
}
