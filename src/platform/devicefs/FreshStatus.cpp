// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/FreshStatus.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

#include <cerrno>

int StatNow(int folder, const char* name, int flags, struct stat& status)
{
    struct statx now;
    if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &now) != 0)
        return errno;
    status = {};
    status.st_dev = makedev(now.stx_dev_major, now.stx_dev_minor);
    status.st_ino = now.stx_ino;
    status.st_mode = now.stx_mode;
    status.st_nlink = now.stx_nlink;
    status.st_uid = now.stx_uid;
    status.st_gid = now.stx_gid;
    status.st_rdev = makedev(now.stx_rdev_major, now.stx_rdev_minor);
    status.st_size = static_cast<off_t>(now.stx_size);
    status.st_blksize = static_cast<blksize_t>(now.stx_blksize);
    status.st_blocks = static_cast<blkcnt_t>(now.stx_blocks);
    status.st_atim = {now.stx_atime.tv_sec, now.stx_atime.tv_nsec};
    status.st_mtim = {now.stx_mtime.tv_sec, now.stx_mtime.tv_nsec};
    status.st_ctim = {now.stx_ctime.tv_sec, now.stx_ctime.tv_nsec};
    return 0;
}
