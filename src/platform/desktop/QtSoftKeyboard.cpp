// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/QtSoftKeyboard.h"

#include "platform/desktop/ShellKeyboard.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <functional>

QtSoftKeyboard::QtSoftKeyboard() : m_waker([this] { Apply(); }) {}

void QtSoftKeyboard::Raise()
{
    Request(Panel::Raised);
}

void QtSoftKeyboard::Lower()
{
    Request(Panel::Lowered);
}

void QtSoftKeyboard::Request(Panel panel)
{
    m_wanted.store(panel);
    if (m_waker.IsOwnThread())
        Apply();
    else
        m_waker.Wake();
}

void QtSoftKeyboard::Apply()
{
    if (ShellKeyboard::IsThere()) {
        ShellKeyboard::SetVisible(m_wanted.load() == Panel::Raised);
        return;
    }
    QInputMethod* inputMethod = QGuiApplication::inputMethod();
    if (m_wanted.load() == Panel::Raised)
        inputMethod->show();
    else
        inputMethod->hide();
}
