#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QTimer>

class QAbstractItemView;
class QContextMenuEvent;
class QEvent;

// Recognises the handheld's tap-and-hold on a list view: a touch held still for the style's
// long-press time, the right mouse button, or the keyboard's menu key. Each reports the point
// the menu opens at, in screen coordinates. Qt on Linux does not turn a held touch into a
// context-menu event, hence the timer.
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
    bool ViewportEvent(QEvent* event);
    void StartHold(QPointF screenPoint);
    void FollowPoint(QPointF screenPoint);
    void CancelHold();
    QPoint KeyboardMenuPoint(const QContextMenuEvent& event) const;

    QAbstractItemView& m_view;
    QTimer m_holdTimer;
    QPointF m_pressPoint;
};
