// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/TapAndHold.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTouchEvent>

namespace {

bool FromTouchScreen(const QPointerEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

bool IsMenuKeys(const QKeyEvent& key)
{
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

}  // namespace

TapAndHold::TapAndHold(QAbstractItemView& view) : QObject(&view), m_view(view)
{
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, &TapAndHold::Fire);
    m_view.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    m_view.viewport()->installEventFilter(this);
    m_view.installEventFilter(this);
}

bool TapAndHold::eventFilter(QObject* watched, QEvent* event)
{
    // The application's filter, while a held gesture goes on: the menu is a window of its
    // own, and the gesture's events would reach it there.
    if (m_swallowing != Pointer::None && SwallowRestOfGesture(watched, event))
        return true;
    if (watched == m_view.viewport())
        return ViewportEvent(event);
    if (watched == &m_view)
        return ViewEvent(event);
    return false;
}

bool TapAndHold::ViewEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            emit held(KeyboardMenuPoint(menuEvent->globalPos()));
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && IsMenuKeys(*static_cast<QKeyEvent*>(event))) {
        emit held(KeyboardMenuPoint(m_view.viewport()->mapToGlobal(QPoint(0, 0))));
        return true;
    }
    return false;
}

bool TapAndHold::ViewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        CancelHold();
        emit held(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::TouchBegin: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->pointCount() == 1)
            StartHold(touch->point(0).globalPosition(), Pointer::Touch);
        else
            CancelHold();
        // Left unaccepted, so that Qt turns the touch into mouse events and the list selects
        // the row under the finger before the hold completes.
        return false;
    }
    case QEvent::TouchUpdate: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->pointCount() == 1)
            FollowPoint(touch->point(0).globalPosition());
        else
            CancelHold();
        return false;
    }
    case QEvent::MouseButtonPress: {
        // A touch's own mouse events belong to the touch's hold.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !FromTouchScreen(*mouse))
            StartHold(mouse->globalPosition(), Pointer::Mouse);
        return false;
    }
    case QEvent::MouseMove:
        FollowPoint(static_cast<QMouseEvent*>(event)->globalPosition());
        return false;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::MouseButtonRelease:
        CancelHold();
        return false;
    default:
        return false;
    }
}

void TapAndHold::StartHold(QPointF screenPoint, Pointer pointer)
{
    m_pressPoint = screenPoint;
    m_pending = pointer;
    m_holdTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void TapAndHold::FollowPoint(QPointF screenPoint)
{
    if (!m_holdTimer.isActive())
        return;
    const QPointF moved = screenPoint - m_pressPoint;
    if (moved.manhattanLength() >= QGuiApplication::styleHints()->startDragDistance())
        CancelHold();
}

void TapAndHold::CancelHold()
{
    m_holdTimer.stop();
    m_pending = Pointer::None;
}

void TapAndHold::Fire()
{
    m_swallowing = m_pending;
    m_pending = Pointer::None;
    QCoreApplication::instance()->installEventFilter(this);
    // The menu runs inside this call; the gesture may still go on after it has closed.
    emit held(m_pressPoint.toPoint());
}

bool TapAndHold::SwallowRestOfGesture(QObject* receiver, QEvent* event)
{
    // Only what reaches a control is dropped: the window's own bookkeeping of the touch and
    // the buttons still sees the gesture end.
    if (!receiver->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::MouseButtonPress:
        // A new touch or press: the person acts on the menu, or past it.
        StopSwallowing();
        return false;
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (m_swallowing != Pointer::Touch)
            return false;
        // Left unaccepted: Qt then ends the mouse events it made of the touch, which go
        // nowhere either.
        event->ignore();
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_swallowing == Pointer::Touch && !FromTouchScreen(*mouse))
            return false;
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            StopSwallowing();
        return true;
    }
    default:
        return false;
    }
}

void TapAndHold::StopSwallowing()
{
    m_swallowing = Pointer::None;
    QCoreApplication::instance()->removeEventFilter(this);
}

QPoint TapAndHold::KeyboardMenuPoint(QPoint fallback) const
{
    // The keys have no point of their own: open at the current row when it is in sight.
    const QRect row = m_view.visualRect(m_view.currentIndex());
    if (row.isValid() && m_view.viewport()->rect().intersects(row))
        return m_view.viewport()->mapToGlobal(row.center());
    return fallback;
}
