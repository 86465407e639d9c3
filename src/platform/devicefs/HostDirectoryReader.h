// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/devicefs/UniqueFd.h"

#include <memory>
#include <string_view>

// Reads a host folder's entries straight from the kernel in large batches, so that a folder
// of 100,000 entries costs a few system calls; "." and ".." are left out.
class HostDirectoryReader {
public:
    struct Entry {
        std::string_view name;  // ends with a zero byte; valid until the next call of Next
        unsigned char type = 0; // DT_* of the entry itself
    };

    explicit HostDirectoryReader(UniqueFd folder);
    ~HostDirectoryReader();

    // False at the end, or when the folder cannot be read further (see Failed).
    bool Next(Entry& entry);
    int Failed() const { return m_errno; }
    int Descriptor() const { return m_fd.Get(); }

private:
    bool Refill();

    UniqueFd m_fd;
    std::unique_ptr<char[]> m_buffer;
    long m_filled = 0;
    long m_offset = 0;
    int m_errno = 0;
    bool m_ended = false;
};
