// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeShell.h"

Status FakeShell::Execute(const ShellRequest& request)
{
    requests.append(request);
    if (failWith)
        return *failWith;
    return {};
}
