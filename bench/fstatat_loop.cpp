// SPDX-License-Identifier: GPL-3.0-or-later
// The plainest listing with sizes from the folder alone: readdir, then fstatat of every entry
// beside the folder, printing its name and length. listing_bench.sh runs it as the floor of a
// listing that opens nothing: one status call per file.
//
//   fstatat_loop FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fstatat_loop FOLDER\n");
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
        struct stat status;
        const long long length = ::fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                                     ? static_cast<long long>(status.st_size)
                                     : -1;
        std::printf("%s %lld\n", entry->d_name, length);
    }
    ::closedir(folder);
    return 0;
}
