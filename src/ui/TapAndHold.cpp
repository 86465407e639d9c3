#include "ui/TapAndHold.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>

TapAndHold::TapAndHold(QAbstractItemView& view) : QObject(&view), m_view(view)
{
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] { emit held(m_pressPoint.toPoint()); });
    m_view.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    m_view.viewport()->installEventFilter(this);
    m_view.installEventFilter(this);
}

bool TapAndHold::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.viewport())
        return ViewportEvent(event);
    if (watched == &m_view && event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            emit held(KeyboardMenuPoint(*menuEvent));
            return true;
        }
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
            StartHold(touch->point(0).globalPosition());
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

void TapAndHold::StartHold(QPointF screenPoint)
{
    m_pressPoint = screenPoint;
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
}

QPoint TapAndHold::KeyboardMenuPoint(const QContextMenuEvent& event) const
{
    // The key has no point of its own: open at the current row when it is in sight.
    const QRect row = m_view.visualRect(m_view.currentIndex());
    if (row.isValid() && m_view.viewport()->rect().intersects(row))
        return m_view.viewport()->mapToGlobal(row.center());
    return event.globalPos();
}
