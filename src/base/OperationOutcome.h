// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <utility>

// What the main window does next, once an operation has ended.
enum class NextStep {
    Nothing,
    // The folder's entries changed: the file list is read again.
    ListAgain,
    // A folder may have come, gone or taken another name: the folder catalogue is built
    // again (Refresh All).
    RefreshAll,
    // Both, the list first.
    ListAgainThenRefreshAll,
};

// An item that now carries another name; its row shows the new one where it stands.
struct RenamedItem {
    QString oldName;
    QString newName;
};

// What came of an operation, for the window to act on in one place.
struct OperationOutcome {
    // Not explicit: an operation returns {NextStep::ListAgain}, or {} for nothing.
    OperationOutcome(NextStep step = NextStep::Nothing, std::optional<RenamedItem> renamedItem = std::nullopt)
        : next(step), renamed(std::move(renamedItem))
    {
    }

    NextStep next;
    std::optional<RenamedItem> renamed;
};

// The list read again after an operation that changed the folder's entries, else nothing.
inline OperationOutcome ListAgainIf(bool entriesChanged)
{
    return {entriesChanged ? NextStep::ListAgain : NextStep::Nothing};
}
