// SPDX-License-Identifier: GPL-3.0-or-later
// A pass-through FUSE file system over a backing folder that fails a chosen call and can
// forget, on a power cut, everything not made durable (see DurableState.h for the rules).
//
//   korvel_faultfs BACKING MOUNTPOINT [fuse options]
//
// The test commands it by writing one line to the hidden file /.faultfs-control:
//   fail KIND N ERRNO   the N-th call of KIND from now fails with ERRNO, once; KIND is
//                       open (and create), read, write, fsync (of files and folders),
//                       rename, link, unlink, mkdir, rmdir or readdir (one whole listing)
//   cut                 the power goes: the backing folder is rewritten to its durable
//                       state, and every call from then on fails with EIO, lookups too
//   cut N               the power goes just before the N-th call from now of any kind
//                       above or mknod, symlink, truncate, chmod, chown or utimens, which
//                       fails with EIO; lookups, opening a folder and reading a link count
//                       for nothing
//   sync                everything as it is now is durable, as after sync(2)
//   clear               no failure and no cut is armed any more
// Once the power is off only the control file answers, until the file system is unmounted.
// Reading it tells "fired N" (the calls made to fail by fail since the mount) and
// "power on" or "power off".
// It serves one call at a time, so a command takes effect between two calls.
//
// Unnamed files (O_TMPFILE) are refused with EOPNOTSUPP, as on a memory card: this library
// has no call for them. Copies that need one fall back to a named temporary file.
#define FUSE_USE_VERSION 31

#include "CallFaults.h"
#include "DurableState.h"
#include "PowerCut.h"

#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kControlPath = "/.faultfs-control";
constexpr uint64_t kControlHandle = ~uint64_t(0);

struct State {
    std::string backing;
    int root = -1;
    std::unique_ptr<DurableState> durable;
    CallFaults faults;
    PowerCut cut;
    bool powerOff = false;
};

State& S()
{
    return *static_cast<State*>(fuse_get_context()->private_data);
}

// The backing entry of a path, relative to the backing folder.
const char* Rel(const char* path)
{
    return path[1] ? path + 1 : ".";
}

bool IsControl(const char* path)
{
    return path && !std::strcmp(path, kControlPath);
}

int Result(int rc)
{
    return rc < 0 ? -errno : rc;
}

// The folder holding a path's entry, opened, and the entry's name in it.
struct Parent {
    int fd = -1;
    std::string name;
    explicit Parent(const char* path)
    {
        std::string rel = Rel(path);
        const auto slash = rel.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : rel.substr(0, slash);
        name = slash == std::string::npos ? rel : rel.substr(slash + 1);
        fd = ::openat(S().root, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Parent()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The disk is left as a power cut leaves it, and answers nothing from now on.
int PowerOff()
{
    S().powerOff = true;
    std::string problem;
    if (!S().durable->WriteOut(problem)) {
        std::fprintf(stderr, "faultfs: %s\n", problem.c_str());
        return -EIO;
    }
    return 0;
}

// Every call that reads or changes something passes here before it runs: it fails once the
// power is off, or when the power goes before it.
int Enter()
{
    if (S().powerOff)
        return -EIO;
    if (S().cut.Due()) {
        PowerOff();
        return -EIO;
    }
    return 0;
}

// A call of a kind that can be made to fail, as it is armed to.
int Enter(CallKind kind)
{
    if (const int error = Enter())
        return error;
    return -S().faults.Next(kind);
}

// A look that changes nothing counts for nothing, but a dead disk answers none.
int Alive()
{
    return S().powerOff ? -EIO : 0;
}

int Command(const std::string& line)
{
    if (S().powerOff)
        return -EIO;
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    if (verb == "fail") {
        std::string kind;
        int n = 0, error = 0;
        words >> kind >> n >> error;
        return S().faults.Arm(kind, n, error) ? 0 : -EINVAL;
    }
    if (verb == "cut") {
        int n = 0;
        if (words >> n)
            return S().cut.Arm(n) ? 0 : -EINVAL;
        return PowerOff();
    }
    if (verb == "sync") {
        S().durable = std::make_unique<DurableState>(S().backing);
        return 0;
    }
    if (verb == "clear") {
        S().faults.Clear();
        S().cut.Disarm();
        return 0;
    }
    return -EINVAL;
}

std::string ControlStatus()
{
    return "fired " + std::to_string(S().faults.Fired()) + "\npower " + (S().powerOff ? "off" : "on") + "\n";
}

void* Init(struct fuse_conn_info*, struct fuse_config* config)
{
    // Every look goes to the backing folder, every byte through a call that can fail.
    config->use_ino = 1;
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->direct_io = 1;
    config->hard_remove = 1;
    config->nullpath_ok = 1;
    return fuse_get_context()->private_data;
}

int GetAttr(const char* path, struct stat* st, struct fuse_file_info* fi)
{
    if (IsControl(path)) {
        *st = {};
        st->st_mode = S_IFREG | 0600;
        st->st_nlink = 1;
        return 0;
    }
    if (const int error = Alive())
        return error;
    if (fi)
        return Result(::fstat(int(fi->fh), st));
    return Result(::fstatat(S().root, Rel(path), st, AT_SYMLINK_NOFOLLOW));
}

int Access(const char* path, int mask)
{
    if (IsControl(path))
        return 0;
    if (const int error = Alive())
        return error;
    return Result(::faccessat(S().root, Rel(path), mask, AT_SYMLINK_NOFOLLOW));
}

int ReadLink(const char* path, char* buffer, size_t size)
{
    if (const int error = Alive())
        return error;
    const ssize_t n = ::readlinkat(S().root, Rel(path), buffer, size - 1);
    if (n < 0)
        return -errno;
    buffer[n] = '\0';
    return 0;
}

int OpenFile(const char* path, struct fuse_file_info* fi)
{
    if (IsControl(path)) {
        fi->fh = kControlHandle;
        return 0;
    }
    if (const int error = Enter(CallKind::Open))
        return error;
    const int fd = ::openat(S().root, Rel(path), fi->flags | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    return 0;
}

int Create(const char* path, mode_t mode, struct fuse_file_info* fi)
{
    if (const int error = Enter(CallKind::Open))
        return error;
    Parent parent(path);
    const int fd = ::openat(parent.fd, parent.name.c_str(), fi->flags | O_CREAT | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    S().durable->Created(parent.fd, parent.name.c_str());
    fi->fh = uint64_t(fd);
    return 0;
}

int ReadFile(const char*, char* buffer, size_t size, off_t offset, struct fuse_file_info* fi)
{
    if (fi->fh == kControlHandle) {
        const std::string status = ControlStatus();
        const size_t from = std::min(size_t(offset), status.size());
        const size_t n = std::min(size, status.size() - from);
        std::memcpy(buffer, status.data() + from, n);
        return int(n);
    }
    if (const int error = Enter(CallKind::Read))
        return error;
    return Result(int(::pread(int(fi->fh), buffer, size, offset)));
}

int WriteFile(const char*, const char* buffer, size_t size, off_t offset, struct fuse_file_info* fi)
{
    if (fi->fh == kControlHandle) {
        if (const int error = Command(std::string(buffer, size)))
            return error;
        return int(size);
    }
    if (const int error = Enter(CallKind::Write))
        return error;
    return Result(int(::pwrite(int(fi->fh), buffer, size, offset)));
}

int Truncate(const char* path, off_t size, struct fuse_file_info* fi)
{
    if (IsControl(path) || (fi && fi->fh == kControlHandle))
        return 0;
    if (const int error = Enter())
        return error;
    if (fi)
        return Result(::ftruncate(int(fi->fh), size));
    const int fd = ::openat(S().root, Rel(path), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    const int rc = Result(::ftruncate(fd, size));
    ::close(fd);
    return rc;
}

int Release(const char*, struct fuse_file_info* fi)
{
    if (fi->fh != kControlHandle)
        ::close(int(fi->fh));
    return 0;
}

int FsyncFile(const char*, int datasync, struct fuse_file_info* fi)
{
    if (fi->fh == kControlHandle)
        return 0;
    if (const int error = Enter(CallKind::Fsync))
        return error;
    S().durable->FileSynced(int(fi->fh), !datasync);
    return 0;
}

int OpenDir(const char* path, struct fuse_file_info* fi)
{
    if (const int error = Alive())
        return error;
    const int fd = ::openat(S().root, Rel(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    fi->fh = uint64_t(fd);
    return 0;
}

int ReadDir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, struct fuse_file_info* fi,
            enum fuse_readdir_flags)
{
    if (const int error = Enter(CallKind::Readdir))
        return error;
    DIR* dir = ::fdopendir(::openat(int(fi->fh), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir)
        return -errno;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        st.st_ino = entry->d_ino;
        st.st_mode = DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &st, 0, fuse_fill_dir_flags(0)))
            break;
    }
    ::closedir(dir);
    return 0;
}

int ReleaseDir(const char*, struct fuse_file_info* fi)
{
    ::close(int(fi->fh));
    return 0;
}

int FsyncDir(const char*, int, struct fuse_file_info* fi)
{
    if (const int error = Enter(CallKind::Fsync))
        return error;
    S().durable->FolderSynced(int(fi->fh));
    return 0;
}

int MakeDir(const char* path, mode_t mode)
{
    if (const int error = Enter(CallKind::Mkdir))
        return error;
    Parent parent(path);
    if (::mkdirat(parent.fd, parent.name.c_str(), mode) != 0)
        return -errno;
    S().durable->Created(parent.fd, parent.name.c_str());
    return 0;
}

int MakeNode(const char* path, mode_t mode, dev_t device)
{
    if (const int error = Enter())
        return error;
    Parent parent(path);
    if (::mknodat(parent.fd, parent.name.c_str(), mode, device) != 0)
        return -errno;
    S().durable->Created(parent.fd, parent.name.c_str());
    return 0;
}

int MakeSymlink(const char* target, const char* path)
{
    if (const int error = Enter())
        return error;
    Parent parent(path);
    if (::symlinkat(target, parent.fd, parent.name.c_str()) != 0)
        return -errno;
    S().durable->Created(parent.fd, parent.name.c_str());
    return 0;
}

int RemoveFile(const char* path)
{
    if (const int error = Enter(CallKind::Unlink))
        return error;
    return Result(::unlinkat(S().root, Rel(path), 0));
}

int RemoveDir(const char* path)
{
    if (const int error = Enter(CallKind::Rmdir))
        return error;
    return Result(::unlinkat(S().root, Rel(path), AT_REMOVEDIR));
}

int RenameEntry(const char* from, const char* to, unsigned int flags)
{
    if (const int error = Enter(CallKind::Rename))
        return error;
    return Result(::renameat2(S().root, Rel(from), S().root, Rel(to), flags));
}

int LinkEntry(const char* from, const char* to)
{
    if (const int error = Enter(CallKind::Link))
        return error;
    return Result(::linkat(S().root, Rel(from), S().root, Rel(to), 0));
}

int ChangeMode(const char* path, mode_t mode, struct fuse_file_info* fi)
{
    if (const int error = Enter())
        return error;
    if (fi)
        return Result(::fchmod(int(fi->fh), mode));
    return Result(::fchmodat(S().root, Rel(path), mode, 0));
}

int ChangeOwner(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi)
{
    if (const int error = Enter())
        return error;
    if (fi)
        return Result(::fchown(int(fi->fh), uid, gid));
    return Result(::fchownat(S().root, Rel(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

int SetTimes(const char* path, const struct timespec times[2], struct fuse_file_info* fi)
{
    if (const int error = Enter())
        return error;
    if (fi)
        return Result(::futimens(int(fi->fh), times));
    return Result(::utimensat(S().root, Rel(path), times, AT_SYMLINK_NOFOLLOW));
}

int StatFs(const char*, struct statvfs* st)
{
    if (const int error = Alive())
        return error;
    return Result(::fstatvfs(S().root, st));
}

struct fuse_operations Operations()
{
    struct fuse_operations ops {};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.access = Access;
    ops.readlink = ReadLink;
    ops.open = OpenFile;
    ops.create = Create;
    ops.read = ReadFile;
    ops.write = WriteFile;
    ops.truncate = Truncate;
    ops.release = Release;
    ops.fsync = FsyncFile;
    ops.opendir = OpenDir;
    ops.readdir = ReadDir;
    ops.releasedir = ReleaseDir;
    ops.fsyncdir = FsyncDir;
    ops.mkdir = MakeDir;
    ops.mknod = MakeNode;
    ops.symlink = MakeSymlink;
    ops.unlink = RemoveFile;
    ops.rmdir = RemoveDir;
    ops.rename = RenameEntry;
    ops.link = LinkEntry;
    ops.chmod = ChangeMode;
    ops.chown = ChangeOwner;
    ops.utimens = SetTimes;
    ops.statfs = StatFs;
    return ops;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT [fuse options]\n", argv[0]);
        return 2;
    }
    State state;
    state.backing = argv[1];
    state.root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (state.root < 0) {
        std::perror(argv[1]);
        return 1;
    }
    state.durable = std::make_unique<DurableState>(state.backing);
    // One call at a time, in the foreground: a command lands between two calls, and the
    // test's time limit on this process is the file system's.
    std::string fsname = "fsname=faultfs";
    std::vector<char*> args{argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), argv[2],
                            const_cast<char*>("-o"), fsname.data()};
    for (int i = 3; i < argc; ++i)
        args.push_back(argv[i]);
    const struct fuse_operations ops = Operations();
    return fuse_main(int(args.size()), args.data(), &ops, &state);
}
