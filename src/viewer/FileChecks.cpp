#include "viewer/FileChecks.h"

#include "platform/IFileSystem.h"
#include "platform/NoCase.h"

#include <cstring>

namespace {

constexpr qint64 kChunk = 1 << 20;

}  // namespace

bool HasUtf16Bom(IFileSystem& fs, const QString& path)
{
    auto file = fs.OpenForReading(path);
    if (!file)
        return false;
    const Expected<QByteArray> start = file.value()->Read(2);
    return start && start.value() == QByteArrayLiteral("\xFF\xFE");
}

bool ContainsZeroByte(IFileSystem& fs, const QString& path)
{
    auto file = fs.OpenForReading(path);
    if (!file)
        return false;
    for (;;) {
        const Expected<QByteArray> chunk = file.value()->Read(kChunk);
        if (!chunk || chunk.value().isEmpty())
            return false;
        if (std::memchr(chunk.value().constData(), 0, static_cast<size_t>(chunk.value().size())))
            return true;
    }
}

bool IsVolumePath(const QString& path)
{
    return NoCase::Fold(path).indexOf(QLatin1String(".vol"), 1) > 0;
}
