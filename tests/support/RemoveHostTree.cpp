// SPDX-License-Identifier: GPL-3.0-or-later
#include "RemoveHostTree.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW*)
{
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

int MakeFolderWritable(const char* path, const struct stat* st, int type, struct FTW*)
{
    if (type == FTW_D || type == FTW_DNR)
        ::chmod(path, (st->st_mode & 07777) | S_IRWXU);
    return 0;
}

}  // namespace

void RemoveHostTree(const QByteArray& folder)
{
    ::nftw(folder.constData(), MakeFolderWritable, 32, FTW_PHYS);
    ::nftw(folder.constData(), RemoveEntry, 32, FTW_DEPTH | FTW_PHYS);
}
