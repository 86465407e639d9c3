// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Lets the window's accelerators reach their commands from every control it watches: a
// control that would take one of their keys for itself (a line edit's Ctrl+C copies its own
// text) never gets it, also while the command is greyed. Other windows keep their keys.
class WindowAccelerators : public QObject {
public:
    explicit WindowAccelerators(QWidget& window);

    void Watch(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsAccelerator(const QKeyEvent& key) const;

    QWidget& m_window;
};
