// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IMessageBox.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// One command of the main window with everything the person will answer, fixed up front so
// that a sequence replays the same way on a device built again from its seed.
struct RunStep {
    enum class Command {
        CopyFileTo,
        MoveFileTo,
        AddFileFrom,
        MoveFileFrom,
        CutFile,
        CopyFile,
        PasteFile,
        PasteAsShortcut,
        CreateShortcut,
        DeleteItem,
        RenameItem,
        RenameFolder,
        DeleteFolder,
        CreateFolder,
    };
    Command command = Command::CopyFile;
    // The row listed with this name, else row modulo the rows listed; a negative row with no
    // name selects nothing. A name keeps the step on its file when earlier steps are dropped.
    QString rowName;
    int row = 0;
    QList<std::optional<QString>> picks;
    QList<std::optional<QString>> names;
    QList<MessageAnswer> answers;
};

QString Describe(const RunStep& step);
QString Describe(const std::vector<RunStep>& steps);

struct RunOutcome {
    QString failure;  // empty when every step kept every rule
    int failedStep = -1;
    int stepsRun = 0;
};

// Random runs of the window's file commands on a hard device made from a seed, each step
// checked against what must hold of the disk afterwards.
namespace RandomRun {

std::vector<RunStep> MakeSteps(unsigned seed, int count);
// A fresh rig, device and window for every call.
RunOutcome Run(unsigned seed, const std::vector<RunStep>& steps);
// Drops steps one at a time while the run still fails; returns the steps left.
std::vector<RunStep> Shrink(unsigned seed, std::vector<RunStep> steps);

}  // namespace RandomRun
