#include "platform/desktop/OwnerActivation.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr int kReturnWaitMs = 500;

}  // namespace

void WaitForOwnerActivation(QWidget* owner)
{
    if (!owner)
        return;
    QWidget* window = owner->window();
    if (!window->isVisible())
        return;
    QEventLoop loop;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&loop, window] {
        if (window->isActiveWindow())
            loop.quit();
    });
    QTimer::singleShot(kReturnWaitMs, &loop, &QEventLoop::quit);
    window->activateWindow();
    if (!window->isActiveWindow())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}
