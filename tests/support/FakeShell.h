// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IShell.h"

#include <QList>

#include <optional>

// Records every request and starts nothing; answers success unless told to fail.
class FakeShell : public IShell {
public:
    Status Execute(const ShellRequest& request) override;

    QList<ShellRequest> requests;
    std::optional<Error> failWith;
};
