// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/UiThreadWaker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <utility>

#include <sys/eventfd.h>
#include <unistd.h>

UiThreadWaker::UiThreadWaker(std::function<void()> handler)
    : m_handler(std::move(handler)), m_ownThread(std::this_thread::get_id()),
      m_eventFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_eventFd < 0)
        return;
    m_notifier = new QSocketNotifier(m_eventFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
}

UiThreadWaker::~UiThreadWaker()
{
    delete m_notifier;
    if (m_eventFd >= 0)
        close(m_eventFd);
}

void UiThreadWaker::Wake()
{
    if (m_eventFd < 0) {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return;
    }
    const std::uint64_t one = 1;
    // EAGAIN means the counter is full, so a wake-up is pending anyway.
    while (write(m_eventFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool UiThreadWaker::IsOwnThread() const
{
    return std::this_thread::get_id() == m_ownThread;
}

void UiThreadWaker::OnReadable()
{
    // Drain first: a wake-up that comes while the handler runs then fires once more.
    std::uint64_t count = 0;
    while (read(m_eventFd, &count, sizeof count) < 0 && errno == EINTR) {
    }
    m_handler();
}

void UiThreadWaker::customEvent(QEvent*)
{
    m_handler();
}
