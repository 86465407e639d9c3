// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IFilePicker.h"

#include <QList>

// The pickers' filter lists, pairs in the order the filter box offers them.
namespace PickerFilters {

QList<FileFilter> Programs();
QList<FileFilter> TargetsProgramsFirst();
QList<FileFilter> TargetsAppletsFirst();
QList<FileFilter> AllFiles();

}  // namespace PickerFilters
