// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/LinuxReadableFile.h"

#include "platform/devicefs/HostErrors.h"
#include "platform/devicefs/HostFileMode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <QCoreApplication>

namespace {

constexpr qint64 kChunk = 1 << 20;

// Appends up to maxBytes to data; returns the bytes added, or -1 with the read's errno in
// error (taken before the buffer is trimmed, which may change errno).
qint64 ReadInto(int fd, QByteArray& data, qint64 maxBytes, int& error)
{
    qint64 total = 0;
    while (total < maxBytes) {
        const qint64 want = std::min(maxBytes - total, kChunk);
        const qsizetype start = data.size();
        data.resize(start + want);
        ssize_t got;
        do {
            got = ::read(fd, data.data() + start, static_cast<size_t>(want));
        } while (got < 0 && errno == EINTR);
        error = got < 0 ? errno : 0;
        data.resize(start + std::max<ssize_t>(got, 0));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

}  // namespace

Expected<FileStatus> LinuxReadableFile::Status()
{
    struct stat st;
    TRY_HOST(::fstat(m_fd.Get(), &st), QCoreApplication::translate("DeviceFiles", "Cannot read the file's status"));
    return FileStatus{static_cast<qint64>(st.st_size), AttributesOf(st), IdentityOf(st)};
}

Expected<QByteArray> LinuxReadableFile::Read(qint64 maxBytes)
{
    QByteArray data;
    if (maxBytes <= 0)
        return data;
    int error = 0;
    if (ReadInto(m_fd.Get(), data, maxBytes, error) < 0)
        return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot read the file"));
    return data;
}

Expected<QByteArray> LinuxReadableFile::ReadToEnd()
{
    QByteArray data;
    for (;;) {
        int error = 0;
        const qint64 got = ReadInto(m_fd.Get(), data, kChunk, error);
        if (got < 0)
            return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot read the file"));
        if (got == 0)
            return data;
    }
}

Expected<QByteArray> LinuxReadableFile::ReadAt(qint64 offset, qint64 maxBytes)
{
    QByteArray data;
    if (maxBytes <= 0 || offset < 0)
        return data;
    data.resize(maxBytes);
    qint64 total = 0;
    while (total < maxBytes) {
        ssize_t got;
        do {
            got = ::pread(m_fd.Get(), data.data() + total, static_cast<size_t>(maxBytes - total),
                          static_cast<off_t>(offset + total));
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot read the file"));
        if (got == 0)
            break;
        total += got;
    }
    data.resize(total);
    return data;
}
