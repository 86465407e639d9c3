// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopScreen.h"

#include "platform/desktop/HostArea.h"
#include "platform/desktop/WindowFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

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
    m_window->setFixedSize(m_room.isEmpty() ? wanted : wanted.boundedTo(m_room));
}
