// SPDX-License-Identifier: GPL-3.0-or-later
// korvel_delay_line HOST PORT DELAY_MS: ssh's ProxyCommand for a share with a real round trip.
// Joins standard input and output to a TCP connection and holds every chunk DELAY_MS before
// handing it on, in both directions. Chunks are released by their arrival time, not one after
// another, so the line delays without throttling, as a long network does. This kernel has no
// netem, so the delay is made here.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <compare>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Chunk {
    Clock::time_point due;
    std::string bytes;
};

// One direction of the line: what was read from `from` and waits to be written to `to`.
struct Direction {
    int from;
    int to;
    std::deque<Chunk> held;
    bool sourceClosed = false;
    bool endPassed = false;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int Connect(const char* host, const char* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(std::atoi(port)));
    if (fd < 0 || ::inet_pton(AF_INET, host, &address.sin_addr) != 1
        || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: korvel_delay_line HOST PORT DELAY_MS\n");
        return 2;
    }
    const int peer = Connect(argv[1], argv[2]);
    if (peer < 0) {
        std::perror("korvel_delay_line: connect");
        return 1;
    }
    const auto delay = std::chrono::milliseconds(std::atoi(argv[3]));
    Direction directions[2] = {{STDIN_FILENO, peer, {}}, {peer, STDOUT_FILENO, {}}};
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const Clock::time_point now = Clock::now();
        int timeout = -1;
        pollfd fds[2];
        for (int i = 0; i < 2; ++i) {
            Direction& d = directions[i];
            while (!d.held.empty() && d.held.front().due <= now) {
                if (!WriteAll(d.to, d.held.front().bytes))
                    return 0;
                d.held.pop_front();
            }
            if (d.sourceClosed && d.held.empty() && !d.endPassed) {
                // The other side learns of the end only after the data held before it.
                if (d.to != peer)
                    return 0;
                ::shutdown(peer, SHUT_WR);
                d.endPassed = true;
            }
            if (!d.held.empty()) {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(d.held.front().due - now);
                const int ms = static_cast<int>(wait.count()) + 1;
                timeout = timeout < 0 ? ms : std::min(timeout, ms);
            }
            fds[i] = {d.sourceClosed ? -1 : d.from, POLLIN, 0};
        }
        if (directions[0].sourceClosed && directions[1].sourceClosed && directions[0].held.empty()
            && directions[1].held.empty())
            return 0;
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR)
            return 1;
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(directions[i].from, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                directions[i].sourceClosed = true;
            else
                directions[i].held.push_back({Clock::now() + delay, std::string(buffer.data(), static_cast<std::size_t>(n))});
        }
    }
}
