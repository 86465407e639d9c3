#include "platform/devicefs/CopyFileContent.h"

#include "platform/devicefs/HostErrors.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr size_t kBlock = 1 << 20;

enum class Outcome { Done, Failed, NotHere };

bool FallsBack(int err)
{
    return err == EXDEV || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS || err == EBADF;
}

// The kernel copies in place; it may refuse before the first byte, and then we read and write.
Outcome CopyInKernel(int from, int to, int& err)
{
    bool movedAny = false;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0)
            return Outcome::Done;
        if (n > 0) {
            movedAny = true;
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

bool CopyByReading(int from, int to, int& err)
{
    const std::unique_ptr<char[]> buffer(new char[kBlock]);
    for (;;) {
        const ssize_t n = ::read(from, buffer.get(), kBlock);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        if (!WriteAll(to, buffer.get(), static_cast<size_t>(n), err))
            return false;
    }
}

}  // namespace

Status CopyFileContent(int from, const struct stat& fromStatus, int to)
{
    int err = 0;
    if (::ioctl(to, FICLONE, from) != 0) {
        const Outcome kernel = CopyInKernel(from, to, err);
        if (kernel == Outcome::Failed || (kernel == Outcome::NotHere && !CopyByReading(from, to, err)))
            return HostError(err, QStringLiteral("Cannot copy the content"));
    }
    // FAT through fusefat keeps no permission bits and refuses to be asked (ENOSYS).
    if (::fchmod(to, fromStatus.st_mode & 0777) != 0 && errno != ENOSYS && errno != EOPNOTSUPP) {
        const int error = errno;
        return HostError(error, QStringLiteral("Cannot copy the attributes"));
    }
    const struct timespec times[2] = {fromStatus.st_atim, fromStatus.st_mtim};
    if (::futimens(to, times) != 0)
        return HostError(errno, QStringLiteral("Cannot copy the modification time"));
    if (::fsync(to) != 0)
        return HostError(errno, QStringLiteral("Cannot write the copy to the medium"));
    return {};
}
