// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/OperationOutcome.h"

#include <QString>

struct OperationContext;

// The delete of a file row, the file at path that the questions call name: asks, deletes it
// (with the read-only question) and says so when it fails. The list is read again once it has
// gone.
OperationOutcome DeleteFileItem(const OperationContext& context, const QString& path, const QString& name);

// The delete of a folder row, the folder at path (no trailing backslash) that the questions
// call name: asks, removes it when it is empty, else asks about its contents and deletes the
// whole tree. A link listed as a folder goes as a link at the first removal; nothing behind
// it is ever touched.
// The busy cursor shows while a whole tree goes. The list is read again once it has gone, and
// Refresh All follows in every case: a folder may have gone from the catalogue.
OperationOutcome DeleteFolderItem(const OperationContext& context, const QString& path, const QString& name);
