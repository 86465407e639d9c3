// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Question, Information, Warning };
enum class MessageAnswer { Ok, Yes, No };

struct MessageRequest {
    QString caption;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

// A modal message box; returns the button the person chose.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
};
