// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OwnerActivation.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// weston gives the keyboard back about a second after a dialog has gone (940 ms measured), an
// X window manager within a few milliseconds; the wait ends as soon as it is back.
constexpr int kReturnWaitMs = 2000;

}  // namespace

void WaitForOwnerActivation(QWidget* owner)
{
    if (!owner)
        return;
    QWidget* window = owner->window();
    if (!window->isVisible())
        return;
    // On Wayland isActiveWindow() is already true once the keyboard has entered the window,
    // before Qt has sent the window its activation; the wait is for that activation, which
    // would otherwise arrive after the caller's pause has ended.
    const auto activated = [window] { return QApplication::activeWindow() == window; };
    QEventLoop loop;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&loop, activated] {
        if (activated())
            loop.quit();
    });
    QTimer::singleShot(kReturnWaitMs, &loop, &QEventLoop::quit);
    window->activateWindow();
    if (!activated())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int ExecOverOwner(QDialog& dialog)
{
    const QPointer<QWidget> owner = dialog.parentWidget();
    const int result = dialog.exec();
    WaitForOwnerActivation(owner);
    return result;
}
