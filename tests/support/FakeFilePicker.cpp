// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeFilePicker.h"

std::optional<QString> FakeFilePicker::Pick(PickMode mode, const FilePickRequest& request)
{
    asked.append({mode, request});
    if (whileOpen)
        whileOpen();
    if (script.isEmpty())
        return std::nullopt;
    return script.takeFirst();
}
