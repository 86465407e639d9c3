// SPDX-License-Identifier: GPL-3.0-or-later
// Another program in a folder Korvel works in: swaps two names of it in one step
// (renameat2 with RENAME_EXCHANGE) as fast as it can, whenever both exist, until its input
// closes or SECONDS pass. Prints "swapping" once it runs, and at the end how many swaps it made.
//   korvel_swapnames FOLDER NAME1 NAME2 SECONDS

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double Seconds()
{
    struct timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

bool InputClosed()
{
    struct pollfd input{STDIN_FILENO, POLLIN, 0};
    char byte;
    return ::poll(&input, 1, 0) > 0 && ::read(STDIN_FILENO, &byte, 1) <= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: korvel_swapnames FOLDER NAME1 NAME2 SECONDS\n");
        return 2;
    }
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        std::perror(argv[1]);
        return 2;
    }
    const double end = Seconds() + std::atof(argv[4]);
    std::printf("swapping\n");
    std::fflush(stdout);
    long swaps = 0;
    for (long round = 0;; ++round) {
        if (::renameat2(folder, argv[2], folder, argv[3], RENAME_EXCHANGE) == 0)
            ++swaps;
        if (round % 512 == 0 && (InputClosed() || Seconds() > end))
            break;
    }
    std::printf("%ld\n", swaps);
    return 0;
}
