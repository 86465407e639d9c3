// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

// What a power cut leaves of a folder tree: the state a disk that keeps only what it was
// told to keep would hold. From the kernel's rules it takes what an application may rely
// on everywhere, and no more:
//   - a file's bytes and size are kept as they were at its last fsync or fdatasync, its mode
//     and time at its last fsync (fdatasync need not write them); a file never synced is
//     kept empty, with the mode it was created with;
//   - the names in a folder are kept as they were at that folder's last fsync (a folder
//     opened and synced through its descriptor); a name made, removed or renamed since is
//     forgotten, whatever was synced of the file behind it. A hard link, a symbolic link
//     (whose target is fixed when it is made) and a rename without replace are names like
//     any other;
//   - a folder is reachable only through a name kept in its parent: what it kept is lost
//     with it if its own name never was;
//   - a folder has one parent: keeping its name in one folder drops it from any other.
// It is stricter than the file systems Linux runs on. ext4 (data=ordered, and its heuristics
// for a rename or truncate over a file) writes a file's data before the rename over it
// commits; its fsync of a new file commits the whole journal, the new name with it; and a
// rename between folders is one step in its journal. None of that holds here: a rename is
// two changes, one per folder, each kept only by that folder's fsync (a file moved between
// folders may be kept under both names, as hard links, or under neither), and a rename over
// a file, without a later fsync of its folder, leaves the old file.
// It is one outcome of a cut, the one that keeps least: a real disk may also have written
// some of what it was not told to keep, in any order, or half a block. Faults that need
// such a mixed outcome (an unsynced unlink kept, the unsynced rename before it not) do not
// show here.
class DurableState {
public:
    // The folder as it is now is what the disk holds.
    explicit DurableState(const std::string& backing);

    // A new inode (a file, folder, link or node) just made under `name` in `folderFd`.
    void Created(int folderFd, const char* name);
    // fsync (withMetadata) or fdatasync of an open file.
    void FileSynced(int fd, bool withMetadata);
    // fsync of an open folder.
    void FolderSynced(int fd);

    // Replaces the backing folder's content by what would be found after a power cut.
    bool WriteOut(std::string& problem);

private:
    struct Inode {
        mode_t type = 0;
        mode_t mode = 0;
        std::string bytes;  // a file's content, a link's target
        struct timespec mtime {};
    };
    using Id = std::uint64_t;
    using Entries = std::map<std::string, Id>;

    Id IdOf(int folderFd, const char* name, const struct stat& st);
    Id Register(int folderFd, const char* name, const struct stat& st, bool withContent);
    void Scan(int folderFd, Id folder);
    Entries ListLive(int folderFd);
    bool Build(const std::string& path, Id folder, std::map<Id, std::string>& madeFiles,
               std::set<Id>& madeFolders, std::string& problem);
    bool Make(const std::string& path, Id id, std::map<Id, std::string>& madeFiles,
              std::set<Id>& madeFolders, std::string& problem);

    std::string m_backing;
    Id m_root = 0;
    Id m_nextId = 1;
    std::unordered_map<ino_t, Id> m_live;  // backing inode -> the model's inode
    std::map<Id, Inode> m_inodes;
    std::map<Id, Entries> m_folders;  // the names each folder keeps
};
