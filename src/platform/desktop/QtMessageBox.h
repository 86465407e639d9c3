// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IMessageBox.h"

// A modal QMessageBox over the active window, kept inside the window that stands for the
// device's screen; it answers once that window is active again. Call on the UI thread.
class QtMessageBox : public IMessageBox {
public:
    MessageAnswer Show(const MessageRequest& request) override;
};
