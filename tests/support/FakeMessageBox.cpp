// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMessageBox.h"

MessageAnswer FakeMessageBox::Show(const MessageRequest& request)
{
    shown.append(request);
    if (whileOpen)
        whileOpen(request);
    if (!script.isEmpty())
        return script.takeFirst();
    return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
}
