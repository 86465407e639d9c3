// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Stands in for a window manager on a platform that has none: once a dialog over the owner has
// hidden, the owner gets its activation back from the event loop, a moment later, as a window
// manager gives it back only after the dialog has gone.
class LateActivationReturn : public QObject {
public:
    explicit LateActivationReturn(QWidget& owner);
    ~LateActivationReturn() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
};
