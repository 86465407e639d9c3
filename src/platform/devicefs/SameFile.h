// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Expected.h"

#include <sys/stat.h>

class DeviceRoot;

// Whether two entries beneath the root, each held by a descriptor (O_PATH will do) with its
// status, are one file. One device and inode say so, hard links included. Where a host gives a
// file one number per spelling of its path (the FUSE drivers of cards that ignore letter
// case), the names their folders store decide: two paths are one file when, folder by folder,
// each spelling is the one stored entry of that folder it was found as. Fails when that
// cannot be told, so that each caller can take the careful side.
Expected<bool> IsSameFile(const DeviceRoot& root, int a, const struct stat& aStatus, int b,
                          const struct stat& bStatus);
