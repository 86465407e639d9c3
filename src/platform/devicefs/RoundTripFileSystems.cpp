// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/RoundTripFileSystems.h"

#include <sys/vfs.h>

#include <algorithm>
#include <iterator>

namespace {

// statfs's f_type of each; written out, since not every kernel's headers name them all.
constexpr unsigned long kRoundTripMagics[] = {
    0x65735546,  // FUSE
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x01021997,  // 9p
    0x00C36400,  // Ceph
    0x6B414653,  // AFS
    0x73757245,  // Coda
};

}  // namespace

bool IsRoundTripFileSystem(int fd)
{
    struct statfs info;
    if (::fstatfs(fd, &info) != 0)
        return false;
    const auto type = static_cast<unsigned long>(info.f_type);
    return std::find(std::begin(kRoundTripMagics), std::end(kRoundTripMagics), type) != std::end(kRoundTripMagics);
}
