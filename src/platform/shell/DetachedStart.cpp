// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shell/DetachedStart.h"

#include "platform/devicefs/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <vector>

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The descriptor numbers the program's image and the failure pipe take in the child.
constexpr int kProgramFd = 3;
constexpr int kReportFd = 4;
// Where they wait while the lower numbers are set up, above anything in use there.
constexpr int kParkedFrom = 16;

// A script is read by its interpreter through /dev/fd/N, so its descriptor must stay open
// across the exec; a binary's is closed by it.
bool IsScript(int program)
{
    const QByteArray own = "/proc/self/fd/" + QByteArray::number(program);
    const UniqueFd file(::open(own.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    char head[2] = {};
    return file.Valid() && ::pread(file.Get(), head, sizeof head, 0) == 2 && head[0] == '#' && head[1] == '!';
}

void Tell(int report, int error)
{
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
}

// Runs in the grandchild, between fork and exec: only async-signal-safe calls. program is -1
// for a host program started by its path.
[[noreturn]] void BecomeProgram(int program, const char* hostPath, int report, bool script, char* const* argv)
{
    const bool held = program >= 0;
    const int parkedProgram = held ? ::fcntl(program, F_DUPFD_CLOEXEC, kParkedFrom) : -1;
    const int parkedReport = ::fcntl(report, F_DUPFD_CLOEXEC, kParkedFrom);
    const bool placed = (!held || parkedProgram >= 0) && parkedReport >= 0 && ::dup2(parkedReport, kReportFd) >= 0 &&
                        ::fcntl(kReportFd, F_SETFD, FD_CLOEXEC) == 0 &&
                        (held ? ::dup2(parkedProgram, kProgramFd) >= 0 : ::close(kProgramFd) == 0 || errno == EBADF) &&
                        (!held || script || ::fcntl(kProgramFd, F_SETFD, FD_CLOEXEC) == 0);
    if (!placed) {
        Tell(report, errno);
        ::_exit(127);
    }
    ::syscall(SYS_close_range, kReportFd + 1, ~0U, 0U);

    // What the caller's threads blocked or ignored is no business of the program's.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        ::sigaction(signal, &byDefault, nullptr);

    if (!held)
        ::execve(hostPath, argv, environ);
    else
        ::syscall(SYS_execveat, kProgramFd, "", argv, environ, AT_EMPTY_PATH);
    Tell(kReportFd, errno);
    ::_exit(127);
}

}  // namespace

int StartDetached(const Executable& program, const QByteArray& name, const QByteArrayList& arguments)
{
    // Everything the child needs is made before the fork: it may not allocate.
    QByteArrayList strings{name};
    strings.append(arguments);
    std::vector<char*> argv;
    for (QByteArray& string : strings)
        argv.push_back(string.data());
    argv.push_back(nullptr);
    const bool script = program.fd >= 0 && IsScript(program.fd);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return errno;
    UniqueFd reportRead(pipeFds[0]);
    UniqueFd reportWrite(pipeFds[1]);

    const pid_t child = ::fork();
    if (child < 0)
        return errno;
    if (child == 0) {
        // The middle process leaves at once, so the program is nobody's child but init's.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            BecomeProgram(program.fd, program.hostPath.constData(), reportWrite.Get(), script, argv.data());
        if (grandchild < 0)
            Tell(reportWrite.Get(), errno);
        ::_exit(0);
    }
    reportWrite.Reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }

    // The pipe closes on the exec; anything read before that is the errno of a failed step.
    int error = 0;
    ssize_t got;
    do {
        got = ::read(reportRead.Get(), &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}
