// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/WindowFrame.h"

#include "platform/desktop/HostArea.h"

#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// A window manager frames a window only once it is mapped; a window that never shows up on
// the screen (a window manager that holds it back) is not waited for longer than this.
constexpr int kFrameWaitMs = 1000;

// Quits its loop once the watched window is on the screen.
class ExposeWatch : public QObject {
public:
    explicit ExposeWatch(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

// Once the window is first on the screen its frame is known: moves it inside the host's
// screen if it sticks out, then lets the window be.
class FirstPlacement : public QObject {
public:
    explicit FirstPlacement(QWidget& window) : QObject(&window), m_widget(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_widget && event->type() == QEvent::Show && m_widget.windowHandle())
            m_widget.windowHandle()->installEventFilter(this);
        if (watched == m_widget.windowHandle() && event->type() == QEvent::Expose &&
            m_widget.windowHandle()->isExposed()) {
            PlaceInside(*m_widget.windowHandle());
            m_widget.removeEventFilter(this);
            watched->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void PlaceInside(QWindow& window)
    {
        const QScreen* screen = window.screen();
        if (!screen)
            return;
        const QRect frame = window.frameGeometry();
        const QPoint placed = FramePlacedInside(frame, screen->availableGeometry());
        if (placed != frame.topLeft())
            window.setFramePosition(placed);
    }

    QWidget& m_widget;
};

}  // namespace

QMargins MeasureWindowFrame()
{
    QWidget probe(nullptr, Qt::Window);
    probe.setWindowOpacity(0.0);
    probe.setFixedSize(1, 1);
    probe.show();
    QWindow* window = probe.windowHandle();
    if (!window)
        return {};
    if (!window->isExposed()) {
        QEventLoop loop;
        ExposeWatch watch(loop);
        window->installEventFilter(&watch);
        QTimer::singleShot(kFrameWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return window->frameMargins();
}

void PlaceFrameInsideOnceShown(QWidget& window)
{
    new FirstPlacement(window);
}
