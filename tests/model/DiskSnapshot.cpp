// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiskSnapshot.h"


#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

void Walk(const QByteArray& root, const QByteArray& relative, DiskSnapshot& into)
{
    const QByteArray folder = relative.isEmpty() ? root : root + '/' + relative;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : names) {
        const QByteArray path = relative.isEmpty() ? name : relative + '/' + name;
        const QByteArray host = root + '/' + path;
        struct stat st {};
        if (::lstat(host.constData(), &st) != 0)
            continue;
        DiskEntry entry;
        entry.mode = st.st_mode & 07777;
        if (S_ISREG(st.st_mode)) {
            entry.kind = DiskEntry::Kind::File;
            entry.bytes = ReadAll(host);
        } else if (S_ISDIR(st.st_mode)) {
            entry.kind = DiskEntry::Kind::Folder;
        } else if (S_ISLNK(st.st_mode)) {
            entry.kind = DiskEntry::Kind::Link;
            entry.mode = 0;
            char target[4096];
            const ssize_t length = ::readlink(host.constData(), target, sizeof target);
            entry.bytes = QByteArray(target, length > 0 ? length : 0);
        }
        into.insert(path, entry);
        if (entry.kind == DiskEntry::Kind::Folder)
            Walk(root, path, into);
    }
}

}  // namespace

DiskSnapshot TakeSnapshot(const QByteArray& hostFolder)
{
    DiskSnapshot snapshot;
    Walk(hostFolder, {}, snapshot);
    return snapshot;
}

QList<QByteArray> ChangedPaths(const DiskSnapshot& before, const DiskSnapshot& after)
{
    QList<QByteArray> changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        const auto now = after.find(it.key());
        if (now == after.end() || !(now.value() == it.value()))
            changed.append(it.key());
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            changed.append(it.key());
    }
    return changed;
}
