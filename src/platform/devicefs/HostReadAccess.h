// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <vector>

// Whether the process may open the files of one host folder for reading. Where the file's
// status is enough, decided from it as the kernel's own check would decide (mode, owner and
// group against the process's effective ids and groups, its capabilities); only where the bits
// cannot tell is the kernel asked by a lookup of its own. A listing of a large folder is then
// one status call per file.
//
// The bits decide only on a file system whose check is the kernel's common one (see the .cpp
// for which), the file on the folder's own file system, and no security module that judges
// access by labels. Even there a file may carry an access list beyond its bits, which no
// status tells: so for a file the process does not own and cannot read by privilege, a grant
// to the group or to others is asked of the kernel, and only "nobody of the group or others
// may read" decides at once. In a user namespace that does not map every id (a rootless
// container, a sandbox), a file whose owner or group shows as the overflow id is asked of the
// kernel too; the others the bits decide, capabilities included.
class HostReadAccess {
public:
    // Asks the kernel for every file: for one file, cheaper than learning the process's ids.
    HostReadAccess() = default;
    // The process's ids, groups and privileges as they are now, and the folder's file system.
    explicit HostReadAccess(int folderFd);

    // For the entry name of the folder fd (or fd itself, with AT_EMPTY_PATH in flags) whose
    // own status is st.
    bool MayRead(int fd, const char* name, int flags, const struct stat& st) const;

private:
    enum class Answer { Yes, No, AskKernel };
    Answer FromBits(const struct stat& st) const;
    bool InGroup(gid_t gid) const;

    bool m_bitsDecide = false;
    bool m_mayHaveAccessLists = true;
    dev_t m_device = 0;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    std::vector<gid_t> m_groups;
    bool m_readsAll = false;  // a capability overrides the bits for reading
    // Outside the first user namespace, the ids the kernel shows for an id it does not map.
    bool m_everyIdMapped = true;
    uid_t m_unmappedUid = 0;
    gid_t m_unmappedGid = 0;
};
