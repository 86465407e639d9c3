// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostDirectoryReader.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr long kBufferSize = 256 * 1024;

// The kernel's record layout for getdents64.
struct KernelDirent64 {
    std::uint64_t ino;
    std::int64_t off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

}  // namespace

HostDirectoryReader::HostDirectoryReader(UniqueFd folder)
    : m_fd(std::move(folder)), m_buffer(new char[kBufferSize])
{
}

HostDirectoryReader::~HostDirectoryReader() = default;

bool HostDirectoryReader::Refill()
{
    if (m_ended)
        return false;
    long got;
    do {
        got = ::syscall(SYS_getdents64, m_fd.Get(), m_buffer.get(), kBufferSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        if (got < 0)
            m_errno = errno;
        m_ended = true;
        return false;
    }
    m_filled = got;
    m_offset = 0;
    return true;
}

bool HostDirectoryReader::Next(Entry& entry)
{
    for (;;) {
        if (m_offset >= m_filled && !Refill())
            return false;
        const auto* record = reinterpret_cast<const KernelDirent64*>(m_buffer.get() + m_offset);
        m_offset += record->reclen;
        const char* name = m_buffer.get() + m_offset - record->reclen + offsetof(KernelDirent64, name);
        const std::string_view view(name, std::strlen(name));
        if (view == "." || view == "..")
            continue;
        entry.name = view;
        entry.type = record->type;
        return true;
    }
}
