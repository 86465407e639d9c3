#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

// What a power cut leaves of a folder tree: the state a disk that keeps only what it was
// told to keep would hold. It follows the rules an application may rely on, and no more:
//   - a file's bytes, size and (after fsync, not fdatasync) mode and time are kept as they
//     were at its last fsync or fdatasync; a file never synced is kept empty, with the mode
//     it was created with;
//   - the names in a folder are kept as they were at that folder's last fsync; a name made,
//     removed or renamed since is forgotten, whatever happened to the file behind it;
//   - a folder is reachable only through names kept in its parent; what a folder kept is
//     lost with it if its own name was never kept;
//   - a folder has one parent: keeping its name in one folder drops it from any other.
// Real file systems keep more. ext4 (data=ordered, and its rename and truncate heuristics)
// writes a file's data before a rename over it commits, and its fsync of a new file commits
// the whole journal, names included; a rename between folders is atomic in its journal.
// None of that holds here: a rename is two changes, one per folder, each kept only by that
// folder's fsync (a file renamed across folders may be kept under both names, as hard
// links, or under neither), and a rename over a file whose folder was never synced
// afterwards leaves the old file.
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
