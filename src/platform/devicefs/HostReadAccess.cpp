// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/HostReadAccess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>

#ifndef EXFAT_SUPER_MAGIC
#define EXFAT_SUPER_MAGIC 0x2011BAB0
#endif

namespace {

// File systems whose read check is the kernel's common one: the mode bits, an access list
// where the file system keeps them, then the capabilities. Network and FUSE file systems ask
// a server, overlays ask their layers; those, and any other, are asked of the kernel.
enum class Lists { Possible, Never };

bool KernelDecidesByBits(int folderFd, Lists& lists)
{
    struct statfs fs;
    if (::fstatfs(folderFd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        lists = Lists::Possible;
        return true;
    case MSDOS_SUPER_MAGIC:  // vfat and msdos
    case EXFAT_SUPER_MAGIC:
        lists = Lists::Never;
        return true;
    default:
        return false;
    }
}

std::string FirstLine(const char* path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Security modules that judge every access by labels, beyond what the bits say.
bool LabelsJudgeAccess()
{
    const std::string modules = FirstLine("/sys/kernel/security/lsm");
    if (modules.find("selinux") != std::string::npos || modules.find("smack") != std::string::npos)
        return true;
    return ::access("/sys/fs/selinux/enforce", F_OK) == 0 || ::access("/sys/fs/smackfs", F_OK) == 0;
}

// In the first user namespace, whose map is the whole range, every id a file can have is
// mapped; in any other, an id the namespace does not map shows as the overflow id.
bool EveryIdMapped()
{
    const auto whole = [](const char* path) {
        const std::string line = FirstLine(path);
        std::string squeezed;
        std::unique_copy(line.begin(), line.end(), std::back_inserter(squeezed),
                         [](char a, char b) { return a == ' ' && b == ' '; });
        return squeezed == " 0 0 4294967295" || squeezed == "0 0 4294967295";
    };
    return whole("/proc/self/uid_map") && whole("/proc/self/gid_map");
}

unsigned long OverflowId(const char* path)
{
    try {
        return std::stoul(FirstLine(path));
    } catch (const std::exception&) {
        return 65534;  // the kernel's default
    }
}

// None of these changes while the program runs.
bool ProcessAllowsBits()
{
    static const bool allows = !LabelsJudgeAccess();
    return allows;
}

bool AllIdsMapped()
{
    static const bool mapped = EveryIdMapped();
    return mapped;
}

uid_t UnmappedUid()
{
    static const uid_t id = static_cast<uid_t>(OverflowId("/proc/sys/kernel/overflowuid"));
    return id;
}

gid_t UnmappedGid()
{
    static const gid_t id = static_cast<gid_t>(OverflowId("/proc/sys/kernel/overflowgid"));
    return id;
}

bool HasReadOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const auto has = [&data](int capability) {
        return (data[CAP_TO_INDEX(capability)].effective & CAP_TO_MASK(capability)) != 0;
    };
    return has(CAP_DAC_OVERRIDE) || has(CAP_DAC_READ_SEARCH);
}

}  // namespace

HostReadAccess::HostReadAccess(int folderFd)
{
    Lists lists = Lists::Possible;
    struct stat folder;
    m_bitsDecide = ProcessAllowsBits() && ::fstat(folderFd, &folder) == 0 && KernelDecidesByBits(folderFd, lists);
    if (!m_bitsDecide)
        return;
    m_mayHaveAccessLists = lists == Lists::Possible;
    m_device = folder.st_dev;
    m_uid = ::geteuid();
    m_gid = ::getegid();
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        m_groups.resize(static_cast<size_t>(count));
        m_groups.resize(static_cast<size_t>(std::max(0, ::getgroups(count, m_groups.data()))));
    }
    m_everyIdMapped = AllIdsMapped();
    if (!m_everyIdMapped) {
        m_unmappedUid = UnmappedUid();
        m_unmappedGid = UnmappedGid();
    }
    m_readsAll = HasReadOverride();
}

bool HostReadAccess::InGroup(gid_t gid) const
{
    return gid == m_gid || std::find(m_groups.begin(), m_groups.end(), gid) != m_groups.end();
}

HostReadAccess::Answer HostReadAccess::FromBits(const struct stat& st) const
{
    // A file on another file system (a mount inside the folder) follows that one's rules.
    if (!m_bitsDecide || st.st_dev != m_device)
        return Answer::AskKernel;
    // The overflow id may be an id the namespace maps or one it does not, so neither whose
    // file it is nor whether the capability counts for it can be told. Every other id shown
    // is mapped, and for a file whose owner and group are mapped the capability counts.
    if (!m_everyIdMapped && (st.st_uid == m_unmappedUid || st.st_gid == m_unmappedGid))
        return Answer::AskKernel;
    if (m_readsAll)
        return Answer::Yes;
    // The owner's entry of an access list is the owner bits: they decide for the owner alone.
    if (st.st_uid == m_uid)
        return (st.st_mode & S_IRUSR) ? Answer::Yes : Answer::No;
    if (m_mayHaveAccessLists) {
        // Through an access list a user or group of its own reads only as far as the group's
        // bits (its mask) allow, and anybody else as the others' bits do: with neither read
        // bit nobody but the owner reads. Anything more only the list can tell.
        return (st.st_mode & (S_IRGRP | S_IROTH)) == 0 ? Answer::No : Answer::AskKernel;
    }
    if (InGroup(st.st_gid))
        return (st.st_mode & S_IRGRP) ? Answer::Yes : Answer::No;
    return (st.st_mode & S_IROTH) ? Answer::Yes : Answer::No;
}

bool HostReadAccess::MayRead(int fd, const char* name, int flags, const struct stat& st) const
{
    switch (FromBits(st)) {
    case Answer::Yes:
        return true;
    case Answer::No:
        return false;
    case Answer::AskKernel:
        break;
    }
    // The effective ids, since an open uses them.
    return ::faccessat(fd, name, R_OK, AT_EACCESS | flags) == 0;
}
