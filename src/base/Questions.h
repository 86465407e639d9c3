// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Globals.h"
#include "platform/IMessageBox.h"

#include <QString>

// The program's two kinds of message box, captioned with its title: a Yes/No question with
// the question icon, where only Yes consents, and an OK box with the warning icon for a failure.
inline bool AskYesNo(IMessageBox& messageBox, const QString& text)
{
    MessageRequest question;
    question.caption = QString::fromUtf8(kApplicationTitle);
    question.text = text;
    question.buttons = MessageButtons::YesNo;
    question.icon = MessageIcon::Question;
    return messageBox.Show(question) == MessageAnswer::Yes;
}

inline void TellFailure(IMessageBox& messageBox, const QString& text)
{
    MessageRequest failure;
    failure.caption = QString::fromUtf8(kApplicationTitle);
    failure.text = text;
    failure.icon = MessageIcon::Warning;
    messageBox.Show(failure);
}

// What failed, and on the second line why.
inline void TellFailure(IMessageBox& messageBox, const QString& what, const QString& reason)
{
    TellFailure(messageBox, what + QLatin1Char('\n') + reason);
}
