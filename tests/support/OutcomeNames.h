// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationOutcome.h"

#include <QtGlobal>

// Found by QCOMPARE through argument-dependent lookup.
inline char* toString(const NextStep& step)
{
    switch (step) {
    case NextStep::Nothing: return qstrdup("Nothing");
    case NextStep::ListAgain: return qstrdup("ListAgain");
    case NextStep::RefreshAll: return qstrdup("RefreshAll");
    case NextStep::ListAgainThenRefreshAll: return qstrdup("ListAgainThenRefreshAll");
    }
    return qstrdup("?");
}
