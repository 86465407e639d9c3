// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"
#include "platform/IFileSystem.h"

#include <sys/stat.h>

// Copies the whole content of the regular file `from` into the empty file `to`, then its
// permission bits and times; with Durability::OnMedium it is flushed to the medium too. The
// source's holes stay holes, as the host clones or as its extents say (SEEK_DATA, SEEK_HOLE).
// Reads to the end rather than trusting the size, so a file that grows or shrinks meanwhile
// is still copied whole. Reports progress and stops with Cancelled between blocks.
Status CopyFileContent(int from, const struct stat& fromStatus, int to, const CopyRequest& request);

Error CopyCancelled();
bool CopyCancelRequested(const CopyRequest& request);
