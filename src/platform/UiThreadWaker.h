#pragma once

#include <QObject>

class QThread;

#include <functional>

// Runs a fixed handler on the thread that created it, whenever any thread asks. The wake-up
// carries no data: callers keep their state behind their own locks or atomics, so that the
// hand-over is visible to ThreadSanitizer (Qt's own mutexes are not).
class UiThreadWaker : public QObject {
public:
    explicit UiThreadWaker(std::function<void()> handler);

    // Safe from any thread; the handler runs later on the creating thread. Wake-ups that are
    // still queued when the waker is destroyed are dropped.
    void Wake();

    bool IsOwnThread() const;

protected:
    void customEvent(QEvent* event) override;

private:
    std::function<void()> m_handler;
    QThread* const m_ownThread;
};
