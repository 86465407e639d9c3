// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/INamePrompt.h"

#include <QList>

#include <functional>
#include <optional>

// Answers name dialogs from a script, in order, and records every request. With the script
// used up it answers as a person who cancels.
class FakeNamePrompt : public INamePrompt {
public:
    std::optional<QString> AskName(const NameRequest& request) override;

    QList<std::optional<QString>> script;
    QList<NameRequest> asked;
    // Runs while the dialog is "open", so a test can look at the world the person sees.
    std::function<void()> whileOpen;
};
