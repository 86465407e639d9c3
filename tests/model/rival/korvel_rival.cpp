// SPDX-License-Identifier: GPL-3.0-or-later
// korvel_rival ROOT SEED: a second program on the disk of a random run. For each step it is
// given the folders the step touches and their names, acts on them from GO until STOP, as a
// person's editor, sync client or shell would, and then reports what it did.
//
// Input, one line each, names and paths in hex:
//   STEP n | FOLDER path | NAME folder-index name how(0 other, 1 step-named, 2 the step's file)
//   | GO | STOP
// Output: GOING once it acts; after STOP the log (WROTE path bytes, REMOVED path bytes,
// MOVED path path, DONE-KIND kind count, TRIED count, PROBLEM text), then DONE.
#include "RivalActions.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes)
        hex += {digits[byte >> 4], digits[byte & 15]};
    return hex.empty() ? "-" : hex;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += char(std::stoi(hex.substr(at, 2), nullptr, 16));
    return bytes;
}

// Lines from standard input, read by hand so that a poll tells truly whether STOP has come.
class Input {
public:
    bool ReadLine(std::string& line)
    {
        for (;;) {
            if (const size_t end = m_buffer.find('\n'); end != std::string::npos) {
                line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return true;
            }
            char chunk[4096];
            const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            m_buffer.append(chunk, size_t(got));
        }
    }

    bool HasLine() const
    {
        if (m_buffer.find('\n') != std::string::npos)
            return true;
        pollfd in{STDIN_FILENO, POLLIN, 0};
        return ::poll(&in, 1, 0) > 0;
    }

private:
    std::string m_buffer;
};

void Say(const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            std::exit(1);
        done += size_t(wrote);
    }
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    for (size_t at = 0; at <= line.size();) {
        const size_t end = std::min(line.find(' ', at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

bool IsOneName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Beneath the root and through no link, or not at all.
int OpenFolder(int root, const std::string& path)
{
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return int(::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how));
}

std::string Report(const RivalLog& log)
{
    std::string text;
    for (const auto& [path, bytes] : log.wrote)
        text += "WROTE " + Hex(path) + ' ' + Hex(bytes) + '\n';
    for (const auto& [path, bytes] : log.removed)
        text += "REMOVED " + Hex(path) + ' ' + Hex(bytes) + '\n';
    for (const auto& [a, b] : log.moved)
        text += "MOVED " + Hex(a) + ' ' + Hex(b) + '\n';
    for (const auto& [kind, count] : log.done)
        text += "DONE-KIND " + kind + ' ' + std::to_string(count) + '\n';
    for (const std::string& problem : log.problems)
        text += "PROBLEM " + Hex(problem) + '\n';
    return text + "TRIED " + std::to_string(log.tried) + "\nDONE\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        Say("PROBLEM " + Hex("usage: korvel_rival ROOT SEED") + "\n");
        return 2;
    }
    const int root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const unsigned seed = unsigned(std::strtoul(argv[2], nullptr, 10));
    if (root < 0)
        return 2;
    Input input;
    std::vector<RivalFolder> folders;
    int step = 0;
    for (std::string line; input.ReadLine(line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.at(0) == "STEP" && fields.size() == 2) {
            step = std::atoi(fields[1].c_str());
            folders.clear();
        } else if (fields.at(0) == "FOLDER" && fields.size() == 2) {
            folders.push_back({FromHex(fields[1]), -1, {}, {}, {}});
        } else if (fields.at(0) == "NAME" && fields.size() == 4) {
            const size_t index = std::stoul(fields[1]);
            const std::string name = FromHex(fields[2]);
            if (index < folders.size() && IsOneName(name)) {
                folders[index].names.push_back(name);
                if (fields[3] != "0")
                    folders[index].stepNames.push_back(name);
                if (fields[3] == "2")
                    folders[index].mainName = name;
            }
        } else if (fields.at(0) == "GO") {
            std::vector<RivalFolder> open;
            for (RivalFolder& folder : folders) {
                folder.fd = OpenFolder(root, folder.path);
                if (folder.fd >= 0)
                    open.push_back(folder);
            }
            RivalLog log;
            RivalActions actions(seed, step, open, log);
            Say("GOING\n");
            for (unsigned n = 0; (n & 7) != 0 || !input.HasLine(); ++n)
                actions.Next();
            for (const RivalFolder& folder : open)
                ::close(folder.fd);
            if (!input.ReadLine(line) || line != "STOP")
                return 1;
            Say(Report(log));
        }
    }
    return 0;
}
