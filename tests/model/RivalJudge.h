// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiskSnapshot.h"
#include "RivalProcess.h"
#include "StepJudge.h"

#include <QString>

// What must hold of the disk after a step during which the rival acted, whatever the order of
// their calls:
//   - every file's bytes that were there before the step, or that the rival wrote, are still
//     under some name, unless the rival itself took them away, or the step was asked to
//     delete or replace the file under a name where those bytes may have stood (the rival's
//     renames and swaps take bytes from name to name, and the step deletes what it finds);
//   - nothing the step did not name changed, but for the names the rival touched, new names
//     that keep bytes that must be kept, and links and folders the rival moved that the step
//     kept beside a name ("name (kept).ext");
//   - no temporary file is left.
QString JudgeWithRival(const StepJudge& named, const DiskSnapshot& before, const DiskSnapshot& after,
                       const RivalReport& rival);
