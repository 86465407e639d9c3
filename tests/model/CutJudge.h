// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DiskSnapshot.h"
#include "StepJudge.h"

#include <QString>

// What must hold of the disk mounted again after the power went during a step, or right after
// it (`after`, the disk as the step left it, is given then):
//   - every file's bytes are still under some name, unless the step was allowed to delete the
//     file, or to replace it and a whole file now stands in its place;
//   - no file under a real name holds bytes that were never a whole file;
//   - what a step that ended promised to keep is kept: moved, renamed and replaced entries, new
//     folders and shortcuts. A new file's copy and a delete promise nothing, as with cp and rm.
QString JudgeCut(const StepJudge& named, const StepTrace& trace, const DiskSnapshot& before,
                 const DiskSnapshot* after, const DiskSnapshot& durable);
