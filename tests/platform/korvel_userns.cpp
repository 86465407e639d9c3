// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command in a new user namespace with the id maps it is given, as the user and group
// it is given there: the maps that rootless containers and sandboxes make, which unshare(1)
// makes only through newuidmap.
//
//   korvel_userns UIDMAP GIDMAP UID GID COMMAND [ARGUMENT...]
//
// A map is its lines ("inside outside count") joined by commas, such as "0 0 1,65534 1000 1".
// Exits with 125 and says why on standard error when the namespace cannot be made here.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kCannot = 125;

bool WriteProcFile(pid_t pid, const char* name, std::string text)
{
    for (char& c : text) {
        if (c == ',')
            c = '\n';
    }
    text += '\n';
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "korvel_userns: %s: %s\n", what, std::strerror(errno));
    std::_Exit(kCannot);
}

// In the child: waits for the maps, takes the ids and becomes the command.
[[noreturn]] void RunInside(int readyFd, int goFd, uid_t uid, gid_t gid, char** command)
{
    if (::unshare(CLONE_NEWUSER) != 0)
        Fail("unshare");
    char byte = 0;
    if (::write(readyFd, &byte, 1) != 1 || ::read(goFd, &byte, 1) != 1 || byte != 'y')
        std::_Exit(kCannot);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0)
        Fail("taking the ids");
    ::execvp(command[0], command);
    Fail("exec");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: korvel_userns UIDMAP GIDMAP UID GID COMMAND [ARGUMENT...]\n");
        return 2;
    }
    int ready[2], go[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0)
        Fail("pipe");
    const pid_t child = ::fork();
    if (child < 0)
        Fail("fork");
    if (child == 0)
        RunInside(ready[1], go[0], uid_t(std::strtoul(argv[3], nullptr, 10)), gid_t(std::strtoul(argv[4], nullptr, 10)),
                  argv + 5);
    ::close(ready[1]);
    ::close(go[0]);
    char byte = 0;
    const bool mapped = ::read(ready[0], &byte, 1) == 1 && WriteProcFile(child, "uid_map", argv[1])
                        && WriteProcFile(child, "gid_map", argv[2]);
    if (!mapped)
        std::fprintf(stderr, "korvel_userns: cannot write the maps: %s\n", std::strerror(errno));
    byte = mapped ? 'y' : 'n';
    [[maybe_unused]] const ssize_t told = ::write(go[1], &byte, 1);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!mapped)
        return kCannot;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kCannot;
}
