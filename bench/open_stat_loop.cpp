// SPDX-License-Identifier: GPL-3.0-or-later
// The plainest listing with sizes: readdir, then open, fstat and close each entry, printing
// its name and length. listing_bench.sh runs it as the floor below Korvel's listing: the
// system calls that a listing by opening every file cannot do without.
//
//   open_stat_loop FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_stat_loop FOLDER\n");
        return 2;
    }
    DIR* folder = ::opendir(argv[1]);
    if (!folder) {
        std::perror(argv[1]);
        return 1;
    }
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        long long length = -1;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat status;
            if (::fstat(fd, &status) == 0)
                length = static_cast<long long>(status.st_size);
            ::close(fd);
        }
        std::printf("%s %lld\n", entry->d_name, length);
    }
    ::closedir(folder);
    return 0;
}
