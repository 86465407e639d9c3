// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct FileIdentity;
struct OperationContext;

// Deletes what a move of source to destination left of its source once the copy is whole:
// nothing when the source went with the copy (renamed to the destination, or deleted on the
// worker); a read-only one after its question; and only while its name still names the file
// copied: a version saved over it meanwhile stays where it is, and the person is told. A
// delete that fails otherwise is told with its reason; a No to the read-only question is not.
void DeleteMovedSource(const OperationContext& context, const QString& source, const QString& destination,
                       const FileIdentity& copied);
