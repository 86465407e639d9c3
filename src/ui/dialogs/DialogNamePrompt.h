// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/INamePrompt.h"

class IMessageBox;
class IScreen;
class ISoftKeyboard;

// Asks for names with the program's own name dialogs, each run modally over its owner, at the
// scale of the device's screen.
class DialogNamePrompt : public INamePrompt {
public:
    DialogNamePrompt(ISoftKeyboard& keyboard, IMessageBox& messageBox, const IScreen& screen);

    std::optional<QString> AskName(const NameRequest& request) override;

private:
    ISoftKeyboard& m_keyboard;
    IMessageBox& m_messageBox;
    const IScreen& m_screen;
};
