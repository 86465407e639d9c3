// SPDX-License-Identifier: GPL-3.0-or-later
// korvel_swapper A B: exchanges the two names, as fast as it can, until it is killed: the
// other writer of a share that turns a folder into a link and back.
#include <cstdio>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvel_swapper A B\n");
        return 2;
    }
    if (::syscall(SYS_renameat2, AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE) != 0) {
        std::perror("renameat2");
        return 1;
    }
    // Ready: the caller starts once it reads this line.
    std::printf("swapping\n");
    std::fflush(stdout);
    for (;;)
        ::syscall(SYS_renameat2, AT_FDCWD, argv[1], AT_FDCWD, argv[2], RENAME_EXCHANGE);
}
