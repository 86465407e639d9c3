// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeNamePrompt.h"

std::optional<QString> FakeNamePrompt::AskName(const NameRequest& request)
{
    asked.append(request);
    if (whileOpen)
        whileOpen();
    if (script.isEmpty())
        return std::nullopt;
    return script.takeFirst();
}
