// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/devicefs/CopyFileContent.h"

#include "platform/devicefs/FreshStatus.h"
#include "platform/devicefs/HostErrors.h"
#include "platform/Try.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include <QCoreApplication>

Error CopyCancelled()
{
    return MakeError(ErrorKind::Cancelled, QCoreApplication::translate("DeviceFiles", "The copy was cancelled"));
}

bool CopyCancelRequested(const CopyRequest& request)
{
    return request.cancel && request.cancel->load(std::memory_order_relaxed);
}

namespace {

// Reads and writes in blocks that stay in the processor's caches: 1 MiB blocks measured about
// twice as slow as cp's 128 KiB between tmpfs and ext4.
constexpr size_t kBlock = 128 << 10;
// Large enough that the kernel's copy runs at full speed, small enough that progress moves
// and a cancel is seen within a fraction of a second.
constexpr size_t kKernelBlock = 16 << 20;
constexpr off_t kToTheEnd = std::numeric_limits<off_t>::max();

enum class Outcome { Done, Failed, NotHere, Cancelled };

// Progress and cancel of one copy, as the copying loops see them.
class CopyWatch {
public:
    CopyWatch(const CopyRequest& request, qint64 total) : m_request(request), m_total(total) {}

    // After `bytes` more were copied; false when the person asked to stop.
    bool Moved(qint64 bytes)
    {
        m_done += bytes;
        Report();
        return !Cancelled();
    }
    // A hole passed over counts as done, and shows with the next block.
    void Skipped(qint64 bytes) { m_done += bytes; }
    // Shows a hole passed over at the end.
    void Ended(qint64 length)
    {
        if (m_done < length) {
            m_done = length;
            Report();
        }
    }
    bool Cancelled() const { return CopyCancelRequested(m_request); }

private:
    void Report()
    {
        if (m_request.progress)
            m_request.progress(m_done, std::max(m_done, m_total));
    }

    const CopyRequest& m_request;
    qint64 m_total;
    qint64 m_done = 0;
};

bool FallsBack(int err)
{
    return err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS || err == EBADF;
}

bool WriteAllAt(int to, const char* data, size_t length, off_t offset, int& err)
{
    while (length > 0) {
        const ssize_t n = ::pwrite(to, data, length, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        data += n;
        offset += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Copies ranges of one file to the same offsets of another by the fastest way the two file
// systems allow: the kernel's copy within one, its transfer between two (sendfile, with no
// copy through this process), else reads and writes. A way the hosts refuse before the first
// byte gives way to the next.
class RangeCopier {
public:
    RangeCopier(int from, int to, CopyWatch& watch) : m_from(from), m_to(to), m_watch(watch) {}

    // Copies [offset, end), or up to where the source ends now; reached is where it stopped.
    Outcome Copy(off_t offset, off_t end, off_t& reached, int& err)
    {
        reached = offset;
        for (;;) {
            const Outcome outcome = m_way == Way::Kernel     ? InKernel(end, reached, err)
                                    : m_way == Way::Transfer ? Transferred(end, reached, err)
                                                             : ByReading(end, reached, err);
            if (outcome != Outcome::NotHere)
                return outcome;
            if (m_movedAny || m_way == Way::Reading)
                return Outcome::Failed;
            m_way = m_way == Way::Kernel ? Way::Transfer : Way::Reading;
        }
    }

private:
    enum class Way { Kernel, Transfer, Reading };

    // After n bytes came across (0: the source ended); Done stops the range.
    std::optional<Outcome> Moved(ssize_t n, off_t end, off_t& reached)
    {
        if (n == 0)
            return Outcome::Done;
        m_movedAny = true;
        reached += n;
        if (!m_watch.Moved(n))
            return Outcome::Cancelled;
        if (reached >= end)
            return Outcome::Done;
        return std::nullopt;
    }

    Outcome Refused(int& err) const
    {
        err = errno;
        return FallsBack(err) ? Outcome::NotHere : Outcome::Failed;
    }

    static size_t Chunk(off_t reached, off_t end, size_t block)
    {
        return static_cast<size_t>(std::min<off_t>(end - reached, static_cast<off_t>(block)));
    }

    Outcome InKernel(off_t end, off_t& reached, int& err)
    {
        for (;;) {
            loff_t in = reached, out = reached;
            const ssize_t n = ::copy_file_range(m_from, &in, m_to, &out, Chunk(reached, end, kKernelBlock), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Refused(err);
            if (const auto outcome = Moved(n, end, reached))
                return *outcome;
        }
    }

    Outcome Transferred(off_t end, off_t& reached, int& err)
    {
        // sendfile writes where the destination's position is.
        if (::lseek(m_to, reached, SEEK_SET) < 0) {
            err = errno;
            return Outcome::Failed;
        }
        for (;;) {
            off_t in = reached;
            const ssize_t n = ::sendfile(m_to, m_from, &in, Chunk(reached, end, kKernelBlock));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return Refused(err);
            if (const auto outcome = Moved(n, end, reached))
                return *outcome;
        }
    }

    Outcome ByReading(off_t end, off_t& reached, int& err)
    {
        if (!m_buffer)
            m_buffer.reset(new char[kBlock]);
        for (;;) {
            const ssize_t n = ::pread(m_from, m_buffer.get(), Chunk(reached, end, kBlock), reached);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                err = errno;
                return Outcome::Failed;
            }
            if (n > 0 && !WriteAllAt(m_to, m_buffer.get(), static_cast<size_t>(n), reached, err))
                return Outcome::Failed;
            if (const auto outcome = Moved(n, end, reached))
                return *outcome;
        }
    }

    int m_from;
    int m_to;
    CopyWatch& m_watch;
    Way m_way = Way::Kernel;
    bool m_movedAny = false;
    std::unique_ptr<char[]> m_buffer;
};

// Where the next data at or after offset starts, or nullopt when none is left; length is then
// the source's length. A hole the file has at its end is one when looked for again after the
// length was read, so that data written there meanwhile is not taken for a hole.
std::optional<off_t> NextData(int from, off_t offset, off_t& length)
{
    const off_t data = ::lseek(from, offset, SEEK_DATA);
    if (data >= 0 || errno != ENXIO)
        return data;
    struct stat status;
    if (::fstat(from, &status) != 0)
        return -1;
    length = status.st_size;
    if (length <= offset)
        return std::nullopt;
    const off_t again = ::lseek(from, offset, SEEK_DATA);
    if (again >= 0 || errno != ENXIO)
        return again;
    return std::nullopt;
}

enum class SourceEnd { Here, GrewOn, Unknown };

// Whether the source ends at reached, where a read found its end. A share whose connection
// drops can end its reads early while the file is whole on the server; a file that grew
// meanwhile is read on.
SourceEnd EndOfSource(int from, off_t reached, int& err)
{
    struct stat now;
    if (const int failed = StatNow(from, "", AT_EMPTY_PATH, now); failed != 0) {
        err = failed;
        return SourceEnd::Unknown;
    }
    if (now.st_size <= reached)
        return SourceEnd::Here;
    char probe;
    const ssize_t n = ::pread(from, &probe, 1, reached);
    if (n > 0)
        return SourceEnd::GrewOn;
    err = n < 0 ? errno : EIO;
    return SourceEnd::Unknown;
}

// Copies the data of the source and leaves its holes: extent by extent as the source's file
// system tells them, then the length. Where it cannot tell, the whole file is data. The last
// extent is read to the end rather than to the length seen at the start.
Outcome CopyExtents(int from, const struct stat& fromStatus, int to, CopyWatch& watch, int& err)
{
    RangeCopier copier(from, to, watch);
    off_t offset = 0;
    off_t written = 0;
    off_t length = 0;
    for (;;) {
        const std::optional<off_t> data = NextData(from, offset, length);
        if (!data)
            break;
        off_t end = kToTheEnd;
        if (*data < 0) {
            if (errno != EINVAL && errno != EOPNOTSUPP) {
                err = errno;
                return Outcome::Failed;
            }
        } else {
            end = ::lseek(from, *data, SEEK_HOLE);
            if (end < 0) {
                err = errno;
                return Outcome::Failed;
            }
            if (end >= fromStatus.st_size)
                end = kToTheEnd;
            watch.Skipped(*data - offset);
        }
        const off_t start = *data < 0 ? offset : *data;
        off_t reached = start;
        const Outcome outcome = copier.Copy(start, end, reached, err);
        if (outcome != Outcome::Done)
            return outcome;
        written = std::max(written, reached);
        offset = reached;
        // The source ended before the extent did: it ends here, if it says so itself.
        if (reached < end) {
            const SourceEnd ending = EndOfSource(from, reached, err);
            if (ending == SourceEnd::Unknown)
                return Outcome::Failed;
            if (ending == SourceEnd::Here) {
                length = reached;
                break;
            }
        }
    }
    if (length != written && ::ftruncate(to, length) != 0) {
        err = errno;
        return Outcome::Failed;
    }
    watch.Ended(length);
    return Outcome::Done;
}

Status CopyBytes(int from, const struct stat& fromStatus, int to, const CopyRequest& request)
{
    CopyWatch watch(request, fromStatus.st_size);
    if (watch.Cancelled())
        return CopyCancelled();
    int err = 0;
    Outcome outcome = Outcome::Done;
    if (::ioctl(to, FICLONE, from) == 0)
        outcome = watch.Moved(fromStatus.st_size) ? Outcome::Done : Outcome::Cancelled;
    else
        outcome = CopyExtents(from, fromStatus, to, watch, err);
    if (outcome == Outcome::Cancelled)
        return CopyCancelled();
    if (outcome != Outcome::Done)
        return HostError(err, QCoreApplication::translate("DeviceFiles", "Cannot copy the content"));
    return {};
}

}  // namespace

Status CopyFileContent(int from, const struct stat& fromStatus, int to, const CopyRequest& request)
{
    TRY(CopyBytes(from, fromStatus, to, request));
    // FAT through fusefat keeps no permission bits and refuses to be asked (ENOSYS).
    if (::fchmod(to, fromStatus.st_mode & 0777) != 0 && errno != ENOSYS && errno != EOPNOTSUPP) {
        const int error = errno;
        return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot copy the attributes"));
    }
    const struct timespec times[2] = {fromStatus.st_atim, fromStatus.st_mtim};
    TRY_HOST(::futimens(to, times), QCoreApplication::translate("DeviceFiles", "Cannot copy the modification time"));
    if (request.durability == Durability::OnMedium)
        TRY_HOST(::fsync(to), QCoreApplication::translate("DeviceFiles", "Cannot write the copy to the medium"));
    return {};
}
