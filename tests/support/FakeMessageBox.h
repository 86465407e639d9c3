#pragma once

#include "platform/IMessageBox.h"

#include <QList>

// Answers message boxes from a script, in order, and records every box it was shown.
// With the script used up it answers OK for an OK box and No for a question.
class FakeMessageBox : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override;

    QList<MessageAnswer> script;
    QList<MessageRequest> shown;
};
