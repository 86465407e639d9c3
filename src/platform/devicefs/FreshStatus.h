// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

// The status of an entry as its file system holds it now, its link not followed; flags may
// add AT_EMPTY_PATH. A network file system may answer stat from what it last heard (sshfs
// does, for up to 20 s), which misses a file saved over the name on the server since; this
// asks the server. A local file system answers as stat does, at no extra cost. 0, or errno.
int StatNow(int folder, const char* name, int flags, struct stat& status);
