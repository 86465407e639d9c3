// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct OperationContext;

enum class ItemDeleted { No, Yes };

// The delete of a file row, the file at path that the questions call name: asks, deletes it
// (with the read-only question) and says so when it fails.
ItemDeleted DeleteFileItem(const OperationContext& context, const QString& path, const QString& name);

// The delete of a folder row, the folder at path (no trailing backslash) that the questions
// call name: asks, removes it when it is empty, else asks about its contents and deletes the
// whole tree. A link listed as a folder goes as a link at the first removal; nothing behind
// it is ever touched.
// The busy cursor shows while a whole tree goes.
ItemDeleted DeleteFolderItem(const OperationContext& context, const QString& path, const QString& name);
