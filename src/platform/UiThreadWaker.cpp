#include "platform/UiThreadWaker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace {

QEvent::Type WakeEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

UiThreadWaker::UiThreadWaker(std::function<void()> handler)
    : m_handler(std::move(handler)), m_ownThread(QThread::currentThread())
{
    WakeEventType();
}

void UiThreadWaker::Wake()
{
    QCoreApplication::postEvent(this, new QEvent(WakeEventType()));
}

bool UiThreadWaker::IsOwnThread() const
{
    return QThread::currentThread() == m_ownThread;
}

// Only wake-ups are posted to this object, and the event is left alone: its memory came from
// another thread through Qt's own locking.
void UiThreadWaker::customEvent(QEvent*)
{
    m_handler();
}
