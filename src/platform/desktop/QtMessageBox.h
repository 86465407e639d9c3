#pragma once

#include "platform/IMessageBox.h"

// A modal QMessageBox over the active window. Call on the UI thread.
class QtMessageBox : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override;
};
