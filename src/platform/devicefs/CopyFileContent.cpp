#include "platform/devicefs/CopyFileContent.h"

#include "platform/devicefs/HostErrors.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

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

constexpr size_t kBlock = 1 << 20;
// Large enough that the kernel's copy runs at full speed, small enough that progress moves
// and a cancel is seen within a fraction of a second.
constexpr size_t kKernelBlock = 16 << 20;

enum class Outcome { Done, Failed, NotHere, Cancelled };

// Progress and cancel of one copy, as the copying loops see them.
class CopyWatch {
public:
    CopyWatch(const CopyRequest& request, qint64 total) : m_request(request), m_total(total) {}

    // After `bytes` more were copied; false when the person asked to stop.
    bool Moved(qint64 bytes)
    {
        m_done += bytes;
        if (m_request.progress)
            m_request.progress(m_done, std::max(m_done, m_total));
        return !Cancelled();
    }
    bool Cancelled() const { return CopyCancelRequested(m_request); }

private:
    const CopyRequest& m_request;
    qint64 m_total;
    qint64 m_done = 0;
};

bool FallsBack(int err)
{
    return err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS || err == EBADF;
}

// The kernel copies in place; it may refuse before the first byte, and then we read and write.
Outcome CopyInKernel(int from, int to, CopyWatch& watch, int& err)
{
    bool movedAny = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kKernelBlock, 0);
        if (n == 0)
            return Outcome::Done;
        if (n > 0) {
            movedAny = true;
            if (!watch.Moved(n))
                return Outcome::Cancelled;
            continue;
        }
        if (errno == EINTR)
            continue;
        err = errno;
        return !movedAny && FallsBack(err) ? Outcome::NotHere : Outcome::Failed;
    }
}

bool WriteAll(int to, const char* data, size_t length, int& err)
{
    while (length > 0) {
        const ssize_t n = ::write(to, data, length);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

Outcome CopyByReading(int from, int to, CopyWatch& watch, int& err)
{
    const std::unique_ptr<char[]> buffer(new char[kBlock]);
    for (;;) {
        const ssize_t n = ::read(from, buffer.get(), kBlock);
        if (n == 0)
            return Outcome::Done;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return Outcome::Failed;
        }
        if (!WriteAll(to, buffer.get(), static_cast<size_t>(n), err))
            return Outcome::Failed;
        if (!watch.Moved(n))
            return Outcome::Cancelled;
    }
}

Status CopyBytes(int from, const struct stat& fromStatus, int to, const CopyRequest& request)
{
    CopyWatch watch(request, fromStatus.st_size);
    if (watch.Cancelled())
        return CopyCancelled();
    int err = 0;
    Outcome outcome = Outcome::Done;
    if (::ioctl(to, FICLONE, from) == 0) {
        outcome = watch.Moved(fromStatus.st_size) ? Outcome::Done : Outcome::Cancelled;
    } else {
        outcome = CopyInKernel(from, to, watch, err);
        if (outcome == Outcome::NotHere)
            outcome = CopyByReading(from, to, watch, err);
    }
    if (outcome == Outcome::Cancelled)
        return CopyCancelled();
    if (outcome == Outcome::Failed)
        return HostError(err, QCoreApplication::translate("DeviceFiles", "Cannot copy the content"));
    return {};
}

}  // namespace

Status CopyFileContent(int from, const struct stat& fromStatus, int to, const CopyRequest& request)
{
    if (auto copied = CopyBytes(from, fromStatus, to, request); !copied)
        return copied;
    // FAT through fusefat keeps no permission bits and refuses to be asked (ENOSYS).
    if (::fchmod(to, fromStatus.st_mode & 0777) != 0 && errno != ENOSYS && errno != EOPNOTSUPP) {
        const int error = errno;
        return HostError(error, QCoreApplication::translate("DeviceFiles", "Cannot copy the attributes"));
    }
    const struct timespec times[2] = {fromStatus.st_atim, fromStatus.st_mtim};
    if (::futimens(to, times) != 0)
        return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot copy the modification time"));
    if (request.durability == Durability::OnMedium && ::fsync(to) != 0)
        return HostError(errno, QCoreApplication::translate("DeviceFiles", "Cannot write the copy to the medium"));
    return {};
}
