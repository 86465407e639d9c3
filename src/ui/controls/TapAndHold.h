// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimer>

class QAbstractItemView;
class QEvent;

// Recognises the handheld's tap-and-hold on a list view: a touch or a left button held still
// for the style's long-press time (many small touch screens and a tablet's stylus arrive as a
// mouse), the right mouse button, the keyboard's menu key or Shift+F10. Each reports the
// point the menu opens at, in screen coordinates. Qt on Linux does not turn a held touch into
// a context-menu event, hence the timer.
//
// Once a hold has been reported, the rest of that touch or press (its moves, its release)
// goes nowhere: the menu that opened under the finger stays open until the person taps an
// entry or outside it.
class TapAndHold : public QObject {
    Q_OBJECT

public:
    // Watches the view and its viewport, and lets the viewport receive touch events.
    explicit TapAndHold(QAbstractItemView& view);

signals:
    void held(QPoint screenPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Pointer { None, Touch, Mouse };

    bool ViewportEvent(QEvent* event);
    bool ViewEvent(QEvent* event);
    void StartHold(QPointF screenPoint, Pointer pointer);
    void FollowPoint(QPointF screenPoint);
    void CancelHold();
    void Fire();
    // While the held gesture lasts: true for an event of it, which is then dropped.
    bool SwallowRestOfGesture(QObject* receiver, QEvent* event);
    void StopSwallowing();
    QPoint KeyboardMenuPoint(QPoint fallback) const;

    QAbstractItemView& m_view;
    QTimer m_holdTimer;
    QPointF m_pressPoint;
    Pointer m_pending = Pointer::None;
    Pointer m_swallowing = Pointer::None;
};
