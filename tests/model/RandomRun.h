// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FaultFsMount.h"
#include "platform/IMessageBox.h"
#include "ui/menus/CommandTable.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

// One command of the main window with everything the person will answer, fixed up front so
// that a sequence replays the same way on a device built again from its seed.
struct RunStep {
    Command command = Command::CopyFile;
    // The row listed with this name, else row modulo the rows listed; a negative row with no
    // name selects nothing. A name keeps the step on its file when earlier steps are dropped.
    QString rowName;
    int row = 0;
    QList<std::optional<QString>> picks;
    QList<std::optional<QString>> names;
    QList<MessageAnswer> answers;
    // On the failing disk only: one call that fails during the step, and the call of any kind
    // at which the power goes (0 when it stays on).
    struct FailedCall {
        FaultFsMount::Call call = FaultFsMount::Call::Open;
        int nth = 1;
        int error = 0;
    };
    std::optional<FailedCall> failedCall;
    int cutAtCall = 0;
};

QString Describe(const RunStep& step);
QString Describe(const std::vector<RunStep>& steps);

struct RunOutcome {
    QString failure;  // empty when every step kept every rule
    int failedStep = -1;
    int stepsRun = 0;
    int callsFailed = 0;  // failed calls armed that the disk did make fail
    int powerCuts = 0;
    QMap<QString, qint64> rivalActions;  // the rival's successful actions by kind
};

// Where the device root is: a plain folder, or the failing, forgetting file system.
enum class RunDisk { Plain, Failing };
// Whether another program acts in the folders a step touches while the step runs (on the
// plain disk only: the failing disk's counted calls and power cuts are the step's own).
enum class RunRival { Off, On };

// Random runs of the window's file commands on a hard device made from a seed, each step
// checked against what must hold of the disk afterwards.
namespace RandomRun {

std::vector<RunStep> MakeSteps(unsigned seed, int count);
// The failing disk's part of each step, from a stream of its own: the steps stay those of the
// plain disk.
void AddDiskFaults(unsigned seed, std::vector<RunStep>& steps);
// A fresh rig, device and window for every call. A failing disk that cannot be mounted fails
// the run with the reason. The rival's choices follow the seed; when it acts does not, so a
// run with the rival may not fail again where it once did.
RunOutcome Run(unsigned seed, const std::vector<RunStep>& steps, RunDisk disk = RunDisk::Plain,
               RunRival rival = RunRival::Off);
// Drops steps one at a time while the run still fails; returns the steps left. With the rival,
// a sequence counts as still failing if one of a few runs of it fails.
std::vector<RunStep> Shrink(unsigned seed, std::vector<RunStep> steps, RunDisk disk = RunDisk::Plain,
                            RunRival rival = RunRival::Off);

}  // namespace RandomRun
