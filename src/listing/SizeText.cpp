#include "listing/SizeText.h"

#include "listing/RowBuffers.h"
#include "platform/IFileSystem.h"

namespace {
constexpr qint64 kKilobyte = 1024;
constexpr qint64 kMegabyte = 1024 * 1024;

// The length rounded to single precision and scaled by an exact power of two, as the
// device's size column always showed it.
double ScaledLength(qint64 length, float scale)
{
    const float scaled = static_cast<float>(length) * scale;
    return static_cast<double>(scaled);
}
}  // namespace

qint64 GetFileLength(IFileSystem& fileSystem, const QString& path)
{
    auto file = fileSystem.OpenForReading(path);
    if (!file.ok())
        return -1;
    const auto status = file.value()->Status();
    return status.ok() ? status.value().length : -1;
}

QString FormatLengthText(qint64 length)
{
    // QString::asprintf formats in the C locale whatever the process locale is.
    if (length > kMegabyte)
        return QString::asprintf("%0.1lf MB", ScaledLength(length, 1.0f / 1048576.0f));
    if (length > kKilobyte)
        return QString::asprintf("%0.1lf KB", ScaledLength(length, 1.0f / 1024.0f));
    if (length < 0)
        return kReadOnlyMarker;
    return QString::asprintf("%lld Bytes", static_cast<long long>(length));
}

QString FormatSizeText(IFileSystem& fileSystem, const QString& path)
{
    return FormatLengthText(GetFileLength(fileSystem, path));
}
