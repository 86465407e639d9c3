// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <thread>

class QSocketNotifier;

// Runs a fixed handler on the thread that created it, whenever any thread asks. A wake-up is
// a write to an eventfd that the creating thread's event loop watches, so that a worker never
// calls into Qt: Qt's own locks are invisible to ThreadSanitizer, and callers keep their state
// behind their own locks or atomics instead.
class UiThreadWaker : public QObject {
public:
    explicit UiThreadWaker(std::function<void()> handler);
    ~UiThreadWaker() override;

    UiThreadWaker(const UiThreadWaker&) = delete;
    UiThreadWaker& operator=(const UiThreadWaker&) = delete;

    // Safe from any thread; the handler runs later on the creating thread, once for any number
    // of wake-ups that came before it ran.
    void Wake();

    bool IsOwnThread() const;

protected:
    // Only used when no eventfd could be had: then a wake-up is a posted event.
    void customEvent(QEvent* event) override;

private:
    void OnReadable();

    std::function<void()> m_handler;
    const std::thread::id m_ownThread;
    int m_eventFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
