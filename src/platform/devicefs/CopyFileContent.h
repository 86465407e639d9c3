#pragma once

#include "platform/Expected.h"

#include <sys/stat.h>

// Copies the whole content of the regular file `from` into the empty file `to`, then its
// permission bits and times, and flushes it to the medium. Reads to the end rather than
// trusting the size, so a file that grows or shrinks meanwhile is still copied whole.
Status CopyFileContent(int from, const struct stat& fromStatus, int to);
