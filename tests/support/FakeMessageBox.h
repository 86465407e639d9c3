// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IMessageBox.h"

#include <QList>

#include <functional>

// Answers message boxes from a script, in order, and records every box it was shown.
// With the script used up it answers OK for an OK box and No for a question.
class FakeMessageBox : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override;

    QList<MessageAnswer> script;
    QList<MessageRequest> shown;
    // Runs while each box is "open", so a test can look at the world the person sees.
    std::function<void(const MessageRequest&)> whileOpen;
};
