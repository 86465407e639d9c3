// SPDX-License-Identifier: GPL-3.0-or-later
#include "DurableState.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace {

std::string ReadAll(int fd)
{
    std::string bytes;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, size_t(n));
        at += n;
    }
}

// A descriptor opened for writing only cannot be read; its /proc entry opens the same inode
// again, even once it has no name.
std::string ContentOf(int fd)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int reader = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0)
        return {};
    std::string bytes = ReadAll(reader);
    ::close(reader);
    return bytes;
}

int RemoveEntry(const char* path, const struct stat*, int type, struct FTW* walk)
{
    if (walk->level == 0)
        return 0;
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}

bool Fail(std::string& problem, const std::string& what)
{
    problem = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

DurableState::DurableState(const std::string& backing) : m_backing(backing)
{
    const int root = ::open(backing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (root < 0 || ::fstat(root, &st) != 0)
        return;
    m_root = Register(root, ".", st, false);
    Scan(root, m_root);
    ::close(root);
}

DurableState::Id DurableState::Register(int folderFd, const char* name, const struct stat& st, bool withContent)
{
    const Id id = m_nextId++;
    m_live[st.st_ino] = id;
    Inode& inode = m_inodes[id];
    inode.type = st.st_mode & S_IFMT;
    inode.mode = st.st_mode & 07777;
    inode.mtime = st.st_mtim;
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(folderFd, name, target, sizeof target);
        inode.bytes.assign(target, size_t(std::max<ssize_t>(n, 0)));
    } else if (S_ISREG(st.st_mode) && withContent) {
        const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            inode.bytes = ReadAll(fd);
            ::close(fd);
        }
    }
    return id;
}

DurableState::Id DurableState::IdOf(int folderFd, const char* name, const struct stat& st)
{
    const auto known = m_live.find(st.st_ino);
    return known != m_live.end() ? known->second : Register(folderFd, name, st, false);
}

void DurableState::Scan(int folderFd, Id folder)
{
    Entries& entries = m_folders[folder];
    DIR* dir = ::fdopendir(::dup(folderFd));
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const auto known = m_live.find(st.st_ino);
        const Id id = known != m_live.end() ? known->second : Register(folderFd, entry->d_name, st, true);
        entries[entry->d_name] = id;
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(folderFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0) {
                Scan(child, id);
                ::close(child);
            }
        }
    }
    ::closedir(dir);
}

void DurableState::Created(int folderFd, const char* name)
{
    struct stat st {};
    // An inode number seen before belongs to an inode that is gone: this one is new.
    if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        Register(folderFd, name, st, false);
}

void DurableState::FileSynced(int fd, bool withMetadata)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    Inode& inode = m_inodes[IdOf(AT_FDCWD, self.c_str(), st)];
    inode.bytes = ContentOf(fd);
    if (withMetadata) {
        inode.mode = st.st_mode & 07777;
        inode.mtime = st.st_mtim;
    }
}

DurableState::Entries DurableState::ListLive(int folderFd)
{
    Entries entries;
    DIR* dir = ::fdopendir(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, ".."))
            continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            entries[entry->d_name] = IdOf(folderFd, entry->d_name, st);
    }
    ::closedir(dir);
    return entries;
}

void DurableState::FolderSynced(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    const Id folder = IdOf(fd, ".", st);
    Entries entries = ListLive(fd);
    for (const auto& [name, id] : entries) {
        if (m_inodes[id].type != S_IFDIR)
            continue;
        for (auto& [other, otherEntries] : m_folders) {
            if (other == folder)
                continue;
            std::erase_if(otherEntries, [id = id](const auto& kept) { return kept.second == id; });
        }
    }
    m_folders[folder] = std::move(entries);
    m_inodes[folder].mode = st.st_mode & 07777;
}

bool DurableState::WriteOut(std::string& problem)
{
    if (::nftw(m_backing.c_str(), RemoveEntry, 64, FTW_DEPTH | FTW_PHYS) != 0)
        return Fail(problem, "cannot empty " + m_backing);
    std::map<Id, std::string> madeFiles;
    std::set<Id> madeFolders{m_root};
    return Build(m_backing, m_root, madeFiles, madeFolders, problem);
}

bool DurableState::Build(const std::string& path, Id folder, std::map<Id, std::string>& madeFiles,
                         std::set<Id>& madeFolders, std::string& problem)
{
    for (const auto& [name, id] : m_folders[folder]) {
        if (!Make(path + "/" + name, id, madeFiles, madeFolders, problem))
            return false;
    }
    return true;
}

bool DurableState::Make(const std::string& path, Id id, std::map<Id, std::string>& madeFiles,
                        std::set<Id>& madeFolders, std::string& problem)
{
    const Inode& inode = m_inodes[id];
    switch (inode.type) {
    case S_IFDIR:
        // Reached twice only through a cycle of folders that no longer hang from the root.
        if (!madeFolders.insert(id).second)
            return true;
        if (::mkdir(path.c_str(), 0700) != 0)
            return Fail(problem, "cannot make " + path);
        if (!Build(path, id, madeFiles, madeFolders, problem))
            return false;
        if (::chmod(path.c_str(), inode.mode) != 0)
            return Fail(problem, "cannot set the mode of " + path);
        return true;
    case S_IFLNK:
        if (::symlink(inode.bytes.c_str(), path.c_str()) != 0)
            return Fail(problem, "cannot make " + path);
        return true;
    case S_IFREG: {
        if (const auto made = madeFiles.find(id); made != madeFiles.end()) {
            if (::link(made->second.c_str(), path.c_str()) != 0)
                return Fail(problem, "cannot link " + path);
            return true;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return Fail(problem, "cannot make " + path);
        const bool written = ::write(fd, inode.bytes.data(), inode.bytes.size()) == ssize_t(inode.bytes.size());
        const struct timespec times[2] = {inode.mtime, inode.mtime};
        const bool finished = written && ::fchmod(fd, inode.mode) == 0 && ::futimens(fd, times) == 0;
        ::close(fd);
        if (!finished)
            return Fail(problem, "cannot write " + path);
        madeFiles[id] = path;
        return true;
    }
    default:
        if (::mknod(path.c_str(), inode.type | inode.mode, 0) != 0)
            return Fail(problem, "cannot make " + path);
        return true;
    }
}
