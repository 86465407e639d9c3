// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtProgressDialog.h"

#include "platform/OwnerActivation.h"
#include "platform/desktop/ProgressWindow.h"
#include "platform/desktop/UiThreadWaker.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <thread>

namespace {

constexpr int kRefreshMs = 100;

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Holds off every input but the dialog's for as long as it lives, and keeps the owner from
// being closed under the work.
class InputBlocker : public QObject {
public:
    InputBlocker(QWidget* owner, const QWidget& dialog) : m_owner(owner), m_dialog(dialog)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            if (!m_owner || (watched != m_owner && watched != m_owner->windowHandle()))
                return false;
            // A close event counts as accepted unless it is refused.
            event->ignore();
            return true;
        }
        if (!IsInputEvent(event->type()))
            return false;
        if (watched == m_dialog.windowHandle())
            return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return !(widget && (widget == &m_dialog || m_dialog.isAncestorOf(widget)));
    }

private:
    QPointer<QWidget> m_owner;
    const QWidget& m_dialog;
};

}  // namespace

QtProgressDialog::QtProgressDialog(std::chrono::milliseconds showAfter) : m_showAfter(showAfter) {}

void QtProgressDialog::Run(const ProgressRequest& request, const std::function<void(const ProgressChannel&)>& work)
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};

    ProgressWindow window(request.owner, request.title, request.itemName, request.sizeText);
    QObject::connect(&window, &ProgressWindow::cancelRequested, [&cancel] { cancel = true; });
    const InputBlocker blocker(request.owner, window);

    QEventLoop loop;
    // The worker only wakes the loop: it never calls into Qt itself.
    UiThreadWaker finishedWaker([&loop, &finished] {
        if (finished)
            loop.quit();
    });
    ProgressChannel channel;
    channel.cancel = &cancel;
    channel.report = [&done, &total](qint64 bytes, qint64 of) {
        done.store(bytes, std::memory_order_relaxed);
        total.store(of, std::memory_order_relaxed);
    };
    std::thread worker([&] {
        work(channel);
        finished = true;
        finishedWaker.Wake();
    });

    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &window, [&] {
        window.Show(done.load(std::memory_order_relaxed), total.load(std::memory_order_relaxed));
    });
    QTimer::singleShot(m_showAfter, &window, [&] {
        if (finished)
            return;
        window.Show(done.load(std::memory_order_relaxed), total.load(std::memory_order_relaxed));
        refresh.start(kRefreshMs);
    });
    loop.exec();
    worker.join();
    refresh.stop();
    const bool shown = window.isVisible();
    window.hide();
    if (shown)
        WaitForOwnerActivation(request.owner);
}
